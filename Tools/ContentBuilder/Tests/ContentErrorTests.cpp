/*
 * Feeds the content builder one faulty project after another and checks that it names the exact
 * place of the fault and leaves the data folder empty. The faults are rows of kBadInputs; the
 * parameterised test writes the files of one row, builds, and compares the start of the single
 * error. A separate test runs the builder as a program to see that the same kind of message
 * reaches its output and that the exit status is 1. A new kind of fault normally needs just a new
 * row.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>

namespace
{
// One faulty project and the message it must give. The scene is always written; the remaining
// files depend on which of the optional members are set. Since the rows are filled by position, a
// row that needs an extra file but the default project has to pass nullptr for the project first.
struct BadInput
{
    // Printed when a check fails, because GoogleTest numbers the rows of a table by default and a
    // number alone does not tell which fault was meant.
    const char* what;
    // When the fault lies in the project file, this is mostly an empty object list, so that the
    // scene adds no error of its own.
    const char* scene; // levels/Bad.json, the first level
    // The start of the expected error and not always the whole of it. The row for broken JSON ends
    // at an open bracket, which leaves the parser's own words after it free to change.
    const char* message;
    // A replacement has to list levels/Bad.json itself, as the default project is then not written
    // at all.
    const char* project = nullptr; // replaces the project file when given
    // A path within the content folder, for rows whose fault needs one more source, such as a
    // localisation table or a game data payload.
    const char* extraFile = nullptr;
    // Must be set whenever extraFile is, since both are handed on together.
    const char* extraText = nullptr;
};

// Messages run from the outside in: file, object, component, field. An object without a name is
// called by its index, as in '#0', and a nested field by its path, as in 'm_LocalPosition.w'. The
// row with the cycle gives A the parent C, C the parent B and B the parent A, so the walk from A
// reads A -> C -> B -> A. A fault in game data names the payload file as its object. For a
// repeated id the later event is reported and the earlier one is mentioned: Events[1] repeats the
// 5 of Events[0].
const BadInput kBadInputs[] = {
    {"unknown class", R"({"objects": [{"name": "Car", "components": [{"class": "Wheelz"}]}]})",
     "levels/Bad.json: object 'Car', component 'Wheelz': unknown class 'Wheelz'"},
    {"unknown asset class", R"({"objects": [{"class": "Texture9", "name": "Paint"}]})",
     "levels/Bad.json: object 'Paint', component 'Texture9': unknown class 'Texture9'"},
    {"unknown field",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform", "m_Position": [0, 0, 0]}]}]})",
     "levels/Bad.json: object 'Car', component 'Transform', field 'm_Position': unknown field of class "
     "Transform"},
    {"unknown nested field",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform", "m_LocalPosition": {"x": 1, "w": 2}}]}]})",
     "levels/Bad.json: object 'Car', component 'Transform', field 'm_LocalPosition.w': unknown field of "
     "Vector3f"},
    {"wrong JSON type",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform", "m_LocalPosition": {"x": "far"}}]}]})",
     "levels/Bad.json: object 'Car', component 'Transform', field 'm_LocalPosition.x': expected a number, "
     "got text"},
    {"wrong JSON type for a game object field",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform"}], "m_Layer": 1.5}]})",
     "levels/Bad.json: object 'Car', field 'm_Layer': expected a whole number, got a number"},
    {"value out of range",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform"}], "m_Layer": -1}]})",
     "levels/Bad.json: object 'Car', field 'm_Layer': value -1 is out of range for UInt32"},
    {"list of the wrong length",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform", "m_LocalScale": [1, 2]}]}]})",
     "levels/Bad.json: object 'Car', component 'Transform', field 'm_LocalScale': expected a list of 3 "
     "values, got 2"},
    {"reference to nothing",
     R"({"objects": [{"class": "PreloadData", "name": "Refs", "m_Assets": ["#Nothing"]}]})",
     "levels/Bad.json: object 'Refs', component 'PreloadData', field 'm_Assets[0]': reference '#Nothing' "
     "names no "
     "object"},
    {"reference to a missing component",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform"}]}, {"class": "PreloadData", "name": "Refs", "m_Assets": ["#Car/Camera"]}]})",
     "levels/Bad.json: object 'Refs', component 'PreloadData', field 'm_Assets[0]': reference "
     "'#Car/Camera' names no object: the game object has no Camera"},
    {"reference to a missing file",
     R"({"objects": [{"class": "PreloadData", "name": "Refs", "m_Assets": ["cars/none.json#Red"]}]})",
     "levels/Bad.json: object 'Refs', component 'PreloadData', field 'm_Assets[0]': reference "
     "'cars/none.json#Red' names the file 'cars/none.json', which does not exist"},
    {"manager among a scene's objects", R"({"objects": [{"class": "ResourceManager"}]})",
     "levels/Bad.json: object '#0', component 'ResourceManager': class 'ResourceManager' is a manager: "
     "managers "
     "are given under \"managers\""},
    {"reference of the wrong class", R"({"objects": []})",
     "project.json: object 'MonoManager', field 'm_Scripts[0]': reference 'text/notes.json#Notes' names a "
     "TextAsset, the field wants a MonoScript",
     R"({"levels": ["levels/Bad.json"], "managers": {"MonoManager": {"m_Scripts": ["text/notes.json#Notes"]}}})",
     "text/notes.json", R"({"objects": [{"class": "TextAsset", "name": "Notes"}]})"},
    {"reference into a scene from outside it",
     R"({"objects": [{"name": "Car", "components": [{"class": "Transform"}]}]})",
     "project.json: object 'ResourceManager', field 'm_Container[0].second': reference 'levels/Bad.json#Car' "
     "names an object of another scene",
     R"({"levels": ["levels/Bad.json"], "managers": {"ResourceManager": {"m_Container":
        {"car": "levels/Bad.json#Car"}}}})"},
    {"duplicate local name", R"({"objects": [{"name": "Car"}, {"name": "Car"}]})",
     "levels/Bad.json: object 'Car': duplicate local name 'Car'"},
    {"cycle of parents",
     R"({"objects": [{"name": "A", "parent": "#C"}, {"name": "B", "parent": "#A"}, {"name": "C", "parent": "#B"}]})",
     "levels/Bad.json: object 'A', field 'parent': the parents form a cycle (A -> C -> B -> A)"},
    {"game object without a transform",
     R"({"objects": [{"name": "A", "components": [{"class": "Transform"}]}, {"name": "B", "parent": "#A"}]})",
     "levels/Bad.json: object 'B', field 'components': a game object needs a Transform component"},
    {"script class that does not exist",
     R"({"objects": [{"name": "Car", "components": [{"script": "NoSuchScript"}]}]})",
     "levels/Bad.json: object 'Car', component 'NoSuchScript', field 'script': script class 'NoSuchScript' "
     "does "
     "not exist"},
    {"script class that is no behaviour",
     R"({"objects": [{"name": "Car", "components": [{"script": "VantleEngine.Transform"}]}]})",
     "levels/Bad.json: object 'Car', component 'VantleEngine.Transform', field 'script': script class "
     "'VantleEngine.Transform' does not derive from MonoBehaviour"},
    {"not JSON", "{\"objects\": [", "levels/Bad.json: not valid JSON ("},
    {"level list naming a missing scene", R"({"objects": []})",
     "project.json: field 'levels[1]': level 1 names the scene 'levels/Missing.json', which does not exist",
     R"({"levels": ["levels/Bad.json", "levels/Missing.json"]})"},
    {"manager that is not one", R"({"objects": []})",
     "project.json: object 'GameObject': 'GameObject' is not a global manager",
     R"({"levels": ["levels/Bad.json"], "managers": {"GameObject": {}}})"},
    {"level list inside the build settings", R"({"objects": []})",
     "project.json: object 'BuildSettings', field 'levels': the level list is the project's \"levels\"",
     R"({"levels": ["levels/Bad.json"], "managers": {"BuildSettings": {"levels": []}}})"},
    {"localisation table that is no object",
     R"({"objects": [{"class": "TextAsset", "name": "English", "localisationTable": "localisation/en.json"}]})",
     "levels/Bad.json: object 'English', component 'TextAsset': the localisation table 'localisation/en.json' is "
     "not a JSON object",
     nullptr, "localisation/en.json", "[1, 2]"},
    {"localisation table with a text that is no string",
     R"({"objects": [{"class": "TextAsset", "name": "English", "localisationTable": "localisation/en.json"}]})",
     "levels/Bad.json: object 'English', component 'TextAsset': the localisation table 'localisation/en.json': "
     "the text of 'a' is not a string",
     nullptr, "localisation/en.json", R"({"table": {"ok": "fine", "a": 5}})"},
    {"localisation table whose table is no object",
     R"({"objects": [{"class": "TextAsset", "name": "English", "localisationTable": "localisation/en.json"}]})",
     "levels/Bad.json: object 'English', component 'TextAsset': the localisation table 'localisation/en.json': "
     "\"table\" is not an object of strings",
     nullptr, "localisation/en.json", R"({"table": ["a"]})"},
    {"game data with a repeated event id",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field 'EventTiers.TierSet0.KindA.Groups[0].Events[1].Id': "
     "the id 5 is also the id of EventTiers.TierSet0.KindA.Groups[0].Events[0]",
     nullptr, "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {"KindA": {"Groups": [{"Events": [{"Id": 5, "OpponentUpgradeLevels": [0, 0, 0, 0, 0, 0, 0]}, {"Id": 5, "OpponentUpgradeLevels": [0, 0, 0, 0, 0, 0, 0]}]}]}}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}}, "LevelSettings": {"LevelBaseXp": 100}})"},
    {"game data with a tier out of range",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field 'EventTiers.TierSet5': tiers are 0 to 4", nullptr,
     "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}, "TierSet5": {}}, "LevelSettings": {"LevelBaseXp": 100}})"},
    {"game data with a restriction type out of range",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field "
     "'EventTiers.TierSet0.KindA.Groups[0].Events[0].Restrictions[0].Type': "
     "expected a whole number from 0 to 15, got 16",
     nullptr, "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {"KindA": {"Groups": [{"Events": [{"Id": 5, "OpponentUpgradeLevels": [0, 0, 0, 0, 0, 0, 0], "Restrictions": [{"Type": 16}]}]}]}}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}}, "LevelSettings": {"LevelBaseXp": 100}})"},
    {"game data with a category out of range",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field "
     "'EventTiers.TierSet0.KindA.Groups[0].Events[0].Restrictions[0].CategoryIndex': "
     "expected a whole number from 0 to 2, got 3",
     nullptr, "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {"KindA": {"Groups": [{"Events": [{"Id": 5, "OpponentUpgradeLevels": [0, 0, 0, 0, 0, 0, 0], "Restrictions": [{"Type": 6, "CategoryIndex": 3}]}]}]}}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}}, "LevelSettings": {"LevelBaseXp": 100}})"},
    {"game data with six opponent levels",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field "
     "'EventTiers.TierSet0.KindA.Groups[0].Events[0].OpponentUpgradeLevels': "
     "expected 7 upgrade levels",
     nullptr, "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {"KindA": {"Groups": [{"Events": [{"Id": 5, "OpponentUpgradeLevels": [0, 0, 0, 0, 0, 0]}]}]}}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}}, "LevelSettings": {"LevelBaseXp": 100}})"},
    {"game data with an empty level curve",
     R"({"objects": [{"class": "TextAsset", "name": "gamedata", "gameDataPayload": "gamedata/p.json"}]})",
     "levels/Bad.json: object 'gamedata/p.json', field 'LevelSettings.LevelBaseXp': "
     "expected a whole number from 1 to 1000000, got 0",
     nullptr, "gamedata/p.json",
     R"({"EventTiers": {"TierSet0": {}, "TierSet1": {}, "TierSet2": {}, "TierSet3": {}, "TierSet4": {}}, "LevelSettings": {"LevelBaseXp": 0}})"},
};

// ContentTest already is a GoogleTest fixture, so only the parameter interface is added. Deriving
// from TestWithParam as well would bring in a second Test base.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BadInput>
{
};

// Runs once for each row, with a fixture object of its own, so files written for one row are not
// carried over through its members. The checks go from the result to the message and then to the
// data folder.
TEST_P(ContentErrors, NameTheFileObjectComponentAndFieldAndWriteNothing)
{
    // A reference to the parameter that GoogleTest keeps for this test; it stays valid until the
    // test ends.
    const BadInput& bad = GetParam();
    // Without a project of its own, a row gets one whose only level is the bad scene.
    WriteSource("project.json", bad.project ? bad.project : ProjectWithLevels({"levels/Bad.json"}));
    WriteSource("levels/Bad.json", bad.scene);
    // This has to come before the build, because the scene or the project refers to the file by
    // name.
    if (bad.extraFile)
        WriteSource(bad.extraFile, bad.extraText);
    // The data folder must exist and be empty at this point. The check at the end counts whatever
    // lies in it, working files included, and is_empty throws if the folder is missing.
    const ContentBuildResult result = Build();
    EXPECT_FALSE(result.succeeded) << bad.what;
    // Exactly one error: a fault must not set off further messages about things that depend on it.
    // The assert also guards the reading of errors[0] below.
    ASSERT_EQ(1u, result.errors.size()) << bad.what;
    // A position of 0 means that the error begins with the expected text. A message found further
    // in would fail, so nothing may stand before the file name.
    EXPECT_EQ(0u, result.errors[0].find(bad.message)) << bad.what << "\n" << result.errors[0];
    // Nothing of a failed build reaches the data folder.
    EXPECT_TRUE(std::filesystem::is_empty(m_Data)) << bad.what;
}

// ValuesIn takes the whole array, so a row added to the table becomes a test without any change
// here.
INSTANTIATE_TEST_SUITE_P(Table, ContentErrors, ::testing::ValuesIn(kBadInputs));

// Covers what the other tests cannot see by calling the builder directly: the command line, the
// printed message and the exit status.
TEST_F(ContentTest, TheExecutableReportsBadInputWithStatusOne)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Bad.json"}));
    // The same fault as the first row of the table, so the expected text is the same as well.
    WriteSource("levels/Bad.json", R"({"objects": [{"name": "Car", "components": [{"class": "Wheelz"}]}]})");
    // The program takes the content folder first and the data folder second.
    const CommandResult run = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + m_Content + " " + m_Data);
    const std::string& output = run.output;
    // The output is shown on a mismatch, as it is the best hint to why the program ended
    // differently.
    EXPECT_EQ(1, run.status) << output;
    // Looked for anywhere in the output, so the program may print other text around the message.
    EXPECT_NE(std::string::npos,
              output.find("levels/Bad.json: object 'Car', component 'Wheelz': unknown class "
                          "'Wheelz'"))
        << output;
}
} // namespace
