/*
 * Passes the game's analytics calls on to the analytics SDK. Event parameters come as one flat
 * text, which is split into a map before the event is logged or ended. The natives keep no state
 * of their own.
 */
#include "Classes/AnalyticsNatives.h"
#include "Classes/PluginNatives.h"
#include "Platform/Services/AnalyticsKit.h"

#include <vector>

const char* const kAnalyticsPayloadKey = "payload";

namespace
{
const size_t kAnalyticsPayloadCharacters = 255;

// Returns at least one piece, the whole text when the separator is absent, so callers may read
// element 0 unchecked. Neighbouring separators give empty pieces: "a||||b" split at "||" gives
// "a", "" and "b". The separator must not be empty, or the loop would not advance.
std::vector<std::string> SplitAnalyticsText(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true)
    {
        size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + separator.size();
    }
}

// The first count characters of a UTF-8 text.
std::string FirstAnalyticsCharacters(const std::string& text, size_t count)
{
    size_t bytes = 0, characters = 0;
    while (bytes < text.size() && characters < count)
    {
        ++bytes;
        // Bytes of the form 10xxxxxx continue a character, so they go with the byte before them: a
        // two-byte letter counts once and is never cut in half.
        while (bytes < text.size() && ((unsigned char)text[bytes] & 0xC0) == 0x80)
            ++bytes;
        ++characters;
    }
    return text.substr(0, bytes);
}
} // namespace

std::map<std::string, std::string> ParseAnalyticsParameters(const std::string& text)
{
    std::map<std::string, std::string> parameters;
    const std::vector<std::string> parts = SplitAnalyticsText(text, "///");
    for (const std::string& entry : SplitAnalyticsText(parts[0], "|/|"))
    {
        const std::vector<std::string> pair = SplitAnalyticsText(entry, "||");
        parameters[pair[0]] = pair.size() == 2 ? pair[1] : std::string();
    }
    // Stored last, so it replaces an entry that uses the same key. Text after a second "///" is
    // not used.
    if (parts.size() > 1)
        parameters[kAnalyticsPayloadKey] = FirstAnalyticsCharacters(parts[1], kAnalyticsPayloadCharacters);
    return parameters;
}

PLUGIN_NATIVE void _analyticsStartSession(const char* applicationKey)
{
    AnalyticsStartSession(NativeArgumentText(applicationKey));
    AnalyticsInstallUncaughtExceptionHandler();
}

PLUGIN_NATIVE void _analyticsLogEvent(const char* name, NativeBool timed)
{
    AnalyticsLogEvent(NativeArgumentText(name), {}, timed != 0);
}

PLUGIN_NATIVE void _analyticsLogEventWithParameters(const char* name, const char* parameters,
                                                    NativeBool timed)
{
    AnalyticsLogEvent(NativeArgumentText(name), ParseAnalyticsParameters(NativeArgumentText(parameters)),
                      timed != 0);
}

PLUGIN_NATIVE void _analyticsEndTimedEvent(const char* name, const char* parameters)
{
    // An empty text would parse to one entry with an empty key, so it becomes an empty map
    // instead.
    const std::string text = NativeArgumentText(parameters);
    AnalyticsEndTimedEvent(NativeArgumentText(name), text.empty() ? std::map<std::string, std::string>()
                                                                  : ParseAnalyticsParameters(text));
}

PLUGIN_NATIVE void _analyticsSetUserID(const char* userID)
{
    AnalyticsSetUserID(NativeArgumentText(userID));
}

PLUGIN_NATIVE void _analyticsSetAge(int age)
{
    AnalyticsSetAge(age);
}

PLUGIN_NATIVE void _analyticsSetGender(const char* gender)
{
    AnalyticsSetGender(NativeArgumentText(gender));
}
