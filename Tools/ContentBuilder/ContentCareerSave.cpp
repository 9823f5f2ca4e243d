/*
 * Makes a signed career save from a JSON text: it reads the source, fetches the signing key from
 * the build configuration, checks and signs the document, and compresses the result to disk. The
 * save is written last, so bad input leaves an existing one alone.
 */
#include "Tools/ContentBuilder/ContentCareerSave.h"

#include "Classes/CompressedTextFiles.h"
#include "Tools/ContentBuilder/ContentAssetDatabase.h"
#include "Tools/ContentBuilder/ContentState.h"

namespace
{
const char kProfileMember[] = "o";
const char kSigningKeySetting[] = "AccountSigningKey";
} // namespace

// The output text is assigned only once document, profile name and key have all passed.
bool MakeCareerSaveText(const ContentJson& document, const std::string& signingKey, std::string& text,
                        std::string& error)
{
    if (!document.is_object())
    {
        error = "a career document is a JSON object";
        return false;
    }
    const auto profile = document.find(kProfileMember);
    if (profile == document.end() || !profile->is_string() || !IsPlainAssetName(profile->get<std::string>()))
    {
        error = std::string("\"") + kProfileMember + "\" must be the profile's plain name";
        return false;
    }
    if (signingKey.empty())
    {
        error = std::string("no ") + kSigningKeySetting + ": the game refuses an unsigned save";
        return false;
    }
    // The document is dumped once and that same string is both signed and stored, so the signature
    // covers exactly the stored bytes; spacing from the source is gone.
    const std::string body = document.dump();
    text = SignAssetDatabaseText(signingKey, body) + "\n" + body;
    return true;
}

bool WriteCareerSave(const std::string& sourcePath, const std::string& buildConfiguration,
                     const std::string& savePath, std::string& error)
{
    std::string source;
    if (!ReadContentFile(sourcePath, source))
    {
        error = sourcePath + ": cannot be read";
        return false;
    }
    const ContentJson document = ContentJson::parse(source, nullptr, false);
    if (document.is_discarded())
    {
        error = sourcePath + ": not JSON";
        return false;
    }
    std::string key;
    // The result is not tested here: a missing setting leaves the key empty, which
    // MakeCareerSaveText refuses.
    ReadBuildConfigurationSetting(buildConfiguration, kSigningKeySetting, key);
    std::string text;
    if (!MakeCareerSaveText(document, key, text, error))
    {
        error = sourcePath + ": " + error;
        return false;
    }
    if (!CompressTextToFile(savePath, text))
    {
        error = savePath + ": cannot be written";
        return false;
    }
    return true;
}
