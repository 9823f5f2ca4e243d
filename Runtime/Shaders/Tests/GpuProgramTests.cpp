/*
 * Covers three steps: program text becomes a device program or an error, parameters are registered
 * and found by property name, and a program picks one variant for a keyword set. The first tests
 * start on the device the fixture provides, and some switch to the GLES 1.1 one part-way, so
 * statement order within a test matters. Two small helpers build keyword sets and programs
 * directly, without parsing shader text. Programs are made with new and given up through Release,
 * and the tests never delete the variants they have added.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"

#include <map>

namespace
{
class GpuProgramTest : public ShaderTest
{
};

// One program text with the answer expected before and after the switch to the GLES 1.1 device.
struct MarkerCase
{
    const char* text;
    bool usableOnGLES20;
    bool usableOnGLES11;
};

// A text is refused because of a marker it carries, so a text with no known marker counts as
// usable on both devices. The "!!GLES" row is the one whose answer differs between the two
// columns.
const MarkerCase kMarkerCases[] = {
    {"!!ARBvp1.0 x", false, false},   {"3.0-!!ARBvp1.0 x", false, false}, {"!!ARBfp1.0", false, false},
    {"3.0-!!ARBfp1.0", false, false}, {"!!GLSL void main", false, false}, {"!!GLES void main", true, false},
    {"!!ATIfs1.0", false, false},     {"vs_2_0 mov", false, false},       {"ps_dx11 x", false, false},
    {"sce_fp_rsx", false, false},     {"agal_vs", false, false},          {"plain text", true, true},
    {"3.0-!!ARBfp", true, true}, // shorter than the 14-character marker
};

TEST_F(GpuProgramTest, ProgramTextsAreUsableByTheirMarker)
{
    for (const MarkerCase& c : kMarkerCases)
        EXPECT_EQ(IsGpuProgramTextUsable(c.text), c.usableOnGLES20) << c.text;
    UseDevice(kTestDeviceGLES11);
    for (const MarkerCase& c : kMarkerCases)
        EXPECT_EQ(IsGpuProgramTextUsable(c.text), c.usableOnGLES11) << c.text;
    // The refusal of the ATIfs1.0 row also leaves a console line. Both loops have run by now, so
    // this does not tell which of them wrote it.
    EXPECT_NE(m_Log->Console().find("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"),
              std::string::npos);
}

struct CreateCase
{
    const char* text;
    const char* error; // null: no error
};

TEST_F(GpuProgramTest, TextsWithoutAProgramReportWhy)
{
    // The message quotes at most ten characters of the text: the twenty letters are cut to
    // "abcdefghij", while "abcd" is shown whole. Both get the trailing dots. The last two rows
    // give no program but add nothing to the error list either.
    const CreateCase cases[] = {
        {"abcd", "Unrecognized program string: abcd ..."},
        {"abcdefghijklmnopqrst", "Unrecognized program string: abcdefghij ..."},
        {"", "Empty program string"},
        {"!!error compile failed", nullptr},
        {"3.0-!!ARBfp1.0 x", nullptr},
    };
    for (const CreateCase& c : cases)
    {
        // A new list for each row, so that the size of 1 checked below counts this text alone.
        ShaderErrors errors;
        ProgramVariant variant(c.text, errors);
        EXPECT_EQ(variant.GetGpuProgram(), nullptr) << c.text;
        if (c.error)
        {
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_EQ(errors.GetErrors().begin()->message, c.error);
            // The error carries -1 in place of a source line.
            EXPECT_EQ(errors.GetErrors().begin()->line, -1);
            EXPECT_FALSE(errors.GetErrors().begin()->warning);
        }
        else
            EXPECT_TRUE(errors.empty()) << c.text;
    }
    // This goes to the console and not into the error list, which stays empty for the rows with a
    // null error.
    EXPECT_NE(m_Log->Console().find("Shader had programs with errors, disabling subshader\n"),
              std::string::npos);
}

TEST_F(GpuProgramTest, GLESTextsBecomeDeviceProgramsOnlyOnTheES2Device)
{
    ShaderErrors errors;
    ProgramVariant variant("!!GLES uniform x;", errors);
    ASSERT_NE(variant.GetGpuProgram(), nullptr);
    EXPECT_TRUE(variant.GetGpuProgram()->IsSupported());
    // The "!!GLES" marker is cut off and the blank after it stays, hence the leading space.
    EXPECT_EQ(static_cast<GpuProgramGL*>(variant.GetGpuProgram())->GetSourceText(), " uniform x;");

    Device().SetFailingProgramMarker("BROKEN");
    // A text the device fails on still yields a program object, unlike a refused text, which
    // yields null. Code that needs a working program has to check both the pointer and
    // IsSupported.
    ProgramVariant broken("!!GLES BROKEN", errors);
    ASSERT_NE(broken.GetGpuProgram(), nullptr);
    EXPECT_FALSE(broken.GetGpuProgram()->IsSupported());

    UseDevice(kTestDeviceGLES11);
    ProgramVariant onES1("!!GLES uniform x;", errors);
    EXPECT_EQ(onES1.GetGpuProgram(), nullptr);
    // The same list went to all three variants, so this also shows that neither the failed program
    // nor the one refused on GLES 1.1 added an entry.
    EXPECT_TRUE(errors.empty());
}

// Stands in for the device's location query. The static map remembers each program and name pair,
// so the test can ask again later and compare with what was registered. New pairs get rising
// numbers of 100 or more, which cannot be confused with the literal 9 used for _Single.
int FakeLocation(uint32_t program, const char* name)
{
    static std::map<std::string, int> locations;
    const std::string key = std::to_string(program) + ":" + name;
    if (!locations.count(key))
        locations[key] = int(locations.size()) + 100;
    return locations[key];
}

// An element is registered under the name with its index appended, but its location is asked for
// with brackets: "_Lights11" gets the location of "_Lights[11]". An array of one element keeps its
// plain name and the index passed in, here 9, with no location lookup.
TEST_F(GpuProgramTest, UniformArraysRegisterOneParameterPerElement)
{
    GpuProgramParameters params;
    AddVectorParamArray(params, 7, 4, 3, 12, "_Lights", &FakeLocation);
    AddMatrixParamArray(params, 7, 4, 4, 9, 1, "_Single", &FakeLocation);
    for (int i = 0; i < 12; ++i)
    {
        const std::string name = "_Lights" + std::to_string(i);
        const GpuProgramParameters::ValueParameter* p =
            params.FindVectorParam(GetShaderPropertyID(name.c_str()));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->m_Index, FakeLocation(7, ("_Lights[" + std::to_string(i) + "]").c_str()));
        EXPECT_EQ(p->m_ColCount, 4);
    }
    const GpuProgramParameters::ValueParameter* single =
        params.FindMatrixParam(GetShaderPropertyID("_Single"));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->m_Index, 9);
    // Twelve elements end at index 11, so no parameter may exist for 12.
    EXPECT_EQ(params.FindVectorParam(GetShaderPropertyID("_Lights12")), nullptr);
    // A name longer than any fixed buffer.
    const std::string longName(300, 'u');
    AddVectorParamArray(params, 7, 1, 0, 2, longName, &FakeLocation);
    EXPECT_NE(params.FindVectorParam(GetShaderPropertyID((longName + "1").c_str())), nullptr);
}

TEST_F(GpuProgramTest, StateMatricesFillTheBuiltinTableAndNothingElse)
{
    GpuProgramParameters params;
    params.AddMatrixParam(5, "glstate_matrix_mvp", 4, 4);
    EXPECT_EQ(params.GetBuiltinMatrixParams()[0].location, 5);
    EXPECT_EQ(params.GetBuiltinMatrixParams()[0].rows, 4);
    // A built-in matrix goes into its own table by slot and takes no room among the value
    // parameters, so the size stays 0.
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_EQ(params.GetValuesSize(), 0);

    params.AddVectorParam(2, 4, "_B");
    params.AddVectorParam(1, 3, "_A");
    params.AddMatrixParam(3, "_M", 4, 4);
    params.AddTextureParam(0, "_MainTex", kTexDim2D);
    EXPECT_EQ(params.GetValuesSize(), 16 + 16 + 64 + 80);
    // Adding parameters leaves the list unsorted and the first lookup sorts it. A find therefore
    // reorders the list, and positions noted before it no longer hold.
    EXPECT_FALSE(params.IsSorted());
    const GpuProgramParameters::ValueParameter* a = params.FindVectorParam(GetShaderPropertyID("_A"));
    EXPECT_TRUE(params.IsSorted());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Index, 1);
    // Vectors and matrices are looked up by kind as well as by name, so the matrix _M is not found
    // as a vector.
    EXPECT_EQ(params.FindVectorParam(GetShaderPropertyID("_M")), nullptr);
    EXPECT_NE(params.FindMatrixParam(GetShaderPropertyID("_M")), nullptr);
    for (size_t i = 1; i < params.GetValueParams().size(); ++i)
        EXPECT_LE(params.GetValueParams()[i - 1].m_Name, params.GetValueParams()[i].m_Name);
}

// Variants ------------------------------------------------------------------------------------------------

ShaderKeywordSet Keywords(std::initializer_list<const char*> names)
{
    // Starts from the empty set, so an empty list gives 0.
    ShaderKeywordSet set = 0;
    for (const char* n : names)
        EnableKeyword(set, GetShaderKeywordIndex(n));
    return set;
}

// Variants are added in list order, so GetVariant(i) is the i-th set given. The caller must
// Release the program. Errors are dropped here, so a text that fails shows up only through the
// program itself.
Program* MakeProgram(std::initializer_list<ShaderKeywordSet> variants)
{
    Program* program = new Program(int(variants.size()));
    ShaderErrors errors;
    for (ShaderKeywordSet k : variants)
        program->AddVariant(new ProgramVariant("!!GLES v", errors), k);
    return program;
}

TEST_F(GpuProgramTest, VariantChoiceScoresActiveAndMissingKeywords)
{
    struct Case
    {
        std::vector<ShaderKeywordSet> variants;
        ShaderKeywordSet active;
        int expected;
    };
    // In the last row both variants contain the active POINT, but the first also wants SPOT, which
    // is not active, so the second wins. In the third row SHADOWS_OFF is active but in neither
    // variant, and SPOT decides.
    const Case cases[] = {
        {{Keywords({}), Keywords({"SHADOWS_SCREEN"})}, Keywords({}), 0},
        {{Keywords({}), Keywords({"SHADOWS_SCREEN"})}, Keywords({"SHADOWS_SCREEN"}), 1},
        {{Keywords({"POINT"}), Keywords({"SPOT"})}, Keywords({"SPOT", "SHADOWS_OFF"}), 1},
        {{Keywords({"POINT"}), Keywords({"SPOT"})}, Keywords({}), 0}, // equal scores: the earlier
        {{Keywords({"POINT", "SPOT"}), Keywords({"POINT"})}, Keywords({"POINT"}), 1},
    };
    for (const Case& c : cases)
    {
        // MakeProgram takes an initializer list, which cannot be made from the vector in a case,
        // so its steps are repeated here.
        Program* program = new Program(int(c.variants.size()));
        ShaderErrors errors;
        for (ShaderKeywordSet k : c.variants)
            program->AddVariant(new ProgramVariant("!!GLES v", errors), k);
        EXPECT_EQ(program->ChooseVariant(c.active), program->GetVariant(c.expected));
        program->Release();
    }
}

TEST_F(GpuProgramTest, ChoiceIsRecomputedWhenTheActiveSetChangesAndBack)
{
    Program* program = MakeProgram({Keywords({}), Keywords({"SHADOWS_SCREEN"})});
    // The empty set is asked for, then the shadow set, then the empty set again. A choice
    // remembered from the previous call must not be returned for a different set.
    ProgramVariant* plain = program->ChooseVariant(Keywords({}));
    EXPECT_EQ(program->ChooseVariant(Keywords({"SHADOWS_SCREEN"})), program->GetVariant(1));
    EXPECT_EQ(program->ChooseVariant(Keywords({})), plain);
    EXPECT_EQ(plain, program->GetVariant(0));
    // The active set of the engine is what the no-argument form reads.
    GetActiveShaderKeywords() = Keywords({"SHADOWS_SCREEN"});
    EXPECT_EQ(program->ChooseVariant(), program->GetVariant(1));
    program->Release();
}

TEST_F(GpuProgramTest, OneFailedVariantMakesTheProgramUnsupported)
{
    // Has to be set before the variants are constructed, because their texts become device
    // programs at that point.
    Device().SetFailingProgramMarker("BROKEN");
    ShaderErrors errors;
    Program* program = new Program(3);
    EXPECT_FALSE(program->IsSupported()); // nothing offered yet
    program->AddVariant(new ProgramVariant("!!GLES fine", errors), 0);
    program->AddVariant(nullptr, 0);
    EXPECT_TRUE(program->IsSupported());
    program->AddVariant(new ProgramVariant("!!GLES BROKEN", errors), 0);
    EXPECT_FALSE(program->IsSupported());
    // Of three offers only the first is kept: null is ignored and the failed variant is not
    // stored, though it still turns the whole program unsupported.
    EXPECT_EQ(program->GetVariantCount(), 1);
    program->Release();

    Program* empty = new Program(0);
    EXPECT_EQ(empty->ChooseVariant(0), nullptr);
    empty->Release();
}

TEST_F(GpuProgramTest, ShadowKeywordsAndChannelsComeFromEveryVariant)
{
    Program* program = MakeProgram({Keywords({"POINT"}), Keywords({"SHADOWS_CUBE"})});
    program->GetVariant(0)->GetChannels().Bind(1, 3);
    program->GetVariant(1)->GetChannels().Bind(3, 5);
    ChannelAssigns merged;
    program->MergeChannels(merged);
    // Only the second variant has a shadow keyword, and one is enough.
    EXPECT_TRUE(program->UsesShadowKeywords());
    EXPECT_EQ(merged.GetSourceForTarget(3), 1);
    EXPECT_EQ(merged.GetSourceForTarget(5), 3);
    program->Release();

    Program* noShadows = MakeProgram({Keywords({"POINT"})});
    // Recomputes the flag from the variants, and it must still come out false for POINT alone.
    noShadows->UpdateShadowFlag();
    EXPECT_FALSE(noShadows->UsesShadowKeywords());
    noShadows->Release();
}

TEST_F(GpuProgramTest, FogModeParameterSets)
{
    ShaderErrors errors;
    ProgramVariant variant("!!GLES v", errors);
    // With a single parameter set every fog index tested leads to that set, so callers need not
    // know whether separate sets exist. Addresses are compared because the sets hold equal
    // contents.
    EXPECT_EQ(&variant.GetParams(3), &variant.GetParams(0));
    variant.SetFogModeParameterSets(true);
    EXPECT_EQ(variant.GetParamSetCount(), 4u);
    EXPECT_NE(&variant.GetParams(1), &variant.GetParams(0));
    variant.SetFogModeParameterSets(false);
    EXPECT_EQ(variant.GetParamSetCount(), 1u);
    EXPECT_EQ(&variant.GetParams(2), &variant.GetParams(0));
}
} // namespace
