/*
 * Checks that a career save holds a signature line followed by the compact JSON body, and that
 * unsuitable documents are refused with an exact reason. The first test goes through files with
 * WriteCareerSave and reads the result back with DecompressTextFromFile. The refusal cases call
 * MakeCareerSaveText directly, and a last check covers unreadable input.
 */
#include "Classes/CompressedTextFiles.h"
#include "Tools/ContentBuilder/ContentAssetDatabase.h"
#include "Tools/ContentBuilder/ContentCareerSave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace
{
std::string Scratch(const std::string& name)
{
    // The process ID keeps test runs at the same time from sharing files.
    return "/tmp/career-save-test-" + std::to_string(getpid()) + "-" + name;
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(ContentCareerSave, TheSaveIsTheSignedCompactDocumentInOneGzipStream)
{
    const std::string source = Scratch("source.json");
    const std::string settings = Scratch("settings.txt");
    const std::string save = Scratch("a1000001");
    WriteFile(source, "{\n \"o\": \"a1000001\",\n \"rw\": 13,\n \"ce\": [534, 535],\n \"ls\": \"2030-01-09 "
                      "09:00:00\"\n}\n");
    WriteFile(settings, "ProductName = x\nAccountSigningKey = road-key\n");
    std::string error;
    ASSERT_TRUE(WriteCareerSave(source, settings, save, error)) << error;
    // Spaces and line breaks are gone, but the members keep their source order; sorting would put
    // "ce" first.
    const std::string body = R"({"o":"a1000001","rw":13,"ce":[534,535],"ls":"2030-01-09 09:00:00"})";
    EXPECT_EQ(SignAssetDatabaseText("road-key", body) + "\n" + body, DecompressTextFromFile(save));
    std::remove(source.c_str());
    std::remove(settings.c_str());
    std::remove(save.c_str());
}

TEST(ContentCareerSave, ADocumentTheGameCannotTakeIsRefused)
{
    struct Case
    {
        const char* document;
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {R"([1, 2])", "k", "a career document is a JSON object"},
        {R"({"rw": 13})", "k", "\"o\" must be the profile's plain name"},
        {R"({"o": "../anon"})", "k", "\"o\" must be the profile's plain name"},
        {R"({"o": 7})", "k", "\"o\" must be the profile's plain name"},
        {R"({"o": "a1"})", "", "no AccountSigningKey: the game refuses an unsigned save"},
    };
    for (const Case& c : cases)
    {
        // Both strings are fresh for each case, so a reason left by an earlier one cannot satisfy
        // the check.
        std::string text, error;
        EXPECT_FALSE(MakeCareerSaveText(ContentJson::parse(c.document), c.key, text, error)) << c.document;
        EXPECT_EQ(c.reason, error) << c.document;
        EXPECT_TRUE(text.empty()) << c.document;
    }
    std::string error;
    EXPECT_FALSE(WriteCareerSave(Scratch("missing.json"), Scratch("none.txt"), Scratch("out"), error));
    EXPECT_NE(std::string::npos, error.find("cannot be read")) << error;
}
