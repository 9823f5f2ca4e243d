/*
 * Replaces each "soundDescription" directive among a level's objects with the game objects
 * described by the XML file it names. ApplySoundDescriptions rebuilds the list and passes each
 * directive to ExpandDirective, which checks its keys, parses the file and lets a Description
 * write the library first and then the events. That order is needed: Library records the groups
 * that the timeline regions of the events look up by name. Objects refer to each other by local
 * names such as "#Car:Engine", joined from the names of their owners. The first failure fills the
 * shared error and ends the step with the list unchanged.
 */
#include "Tools/ContentBuilder/ContentSoundDescriptionStep.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentXml.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kDirectiveKey = "soundDescription";
// One list serves two checks in ExpandDirective: these keys are the only ones allowed, and each of
// them is required.
const char* const kDirectiveKeys[] = {kDirectiveKey, "parent", "library", "resourceFolder"};

// The description vocabulary of the middleware's readers (Sonority.Texts).
const char* const kElementLibrary = "library";
const char* const kElementEvent = "event";
const char* const kElementGroup = "group";
const char* const kElementEntry = "entry";
const char* const kElementParameter = "parameter";
const char* const kElementTimeline = "timeline";
const char* const kElementBinding = "binding";
const char* const kElementPoint = "point";
const char* const kElementRegion = "region";
const char* const kClipExtension = ".wav";
const char* const kResourcePrefix = "Sounds/";
const char* const kResourceSeparator = "/";
const float kDecibelLimit = 96.0f;

// What a reader made, as the component fields of a source entry.
struct ReaderMade
{
    ContentJson entries = ContentJson::array();
};

std::string WithoutExtension(std::string name)
{
    const std::string extension = kClipExtension;
    // Removes the extension wherever it stands, not just at the end, and only in lower case:
    // "a.wav.wav" becomes "a", while "a.WAV" stays. The search goes on from the cut, so an
    // extension formed by joining the two sides is not removed.
    for (size_t at = name.find(extension); at != std::string::npos; at = name.find(extension, at))
        name.erase(at, extension.size());
    return name;
}

std::string Lower(std::string text)
{
    // Only the ASCII letters change, whatever the locale; other bytes pass through as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string Trimmed(const std::string& text)
{
    const char* space = " \t\n\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    // The last position is certain to exist here, because a character that is not white space was
    // found above.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The invariant parsing of the class library: optional sign, digits; white space around.
bool ParseInt(const std::string& raw, int& value)
{
    const std::string text = Trimmed(raw);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Refuses empty text and a sign with nothing after it.
    if (i == text.size())
        return false;
    // Checking every character first makes strtoll read the whole text: "12a" is refused instead
    // of being read as 12. Since this happens after trimming, a space inside the number is refused
    // too.
    for (size_t d = i; d < text.size(); ++d)
        if (text[d] < '0' || text[d] > '9')
            return false;
    // strtoll sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    // long long is wider than int, so "2147483648" parses without a range error and is refused by
    // the comparison with INT_MAX.
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

// Sign, digits with an optional point, an optional exponent; finite 32-bit values only.
bool ParseFloat(const std::string& raw, float& value)
{
    const std::string text = Trimmed(raw);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" are both numbers while
    // "." is not.
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++exponent;
        // An exponent mark needs at least one digit after it: "1e3" passes, "1e" and "1e+" do not.
        if (exponent == 0)
            return false;
    }
    // The scan must reach the end of the text. This also keeps out forms that strtof would take,
    // such as "inf", "nan" and hexadecimal numbers.
    if (i != text.size())
        return false;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), nullptr);
    // "1e50" overflows to infinity and is refused. "1e-60" underflows to zero and is accepted as
    // 0; a tiny nonzero result that strtof marks as out of range is refused.
    if (!std::isfinite(parsed) || (errno == ERANGE && parsed != 0.0f))
        return false;
    value = parsed;
    return true;
}

float DecibelsToLinear(float decibels)
{
    // The clamp works both ways and keeps the result above zero: -200 is treated as -96 and gives
    // about 0.000016. Within the limits, 0 gives 1, -20 gives 0.1 and 20 gives 10.
    decibels = std::clamp(decibels, -kDecibelLimit, kDecibelLimit);
    return float(std::pow(10.0, double(decibels) / 20.0));
}

