/*
 * Turns text-asset entries that name a payload or a manufacturer list into finished m_Script
 * texts. Registration hands over one function, which walks the objects and sends an entry to the
 * signing or the list path according to the key it carries. Both paths take that key out of the
 * entry, read and parse the named file, check its contents when the context asks for it, and store
 * compact JSON. The signing path also needs a key from the build configuration, fetched after the
 * payload has passed. The first failure fills the shared ContentError and stops the whole step.
 */
#include "Tools/ContentBuilder/ContentGameDataStep.h"
#include "Runtime/Misc/DataDigest.h"
#include "Tools/ContentBuilder/ContentAssetDatabase.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"

#include <openssl/rand.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace
{
const char* const kGameDataPayloadKey = "gameDataPayload";
const char* const kGameDataManufacturerListKey = "manufacturerList";
const char* const kGameDataTierSetNames[] = {"TierSet0", "TierSet1", "TierSet2", "TierSet3", "TierSet4"};
const char* const kGameDataKindNames[] = {"KindA", "KindE", "KindC", "KindD",
                                          "KindH", "KindF", "KindG", "KindB"};
const int kGameDataUpgradeTypes = 7;
const int kGameDataRestrictionTypes = 16;
const int kGameDataCategories = 3;

// Walks a parsed payload from the root down to single events and stops at the first problem, with
// the error naming the file and the path of the field. One object serves one payload, because ids
// gathers across the tiers and would report a second run's events as duplicates.
struct GameDataPayloadCheck
{
    std::string file;
    ContentError& error;
    // Maps an event id to the path where it was first met, so a duplicate's message can point to
    // both places.
    std::map<long long, std::string> ids;

    bool Refuse(const std::string& field, const std::string& message)
    {
        error.object = file;
        error.field = field;
        error.message = message;
        return false;
    }

    // An absent key passes; a caller that needs the key must test for it separately, as Payload
    // does for LevelBaseXp. Both bounds are inclusive: with 0 to 15, the value 15 passes, while 16
    // and 3.0 are refused, the latter because JSON keeps it as a floating-point number.
    bool WholeInRange(const ContentJson& entry, const char* key, long long lowest, long long highest,
                      const std::string& where)
    {
        auto it = entry.find(key);
        if (it == entry.end())
            return true;
        if (!it->is_number_integer() || it->get<long long>() < lowest || it->get<long long>() > highest)
            return Refuse(where + "." + key, "expected a whole number from " + std::to_string(lowest) +
                                                 " to " + std::to_string(highest) + ", got " + it->dump());
        return true;
    }

    bool Event(const ContentJson& event, const std::string& where)
    {
        if (!event.is_object())
            return Refuse(where, "expected an event object, got " + event.dump());
        auto id = event.find("Id");
        if (id == event.end() || !id->is_number_integer())
            return Refuse(where + ".Id", "an event has a whole-number id");
        auto seen = ids.emplace(id->get<long long>(), where);
        if (!seen.second)
            return Refuse(where + ".Id", "the id " + id->dump() + " is also the id of " + seen.first->second);
        auto levels = event.find("OpponentUpgradeLevels");
        if (levels == event.end() || !levels->is_array() || levels->size() != kGameDataUpgradeTypes)
            return Refuse(where + ".OpponentUpgradeLevels",
                          "expected " + std::to_string(kGameDataUpgradeTypes) + " upgrade levels");
        auto restrictions = event.find("Restrictions");
        if (restrictions != event.end())
        {
            if (!restrictions->is_array())
                return Refuse(where + ".Restrictions", "expected a list of restrictions");
            for (size_t r = 0; r < restrictions->size(); ++r)
            {
                const ContentJson& restriction = (*restrictions)[r];
                const std::string at = where + ".Restrictions[" + std::to_string(r) + "]";
                if (!restriction.is_object())
                    return Refuse(at, "expected a restriction object");
                if (!WholeInRange(restriction, "Type", 0, kGameDataRestrictionTypes - 1, at) ||
                    !WholeInRange(restriction, "CategoryIndex", 0, kGameDataCategories - 1, at))
                    return false;
            }
        }
        return true;
    }

    // Goes through the kinds in the order of the name table. A kind, its Groups or a group's
    // Events may be absent and count as having no events, but where Groups or Events is present it
    // must be a list.
    bool TierSet(const ContentJson& set, const std::string& where)
    {
        if (!set.is_object())
            return Refuse(where, "expected a tier event set object");
        for (const char* kind : kGameDataKindNames)
        {
            auto k = set.find(kind);
            if (k == set.end())
                continue;
            auto groups = k->find("Groups");
            if (groups == k->end())
                continue;
            if (!groups->is_array())
                return Refuse(where + "." + kind + ".Groups", "expected a list of groups");
            for (size_t g = 0; g < groups->size(); ++g)
            {
                // The path grows with the nesting, for example
                // "EventTiers.TierSet1.KindC.Groups[0].Events[2]" for the third event of the first
                // group.
                const std::string at = where + "." + kind + ".Groups[" + std::to_string(g) + "]";
                auto events = (*groups)[g].find("Events");
                if (events == (*groups)[g].end())
                    continue;
                if (!events->is_array())
                    return Refuse(at + ".Events", "expected a list of events");
                for (size_t e = 0; e < events->size(); ++e)
                    if (!Event((*events)[e], at + ".Events[" + std::to_string(e) + "]"))
                        return false;
            }
        }
        return true;
    }

    bool Payload(const ContentJson& root)
    {
        if (!root.is_object())
            return Refuse("", "the payload is not a JSON object");
        auto tiers = root.find("EventTiers");
        if (tiers == root.end() || !tiers->is_object())
            return Refuse("EventTiers", "expected the five tier event sets");
        // Looks for keys that do not belong, so a key such as "TierSet5" is reported under its own
        // name before the loop below looks for missing tiers.
        for (auto it = tiers->begin(); it != tiers->end(); ++it)
        {
            bool known = it.key() == "ExtraEventA" || it.key() == "ExtraEventB";
            for (const char* name : kGameDataTierSetNames)
                known = known || it.key() == name;
            if (!known)
                return Refuse("EventTiers." + it.key(), "tiers are 0 to 4 (TierSet0 ... TierSet4)");
        }
        // Visits the tiers by the name table rather than in file order, so of two events sharing
        // an id in different tiers, the one in the higher tier is reported as the duplicate.
        for (const char* name : kGameDataTierSetNames)
        {
            auto set = tiers->find(name);
            if (set == tiers->end())
                return Refuse(std::string("EventTiers.") + name, "every tier 0 to 4 has its event set");
            if (!TierSet(*set, std::string("EventTiers.") + name))
                return false;
        }
        auto rating = root.find("PerformanceRating");
        if (rating != root.end())
        {
            auto times = rating->find("QuarterMileTimes");
            if (times != rating->end())
            {
                if (!times->is_array() || times->size() != 6)
                    return Refuse("PerformanceRating.QuarterMileTimes", "expected six times");
                // Compares neighbours, so equal times fail as well: 15, 14, 14, 13, 12, 11 is
                // refused at i = 2, where 14 is not below 14. The number tests come before
                // get<double>(), which would throw on a text.
                for (size_t i = 1; i < times->size(); ++i)
                    if (!(*times)[i].is_number() || !(*times)[i - 1].is_number() ||
                        !((*times)[i].get<double>() < (*times)[i - 1].get<double>()))
                        return Refuse("PerformanceRating.QuarterMileTimes", "expected six falling times");
            }
            for (const char* bands : {"BandLower", "BandUpper"})
            {
                auto b = rating->find(bands);
                if (b != rating->end() && (!b->is_array() || b->size() != 5))
                    return Refuse(std::string("PerformanceRating.") + bands,
                                  "expected one band value per tier 0 to 4");
            }
        }
        auto rules = root.find("Rules");
        if (rules != root.end())
        {
            auto factors = rules->find("TimeCostTierFactor");
            if (factors != rules->end() && (!factors->is_array() || factors->size() != 5))
                return Refuse("Rules.TimeCostTierFactor", "expected one factor per tier 0 to 4");
        }
        auto levels = root.find("LevelSettings");
        if (levels == root.end() || !levels->is_object())
            return Refuse("LevelSettings", "expected the level settings");
        if (!WholeInRange(*levels, "LevelBaseXp", 1, 1000000, "LevelSettings") ||
            !WholeInRange(*levels, "LevelGrowthPercent", 0, 10000, "LevelSettings"))
            return false;
        if (!levels->contains("LevelBaseXp"))
            return Refuse("LevelSettings.LevelBaseXp", "the level curve needs the first level's experience");
        return true;
    }
};

// Gives 64 lower-case hex digits from 32 bytes of OpenSSL's random generator, or an empty text
// when the generator fails, which the caller takes as failure.
std::string RandomGameDataKey()
{
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        return std::string();
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes)
    {
        // The high half of the byte goes first: 0xA7 gives 'a' from 0xA7 >> 4 = 10 and '7' from
        // 0xA7 & 15 = 7.
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

// The build's game-data key; a configuration without one gets a random key written into it.
bool ReadOrWriteGameDataKey(const ContentStepContext& context, std::string& key)
{
    if (context.buildConfiguration.empty())
        return false;
    if (ReadBuildConfigurationSetting(context.buildConfiguration, kGameDataKeySetting, key) && !key.empty())
        return true;
    key = RandomGameDataKey();
    if (key.empty())
        return false;
    // Append mode keeps the existing settings, and the leading newline separates the new line from
    // a last line that has no line end. Without it, the two would run together.
    std::ofstream out(context.buildConfiguration, std::ios::app);
    out << "\n" << kGameDataKeySetting << " = " << key << "\n";
    out.flush();
    // The stream is flushed before its state is tested, so a failed open or write is reported and
    // no payload is signed with a key that was not stored.
    return bool(out);
}

bool RefuseGameDataEntry(ContentError& error, const std::string& object, const std::string& field,
                         const std::string& message)
{
    error.object = object;
    error.field = field;
    error.message = message;
    return false;
}

// Replaces the payload key with m_Script in a fixed order: read, parse, check, fetch the key,
// sign. A payload that fails its check therefore never causes a key to be written to the build
// configuration.
bool MakeSignedGameData(ContentJson& entry, const ContentStepContext& context, std::vector<std::string>& read,
                        ContentError& error)
{
    const std::string name =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    // A copy, since the next line erases the element and a reference to it would dangle. The path
    // is still needed for reading and for messages.
    const ContentJson source = entry[kGameDataPayloadKey];
    entry.erase(kGameDataPayloadKey);
    std::string bytes;
    if (!source.is_string() || !context.ReadSourceFile(source.get<std::string>(), bytes))
        return RefuseGameDataEntry(error, name, kGameDataPayloadKey, "must name a readable payload file");
    read.push_back(source.get<std::string>());
    // The false turns exceptions off, so malformed JSON comes back as a discarded value and
    // becomes an ordinary error.
    const ContentJson payload = ContentJson::parse(bytes, nullptr, false);
    if (payload.is_discarded())
        return RefuseGameDataEntry(error, source.get<std::string>(), "", "the payload is not JSON");
    if (context.checkGameData)
    {
        GameDataPayloadCheck check{source.get<std::string>(), error, {}};
        if (!check.Payload(payload))
            return false;
    }
    std::string key;
    read.push_back(context.buildConfiguration);
    if (!ReadOrWriteGameDataKey(context, key))
        return RefuseGameDataEntry(error, name, kGameDataPayloadKey,
                                   std::string("no ") + kGameDataKeySetting + " can be read or written");
    // The digest covers this exact text, and the same text is stored below. Spaces and line breaks
    // in the source file do not affect it, but dumping the payload again in another layout would
    // no longer match the digest.
    const std::string compact = payload.dump();
    std::string digest;
    if (!ComputeDataDigest(compact, key, digest))
        return RefuseGameDataEntry(error, name, kGameDataPayloadKey, "the payload cannot be signed");
    ContentJson signature = ContentJson::object();
    signature["Digest"] = digest;
    // The array holds two texts, not two objects: ["{\"Digest\":\"...\"}", "{...}"]. After the
    // outer array is parsed, the second element is the signed text character for character.
    entry["m_Script"] = ContentJson::array({signature.dump(), compact}).dump();
    return true;
}

// Follows the payload's route without key or signature; the list must be an array even when
// checking is turned off.
bool MakeManufacturerList(ContentJson& entry, const ContentStepContext& context,
                          std::vector<std::string>& read, ContentError& error)
{
    const std::string name =
        entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    const ContentJson source = entry[kGameDataManufacturerListKey];
    entry.erase(kGameDataManufacturerListKey);
    std::string bytes;
    if (!source.is_string() || !context.ReadSourceFile(source.get<std::string>(), bytes))
        return RefuseGameDataEntry(error, name, kGameDataManufacturerListKey,
                                   "must name a readable manufacturer list");
    read.push_back(source.get<std::string>());
    const std::string file = source.get<std::string>();
    const ContentJson list = ContentJson::parse(bytes, nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return RefuseGameDataEntry(error, file, "", "the manufacturer list is not a JSON array");
    if (context.checkGameData)
    {
        std::set<std::string> keys;
        for (size_t i = 0; i < list.size(); ++i)
        {
            const std::string at = "[" + std::to_string(i) + "].id";
            auto id = list[i].is_object() ? list[i].find("id") : list[i].end();
            if (!list[i].is_object() || id == list[i].end() || !id->is_string())
                return RefuseGameDataEntry(error, file, at, "a manufacturer has a text key");
            if (!keys.insert(id->get<std::string>()).second)
                return RefuseGameDataEntry(error, file, at,
                                           "the key '" + id->get<std::string>() + "' is repeated");
        }
    }
    entry["m_Script"] = list.dump();
    return true;
}

// Edits the entries in place. An entry with neither key is left as it was, and a failure leaves
// the entries handled before it already converted.
bool ApplySignedGameDataSteps(ContentJson& objects, const ContentStepContext& context,
                              std::vector<std::string>& read, ContentError& error)
{
    for (ContentJson& entry : objects)
    {
        if (!entry.is_object())
            continue;
        if (entry.contains(kGameDataPayloadKey) && !MakeSignedGameData(entry, context, read, error))
            return false;
        if (entry.contains(kGameDataManufacturerListKey) &&
            !MakeManufacturerList(entry, context, read, error))
            return false;
    }
    return true;
}
} // namespace

// Hands over a pointer to a function in the unnamed namespace, so this call is the way other code
// reaches the steps above.
void RegisterGameDataContentSteps()
{
    ContentSceneStep step;
    step.apply = &ApplySignedGameDataSteps;
    RegisterContentSceneStep(step);
}
