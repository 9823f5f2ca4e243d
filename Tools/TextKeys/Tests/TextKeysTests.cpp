/*
 * Checks how text keys are gathered from three kinds of source: C# scripts, JSON content files and
 * a language's table. For scripts the constants are collected first and the uses second, because a
 * lookup may name its key through a constant of another file. A use carries the key and a text
 * that says where it stands. The JSON readers return false on input they can't use.
 */
#include "TextKeys.h"

#include <gtest/gtest.h>

namespace
{
// Adds the constants of both files before it scans, so that Names.TitleKey in one file resolves to
// the value in the other. The keys returned are those used in the first file; the other one lends
// just its constants.
std::vector<std::string> KeysOf(const std::string& file, const std::string& source, const std::string& other = "")
{
    ScriptConstants constants;
    constants.Add(file, source);
    if (!other.empty())
        constants.Add("scripts/game/ui/Names.cs", other);
    std::vector<std::string> keys;
    for (const TextKeyUse& use : ScriptKeyUses(file, source, constants))
        keys.push_back(use.key);
    return keys;
}
} // namespace

TEST(TextKeysTest, TheScriptsKeysAreTheLookupsArgumentsAndTheUpperCaseKeyConstants)
{
    const std::string names = "public class Names { public const string TitleKey = \"NAMES_TITLE\"; "
                              "public const string Other = \"NotAKey\"; }";
    // Conditions and indexes are not evaluated: "on ? A : B" gives the keys of both constants, and
    // TierKeys[i] gives each element of the array. An argument put together at run time gives
    // nothing, since its parts are not whole keys.
    struct Case
    {
        const char* source;
        std::vector<std::string> keys;
    } cases[] = {
        {"x = LocalisationManager.GetString(\"RACE_WON\");", {"RACE_WON"}},
        {"x = LocalisationManager.Format( \"RACE_TIME\", t);", {"RACE_TIME"}},
        {"const string CaptionKey = \"ShareCaption\"; x = LocalisationManager.GetString(CaptionKey);", {"ShareCaption"}},
        {"const string A = \"KEY_A\"; const string B = \"keyB\"; y = LocalisationManager.GetString(on ? A : B);",
         {"KEY_A", "keyB"}},
        {"static readonly string[] TierKeys = { \"TIER_1\", \"TIER_2\" }; s = LocalisationManager.GetString(TierKeys[i]);",
         {"TIER_1", "TIER_2"}},
        {"x = LocalisationManager.GetString(Names.TitleKey);", {"NAMES_TITLE"}},
        // A name on a variable, a computed key, prefixes, patterns and suffixes are not checked.
        {"x = LocalisationManager.GetString(info.NameKey);", {}},
        {"x = LocalisationManager.GetString(string.Format(P, on ? \"LAST\" : \"NEXT\"));", {}},
        {"const string P = \"CARD_\"; x = LocalisationManager.GetString(P + n);", {}},
        {"x = LocalisationManager.GetString(\"HINT_{0}\");", {}},
        {"x = LocalisationManager.GetString(Names.Other + \"_X\");", {}},
        // A key constant counts without a lookup in its file; a lower-case one only with it.
        {"public const string MessageKey = \"DOWNLOAD_MESSAGE\";", {"DOWNLOAD_MESSAGE"}},
        {"public const string SaveKey = \"save\";", {}},
        {"public const string Prefix = \"PLAIN_WORDS\";", {}},
        {"// x = LocalisationManager.GetString(\"IN_A_COMMENT\");", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.keys, KeysOf("scripts/game/ui/Panel.cs", c.source, names)) << c.source;
}

TEST(TextKeysTest, AUseNamesItsFileLineAndConstant)
{
    const std::string source = "class A\n{\n    const string TitleKey = \"A_TITLE\";\n"
                               "    void F() { t = LocalisationManager.GetString(TitleKey); }\n}\n";
    ScriptConstants constants;
    constants.Add("scripts/game/A.cs", source);
    std::vector<TextKeyUse> uses = ScriptKeyUses("scripts/game/A.cs", source, constants);
    ASSERT_EQ(2u, uses.size());
    EXPECT_EQ("scripts/game/A.cs:4 (TitleKey)", uses[0].user);
    EXPECT_EQ("scripts/game/A.cs:3 (TitleKey)", uses[1].user);
}

TEST(TextKeysTest, ContentKeysAreTextsOfScriptComponentsInKeyFormAndEveryButtonSpawnersText)
{
    // Two of the six texts count. "0" and "Achievement unlocked" don't have the form of a key,
    // RAW_TEXT is marked literal, and the mesh's component has a class but no script. "Credits"
    // doesn't have the form either, but it belongs to a button spawner, whose text is taken as a
    // key whatever it looks like.
    const std::string content = R"({"objects": [
        {"name": "Title", "components": [{"script": "SpriteText", "text": "OPTIONS_TITLE"}]},
        {"name": "Count", "components": [{"script": "SpriteText", "text": "0"}]},
        {"name": "Plain", "components": [{"script": "SpriteText", "text": "Achievement unlocked"}]},
        {"name": "Literal", "components": [{"script": "ButtonWidget", "text": "RAW_TEXT", "literal": true}]},
        {"name": "Credits", "components": [{"script": "StyledButtonSpawner", "text": "Credits"}]},
        {"name": "Mesh", "components": [{"class": "TextMesh", "text": "NOT_A_SCRIPT"}]}
    ]})";
    std::vector<TextKeyUse> uses;
    std::string error;
    ASSERT_TRUE(ContentKeyUses("Content/ui/Hub.json", content, uses, error)) << error;
    ASSERT_EQ(2u, uses.size());
    EXPECT_EQ("OPTIONS_TITLE", uses[0].key);
    EXPECT_EQ("Content/ui/Hub.json: Title, SpriteText.text", uses[0].user);
    EXPECT_EQ("Credits", uses[1].key);
    // Broken JSON is reported through the return value, with the file named in the error, so that
    // one bad file among many can be found.
    EXPECT_FALSE(ContentKeyUses("Content/ui/Bad.json", "{", uses, error));
    EXPECT_NE(std::string::npos, error.find("Content/ui/Bad.json"));
}

TEST(TextKeysTest, ATableIsItsTableObject)
{
    std::map<std::string, std::string> table;
    std::string error;
    EXPECT_TRUE(ReadTableKeys(R"({"language": "de", "table": {"A_B": "x"}})", table, error));
    EXPECT_EQ(1u, table.count("A_B"));
    // Valid JSON isn't enough: an object without "table" is refused, and so is a root that is no
    // object. An empty table is thus not mistaken for a missing one.
    EXPECT_FALSE(ReadTableKeys(R"({"language": "de"})", table, error));
    EXPECT_FALSE(ReadTableKeys("[]", table, error));
}
