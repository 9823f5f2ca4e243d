/*
 * Follows shader text from parsing to drawing, including passes borrowed through UsePass,
 * subshaders appended by Fallback and the shared magenta default used when nothing can run.
 * MakeShader yields a shader that later texts can refer to by name, so in most tests a shader is
 * made before the one that names it. ParseErrors parses a text without making an asset and returns
 * the messages. Other tests drop the compiled forms and check that the next query parses again,
 * including through cycles. Name lookup, level of detail, text encoding and gathered references
 * are covered as well.
 */
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"
#include "Runtime/TextAssets/ScriptMapper.h"

namespace
{
class ShaderAssetTest : public ShaderTest
{
protected:
    // With an out pointer the caller receives the compiled shader, which may be null, and must
    // delete it. Without one it is deleted here.
    ShaderErrors ParseErrors(const std::string& text, IntShader** out = nullptr)
    {
        ShaderErrors errors;
        // Destroyed on return, so the compiled shader handed out must not depend on the parsed
        // form.
        std::unique_ptr<ParsedShader> parsed;
        IntShader* shader = ParseShaderFromText(text.data(), text.size(), parsed, errors, 8);
        if (out)
            *out = shader;
        else
            delete shader;
        return errors;
    }
    // Compares whole messages, so a text that merely contains the wanted words does not count.
    static bool HasMessage(const ShaderErrors& errors, const std::string& message)
    {
        for (const ShaderError& e : errors.GetErrors())
            if (e.message == message)
                return true;
        return false;
    }
};

// Gives colour and alpha separate blend factors, which the GLES 1.1 test device cannot do, so the
// text parses but has no subshader to run there.
const char kMagentaText[] =
    "Shader \"Lit\" { SubShader { Pass { Blend SrcAlpha OneMinusSrcAlpha, One One } } }";

TEST_F(ShaderAssetTest, UnusableTextsFallBackToTheMagentaDefault)
{
    Shader* broken = MakeShader("Shader \"Broken\" { SubShader { Pass { ZTest On } } }");
    EXPECT_FALSE(broken->IsSupported());
    // Unsupported shaders share one default form, so comparing pointers is enough to recognise it.
    EXPECT_EQ(broken->GetCompiledShader(), Shader::GetDefaultCompiledShader());
    EXPECT_FALSE(broken->SetScript("not a shader"));

    // Must come before the shader is made, because support is decided while the text is parsed.
    UseDevice(kTestDeviceGLES11);
    Shader* shader = MakeShader(kMagentaText);
    EXPECT_FALSE(shader->IsSupported());
    // The declared name is kept even though the compiled form is the default one.
    EXPECT_STREQ(shader->GetName(), "Lit");
    EXPECT_NE(m_Log->Console().find("Unsupported: Lit\n"), std::string::npos);

    // It draws the default pass: culling off and the constant magenta stage.
    IntShader* compiled = shader->GetCompiledShader();
    // Stops the test here if the default form is not in use, since the pass and stage read below
    // belong to it.
    ASSERT_EQ(compiled, Shader::GetDefaultCompiledShader());
    Pass* pass = compiled->GetSubShader(0).GetPass(0);
    ASSERT_EQ(pass->GetTextureStages().size(), 1u);
    const VectorOrProperty& constant = pass->GetTextureStages()[0].constantColor;
    EXPECT_EQ(constant.comps[0].val, 1.0f);
    EXPECT_EQ(constant.comps[1].val, 0.0f);
    EXPECT_EQ(constant.comps[2].val, 1.0f);
    Device().ClearCalls();
    // Drawing goes through the unsupported shader itself, so a caller need not check IsSupported
    // before applying a pass.
    shader->ApplyPass(0, 0, nullptr);
    EXPECT_EQ(Device().LastCall("SetRasterState"), "SetRasterState 0 0 0");
    EXPECT_EQ(Device().LastCall("SetTextureCombiners"), "SetTextureCombiners 1");
}

TEST_F(ShaderAssetTest, TheDefaultShaderObjectIsHiddenAndMadeOnce)
{
    Shader* a = Shader::GetDefault();
    EXPECT_EQ(Shader::GetDefault(), a);
    EXPECT_EQ(a->GetHideFlags(), 13);
    EXPECT_STREQ(a->GetName(), "");
    // The default object counts as unsupported because it is the replacement itself, yet it has
    // one pass and can be drawn.
    EXPECT_FALSE(a->IsSupported());
    EXPECT_EQ(a->GetPassCount(), 1);
    EXPECT_FALSE(m_Log->Contains("Default Shader has errors"));
}

TEST_F(ShaderAssetTest, ShadowPassesAreFoundInAnySubshader)
{
    Shader* shader = MakeShader("Shader \"S\" { SubShader { Pass { } }"
                                " SubShader { Pass { } Pass { Tags { \"LightMode\" = \"ShadowCaster\" } }"
                                " Pass { Tags { \"LightMode\" = \"shadowcollector\" } } } }");
    // The first subshader has no shadow pass, so both must be found in the second. The lower-case
    // "shadowcollector" shows that the LightMode value is matched without regard to case.
    ASSERT_TRUE(shader->IsSupported());
    IntShader* compiled = shader->GetCompiledShader();
    EXPECT_EQ(shader->GetShadowCasterPass(), compiled->GetSubShader(1).GetPass(1));
    EXPECT_EQ(shader->GetShadowCollectorPass(), compiled->GetSubShader(1).GetPass(2));
}

TEST_F(ShaderAssetTest, FallbacksAppendTheirSubshadersOrSayTheyAreMissing)
{
    // Has to exist before Top is made, since the fallback is looked up by name during the parse.
    Shader* base = MakeShader("Shader \"Base\" { SubShader { Tags { \"Queue\" = \"Overlay\" } Pass { } } }");
    Shader* top = MakeShader("Shader \"Top\" { SubShader { Pass { Lighting On } } Fallback \"Base\""
                             " Dependency \"Extra\" = \"Base\" }");
    IntShader* compiled = top->GetCompiledShader();
    ASSERT_EQ(compiled->GetSubShaderCount(), 2);
    // The appended subshader holds the same pass object as Base, not a copy of it.
    EXPECT_EQ(compiled->GetSubShader(1).GetPass(0), base->GetCompiledShader()->GetSubShader(0).GetPass(0));
    // Base is listed twice, once as fallback and once as dependency. The list keeps duplicates, so
    // its length is not a number of distinct shaders.
    EXPECT_EQ(compiled->GetUsedShaders(), (std::vector<int>{base->GetInstanceID(), base->GetInstanceID()}));

    MakeShader(
        "Shader \"Lonely\" { SubShader { Pass { } } Fallback \"Nowhere\" Dependency \"D\" = \"Gone\" }");
    const std::string console = m_Log->Console();
    EXPECT_NE(console.find("Shader 'Lonely': fallback shader 'Nowhere' not found\n"), std::string::npos);
    EXPECT_NE(console.find("Shader 'Lonely': dependency 'D' shader 'Gone' not found\n"), std::string::npos);

    // Naming itself as fallback is reported as a parse error, whereas a name that is not found
    // only goes to the console.
    const ShaderErrors same = ParseErrors("Shader \"Same\" { SubShader { Pass { } } Fallback \"Same\" }");
    EXPECT_TRUE(HasMessage(same, "can't fallback to the same shader name 'Same'"));
}

TEST_F(ShaderAssetTest, UsePassBorrowsUpperCasedPassesByName)
{
    // Pass names are turned to upper case when parsed, so this one is stored as SHINE. The name in
    // UsePass is not changed, and "Other/shine" below therefore finds nothing.
    Shader* other =
        MakeShader("Shader \"Other\" { SubShader { Pass { Name \"shine\" Color (1, 0, 0, 1) } } }");
    IntShader* result = nullptr;
    ParseErrors("Shader \"U\" { SubShader { UsePass \"Other/SHINE\" } }", &result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetSubShader(0).GetPass(0), other->GetCompiledShader()->GetSubShader(0).GetPass(0));
    EXPECT_EQ(result->GetSubShader(0).GetPassCount(), 1);
    // The lender is recorded as a used shader.
    EXPECT_EQ(result->GetUsedShaders(), std::vector<int>{other->GetInstanceID()});
    // Deletes the borrower's compiled form, which ParseErrors handed over. The borrowed pass still
    // belongs to Other as well.
    delete result;

    // A UsePass that finds nothing leaves its subshader empty and the subshader is dropped. It was
    // the only one here, so the whole shader has nothing left to run.
    EXPECT_TRUE(HasMessage(ParseErrors("Shader \"U\" { SubShader { UsePass \"Other/shine\" } }"),
                           "No subshaders can run on this graphics card"));
    EXPECT_TRUE(HasMessage(ParseErrors("Shader \"U\" { SubShader { UsePass \"Other/FOO\" } }"),
                           "No subshaders can run on this graphics card"));

    // A name with no slash is an error, but parsing goes on. The first subshader is dropped and
    // the second is kept, giving a count of 1.
    IntShader* kept = nullptr;
    const ShaderErrors noSlash =
        ParseErrors("Shader \"U\" { SubShader { UsePass \"NoSlash\" } SubShader { Pass { } } }", &kept);
    EXPECT_TRUE(HasMessage(noSlash, "UsePass: unable to separate shader/passname part in 'NoSlash'"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetSubShaderCount(), 1);
    delete kept;
    // A slash in first position leaves an empty shader name and gets the same error as no slash at
    // all.
    EXPECT_TRUE(
        HasMessage(ParseErrors("Shader \"U\" { SubShader { UsePass \"/SHINE\" } SubShader { Pass { } } }"),
                   "UsePass: unable to separate shader/passname part in '/SHINE'"));

    // Shader names of any length.
    const std::string longName(400, 'L');
    Shader* longShader = MakeShader("Shader \"" + longName + "\" { SubShader { Pass { Name \"P\" } } }");
    ASSERT_TRUE(longShader->IsSupported());
    IntShader* viaLong = nullptr;
    ParseErrors("Shader \"U\" { SubShader { UsePass \"" + longName + "/P\" } }", &viaLong);
    ASSERT_NE(viaLong, nullptr);
    EXPECT_EQ(viaLong->GetSubShader(0).GetPass(0),
              longShader->GetCompiledShader()->GetSubShader(0).GetPass(0));
    delete viaLong;
}

TEST_F(ShaderAssetTest, ABorrowedPassOutlivesTheReparseOfItsShader)
{
    Shader* other = MakeShader("Shader \"Other\" { SubShader { Pass { Name \"P\" Color (1, 0, 0, 1) } } }");
    Shader* user = MakeShader("Shader \"User\" { SubShader { UsePass \"Other/P\" } }");
    ASSERT_TRUE(user->IsSupported());
    // The new text has no pass P any more. User still holds the old pass object, so it goes on
    // drawing red and the pass must not be freed with its first shader.
    other->SetScript("Shader \"Other\" { SubShader { Pass { Name \"Q\" } } }");
    Device().ClearCalls();
    user->ApplyPass(0, 0, nullptr);
    EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 1,0,0,1");
}

// Cycles: a shader reached again while it parses counts as not found.
TEST_F(ShaderAssetTest, ASelfReferenceDuringParseIsNotFound)
{
    // While Self is being parsed its own name cannot be borrowed from. The first subshader comes
    // out empty and is dropped, which leaves the second.
    Shader* self =
        MakeShader("Shader \"Self\" { SubShader { UsePass \"Self/P\" } SubShader { Pass { Name \"P\" } } }");
    ASSERT_TRUE(self->IsSupported());
    EXPECT_EQ(self->GetCompiledShader()->GetSubShaderCount(), 1);

    // Reparsing finds itself by a translated old name.
    Shader* specular = MakeShader("Shader \"Specular\" { SubShader { Pass { } } }");
    // The old name " Glossy" leads to Specular, so this fallback points at the shader being
    // parsed. It is treated as not found, and no second subshader is appended.
    EXPECT_TRUE(specular->SetScript("Shader \"Specular\" { SubShader { Pass { } } Fallback \" Glossy\" }"));
    EXPECT_EQ(specular->GetCompiledShader()->GetSubShaderCount(), 1);
    EXPECT_NE(m_Log->Console().find("Shader 'Specular': fallback shader ' Glossy' not found\n"),
              std::string::npos);
}

TEST_F(ShaderAssetTest, TwoUnparsedShadersInACycleParseOnce)
{
    // B does not exist yet at this moment, so the fallback is not found on this first parse.
    // Unloading below makes both parse again with both names known.
    Shader* a = MakeShader("Shader \"A\" { SubShader { Pass { Lighting On } } Fallback \"B\" }");
    Shader* b = MakeShader("Shader \"B\" { SubShader { Pass { } } Fallback \"A\" }");
    // As a loading thread leaves them: no compiled form.
    Shader::UnloadAllShaders();
    EXPECT_TRUE(a->NeedsParsing());
    EXPECT_TRUE(b->NeedsParsing());
    // Any use parses first.
    EXPECT_EQ(a->GetPassCount(), 1);
    // Nothing has asked B for anything. Parsing A reached it through the fallback and parsed it on
    // the way.
    EXPECT_FALSE(b->NeedsParsing());
    // A has its own subshader plus the one from B. B was parsed in the middle of that, when A
    // counted as not found, so it has just its own.
    EXPECT_EQ(a->GetCompiledShader()->GetSubShaderCount(), 2);
    EXPECT_EQ(b->GetCompiledShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(b->GetRenderQueue(), 2000);
}

TEST_F(ShaderAssetTest, ReloadingAllShadersReparsesThroughFallbacks)
{
    Shader* base = MakeShader("Shader \"Base\" { SubShader { Pass { } } }");
    Shader* top = MakeShader("Shader \"Top\" { SubShader { Pass { Lighting On } } Fallback \"Base\" }");
    Shader* loop = MakeShader("Shader \"Loop\" { SubShader { Pass { } } Fallback \"Top\" }");
    Shader::ReloadAllShaders();
    for (Shader* s : {base, top, loop})
    {
        EXPECT_FALSE(s->NeedsParsing());
        EXPECT_TRUE(s->IsSupported());
    }
    EXPECT_EQ(top->GetCompiledShader()->GetSubShaderCount(), 2);
    // The chain adds up: Base has 1 subshader, Top its own plus Base's for 2, and Loop its own
    // plus Top's for 3.
    EXPECT_EQ(loop->GetCompiledShader()->GetSubShaderCount(), 3);
    Device().ClearCalls();
    // Index 2 is the subshader that came from Base by way of Top, so this draws a pass borrowed
    // over two steps.
    loop->ApplyPass(2, 0, nullptr);
    EXPECT_EQ(Device().CountCalls("SetTextureCombiners"), 1);

    // The loading-thread step leaves a shader for its first use.
    Shader* threaded = Object::Produce<Shader>();
    threaded->FinishLoadingOnLoadThread(3);
    EXPECT_TRUE(threaded->NeedsParsing());
    // Only stores the text. The parse happens in the GetRenderQueue call that follows, which is
    // why IsSupported already has an answer after it.
    threaded->SetText("Shader \"Threaded\" { SubShader { Pass { } } }");
    EXPECT_EQ(threaded->GetRenderQueue(), 2000);
    EXPECT_TRUE(threaded->IsSupported());
}

TEST_F(ShaderAssetTest, NamesAreLookedUpWithTheOldNameTable)
{
    Shader* transparent = MakeShader("Shader \"Transparent/Diffuse\" { SubShader { Pass { } } }");
    Shader* specular = MakeShader("Shader \"Specular\" { SubShader { Pass { } } }");
    ScriptMapper& map = GetScriptMapper();
    // Old names are translated before the lookup: "Alpha/Diffuse" leads to "Transparent/Diffuse".
    // The entry for Specular begins with a blank, so "Glossy" without it is not found.
    EXPECT_EQ(map.FindShader("Alpha/Diffuse"), transparent);
    EXPECT_EQ(map.FindShader(" Glossy"), specular);
    EXPECT_EQ(map.FindShader("Glossy"), nullptr);
    EXPECT_EQ(map.FindShader("Specular"), specular);

    // The hidden default loses to a visible shader of the same name, in either order.
    Shader* hidden = Shader::GetDefault();
    // The hidden shader takes the name first and the visible one has to replace it. With "Again"
    // the visible one is there first and must not be replaced.
    map.AddShader(*hidden, "Twice");
    Shader* visible = MakeShader("Shader \"Twice\" { SubShader { Pass { } } }");
    EXPECT_EQ(map.FindShader("Twice"), visible);
    Shader* visibleFirst = MakeShader("Shader \"Again\" { SubShader { Pass { } } }");
    map.AddShader(*hidden, "Again");
    EXPECT_EQ(map.FindShader("Again"), visibleFirst);

    // A run-time shader leaves the map when destroyed.
    const int id = specular->GetInstanceID();
    DestroySingleObject(specular);
    EXPECT_EQ(map.FindShader("Specular"), nullptr);
    // A shader could be entered under more than one name, so the whole map is searched for the ID
    // and not just the name.
    for (const auto& entry : map.GetShaders().m_NameToObject)
        EXPECT_NE(entry.second, id);
}

TEST_F(ShaderAssetTest, LevelOfDetailOfOneShaderAndOfAll)
{
    Shader* shader =
        MakeShader("Shader \"L\" { SubShader { LOD 300 Tags { \"Queue\" = \"Overlay\" } Pass { } }"
                   " SubShader { LOD 100 Pass { } } }");
    // The same compiled form is used throughout: a changed limit picks another subshader in it and
    // needs no new parse.
    IntShader* compiled = shader->GetCompiledShader();
    EXPECT_EQ(compiled->GetChosenSubShader(0), 0);
    // LOD 300 is above the limit of 200, so the choice moves on to the LOD 100 subshader at index
    // 1.
    shader->SetMaximumLOD(200);
    EXPECT_EQ(shader->GetMaximumLOD(), 200);
    EXPECT_EQ(compiled->GetChosenSubShader(0), 1);
    // A value of -1 removes the shader's own limit, after which the global one decides.
    shader->SetMaximumLOD(-1);
    Shader::SetGlobalMaximumLOD(200);
    EXPECT_EQ(compiled->GetChosenSubShader(0), 1);
    // The global limit outlasts the shader, so it is raised again here.
    Shader::SetGlobalMaximumLOD(INT_MAX);
    EXPECT_EQ(compiled->GetChosenSubShader(0), 0);
}

TEST_F(ShaderAssetTest, TextAssetsKeepValidUTF8AndDropHighBytesOtherwise)
{
    TextAsset* text = Object::Produce<TextAsset>();
    const std::string valid = "caf\xC3\xA9 \xE2\x82\xAC";
    EXPECT_TRUE(text->SetScript(valid));
    EXPECT_EQ(text->GetScript(), valid);
    // The literal is split because "c" is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    const std::string invalid = std::string("a\xC3(b\x7F\xFF") + "c";
    EXPECT_TRUE(text->SetScript(invalid));
    // Since the text is not valid UTF-8, the bytes C3, 7F and FF are removed and the plain
    // characters stay. Note that 7F goes too, although it is below 80.
    EXPECT_EQ(text->GetScript(), "a(bc");
    // With the second argument true the bytes are kept unchanged, valid or not.
    EXPECT_TRUE(text->SetScript(invalid, true));
    EXPECT_EQ(text->GetScript(), invalid);
    // In order: an overlong form of zero, an encoded surrogate, a code point above 10FFFF and a
    // three-byte sequence cut off after two bytes.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(IsValidUTF8(bad)) << bad;
    EXPECT_EQ(text->GetDeclaredName(), "");
    DestroySingleObject(text);

    const uint64_t start = GetMonotonicTicks();
    const uint64_t later = GetMonotonicTicks();
    EXPECT_GE(TicksToNanoseconds(later - start), 0u);
    // One tick is one nanosecond here, so the number passes through unchanged.
    EXPECT_EQ(TicksToNanoseconds(1500), 1500u);
}
} // namespace

#include "Runtime/Serialize/TransferUtility.h"

namespace
{
TEST_F(ShaderAssetTest, GatheredReferencesNameTheUsedShadersAndTheFallback)
{
    Shader* base = MakeShader("Shader \"Base\" { SubShader { Pass { Name \"P\" } } }");
    Shader* extra = MakeShader("Shader \"Extra\" { SubShader { Pass { } } }");
    // Extra has no pass P, so the first subshader is dropped and the second keeps Top usable.
    Shader* top = MakeShader("Shader \"Top\" { SubShader { UsePass \"Extra/P\" } SubShader { Pass { } }"
                             " Fallback \"Base\" }");
    std::set<SInt32> ids;
    CollectReferencedObjects(*top, ids);
    EXPECT_EQ(ids.count(base->GetInstanceID()), 1u);
    // Extra was found by its UsePass, which borrowed nothing: it still counts as used.
    EXPECT_EQ(ids.count(extra->GetInstanceID()), 1u);
    Shader* user = MakeShader("Shader \"User\" { SubShader { UsePass \"Base/P\" } }");
    // The collected IDs are added to the set, so without clearing it the ID of Base from the first
    // call would satisfy the check below.
    ids.clear();
    CollectReferencedObjects(*user, ids);
    EXPECT_EQ(ids.count(base->GetInstanceID()), 1u);
}
} // namespace

namespace
{
// A device that cannot draw without programs keeps only the programmed shadow passes of a subshader; the
// default shader's pass then goes in front of them.
TEST_F(ShaderAssetTest, WithoutFixedFunctionOnlyShadowPassesGetTheDefaultPassInFront)
{
    // Taken while the capabilities still report fixed function, to be compared with the result
    // below.
    IntShader* magenta = Shader::GetDefaultCompiledShader();
    ASSERT_NE(magenta, nullptr);
    // Must be turned off before the shader is made, because the parse decides which passes are
    // kept.
    GetGraphicsCaps().hasFixedFunction = false;
    Shader* shader = MakeShader("Shader \"Shadows\" { SubShader { Pass { Color (1, 1, 1, 1) }"
                                " Pass { Tags { \"LightMode\" = \"ShadowCaster\" } Program \"vp\" { "
                                "SubProgram \"gles \" { \"!!GLES v\" } }"
                                " Program \"fp\" { SubProgram \"gles \" { \"!!GLES f\" } } } } }");
    IntShader* compiled = shader->GetCompiledShader();
    ASSERT_NE(compiled, magenta);
    SubShader& sub = compiled->GetSubShader(0);
    EXPECT_TRUE(sub.HasOnlyShadowPassesSupported());
    // The plain colour pass is dropped for want of programs and the ShadowCaster pass stays. With
    // the default pass put in front, that makes 2.
    ASSERT_EQ(sub.GetTotalPassCount(), 2);
    EXPECT_EQ(sub.GetPass(0), magenta->GetSubShader(0).GetPass(0));
    EXPECT_EQ(sub.GetPassCount(), 2);
    // The inserted pass takes index 0 and pushes the shadow caster to index 1.
    EXPECT_EQ(shader->GetShadowCasterPass(), sub.GetPass(1));
    // Logged as unsupported although the shader keeps a compiled form of its own and not the
    // shared default.
    EXPECT_NE(m_Log->Console().find("Unsupported: Shadows\n"), std::string::npos);
    // Without any program pass nothing survives.
    EXPECT_FALSE(MakeShader("Shader \"Plain\" { SubShader { Pass { } } }")->IsSupported());
}
} // namespace
