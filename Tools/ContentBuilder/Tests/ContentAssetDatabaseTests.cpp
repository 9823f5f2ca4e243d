/*
 * Checks how the asset database is built from its JSON source, first through direct calls and then
 * through a whole content build. The direct tests pass a parsed source, a map of bundle digests
 * and a fixed key to MakeAssetDatabase, and compare either the finished text or a part of the
 * error. Expected signatures are computed with SignAssetDatabaseText, which is itself pinned to a
 * literal digest in the first test. The fixture test writes a small project, builds it, and
 * follows one bundle from its built file to its download, its listed digest and its local copy.
 */
#include "Tools/ContentBuilder/ContentAssetDatabase.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"

#include <fstream>

namespace
{
// Turns a failure into an empty string, so callers test for emptiness and read the reason from
// error. The key is fixed to "db-key", which expected signatures have to use as well.
std::string MakeOrFail(const std::string& source, const std::map<std::string, std::string>& digests,
                       std::string& error)
{
    std::string document;
    if (!MakeAssetDatabase(ContentJson::parse(source), digests, "db-key", document, error))
        return std::string();
    return document;
}
} // namespace

TEST(ContentAssetDatabase, DigestsAreHexadecimalSha1AndHmacSha1)
{
    // Literal digests anchor both helpers to the published algorithms. The later tests call these
    // helpers to compute their expectations, so a mistake there would otherwise cancel itself out.
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", Sha1Hex("abc"));
    EXPECT_EQ("de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9",
              SignAssetDatabaseText("key", "The quick brown fox jumps over the lazy dog"));
}

TEST(ContentAssetDatabase, TheEntriesAreWrittenAsTheGamesWriterWritesThemAndSignedWithTheBundleDigests)
{
    std::string error;
    // The three digest cases meet here: car_a has a digest that must replace its "stale" one, b.x
    // has none and must gain no sha1 member, and "other" matches no entry and must leave no trace.
    const std::string document = MakeOrFail(
        R"({"version": "7", "appVersion": "1.2", "description": "d",
            "entries": [{"name": "car_a", "type": "1", "version": "3", "sha1": "stale"},
                        {"name": "b.x", "type": "16", "note": "é\"\\/\t\u0001😀"}]})",
        {{"car_a", "0123"}, {"other", "4567"}}, error);
    ASSERT_FALSE(document.empty()) << error;
    // The signature depends on every byte, so the escapes are pinned exactly: upper-case hex for
    // é, a plain slash, the short form for tab, and a surrogate pair beyond 16 bits. For U+1F600,
    // subtracting 0x10000 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
    const std::string entries = "[{\"name\":\"car_a\",\"type\":\"1\",\"version\":\"3\",\"sha1\":\"0123\"},"
                                "{\"name\":\"b.x\",\"type\":\"16\",\"note\":\"\\u00E9\\\"\\\\/\\t\\u0001"
                                "\\uD83D\\uDE00\"}]";
    // The signature covers the entries text alone, without its closing newline and without the
    // header that carries it.
    const std::string header =
        "{\"version\":\"7\",\"appVersion\":\"1.2\",\"description\":\"d\",\"signature\":\"" +
        SignAssetDatabaseText("db-key", entries) + "\"}";
    EXPECT_EQ(header + "\n" + entries + "\n", document);
}

TEST(ContentAssetDatabase, BadSourcesNameTheirEntryAndField)
{
    // Each pair is a source and a fragment its error must contain. An entry without a usable name
    // is reported by index, a later fault by the entry's name. 4294967296 is 2^32, one more than
    // an unsigned 32-bit number can hold.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"type": "1"}]})",
         "entries[0].name"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "../x", "type": "1"}]})",
         "entries[0].name"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "a", "type": "1"},
             {"name": "a", "type": "2"}]})",
         "listed twice"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "a", "type": "x"}]})",
         "field 'type'"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "a", "type": "1", "p": 4}]})",
         "field 'p': expected text"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "a", "type": "1",
             "version": "1.5"}]})",
         "entry 'a', field 'version'"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [{"name": "a", "type": "1",
             "version": "4294967296"}]})",
         "entry 'a', field 'version'"},
        {R"({"version": "v1", "appVersion": "1", "description": "", "entries": []})", "field 'version'"},
        {R"({"version": "1", "appVersion": "1", "entries": []})", "field 'description'"},
        {R"({"version": "1", "appVersion": "1", "description": "", "entries": [], "extra": 1})",
         "unknown key"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ("", MakeOrFail(c.first, {}, error)) << c.first;
        EXPECT_NE(std::string::npos, error.find(c.second)) << c.first << "\n" << error;
    }
}

