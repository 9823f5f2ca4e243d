/*
 * Pins down the bytes that text assets, shaders, materials and the script mapper serialize to,
 * then takes all but the text asset through real files. The layout tests write an object to memory
 * with Bytes and compare it with a Fixture put together by hand, so a change in field order, width
 * or padding shows up as a mismatch. The last test writes two files into the scratch folder,
 * destroys the live objects and loads them back through the persistent manager that SetUp roots
 * there. Shaders name each other in UsePass and Fallback, so the name map is loaded and installed
 * before the material that pulls them in.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <cstring>

namespace
{
std::vector<UInt8> Bytes(Object& object)
{
    dynamic_array<UInt8> buffer;
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    object.VirtualTransfer(transfer);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(transfer.CompleteWriting());
    return std::vector<UInt8>(buffer.begin(), buffer.end());
}

// Little-endian words and length-prefixed, 4-aligned strings.
struct Fixture
{
    std::vector<UInt8> bytes;
    Fixture& Int(int32_t v)
    {
        // Shifting the unsigned value keeps negative numbers well defined; Int(1) appends 01 00 00
        // 00.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(UInt8(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Fixture& Float(float f)
    {
        int32_t v;
        // Copies the bit pattern instead of converting the number: 0.5 becomes 0x3F000000, stored
        // as 00 00 00 3F.
        memcpy(&v, &f, 4);
        return Int(v);
    }
    Fixture& Str(const std::string& s)
    {
        Int(int32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        // Padding goes by the total size, which works because each call leaves a multiple of four.
        // "ab" takes eight bytes: the length 2, two letters and two zeros. An empty string is just
        // its zero length word.
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
};

class ShaderFileTest : public PersistentShaderTest
{
protected:
    void SetUp() override
    {
        PersistentShaderTest::SetUp();
        // Runs after the base set-up. The folder is a fixture member, so it outlives the manager,
        // which TearDown deletes.
        StartPersistentManager(m_Folder.Path());
    }

    ScratchFolder m_Folder;
};

TEST_F(ShaderFileTest, TextAssetAndShaderLayouts)
{
    TextAsset* text = Object::Produce<TextAsset>();
    text->SetName("T");
    text->SetScript("ab");
    text->SetPathName("p/q");
    EXPECT_EQ(Bytes(*text), Fixture().Str("T").Str("ab").Str("p/q").bytes);

    Shader* shader = MakeShader("Shader \"S\" { SubShader { Pass { } } }", false);
    shader->SetName("file");
    // The same three strings as the text asset. The first is the object name "file", not the
    // declared name "S", and the path that was never set is written as an empty string.
    EXPECT_EQ(Bytes(*shader),
              Fixture().Str("file").Str("Shader \"S\" { SubShader { Pass { } } }").Str("").bytes);
    // TearDown sweeps up materials, shaders and textures by class, so a text asset has to be
    // destroyed here.
    DestroySingleObject(text);
}

TEST_F(ShaderFileTest, MaterialLayout)
{
    Shader* shader = MakeShader("Shader \"M\" { Properties { _Color (\"C\", Color) = (1, 0.5, 0, 1)"
                                " _MainTex (\"T\", 2D) = \"white\" { } _Amount (\"A\", Float) = 2 }"
                                " SubShader { Pass { } } }");
    Material* m = Material::CreateFromShader(shader, 0);
    m->SetName("Mat");
    // The default shader's own texture property comes along from the reset of a new material.
    m->GetWritableSavedProperties().m_TexEnvs.erase(GetShaderPropertyID("_Dummy"));
    m->SetTextureScale(GetShaderPropertyID("_MainTex"), Vector2f(2, 3));
    Fixture expected;
    // An object reference takes two words, here the instance ID and a zero. The unassigned texture
    // below is written as two zeros, followed by its scale (2, 3) and offset (0, 0).
    expected.Str("Mat").Int(shader->GetInstanceID()).Int(0);
    // Maps in ascending property-ID order; _Color, _MainTex and _Amount were numbered in that order.
    expected.Int(1).Str("_MainTex").Int(0).Int(0).Float(2).Float(3).Float(0).Float(0);
    // Each map opens with its entry count. The maps come as textures, floats, colours, whatever
    // order the shader declares its properties in.
    expected.Int(1).Str("_Amount").Float(2);
    expected.Int(1).Str("_Color").Float(1).Float(0.5f).Float(0).Float(1);
    EXPECT_EQ(Bytes(*m), expected.bytes);
}

TEST_F(ShaderFileTest, ScriptMapperLayout)
{
    ScriptMapper* mapper = Object::Produce<ScriptMapper>();
    Shader* a = MakeShader("Shader \"A\" { SubShader { Pass { } } }", false);
    mapper->AddShader(*a, "A");
    // One entry: the reference to the shader comes first, then the name it is found under.
    EXPECT_EQ(Bytes(*mapper), Fixture().Int(1).Int(a->GetInstanceID()).Int(0).Str("A").bytes);
    DestroySingleObject(mapper);
}

// Shaders, a material and the name map written by the file writer, loaded back through the persistent
// manager and drawn on the recording device.
TEST_F(ShaderFileTest, FilesLoadThroughThePersistentManagerAndDraw)
{
    const std::string base = "Shader \"Game/Base\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) }"
                             " SubShader { Pass { Name \"Lit\" Color [_Color] ZWrite Off } } }";
    // Car has no pass of its own, so it is only usable if Game/Base can be found by name. UsePass
    // writes the pass as LIT although the base names it Lit.
    const std::string car = "Shader \"Game/Car\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) }"
                            " SubShader { Tags { \"Queue\" = \"Geometry+5\" } UsePass \"Game/Base/LIT\" }"
                            " Fallback \"Game/Base\" }";
    {
        // The base is made and entered in the name map first, so that the second shader can find
        // it.
        Shader* s1 = MakeShader(base);
        Shader* s2 = MakeShader(car);
        // Same text and therefore same declared name as s1, which checks that the map keeps both
        // entries through the files.
        Shader* twin = MakeShader(base);
        ASSERT_TRUE(s2->IsSupported());
        Material* paint = Material::CreateFromShader(s2, 0);
        paint->SetName("Paint");
        paint->SetColor(GetShaderPropertyID("_Color"), ColorRGBAf(1, 0, 0, 1));
        ScriptMapper* mapper = m_Mapper;

        SerializedFileWriter assets("sharedassets0.assets");
        assets.AddObject(1, *s1);
        assets.AddObject(2, *s2);
        assets.AddObject(3, *paint);
        assets.AddObject(4, *twin);
        ASSERT_TRUE(assets.WriteToFile(m_Folder.File("sharedassets0.assets")));
        SerializedFileWriter mainData("mainData");
        // The mapper refers to shaders stored in the other file. Each instance ID is tied to that
        // file and to the local ID given in AddObject above; the two must agree.
        mainData.MapObject(s1->GetInstanceID(), "sharedassets0.assets", 1);
        mainData.MapObject(s2->GetInstanceID(), "sharedassets0.assets", 2);
        mainData.MapObject(twin->GetInstanceID(), "sharedassets0.assets", 4);
        mainData.AddObject(1, *mapper);
        ASSERT_TRUE(mainData.WriteToFile(m_Folder.File("mainData")));
        DestroySingleObject(mapper);
        // TearDown destroys m_Mapper if it is set, so the pointer must not outlive the object.
        m_Mapper = nullptr;
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        // With the originals gone, whatever is found below has come from the files.
        for (Object* o : std::initializer_list<Object*>{paint, s1, s2, twin})
            DestroySingleObject(o);
    }

    ScriptMapper* loadedMap = dynamic_cast<ScriptMapper*>(Load("mainData", 1));
    ASSERT_NE(loadedMap, nullptr);
    // Handing the loaded map to the fixture makes TearDown destroy it like the one from SetUp.
    m_Mapper = loadedMap;
    SetManagerInContext(ManagerContext::kScriptMapper, loadedMap);
    EXPECT_EQ(loadedMap->GetShaders().m_NameToObject.count("Game/Base"), 2u);

    Material* paint = dynamic_cast<Material*>(Load("sharedassets0.assets", 3));
    ASSERT_NE(paint, nullptr);
    Shader* carShader = paint->GetShader();
    ASSERT_TRUE(carShader->IsSupported());
    EXPECT_STREQ(carShader->GetName(), "Game/Car");
    EXPECT_EQ(loadedMap->FindShader("Game/Car"), carShader);
    // The Geometry queue is 2000, and the tag adds 5.
    EXPECT_EQ(paint->GetRenderQueue(), 2005);
    ASSERT_EQ(paint->GetPassCount(), 1);
    EXPECT_EQ(carShader->GetCompiledShader()->GetSubShaderCount(), 2); // own plus the fallback's

    EXPECT_EQ(paint->GetSavedProperties().m_Colors.at(GetShaderPropertyID("_Color")), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(paint->GetColor(GetShaderPropertyID("_Color")), ColorRGBAf(1, 0, 0, 1));
    // Drops the calls made while loading, so the checks below see only what SetPass sends.
    Device().ClearCalls();
    const ChannelAssigns* channels = paint->SetPass(0);
    ASSERT_NE(channels, nullptr);
    // Color [_Color] resolves to the red saved in the material, not to the white default of the
    // shader.
    EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 1,0,0,1");
    EXPECT_EQ(Device().LastCall("SetDepthState"), "SetDepthState 0 4");
    EXPECT_EQ(Device().CountCalls("SetTextureCombiners"), 1);
    EXPECT_EQ(m_Log->Count(), 0u);
}
} // namespace
