#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

// The portal's answer as the client reads it.

// The 64-bit integer of a text's leading decimal digits (after blanks and a sign), saturating; 0 without
// any digit.
long long ZorLeadingInteger(const std::string& text);
// A JSON number truncated toward zero, saturating.
long long ZorPortalNumberAsInteger(const nlohmann::json& value);
// "responseCode" of an answer: a number truncated toward zero, a text by its leading decimal digits; false
// for any other kind.
bool ReadZorPortalResponseCode(const nlohmann::json& value, long long& code);
// The answer's bytes checked (a JSON object whose "responseCode" reads as 0) and cut to the entries whose
// keys are "zvCoreId", "urls", "updateFrequency" or "switches" in any case, under their keys as sent, plus
// "timeStamp"; the result and its JSON text. False when the bytes are rejected.
bool SanitizeZorPortalAnswer(const std::string& bytes, long timeStamp, nlohmann::json& sanitised,
                             std::string& text);