// TimelineComponent.MapImportedShape: the descriptions' curve codes to curve shapes.
int MapImportedShape(int code)
{
    switch (code)
    {
    case 1:
        return 0;
    case 4:
        return 9;
    case 8:
        return 8;
    // A code outside the three above is not an error; it becomes shape 1.
    default:
        return 1;
    }
}

// One point of an envelope: x is the position, y the value there, and shape the number stored for
// the curve.
struct Point
{
    float x, y;
    int shape;
};

// A timeline region while its timeline is being read. The points are kept apart from the component
// because ArrangeRegions still moves them; Timeline adds them as the "envelope" afterwards.
struct Region
{
    std::string id;
    float start = 0, length = 0;
    std::vector<Point> points;
    ContentJson component;
};

// Reads one description file and appends source entries to the caller's list. Library has to run
// before Event, since it fills the group table that ReadRegion searches. The methods return false
// once the error is filled, and the list may then hold part of the result.
class Description
{
public:
    Description(const std::string& file, ContentError& error) : m_File(file), m_Error(error) {}

    // The result is always false, so that a caller can report and leave in one return statement.
    bool Fail(const std::string& where, const std::string& field, const std::string& message)
    {
        m_Error.file = m_File;
        m_Error.object = where;
        m_Error.field = field;
        m_Error.message = message;
        return false;
    }

    bool Text(const ContentXmlElement& element, const std::string& where, const char* attribute,
              std::string& value)
    {
        const std::string* found = element.Attribute(attribute);
        // Only a missing attribute fails here. An empty one is handed on, and callers that cannot
        // use it check for themselves.
        if (found == nullptr)
            return Fail(where, attribute,
                        "line " + std::to_string(element.line) + ": <" + element.name + "> has no '" +
                            attribute + "'");
        value = *found;
        return true;
    }

    bool Int(const ContentXmlElement& element, const std::string& where, const char* attribute, int& value)
    {
        std::string text;
        if (!Text(element, where, attribute, text))
            return false;
        if (!ParseInt(text, value))
            return Fail(where, attribute,
                        "line " + std::to_string(element.line) + ": expected a whole number, got '" + text +
                            "'");
        return true;
    }

    bool Float(const ContentXmlElement& element, const std::string& where, const char* attribute,
               float& value)
    {
        std::string text;
        if (!Text(element, where, attribute, text))
            return false;
        if (!ParseFloat(text, value))
            return Fail(where, attribute,
                        "line " + std::to_string(element.line) + ": expected a number, got '" + text + "'");
        return true;
    }

    // ClipLibraryComponent.Build: a random group per group element, a looping clip per entry.
    bool Library(const ContentXmlElement& root, const std::string& name, const std::string& parent,
                 const std::string& resourceFolder, const ContentJson* resources, ContentJson& out)
    {
        // The library object has no "id", so its groups refer to it by name as "#" + name. It goes
        // in before its groups, as each group does before its clips.
        out.push_back(
            {{"name", name},
             {"parent", parent},
             {"components",
              {{{"class", "Transform"}},
               {{"script", "Sonority.ClipLibraryComponent"}, {"resourceFolder", resourceFolder}}}}});
        for (const ContentXmlElement* group : root.Children(kElementGroup))
        {
            const std::string groupName =
                group->Attribute("name") ? *group->Attribute("name") : std::string();
            const std::string where = "group " + groupName;
            if (groupName.empty())
                return Fail(where, "name", "line " + std::to_string(group->line) + ": a group has a name");
            // emplace refuses a name that is already there, which is how a duplicate group is
            // found. For library "Sfx" and group "Engine" the table maps "Engine" to "Sfx:Engine".
            if (!m_Groups.emplace(groupName, name + ":" + groupName).second)
                return Fail(where, "name",
                            "line " + std::to_string(group->line) +
                                ": the library has another group of that name");
            const std::string groupID = name + ":" + groupName;
            // The library's name in the id keeps a group apart from an event that has the same
            // name. Regions later refer to it as "#Sfx:Engine/RandomComponent".
            out.push_back(
                {{"name", groupName},
                 {"id", groupID},
                 {"parent", "#" + name},
                 {"components", {{{"class", "Transform"}}, {{"script", "Sonority.RandomComponent"}}}}});
            for (const ContentXmlElement* entry : group->Children(kElementEntry))
            {
                std::string path;
                if (!Text(*entry, where, "path", path))
                    return false;
                // Without a '/' find_last_of gives npos, and npos + 1 wraps to 0, so the whole
                // path is the file name.
                const std::string fileName = path.substr(path.find_last_of('/') + 1);
                // With resource folder "Cars", the path "raw/idle.wav" becomes "Sounds/Cars/idle";
                // the folders of the path itself play no part.
                const std::string resource =
                    kResourcePrefix + resourceFolder + kResourceSeparator + WithoutExtension(fileName);
                std::string source;
                if (!Resource(resource, resources, source))
                    return Fail(where, "path",
                                "line " + std::to_string(entry->line) + ": no resource '" + resource +
                                    "' in the project (its ResourceManager's m_Container)");
                // The clip field gets the source that the project's resources give for the path,
                // not the path itself. The object's name keeps the extension.
                out.push_back({{"name", fileName},
                               {"id", groupID + ":" + fileName},
                               {"parent", "#" + groupID},
                               {"components",
                                {{{"class", "Transform"}},
                                 {{"script", "Sonority.ClipComponent"}, {"loop", true}, {"clip", source}}}}});
            }
        }
        return true;
    }

