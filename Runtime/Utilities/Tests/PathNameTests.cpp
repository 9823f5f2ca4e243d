/*
 * Checks the path helpers: joining, splitting off extensions and last components, resolving
 * relative paths, and accepting file names below a folder. Most tests run a table of inputs and
 * expected results, printing the input on failure. The last two tests cover the functions that
 * refuse a name; there a log capture per row shows whether a refusal was logged. The root for
 * relative paths is global state that its test has to put back.
 */
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <gtest/gtest.h>

TEST(PathNames, AppendPathNameJoinsWithOneSlash)
{
    // One slash is dropped when both sides have one, but no more than that: "a//" and "/b" give
    // "a//b". An empty side adds no slash.
    const char* cases[][3] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},  {"", "b", "b"},   {"a", "", "a"},
        {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"/", "x", "/x"}, {"a//", "/b", "a//b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendPathName(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
    EXPECT_EQ(AppendPathExtension("file", "txt"), "file.txt");
    EXPECT_EQ(AppendPathExtension("file", ""), "file");
}

TEST(PathNames, ComponentsAndExtensions)
{
    // Only the last extension goes, and a dot in a folder name such as "dir.x" doesn't count as
    // one.
    const char* strip[][2] = {
        {"dir.x/file", "dir.x/file"},
        {"dir/file.tar.gz", "dir/file.tar"},
        {"file.txt", "file"},
        {"noext", "noext"},
    };
    for (const auto& c : strip)
        EXPECT_EQ(StripPathExtension(c[0]), c[1]) << c[0];

    EXPECT_EQ(GetLastPathNameComponent("a/b/c.txt"), "c.txt");
    EXPECT_EQ(GetLastPathNameComponent("c.txt"), "c.txt");
    EXPECT_EQ(GetLastPathNameComponent("a/b/"), "");
    EXPECT_EQ(DeleteLastPathNameComponent("a/b/c.txt"), "a/b");
    EXPECT_EQ(DeleteLastPathNameComponent("c.txt"), "");
    // The root slash is dropped as well, so "/c" and "c.txt" give the same empty result.
    EXPECT_EQ(DeleteLastPathNameComponent("/c"), "");

    std::string path = "a\\b\\c";
    ConvertBackslashesToSlashes(path);
    EXPECT_EQ(path, "a/b/c");
    EXPECT_EQ(ToPlatformPath("x/y"), "x/y");

    // Empty pieces from leading, doubled or trailing separators are left out.
    EXPECT_EQ(SplitAtCharacter("/a//bc/", '/'), (std::vector<std::string>{"a", "bc"}));
    EXPECT_EQ(SplitAtCharacter("", '/'), std::vector<std::string>{});
    EXPECT_EQ(SplitAtCharacter("a,b", 1, ','), std::vector<std::string>{"a"});
}

TEST(PathNames, RelativePathsResolveAgainstTheRoot)
{
    SetRelativePathRoot("/data/root");
    EXPECT_TRUE(IsAbsolutePath("/x"));
    EXPECT_FALSE(IsAbsolutePath("x"));
    EXPECT_FALSE(IsAbsolutePath(""));
    EXPECT_EQ(MakeAbsolutePath("x/y"), "/data/root/x/y");
    EXPECT_EQ(MakeAbsolutePath("/abs"), "/abs");
    // Clears the global root for later tests; with an empty root a relative path comes back
    // unchanged.
    SetRelativePathRoot("");
    EXPECT_EQ(MakeAbsolutePath("x"), "x");
}

TEST(PathNames, PlainNamesOnlyInsideAFolder)
{
    // A leading dot is fine, but two dots in a row are refused even inside a name, as in "a..b".
    // The name is a std::string with an explicit length because one row holds a zero character,
    // which would end a C string early.
    struct Case
    {
        std::string name;
        bool accepted;
    } cases[] = {
        {"CAB-0123abcd", true},
        {"level0.assets", true},
        {"a..b", false},
        {"..", false},
        {".", false},
        {"", false},
        {"../etc/passwd", false},
        {"sub/file", false},
        {"/abs", false},
        {"back\\slash", false},
        {std::string("nul\0x", 5), false},
        {".hidden", true},
    };
    for (const Case& c : cases)
    {
        // A new capture for each row, so that a refusal logged for an earlier name isn't counted
        // for this one.
        ScopedLogCapture capture;
        // Filled beforehand to show that a refusal empties the output instead of leaving the old
        // value.
        std::string out = "unchanged";
        bool ok = AppendPlainPathName("/cache/Shared", c.name, out);
        EXPECT_EQ(ok, c.accepted) << c.name;
        EXPECT_EQ(IsPlainPathName(c.name), c.accepted) << c.name;
        if (ok)
        {
            EXPECT_EQ(out, "/cache/Shared/" + c.name);
            EXPECT_EQ(capture.Count(), 0u);
        }
        else
        {
            EXPECT_EQ(out, "");
            EXPECT_TRUE(capture.Contains("Refusing the file name")) << c.name;
        }
    }
    std::string out;
    EXPECT_TRUE(AppendPlainPathName("/cache/", "x", out));
    EXPECT_EQ(out, "/cache/x");
}

TEST(PathNames, RelativePlainPathsStayBelowTheFolder)
{
    // Folders are allowed here, but each component has to be a plain name. So "sub/.." is refused
    // although it would not leave the folder, and "sub//x" and "sub/" fail because of their empty
    // component.
    struct Case
    {
        const char* relative;
        const char* joined; // nullptr: refused
    } cases[] = {
        {"Snapshots/Snapshot.png", "/docs/Snapshots/Snapshot.png"},
        {"a/b/c", "/docs/a/b/c"},
        {"plain.png", "/docs/plain.png"},
        {"../x", nullptr},
        {"sub/../../x", nullptr},
        {"sub/..", nullptr},
        {"/etc/passwd", nullptr},
        {"sub//x", nullptr},
        {"sub/", nullptr},
        {"sub\\x", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture capture;
        std::string out = "unchanged";
        const bool ok = AppendRelativePlainPath("/docs", c.relative, out);
        EXPECT_EQ(ok, c.joined != nullptr) << c.relative;
        EXPECT_EQ(out, c.joined != nullptr ? std::string(c.joined) : std::string()) << c.relative;
        EXPECT_EQ(capture.Contains("Refusing the file name"), c.joined == nullptr) << c.relative;
    }
}
