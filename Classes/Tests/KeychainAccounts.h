#pragma once

// The account documents a player run left in its keychain file.

#include "Platform/Services/Keychain.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// The account documents of the keychain's eight slots, in slot order; empty when the file does not parse.
inline std::vector<nlohmann::json> StoredAccounts(const std::filesystem::path& keychain)
{
    std::ifstream file(keychain);
    std::stringstream text;
    text << file.rdbuf();
    KeychainItems items;
    std::vector<nlohmann::json> accounts;
    if (!ParseKeychainText(text.str(), items))
        return accounts;
    for (int slot = 0; slot < 8; ++slot)
    {
        auto item = items.find("account" + std::to_string(slot));
        if (item == items.end())
            continue;
        auto value = item->second.strings.find("value");
        if (value != item->second.strings.end() && !value->second.empty())
            accounts.push_back(nlohmann::json::parse(value->second, nullptr, false));
    }
    return accounts;
}
