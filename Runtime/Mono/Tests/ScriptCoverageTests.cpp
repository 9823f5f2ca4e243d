#include "Runtime/Mono/ScriptCoverage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

// The device's scriptCoverage name stays inside Documents: a relative name of plain parts, nothing the
// profiler's options would split at; anything else is refused with one line in the log.
TEST(ScriptCoveragePathTest, RelativeNamesInsideDocumentsOnly)
{
    const std::string documents = "/sandbox/Documents";
    const struct
    {
        const char* name;
        const char* path; // empty: refused
    } cases[] = {
        {"reach.xml", "/sandbox/Documents/reach.xml"},
        {"roads/first.xml", "/sandbox/Documents/roads/first.xml"},
        {"", ""},
        {"/tmp/reach.xml", ""},
        {"../reach.xml", ""},
        {"roads/../../reach.xml", ""},
        {"./reach.xml", ""},
        {"roads//reach.xml", ""},
        {"roads/", ""},
        {"reach.xml,output=/tmp/x", ""},
    };
    for (const auto& c : cases)
    {
        ScopedLogCapture log;
        std::string path = "left over";
        const bool resolved = ResolveScriptCoveragePath(documents, c.name, path);
        EXPECT_EQ(resolved, *c.path != 0) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
        EXPECT_EQ(log.Count(), resolved ? 0u : 1u) << c.name;
        if (!resolved)
            EXPECT_TRUE(log.Contains("No script coverage is written: '" + std::string(c.name) + "'"))
                << c.name;
    }
    // Without an absolute Documents folder nothing is written either.
    ScopedLogCapture log;
    std::string path;
    EXPECT_FALSE(ResolveScriptCoveragePath("Documents", "reach.xml", path));
    EXPECT_EQ(log.Count(), 1u);
}
