#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The user defaults: typed values under string keys, kept in memory and written to one file in the
// sandbox when synchronised (a new file renamed over the old one, so a crash never leaves half a file).
class DeviceUserDefaults
{
public:
    enum Kind
    {
        kInteger,
        kReal,
        kBoolean,
        kString,
        kStringArray
    };
    struct Value
    {
        Kind kind = kInteger;
        long long integer = 0;
        double real = 0.0;
        std::string text;
        std::vector<std::string> items;
        // The type code a platform number reports: 'q' integer, 'd' real, 'B' boolean; 0 for others.
        char TypeCode() const;
    };

    // An empty path keeps the values in memory only.
    explicit DeviceUserDefaults(const std::string& path);

    const std::string& GetPath() const { return m_Path; }
    // Reads the file (values in memory are replaced); false when it exists but cannot be read.
    bool Load();
    // Writes the file when anything changed since the last write; false (logged) when writing failed, in
    // which case the values stay marked as changed.
    bool Synchronize();
    bool IsDirty() const;

    bool Get(const std::string& key, Value& out) const;
    void Set(const std::string& key, const Value& value);
    void SetInteger(const std::string& key, long long value);
    void SetReal(const std::string& key, double value);
    void SetBoolean(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);
    void SetStringArray(const std::string& key, const std::vector<std::string>& value);
    void Remove(const std::string& key);

    // The values of the registration domain: answered when the key holds nothing of its own, never written.
    void RegisterDefault(const std::string& key, const Value& value);

private:
    std::string m_Path;
    mutable std::mutex m_Mutex;
    std::map<std::string, Value> m_Values;
    std::map<std::string, Value> m_Registered;
    bool m_Dirty = false;
};

// The standard user defaults of the process, at <Library>/Preferences/UserDefaults.txt of the sandbox
// (created on first use; the "AppleLanguages" registration default comes from the device's languages).
DeviceUserDefaults& GetStandardUserDefaults();
// Forgets the standard instance, so the next use opens the file of the current sandbox again.
void ResetStandardUserDefaults();
