/*
 * Turns the portal's raw reply into the small JSON object the client keeps.
 * SanitizeZorPortalAnswer parses the bytes, goes on only if ReadZorPortalResponseCode yields 0,
 * then copies the kept entries and adds the time stamp. Numbers and texts reach a 64-bit integer
 * by separate paths, and both clamp at the limits instead of wrapping.
 */
#include "Classes/ZorPortalAnswer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <strings.h>

long long ZorLeadingInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace((unsigned char)text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned long long value = 0;
    bool overflow = false;
    for (; i < text.size() && std::isdigit((unsigned char)text[i]); ++i)
    {
        const unsigned digit = unsigned(text[i] - '0');
        // Tested before multiplying, so value itself never wraps: with 1844674407370955161 read
        // and 6 next, the bound is 1844674407370955160, and overflow is set for good.
        if (value > (ULLONG_MAX - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    if (negative)
        return overflow || value > (unsigned long long)LLONG_MAX ? LLONG_MIN : -(long long)value;
    return overflow || value > (unsigned long long)LLONG_MAX ? LLONG_MAX : (long long)value;
}

long long ZorPortalNumberAsInteger(const nlohmann::json& value)
{
    // Unsigned goes first because is_number_integer is true for unsigned values too, and one above
    // LLONG_MAX would come out negative.
    if (value.is_number_unsigned())
        return (long long)std::min<unsigned long long>(value.get<unsigned long long>(), LLONG_MAX);
    if (value.is_number_integer())
        return value.get<long long>();
    const double number = std::trunc(value.get<double>());
    // Casting a double beyond the 64-bit range is undefined, so clamping starts at 9.2e18, just
    // inside the limit of about 9.223e18.
    if (number >= 9.2e18)
        return LLONG_MAX;
    if (number <= -9.2e18)
        return LLONG_MIN;
    return (long long)number;
}

bool ReadZorPortalResponseCode(const nlohmann::json& value, long long& code)
{
    if (value.is_number())
        code = ZorPortalNumberAsInteger(value);
    else if (value.is_string())
        code = ZorLeadingInteger(value.get<std::string>());
    else
        return false;
    return true;
}

bool SanitizeZorPortalAnswer(const std::string& bytes, long timeStamp, nlohmann::json& sanitised,
                             std::string& text)
{
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // rejects.
    const nlohmann::json answer = nlohmann::json::parse(bytes, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        return false;
    auto code = answer.find("responseCode");
    long long value = 0;
    if (code == answer.end() || !ReadZorPortalResponseCode(*code, value) || value != 0)
        return false;
    // The output parameters stay untouched until the checks above have passed.
    sanitised = nlohmann::json::object();
    // strcasecmp stops at a null byte inside a key, hence the length test. "URLs" and "urls" in
    // one answer stay two entries.
    for (auto entry = answer.begin(); entry != answer.end(); ++entry)
        for (const char* kept : {"zvCoreId", "urls", "updateFrequency", "switches"})
            if (strcasecmp(entry.key().c_str(), kept) == 0 && entry.key().size() == strlen(kept))
                sanitised[entry.key()] = entry.value();
    sanitised["timeStamp"] = timeStamp;
    text = sanitised.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}