    // ParameterizedComponent.ReadDescription with its parameters and timelines; the event answers its name.
    bool Event(const ContentXmlElement& element, const std::string& parent, ContentJson& out)
    {
        std::string name;
        // The name is not known yet, so a missing one is reported against plain "event".
        if (!Text(element, "event", "name", name))
            return false;
        const std::string where = "event " + name;
        // The name becomes the object's id and is used in references such as
        // "#Car/ParameterComponent", where '#' and '/' have their own meaning.
        if (name.empty() || name.find_first_of("#/") != std::string::npos)
            return Fail(where, "name",
                        "line " + std::to_string(element.line) +
                            ": an event's name is not empty and holds no '#' or '/'");
        float volume, randomVolume, pitch, randomPitch;
        int priority, maxInstances, minDistance, maxDistance, fadeIn, fadeOut;
        // The attributes are read from left to right up to the first bad one, which is the one
        // reported. The variables have no starting values, so none may be used before all reads
        // have succeeded.
        if (!Float(element, where, "volume", volume) ||
            !Float(element, where, "randomVolume", randomVolume) || !Float(element, where, "pitch", pitch) ||
            !Float(element, where, "randomPitch", randomPitch) ||
            !Int(element, where, "priority", priority) || !Int(element, where, "maxInstances", maxInstances))
            return false;
        // The volume is converted from decibels to a factor. The random volume is stored as the
        // share taken away: 0 dB gives 0, and -20 dB gives 1 - 0.1 = 0.9. The pitch is read as an
        // offset from 1, so 0.5 is stored as 1.5.
        ContentJson component = {{"script", "Sonority.ParameterizedComponent"},
                                 {"volume", DecibelsToLinear(volume)},
                                 {"randomVolume", 1.0f - DecibelsToLinear(randomVolume)},
                                 {"pitch", 1.0f + pitch},
                                 {"randomPitch", randomPitch},
                                 {"priority", priority},
                                 {"maxInstances", maxInstances}};
        // This attribute is optional: when it is missing or holds another word, the field is left
        // out of the entry. The rolloff below is treated the same way.
        const std::string* stealing = element.Attribute("stealing");
        if (stealing != nullptr && *stealing == "earliest")
            component["stealing"] = 0;
        else if (stealing != nullptr && *stealing == "latest")
            component["stealing"] = 1;
        if (!Int(element, where, "minDistance", minDistance) ||
            !Int(element, where, "maxDistance", maxDistance))
            return false;
        // The distances must be whole numbers in the document but are stored as floats.
        component["minDistance"] = float(minDistance);
        component["maxDistance"] = float(maxDistance);
        const std::string* rolloff = element.Attribute("rolloff");
        if (rolloff != nullptr && *rolloff == "logarithmic")
            component["rolloffMode"] = 0;
        else if (rolloff != nullptr && *rolloff == "linear")
            component["rolloffMode"] = 1;
        if (!Int(element, where, "fadeIn", fadeIn) || !Int(element, where, "fadeOut", fadeOut))
            return false;
        // The document's value is divided by 1000, so 250 is stored as 0.25. Zero or a negative
        // value leaves the field out.
        if (fadeIn > 0)
            component["fadeInTime"] = float(fadeIn) / 1000.0f;
        if (fadeOut > 0)
            component["fadeOutTime"] = float(fadeOut) / 1000.0f;

        // The order of components is fixed: the transform, the parameterized component, the
        // parameters in document order and then the listener.
        ContentJson components = {{{"class", "Transform"}}, component};
        std::vector<std::string> parameterNames;
        for (const ContentXmlElement* parameter : element.Children(kElementParameter))
        {
            std::string parameterName;
            if (!Text(*parameter, where, "name", parameterName))
                return false;
            const std::string at = where + " > parameter " + parameterName;
            int wrapMode, drivesPitch;
            float velocity, seekSpeed, minimum, maximum;
            if (!Int(*parameter, at, "wrapMode", wrapMode) ||
                !Int(*parameter, at, "drivesPitch", drivesPitch) ||
                !Float(*parameter, at, "velocity", velocity) ||
                !Float(*parameter, at, "seekSpeed", seekSpeed) ||
                !Float(*parameter, at, "minimum", minimum) || !Float(*parameter, at, "maximum", maximum))
                return false;
            components.push_back({{"script", "Sonority.ParameterComponent"},
                                  {"parameterName", parameterName},
                                  {"wrapMode", wrapMode},
                                  {"drivesPitch", drivesPitch != 0},
                                  {"velocity", velocity},
                                  {"seekSpeed", seekSpeed},
                                  {"minimum", minimum},
                                  {"maximum", maximum}});
            // The position in this list is the parameter component's index on the object, which
            // ParameterReference writes into references. The two must grow together, so a
            // component may not be added without its name.
            parameterNames.push_back(parameterName);
        }
        // Timelines are collected apart so that the event's object can go into the list before its
        // children. They are read after all parameters because they look these up by name,
        // wherever the document places them.
        ContentJson timelines = ContentJson::array();
        for (const ContentXmlElement* timeline : element.Children(kElementTimeline))
            if (!Timeline(*timeline, name, where, parameterNames, timelines))
                return false;
        components.push_back({{"script", "Sonority.EventListener"}, {"eventName", name}});
        // The id equals the name, so the timelines can use "#" + name as their parent.
        out.push_back({{"name", name}, {"id", name}, {"parent", parent}, {"components", components}});
        for (ContentJson& made : timelines)
            out.push_back(std::move(made));
        return true;
    }

private:
    // The project's resources are an object by path or a list of [path, source] pairs.
    bool Resource(const std::string& resource, const ContentJson* resources, std::string& source) const
    {
        if (resources == nullptr)
            return false;
        // Both sides are compared in lower case, so "Sounds/Cars/Idle" finds "sounds/cars/idle".
        // The first match wins in either layout.
        const std::string wanted = Lower(resource);
        if (resources->is_object())
        {
            for (auto it = resources->begin(); it != resources->end(); ++it)
                if (Lower(it.key()) == wanted && it.value().is_string())
                {
                    source = it.value().get<std::string>();
                    return true;
                }
            return false;
        }
        // An element that is not a pair of texts is passed over without an error.
        for (const ContentJson& pair : *resources)
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string() &&
                Lower(pair[0].get<std::string>()) == wanted)
            {
                source = pair[1].get<std::string>();
                return true;
            }
        return false;
    }

    // The first parameter of the event of that name, as a reference; false when the event has none.
    static bool ParameterReference(const std::string& event, const std::vector<std::string>& names,
                                   const std::string& wanted, std::string& reference)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == wanted)
            {
                // The first parameter of event "Car" is "#Car/ParameterComponent", the second
                // "#Car/ParameterComponent[1]": the index counts from 0 and is left out when it is
                // 0.
                reference =
                    "#" + event + "/ParameterComponent" + (i == 0 ? "" : "[" + std::to_string(i) + "]");
                return true;
            }
        return false;
    }

    bool Timeline(const ContentXmlElement& element, const std::string& event, const std::string& eventWhere,
                  const std::vector<std::string>& parameterNames, ContentJson& out)
    {
        std::string name, parameterName, parameter;
        if (!Text(element, eventWhere + " > timeline", "name", name))
            return false;
        const std::string where = eventWhere + " > timeline " + name;
        // Timeline "Engine" of event "Car" gets the id "Car:Engine", so two events can each have a
        // timeline of that name.
        const std::string id = event + ":" + name;
        if (!Text(element, where, "parameter", parameterName))
            return false;
        if (!ParameterReference(event, parameterNames, parameterName, parameter))
            return Fail(where, "parameter",
                        "line " + std::to_string(element.line) + ": the event has no parameter '" +
                            parameterName + "'");

        ContentJson bindings = ContentJson::array();
        for (const ContentXmlElement* binding : element.Children(kElementBinding))
        {
            const std::string at = where + " > binding";
            std::string target;
            if (!Text(*binding, at, "target", target))
                return false;
            // Another target is not an error, and the binding's parameter and points are then not
            // read at all.
            if (target != "volume" && target != "pitch")
            {
                // The slot stays empty: a binding without a parameter, which the timeline skips.
                bindings.push_back(ContentJson::object());
                continue;
            }
            std::string bound, reference;
            if (!Text(*binding, at, "parameter", bound))
                return false;
            if (!ParameterReference(event, parameterNames, bound, reference))
                return Fail(at, "parameter",
                            "line " + std::to_string(binding->line) + ": the event has no parameter '" +
                                bound + "'");
            ContentJson points = ContentJson::array();
            for (const ContentXmlElement* point : binding->Children(kElementPoint))
            {
                std::vector<std::string> fields;
                // Splits at every comma and keeps empty fields, so "a,,b" gives three. At the last
                // field the count is npos, which takes the rest of the text.
                for (size_t from = 0;;)
                {
                    const size_t comma = point->text.find(',', from);
                    fields.push_back(
                        point->text.substr(from, comma == std::string::npos ? comma : comma - from));
                    if (comma == std::string::npos)
                        break;
                    from = comma + 1;
                }
                float x, y;
                int code;
                // The first field is not looked at, and fields after the fourth are ignored:
                // "0,0.5,1,4" gives x 0.5, y 1 and shape 9. The size is tested first so that the
                // indexing below stays in range.
                if (fields.size() < 4 || !ParseFloat(fields[1], x) || !ParseFloat(fields[2], y) ||
                    !ParseInt(fields[3], code))
                    return Fail(
                        at + " > point", "",
                        "line " + std::to_string(point->line) +
                            ": expected four comma-separated fields (unused, position, value, curve code), "
                            "got '" +
                            point->text + "'");
                points.push_back({{"x", x}, {"y", y}, {"shape", MapImportedShape(code)}});
            }
            // The target is stored as a number: 0 for volume and 1 for pitch, the only two that
            // get this far.
            bindings.push_back({{"parameter", reference},
                                {"target", target == "volume" ? 0 : 1},
                                {"envelope", {{"points", points}}}});
        }

        // Two lists describe the same regions: regionObjects stays in document order, while
        // regions gets sorted by start. The id joins them again further down.
        std::vector<Region> regions;
        ContentJson regionObjects = ContentJson::array();
        // The range is still taken from the timeline, because the loop variable is not in scope
        // there. Inside the body "element" means the region.
        for (const ContentXmlElement* element : element.Children(kElementRegion))
        {
            std::string regionName;
            if (!Text(*element, where + " > region", "name", regionName))
                return false;
            Region region;
            // The name is looked up among the groups with any extension still on it; only the
            // object's name and id lose the ".wav".
            if (!ReadRegion(*element, where + " > region " + regionName, regionName, region))
                return false;
            const std::string objectName = WithoutExtension(regionName);
            region.id = id + ":" + objectName;
            regionObjects.push_back({{"name", objectName}, {"id", region.id}, {"parent", "#" + id}});
            regions.push_back(std::move(region));
        }
        // Must come before the references and envelopes are written: it sets the order of the
        // first and the positions in the second.
        ArrangeRegions(regions);
        ContentJson regionReferences = ContentJson::array();
        for (const Region& region : regions)
            regionReferences.push_back("#" + region.id + "/TimelineRegion");

        // The timeline goes in ahead of its regions, which name it as their parent. Its "regions"
        // list is in order of start, even where the objects that follow are not.
        out.push_back({{"name", name},
                       {"id", id},
                       {"parent", "#" + event},
                       {"components",
                        {{{"class", "Transform"}},
                         {{"script", "Sonority.TimelineComponent"},
                          {"parameter", parameter},
                          {"bindings", bindings},
                          {"regions", regionReferences}}}}});
        for (ContentJson& object : regionObjects)
        {
            const std::string regionID = object["id"].get<std::string>();
            // Matched by id, not by index, since sorting may have changed the positions. The
            // component gets its envelope only now, when the overlaps are settled.
            for (Region& region : regions)
                if (region.id == regionID)
                {
                    ContentJson points = ContentJson::array();
                    for (const Point& point : region.points)
                        points.push_back({{"x", point.x}, {"y", point.y}, {"shape", point.shape}});
                    region.component["envelope"] = {{"points", points}};
                    object["components"] = {{{"class", "Transform"}}, region.component};
                }
            out.push_back(std::move(object));
        }
        return true;
    }

    // TimelineRegion.ReadDescription, then RefreshEnvelope; the library's group of its name is its source.
    bool ReadRegion(const ContentXmlElement& element, const std::string& where, const std::string& name,
                    Region& region)
    {
        int pitchFollows, unused, fadeInShape, fadeOutShape;
        // These have no starting values, like the integers above; they are used only after the
        // whole chain of reads has succeeded.
        float reference, volume;
        if (!Float(element, where, "start", region.start) ||
            !Float(element, where, "length", region.length) ||
            !Int(element, where, "pitchFollows", pitchFollows) ||
            !Float(element, where, "reference", reference) || !Float(element, where, "volume", volume) ||
            !Int(element, where, "loopCount", unused) || !Int(element, where, "fadeInShape", fadeInShape) ||
            !Int(element, where, "fadeOutShape", fadeOutShape))
            return false;
        // The match is exact, including upper and lower case, and works only after Library has
        // filled the table.
        auto group = m_Groups.find(name);
        if (group == m_Groups.end())
            return Fail(where, "name",
                        "line " + std::to_string(element.line) + ": the library has no group '" + name +
                            "', so the region would stay silent");
        const float end = region.start + region.length;
        // A box with upright sides: start 10 and length 20 give (10, 0), (10, 1), (30, 1), (30,
        // 0). ArrangeRegions relies on there being four points in this order: foot and top of the
        // rise, then top and foot of the fall.
        region.points = {{region.start, 0.0f, fadeInShape},
                         {region.start, 1.0f, fadeInShape},
                         {end, 1.0f, fadeOutShape},
                         {end, 0.0f, fadeOutShape}};
        // The envelope is still missing here because the neighbours are not known yet; Timeline
        // adds it.
        region.component = {{"script", "Sonority.TimelineRegion"},
                            {"start", region.start},
                            {"length", region.length},
                            {"pitchFollowsPosition", pitchFollows != 0},
                            {"referencePosition", reference},
                            {"volume", volume},
                            {"unusedSetting", unused},
                            {"fadeInShape", fadeInShape},
                            {"fadeOutShape", fadeOutShape},
                            {"sourceComponent", "#" + group->second + "/RandomComponent"}};
        return true;
    }

    // TimelineComponent.ArrangeRegions: by start; neighbours cross-fade over their overlap.
    static void ArrangeRegions(std::vector<Region>& regions)
    {
        // The stable sort keeps regions with equal starts in document order, so the same document
        // gives the same result each time.
        std::stable_sort(regions.begin(), regions.end(),
                         [](const Region& a, const Region& b) { return a.start < b.start; });
        for (Region& region : regions)
        {
            const float end = region.start + region.length;
            // Puts the box back to upright sides, so the overlaps below are taken from the
            // region's own start and end.
            region.points[0].x = region.start;
            region.points[1].x = region.start;
            region.points[2].x = end;
            region.points[3].x = end;
        }
        // Compares each region with the next one only. Writing the condition as i + 1 < size also
        // covers an empty list, where size - 1 would wrap around.
        for (size_t i = 0; i + 1 < regions.size(); ++i)
        {
            Region& a = regions[i];
            Region& b = regions[i + 1];
            const float end = a.start + a.length;
            // Regions that merely touch keep their upright sides. With a from 0 to 10 and b from 8
            // to 20 the overlap is 2: a's top ends at 8 instead of 10 and b's top starts at 10
            // instead of 8, so a falls while b rises between 8 and 10.
            if (b.start < end)
            {
                const float overlap = end - b.start;
                a.points[2].x -= overlap;
                b.points[1].x += overlap;
            }
        }
    }

    std::string m_File;
    // A reference to the caller's error, which must outlive this object.
    ContentError& m_Error;
    std::map<std::string, std::string> m_Groups; // group name -> its object's local name
};