// The game's LocalAssetIndex names its folders and files the same way (its tests pin the same texts).
TEST(ContentAssetDatabase, LocalBundlesAreNamedAsTheGamesLocalAssetIndexScansThem)
{
    EXPECT_STREQ("Raw", kShippedFilesFolder);
    EXPECT_STREQ("Low", kLowestAssetQuality);
    EXPECT_EQ("AssetBundles/Low/", LocalAssetFolderName("Low"));
    // The parts are bundle name, quality and version, joined by hyphens. The version is passed as
    // a number, so leading zeros from a source cannot reach the file name.
    EXPECT_EQ("cars-Low-1", LocalAssetFileName("cars", "Low", 1));
    EXPECT_EQ("b.x-High-0", LocalAssetFileName("b.x", "High", 0));
}

class ContentAssetDatabaseBuild : public ContentTest
{
};

TEST_F(ContentAssetDatabaseBuild, TheBuildSignsWithItsConfigurationsKeyAndListsTheSha1OfItsBundles)
{
    // The key stands between no quotes and after another setting, so the build has to pick its
    // line out of the file.
    std::ofstream(m_Root + "/BuildConfiguration.txt") << "Other = 1\nAccountSigningKey = build-key\n";
    WriteSource("project.json", ProjectWithLevels({"a.json"}, R"("bundles": {"cars": {
        "assets": {"Cars/Notes": "text/notes.json#Notes"}}}, "assetDatabase": "assets/db.json")"));
    WriteSource("a.json", R"({"objects": []})");
    WriteSource("text/notes.json",
                R"({"objects": [{"class": "TextAsset", "name": "Notes", "m_Script": "n"}]})");
    // The version is "01" on purpose: the database must repeat that text unchanged, while the
    // local file name uses the number 1.
    WriteSource("assets/db.json", R"({"version": "2", "appVersion": "1.0", "description": "shipped",
        "entries": [{"name": "cars", "type": "1", "version": "01"}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    const std::string bundle = ReadBytes(m_Root + "/AssetBundles/CustomAssetBundle-cars");
    // Two empty strings would compare equal in the checks below, so the reference bundle must have
    // content first.
    ASSERT_FALSE(bundle.empty());
    // The listed bundle's download is its file in a web-stream container; the database lists its SHA-1.
    const std::string download = ReadBytes(DataFile("AssetServer/CustomAssetBundle-cars"));
    EXPECT_EQ(download, WriteWebStream({{"CustomAssetBundle-cars", bundle}}, WebStreamWriteOptions()));
    // The digest is taken over the wrapped download, not over the bare bundle inside it.
    const std::string entries =
        "[{\"name\":\"cars\",\"type\":\"1\",\"version\":\"01\",\"sha1\":\"" + Sha1Hex(download) + "\"}]";
    const std::string header =
        "{\"version\":\"2\",\"appVersion\":\"1.0\",\"description\":\"shipped\",\"signature\":\"" +
        SignAssetDatabaseText("build-key", entries) + "\"}";
    EXPECT_EQ(header + "\n" + entries + "\n", ReadBytes(DataFile("Raw/AssetDatabase.json")));
    // The listed bundle also lies in the local asset folder, under the version as the game reads it.
    EXPECT_EQ(bundle, ReadBytes(DataFile("Raw/AssetBundles/Low/cars-Low-1")));

    // A bad source fails the build and keeps the last good file.
    WriteSource("assets/db.json",
                R"({"version": "3", "appVersion": "1.0", "description": "", "entries": [{}]})");
    // This builds over the output of the first build. The new source has version 3 and an entry
    // without a name, so the earlier text must still be there afterwards.
    const ContentBuildResult bad = Build();
    EXPECT_FALSE(bad.succeeded);
    ASSERT_FALSE(bad.errors.empty());
    EXPECT_NE(std::string::npos, bad.errors[0].find("assets/db.json")) << bad.errors[0];
    EXPECT_EQ(header + "\n" + entries + "\n", ReadBytes(DataFile("Raw/AssetDatabase.json")));
}
