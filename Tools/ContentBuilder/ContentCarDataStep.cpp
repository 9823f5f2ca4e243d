/*
 * Checks the car definitions among a scene step's objects and stops at the first bad one, naming
 * object and field in the error. The registered step picks out the entries by script class and
 * passes each to the full check, which tests ranges, the upgrade list and finally the key. Keys
 * are collected in a map shared by all calls, so a clash between two files is found too; the
 * step's begin function empties it.
 */
#include "Tools/ContentBuilder/ContentCarDataStep.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include <map>
#include <string>
#include <utility>

namespace
{
// Compared with the entry's "script" text exactly; a definition written with another spelling of
// the class is not checked.
const char* const kCarDefinitionScript = "CarInfo";
const int kCarUpgradeCount = 35; // seven upgrade types of five levels

// The key of each definition seen in this build, with the file and object that gave it.
std::map<std::string, std::pair<std::string, std::string>> gCarKeys;

// The map is static and outlives a build, so without this a second build in the same process would
// meet the keys of the first.
void ForgetCarKeys()
{
    gCarKeys.clear();
}

// Returns false in every case, so a check can fill the error and leave in one statement.
bool RefuseCarField(ContentError& error, const std::string& object, const std::string& field,
                    const std::string& message)
{
    error.object = object;
    error.field = field;
    error.message = message;
    return false;
}

// An absent field keeps the class's default (0), which is in range.
bool CheckCarRange(const ContentJson& entry, const char* key, int lowest, int highest,
                   const std::string& object, const std::string& field, ContentError& error)
{
    auto it = entry.find(key);
    if (it == entry.end())
        return true;
    // The value is compared as long long because narrowing to int first could bring a huge number
    // into range: 4294967296 would become 0. A number with a fraction part, even 2.0, is not an
    // integer to the parser and is refused.
    if (!it->is_number_integer() || it->get<long long>() < lowest || it->get<long long>() > highest)
        return RefuseCarField(error, object, field,
                              "expected a whole number from " + std::to_string(lowest) + " to " +
                                  std::to_string(highest) + ", got " + it->dump());
    return true;
}

// The key is registered last, so a definition refused for another field does not occupy its key.
bool CheckCarDefinition(const ContentJson& entry, const ContentStepContext& context, ContentError& error)
{
    const std::string object = entry.contains("name") && entry["name"].is_string()
                                   ? entry["name"].get<std::string>()
                                   : std::string();
    auto key = entry.find("Key");
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty())
        return RefuseCarField(error, object, "Key", "a car definition has a key");
    if (!CheckCarRange(entry, "Tier", 0, 4, object, "Tier", error) ||
        !CheckCarRange(entry, "DriveType", 0, 2, object, "DriveType", error))
        return false;
    auto upgrades = entry.find("Upgrades");
    // The message tells what was found: "none" without the field, the count for a list of the
    // wrong length, such as 34, and the value itself for anything else.
    if (upgrades == entry.end() || !upgrades->is_array() || upgrades->size() != kCarUpgradeCount)
        return RefuseCarField(error, object, "Upgrades",
                              "expected a list of " + std::to_string(kCarUpgradeCount) + " upgrades, got " +
                                  (upgrades == entry.end() ? std::string("none")
                                   : upgrades->is_array()  ? std::to_string(upgrades->size())
                                                           : upgrades->dump()));
    for (size_t i = 0; i < upgrades->size(); i++)
    {
        const ContentJson& upgrade = (*upgrades)[i];
        // The slot leads to field names such as "Upgrades[7].Level" in the error.
        const std::string slot = "Upgrades[" + std::to_string(i) + "]";
        if (!upgrade.is_object())
            return RefuseCarField(error, object, slot, "expected an upgrade object, got " + upgrade.dump());
        if (!CheckCarRange(upgrade, "Type", 0, 6, object, slot + ".Type", error) ||
            !CheckCarRange(upgrade, "Level", 0, 4, object, slot + ".Level", error))
            return false;
    }
    const std::string text = key->get<std::string>();
    // emplace keeps the first owner of a key. Meeting the key again from the same file and object
    // name is accepted, so checking one definition twice does no harm.
    auto seen = gCarKeys.emplace(text, std::make_pair(context.sourceFile, object));
    if (!seen.second && seen.first->second != std::make_pair(context.sourceFile, object))
        return RefuseCarField(error, object, "Key",
                              "the key '" + text + "' is also the key of '" + seen.first->second.second +
                                  "' in " + seen.first->second.first);
    return true;
}

bool CheckCarDefinitions(ContentJson& objects, const ContentStepContext& context, std::vector<std::string>&,
                         ContentError& error)
{
    if (!context.checkGameData)
        return true;
    // The presence of "script" is tested before it is read, since indexing a const object with a
    // missing key is undefined.
    for (const ContentJson& entry : objects)
        if (entry.is_object() && entry.contains("script") && entry["script"] == kCarDefinitionScript &&
            !CheckCarDefinition(entry, context, error))
            return false;
    return true;
}
} // namespace

void RegisterCarDataContentSteps()
{
    ContentSceneStep step;
    step.apply = &CheckCarDefinitions;
    step.begin = &ForgetCarKeys;
    RegisterContentSceneStep(step);
}