// For mistakes in the directive itself: the error names the directive as the object and leaves the
// file field as the caller set it. Mistakes inside the description go through Description::Fail,
// which names that file.
bool RefuseDirective(ContentError& error, const std::string& field, const std::string& message)
{
    error.object = std::string(kDirectiveKey);
    error.field = field;
    error.message = message;
    return false;
}

bool ExpandDirective(const ContentJson& directive, const ContentStepContext& context,
                     std::vector<std::string>& filesRead, ContentError& error, ContentJson& made)
{
    // Unknown keys are looked for before missing ones, so a misspelt key is reported by the name
    // it was given.
    for (auto it = directive.begin(); it != directive.end(); ++it)
        if (std::find_if(std::begin(kDirectiveKeys), std::end(kDirectiveKeys),
                         [&](const char* key) { return it.key() == key; }) == std::end(kDirectiveKeys))
            return RefuseDirective(error, it.key(),
                                   "unknown key (a sound description has \"soundDescription\", \"parent\", "
                                   "\"library\" and \"resourceFolder\")");
    for (const char* key : kDirectiveKeys)
        if (!directive.contains(key) || !directive[key].is_string() ||
            directive[key].get<std::string>().empty())
            return RefuseDirective(error, key, "expected text");
    const std::string file = directive[kDirectiveKey].get<std::string>();
    const std::string parent = directive["parent"].get<std::string>();
    const std::string library = directive["library"].get<std::string>();
    // The library's name is put into "#" references by this code. The parent is not checked in
    // this way because it is passed on as written, so it has to be a complete reference already.
    if (library.find_first_of("#/") != std::string::npos)
        return RefuseDirective(error, "library", "a local name cannot hold '#' or '/'");
    // Recorded before reading, so the file is listed even when it cannot be read or parsed.
    filesRead.push_back(file);
    std::string bytes;
    if (!context.ReadSourceFile(file, bytes))
        return RefuseDirective(error, kDirectiveKey, "cannot read '" + file + "'");
    ContentXmlElement root;
    std::string parseError;
    if (!ParseContentXml(bytes, root, parseError))
    {
        error.file = file;
        error.message = "not a readable description document (" + parseError + ")";
        return false;
    }
    Description description(file, error);
    const std::vector<const ContentXmlElement*> libraries = root.Children(kElementLibrary);
    // None and several are both refused, because Library is run once, for the first element of
    // this list.
    if (libraries.size() != 1)
        return description.Fail(
            root.name, "", "the document holds one <library>, found " + std::to_string(libraries.size()));
    // Runs before any event, whatever their order in the document, so that every group is known
    // when a region asks for it.
    if (!description.Library(*libraries[0], library, parent, directive["resourceFolder"].get<std::string>(),
                             context.resources, made))
        return false;
    for (const ContentXmlElement* event : root.Children(kElementEvent))
        if (!description.Event(*event, parent, made))
            return false;
    return true;
}

bool ApplySoundDescriptions(ContentJson& objects, const ContentStepContext& context,
                            std::vector<std::string>& filesRead, ContentError& error)
{
    // The result is built apart from the input, so a failure halfway leaves the level's objects as
    // they were. What a directive makes takes its place in the list, between the objects before
    // and after it.
    ContentJson expanded = ContentJson::array();
    bool any = false;
    for (const ContentJson& object : objects)
    {
        if (!object.is_object() || !object.contains(kDirectiveKey))
        {
            expanded.push_back(object);
            continue;
        }
        any = true;
        if (!ExpandDirective(object, context, filesRead, error, expanded))
            return false;
    }
    // Without a directive the copy is dropped and the original list is kept.
    if (any)
        objects = std::move(expanded);
    return true;
}
} // namespace

void RegisterSoundDescriptionContentSteps()
{
    RegisterContentSceneStep({&ApplySoundDescriptions});
}
