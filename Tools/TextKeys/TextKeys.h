#pragma once

#include <map>
#include <string>
#include <vector>

// The localisation keys the shipped scripts and content name, for the build's check that both tables hold
// every one of them.
struct TextKeyUse
{
    std::string key;
    std::string user; // "scripts/game/ui/UIUtils.cs:16 (ZeroPriceKey)"
};

// The constants of a set of C# files, kept to resolve the names a lookup passes.
struct ScriptConstants
{
    struct Constant
    {
        std::string value;
        std::string file;
        int line = 0;
        bool isArray = false;
        std::vector<std::string> items;
    };
    // Constant name -> its declarations (a name may be declared in several files).
    std::multimap<std::string, Constant> byName;

    void Add(const std::string& file, const std::string& text);
};

// The keys one C# file names: literal or constant first arguments of the localisation lookups
// (LocalisationManager.GetString and .Format, a ternary of such, or an element of a constant array), and
// constants named "...Key" whose value has the key form (UPPER_CASE_WORDS).
std::vector<TextKeyUse> ScriptKeyUses(const std::string& file, const std::string& text, const ScriptConstants& constants);

// The keys one content file names: the "text" of a script component when it has the key form (a button
// spawner's non-empty "text" always names one).
bool ContentKeyUses(const std::string& file, const std::string& text, std::vector<TextKeyUse>& uses, std::string& error);

// A table's keys ("table" of a localisation file).
bool ReadTableKeys(const std::string& text, std::map<std::string, std::string>& table, std::string& error);

bool IsKeyForm(const std::string& text);
