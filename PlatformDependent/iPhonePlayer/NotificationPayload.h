#pragma once

#include <string>
#include <vector>

// A JSON value of a remote-notification payload. Objects keep their keys in the order they came (a later
// duplicate replaces the value in place): keys[i] names values[i].
struct PayloadValue
{
    enum Type
    {
        kNull,
        kBool,
        kNumber,
        kString,
        kArray,
        kObject,
    };
    Type type = kNull;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<PayloadValue> items;
    std::vector<std::string> keys;
    std::vector<PayloadValue> values;

    const PayloadValue* Find(const std::string& key) const;
};

enum
{
    kMaxPayloadBytes = 4096,
    kMaxPayloadDepth = 16,
};

// Reads a payload: one JSON object of at most kMaxPayloadBytes, nested at most kMaxPayloadDepth deep.
// False with the reason in error for anything else.
bool ReadNotificationPayload(const std::string& text, PayloadValue& out, std::string& error);
