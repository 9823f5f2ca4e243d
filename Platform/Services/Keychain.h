#pragma once

#include <cstdint>
#include <map>
#include <string>

// The keychain's stand-in: generic-password items by identifier, each a set of attributes, kept in one
// file readable only by its owner. The file lies outside the sandbox (the device file's "keychain", else
// "Keychain" beside the sandbox folder), so it outlives a reinstall. Every change rewrites the file
// atomically; a damaged file reads as empty, is logged once and is kept aside as "<file>.damaged".
// Main thread only.

struct KeychainItem
{
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> booleans;
    std::map<std::string, int64_t> dates; // seconds since 1970-01-01 00:00 UTC
    bool operator==(const KeychainItem& other) const
    {
        return strings == other.strings && booleans == other.booleans && dates == other.dates;
    }
};
typedef std::map<std::string, KeychainItem> KeychainItems;

// The file's text and its reader (false for anything that is not a whole keychain file).
std::string FormatKeychainText(const KeychainItems& items);
bool ParseKeychainText(const std::string& text, KeychainItems& items);

std::string GetKeychainPath();
// The stored item of an identifier (empty when there is none).
KeychainItem ReadKeychainItem(const std::string& identifier);
// Stores the item; its file is written on the durable writer thread, which logs a failure. True.
bool WriteKeychainItem(const std::string& identifier, const KeychainItem& item);
// Forgets what was read, so the next use reads the file of the current device again (tests).
void ResetKeychain();

// The keychain item object: opened for an identifier, it holds the item's attributes and writes the item
// whenever an attribute is set.
class KeychainItemWrapper
{
public:
    explicit KeychainItemWrapper(const std::string& identifier);
    const std::string& GetIdentifier() const { return m_Identifier; }

    const std::string* FindString(const std::string& key) const;
    const bool* FindBoolean(const std::string& key) const;
    const int64_t* FindDate(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);
    // Sets the attribute for this wrapper's reads only: it is stored with the item's next write.
    void SetPendingString(const std::string& key, const std::string& value);
    void SetBoolean(const std::string& key, bool value);
    void SetDate(const std::string& key, int64_t seconds);

private:
    void Store();
    std::string m_Identifier;
    KeychainItem m_Item;
};
