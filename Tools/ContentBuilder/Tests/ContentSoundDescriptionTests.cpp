/*
 * Builds a sound description, an XML document of a library and an event, into game objects with
 * script components, and checks their managed fields. The fixture writes the project, the test
 * calls Build, and ReadLevel then records objects and script instances by path; Script,
 * ScriptClasses and ChildNames look things up there, so they need ReadLevel first. EngineDocument
 * makes the document, with three places a test can replace. Field, Text and Elements read the
 * managed values. The last test works on ParseContentXml alone, without a build.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Tools/ContentBuilder/ContentXml.h"
#include "Tools/ContentBuilder/Tests/ContentScriptValues.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace
{
// The leading :: picks the header's version that takes the string itself. A null string reads as
// "<null>".
std::string Text(MonoObject* instance, const char* name)
{
    return ::Text(Field<MonoString*>(instance, name));
}

// A null array reads as empty, so a check of the size reports it.
std::vector<MonoObject*> Elements(MonoObject* instance, const char* name)
{
    return ::Elements<MonoObject*>(Field<MonoArray*>(instance, name));
}

// A copy of one managed envelope point, so that points can be compared without further calls into
// Mono.
struct EnvelopePoint
{
    float x, y;
    // The stored shape number, which can differ from the curve code written in the document.
    int shape;
};

// The owner can be a binding or a region, as both keep their points in an "envelope" object. A
// missing envelope is recorded as a test failure by Field and gives no points.
std::vector<EnvelopePoint> Points(MonoObject* owner)
{
    std::vector<EnvelopePoint> points;
    for (MonoObject* point : Elements(Field<MonoObject*>(owner, "envelope"), "points"))
        points.push_back({Field<float>(point, "x"), Field<float>(point, "y"), Field<int>(point, "shape")});
    return points;
}

// All three clips come from the same sound file, so the name is what tells which one a component
// was given.
const char* const kClips = R"({"objects": [
  {"class": "AudioClip", "name": "Low Hum", "file": "sounds/Hum.sound", "m_3D": false},
  {"class": "AudioClip", "name": "Alt Hum", "file": "sounds/Hum.sound", "m_3D": false},
  {"class": "AudioClip", "name": "High Hum", "file": "sounds/Hum.sound", "m_3D": false}]})";

// Maps resource paths to clips of Clips.json. The build asks for "Sounds/engine/hum_low" and these
// keys are in lower case, so the lookup has to treat the two alike.
const char* const kResources = R"("managers": {"ResourceManager": {"m_Container": {
  "sounds/engine/hum_low": "sounds/Clips.json#Low Hum", "sounds/engine/hum_alt": "sounds/Clips.json#Alt Hum",
  "sounds/engine/hum_high": "sounds/Clips.json#High Hum"}}})";

// The description's "library" becomes the name of the library's game object, and "resourceFolder"
// the folder under Sounds in which its clips are looked up.
const char* const kLevel = R"({"objects": [
  {"name": "Engines", "components": [{"class": "Transform"}, {"script": "Sonority.GroupComponent"}]},
  {"soundDescription": "sounds/Engine.xml", "parent": "#Engines", "library": "Library", "resourceFolder": "engine"}]})";

const char* const kLibrary =
    "  <library>\n"
    "    <group name=\"hum_low.wav\"><entry path=\"engine/loops/hum_low.wav\"/><entry "
    "path=\"hum_alt.wav\"/></group>\n"
    "    <group name=\"hum_high.wav\"><entry path=\"engine/loops/hum_high.wav\"/></group>\n"
    "  </library>\n";

// The event of the readers' own tests: units to convert, two parameters, a binding of an unknown target
// between two kept ones, regions out of order that overlap.
std::string
EngineDocument(const std::string& eventAttributes =
                   "volume=\"-6\" randomVolume=\"0\" pitch=\"0.25\" randomPitch=\"0.05\" priority=\"64\" "
                   "maxInstances=\"4\" stealing=\"latest\" minDistance=\"2\" maxDistance=\"300\" "
                   "rolloff=\"linear\" fadeIn=\"250\" fadeOut=\"0\"",
               const std::string& regionGroup = "hum_high.wav",
               const std::string& point = "<point>9,0,0.5,4</point>")
{
    return "<?xml version=\"1.0\"?>\n<!-- engine -->\n<sounds>\n" + std::string(kLibrary) +
           "  <event name=\"Engine\" " + eventAttributes +
           ">\n"
           "    <parameter name=\"rpm\" wrapMode=\"0\" drivesPitch=\"1\" velocity=\"0\" seekSpeed=\"0.5\"\n"
           "               minimum=\"0\" maximum=\"8000\"/>\n"
           "    <parameter name=\"load\" wrapMode=\"2\" drivesPitch=\"0\" velocity=\"0.1\" seekSpeed=\"0\"\n"
           "               minimum=\"0\" maximum=\"1\"/>\n"
           "    <timeline name=\"Loops\" parameter=\"rpm\">\n"
           "      <binding target=\"volume\" parameter=\"load\">" +
           point +
           "<point>9,1,1,5</point></binding>\n"
           "      <binding target=\"pan\" parameter=\"load\"><point>0,0,0,1</point></binding>\n"
           "      <binding target=\"pitch\" "
           "parameter=\"rpm\"><point>0,0,1,8</point><point>0,1,1.5,1</point></binding>\n"
           "      <region name=\"" +
           regionGroup +
           "\" start=\"0.4\" length=\"0.6\" pitchFollows=\"1\" reference=\"0.7\"\n"
           "              volume=\"0.8\" loopCount=\"0\" fadeInShape=\"1\" fadeOutShape=\"0\"/>\n"
           "      <region name=\"hum_low.wav\" start=\"0\" length=\"0.5\" pitchFollows=\"0\" "
           "reference=\"0.25\"\n"
           "              volume=\"1\" loopCount=\"0\" fadeInShape=\"1\" fadeOutShape=\"8\"/>\n"
           "    </timeline>\n"
           "  </event>\n"
           "</sounds>\n";
}

// Holds the built level by object path. A test calls WriteProject, Build and ReadLevel in that
// order before it uses the lookups.
class ContentSoundDescriptionTest : public ContentTest
{
protected:
    void WriteProject(const std::string& document, const std::string& level = kLevel)
    {
        // Writes all the sources each time, so a case that changed the document or the level
        // leaves nothing behind for the next one.
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}, kResources));
        WriteSource("sounds/Hum.sound",
                    "kind = tone\nseconds = 0.1\nfrequency = 220\namplitude = 0.4\nloop = true\n");
        WriteSource("sounds/Clips.json", kClips);
        WriteSource("sounds/Engine.xml", document);
        WriteSource("levels/One.json", level);
    }

    // The level's game objects by path ("Engines/Library") and their script components by class, in component
    // order.
    void ReadLevel()
    {
        // IDs from 1000 to 1199 are tried, and those that are not game objects are passed over.
        // Each game object needs a Transform, which is used without a check.
        for (int localID = 1000; localID < 1200; ++localID)
            if (GameObject* go = Load<GameObject>("mainData", localID))
            {
                // The path grows from the object upwards: "Loops", then "Engine/Loops", then
                // "Engines/Engine/Loops".
                std::string path = go->GetName();
                for (Transform* up = go->QueryComponent<Transform>()->GetParent(); up != nullptr;
                     up = up->GetParent())
                    path = std::string(up->GetGameObject().GetName()) + "/" + path;
                m_Objects[path] = go;
                for (int c = 0; c < go->GetComponentCount(); ++c)
                {
                    Component* component = go->GetComponentPtrAtIndex(c);
                    // Built-in components such as the Transform are left out, so the lists in
                    // m_Scripts count scripts alone.
                    if (!component->IsScriptBehaviour())
                        continue;
                    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(component);
                    m_Scripts[path].push_back({behaviour->GetScriptClassName(), behaviour->GetInstance()});
                }
            }
    }

    // Finds the script of a class on an object; which counts from 0 among scripts of that same
    // class.
    MonoObject* Script(const std::string& object, const std::string& className, size_t which = 0)
    {
        for (const auto& [name, instance] : m_Scripts[object])
            if (name == className && which-- == 0)
                return instance;
        // The failure names the object and class, and the null returned makes a later Field call
        // fail as well rather than read through it.
        ADD_FAILURE() << "'" << object << "' has no " << className;
        return nullptr;
    }

    // In component order, and empty for an object without scripts or an unknown path.
    std::vector<std::string> ScriptClasses(const std::string& object)
    {
        std::vector<std::string> names;
        for (const auto& script : m_Scripts[object])
            names.push_back(script.first);
        return names;
    }

    // In the order of the Transform's children. Asking count first avoids adding a null entry for
    // an unknown path, which operator[] would do.
    std::vector<std::string> ChildNames(const std::string& object)
    {
        std::vector<std::string> names;
        Transform* transform =
            m_Objects.count(object) ? m_Objects[object]->QueryComponent<Transform>() : nullptr;
        EXPECT_NE(nullptr, transform) << object;
        if (transform != nullptr)
            for (int i = 0; i < transform->GetChildrenCount(); ++i)
                names.push_back(transform->GetChild(i)->GetGameObject().GetName());
        return names;
    }

    std::map<std::string, GameObject*> m_Objects;
    // Class name and managed instance of each script, in component order, which is what lets
    // Script pick the second of two alike.
    std::map<std::string, std::vector<std::pair<std::string, MonoObject*>>> m_Scripts;
};
} // namespace

TEST_F(ContentSoundDescriptionTest, TheLibraryBecomesRandomGroupsOfLoopingClipsFoundAmongTheResources)
{
    WriteProject(EngineDocument());
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    ReadLevel();

    // The library comes before the event, whose regions take their sounds from it.
    EXPECT_EQ(ChildNames("Engines"), (std::vector<std::string>{"Library", "Engine"}));
    EXPECT_EQ(Text(Script("Engines/Library", "ClipLibraryComponent"), "resourceFolder"), "engine");
    EXPECT_EQ(ChildNames("Engines/Library"), (std::vector<std::string>{"hum_low.wav", "hum_high.wav"}));
    EXPECT_EQ(ScriptClasses("Engines/Library/hum_low.wav"), std::vector<std::string>{"RandomComponent"});
    // The file name after the last slash; the clip of "Sounds/<folder>/<name without .wav>".
    EXPECT_EQ(ChildNames("Engines/Library/hum_low.wav"),
              (std::vector<std::string>{"hum_low.wav", "hum_alt.wav"}));
    // "hum_alt.wav" has no folder in its document path and "hum_high.wav" has one; both have to
    // lead to the resource under "sounds/engine".
    const std::pair<const char*, const char*> clips[] = {
        {"Engines/Library/hum_low.wav/hum_alt.wav", "Alt Hum"},
        {"Engines/Library/hum_high.wav/hum_high.wav", "High Hum"}};
    for (const auto& [object, clipName] : clips)
    {
        SCOPED_TRACE(object);
        MonoObject* clip = Script(object, "ClipComponent");
        EXPECT_TRUE(Field<bool>(clip, "loop"));
        MonoObject* stored = Field<MonoObject*>(clip, "clip");
        ASSERT_NE(nullptr, stored);
        bool named = false;
        // The managed clip knows its engine object by instance ID alone. The loop loads the assets
        // 1 to 49 until one matches in both name and ID, which shows that the field points at the
        // right clip and not at another of the three.
        for (int localID = 1; localID < 50 && !named; ++localID)
            if (AudioClip* asset = Load<AudioClip>("sharedassets0.assets", localID))
                named = std::string(asset->GetName()) == clipName &&
                        asset->GetInstanceID() == Field<int>(stored, "m_InstanceID");
        EXPECT_TRUE(named) << "the clip is the resource " << clipName;
    }
}

TEST_F(ContentSoundDescriptionTest, AnEventIsStoredInTheReadersUnitsWithItsParametersTimelineAndRegions)
{
    WriteProject(EngineDocument());
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    ReadLevel();

    EXPECT_EQ(ScriptClasses("Engines/Engine"),
              (std::vector<std::string>{"ParameterizedComponent", "ParameterComponent", "ParameterComponent",
                                        "EventListener"}));
    EXPECT_EQ(Text(Script("Engines/Engine", "EventListener"), "eventName"), "Engine");
    MonoObject* engine = Script("Engines/Engine", "ParameterizedComponent");
    // Three units are converted. The volume of -6 is in decibels: 10^(-6/20) = 0.501187. The pitch
    // is an offset from 1: 1 + 0.25 = 1.25. The fade is in milliseconds: 250 / 1000 = 0.25. The
    // other values are stored as written.
    const std::pair<const char*, float> floats[] = {
        {"volume", 0.501187f}, {"randomVolume", 0.0f},  {"pitch", 1.25f},      {"randomPitch", 0.05f},
        {"minDistance", 2.0f}, {"maxDistance", 300.0f}, {"fadeInTime", 0.25f}, {"fadeOutTime", 0.0f}};
    for (const auto& [name, value] : floats)
        EXPECT_NEAR(Field<float>(engine, name), value, 1e-5f) << name;
    // The words of the document are stored as numbers here: "latest" as 1 and "linear" as 1.
    const std::pair<const char*, int> ints[] = {
        {"priority", 64}, {"maxInstances", 4}, {"stealing", 1}, {"rolloffMode", 1}};
    for (const auto& [name, value] : ints)
        EXPECT_EQ(Field<int>(engine, name), value) << name;

    // Both parameters have the same class, so they are told apart by their place in the document,
    // rpm first.
    MonoObject* rpm = Script("Engines/Engine", "ParameterComponent", 0);
    MonoObject* load = Script("Engines/Engine", "ParameterComponent", 1);
    EXPECT_EQ(Text(rpm, "parameterName"), "rpm");
    EXPECT_TRUE(Field<bool>(rpm, "drivesPitch"));
    EXPECT_FLOAT_EQ(Field<float>(rpm, "seekSpeed"), 0.5f);
    EXPECT_FLOAT_EQ(Field<float>(rpm, "maximum"), 8000.0f);
    EXPECT_EQ(Text(load, "parameterName"), "load");
    EXPECT_EQ(Field<int>(load, "wrapMode"), 2);
    EXPECT_FLOAT_EQ(Field<float>(load, "velocity"), 0.1f);

    // The timeline: the position is rpm; one slot per binding, the unknown target's left without a parameter;
    // curve codes 4 and 5 become shapes 9 and 1, code 8 shape 8; field 0 of a point is not read.
    EXPECT_EQ(ChildNames("Engines/Engine"), std::vector<std::string>{"Loops"});
    MonoObject* timeline = Script("Engines/Engine/Loops", "TimelineComponent");
    // Compared by pointer: the timeline refers to the parameter component itself, not to a name.
    EXPECT_EQ(Field<MonoObject*>(timeline, "parameter"), rpm);
    const std::vector<MonoObject*> bindings = Elements(timeline, "bindings");
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(Field<MonoObject*>(bindings[0], "parameter"), load);
    // The target "volume" is stored as 0, and "pitch" below as 1.
    EXPECT_EQ(Field<int>(bindings[0], "target"), 0);
    const std::vector<EnvelopePoint> volume = Points(bindings[0]);
    ASSERT_EQ(volume.size(), 2u);
    // "9,0,0.5,4" gives x = 0 and y = 0.5, and "9,1,1,5" gives x = 1 and y = 1.
    EXPECT_EQ((std::vector<float>{volume[0].x, volume[0].y, volume[1].x, volume[1].y}),
              (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(volume[0].shape, 9);
    // Both points begin with an unused 9, and code 4 also becomes 9, so it is this 1 that shows
    // the shape does not come from the first field.
    EXPECT_EQ(volume[1].shape, 1);
    // The binding to "pan" keeps its place in the array, so the pitch binding stays at index 2.
    EXPECT_EQ(Field<MonoObject*>(bindings[1], "parameter"), nullptr);
    EXPECT_EQ(Field<MonoObject*>(bindings[2], "parameter"), rpm);
    EXPECT_EQ(Field<int>(bindings[2], "target"), 1);
    ASSERT_EQ(Points(bindings[2]).size(), 2u);
    EXPECT_EQ(Points(bindings[2])[0].shape, 8);

    // Regions named without ".wav", sorted by start; the overlap 0.4..0.5 cross-fades; each takes its sound
    // from the library's group of its name.
    EXPECT_EQ(ChildNames("Engines/Engine/Loops"), (std::vector<std::string>{"hum_high", "hum_low"}));
    MonoObject* low = Script("Engines/Engine/Loops/hum_low", "TimelineRegion");
    MonoObject* high = Script("Engines/Engine/Loops/hum_high", "TimelineRegion");
    // The game objects keep the document's order, with hum_high first. The array is sorted by
    // start, so low at 0 comes before high at 0.4.
    EXPECT_EQ(Elements(timeline, "regions"), (std::vector<MonoObject*>{low, high}));
    // The region points at the library's own component, so the group's sounds are shared and not
    // copied.
    EXPECT_EQ(Field<MonoObject*>(low, "sourceComponent"),
              Script("Engines/Library/hum_low.wav", "RandomComponent"));
    EXPECT_EQ(Field<MonoObject*>(high, "sourceComponent"),
              Script("Engines/Library/hum_high.wav", "RandomComponent"));
    EXPECT_FLOAT_EQ(Field<float>(high, "volume"), 0.8f);
    EXPECT_TRUE(Field<bool>(high, "pitchFollowsPosition"));
    EXPECT_FLOAT_EQ(Field<float>(high, "referencePosition"), 0.7f);
    EXPECT_EQ(Field<int>(low, "fadeOutShape"), 8);
    const std::vector<EnvelopePoint> lowEnvelope = Points(low);
    const std::vector<EnvelopePoint> highEnvelope = Points(high);
    ASSERT_EQ(lowEnvelope.size(), 4u);
    ASSERT_EQ(highEnvelope.size(), 4u);
    // Each envelope has four points: start and end of the fade in, then start and end of the fade
    // out. Low has nothing before it, so its fade in has no width at 0; it holds until 0.4 and is
    // silent at 0.5. High rises over the same 0.4 to 0.5, holds, and ends without width at 1.
    const float lowX[] = {0.0f, 0.0f, 0.4f, 0.5f};
    const float highX[] = {0.4f, 0.5f, 1.0f, 1.0f};
    const float y[] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(lowEnvelope[i].x, lowX[i], 1e-6f) << i;
        // A tolerance, since ends such as 0.4 + 0.6 are sums of rounded floats.
        EXPECT_NEAR(highEnvelope[i].x, highX[i], 1e-6f) << i;
        EXPECT_EQ(lowEnvelope[i].y, y[i]) << i;
        // The first two points carry the region's fadeInShape and the last two its fadeOutShape: 1
        // and 8 for low, 1 and 0 for high.
        EXPECT_EQ(lowEnvelope[i].shape, i < 2 ? 1 : 8) << i;
        EXPECT_EQ(highEnvelope[i].shape, i < 2 ? 1 : 0) << i;
    }
}

// A bad document stops the build with one message naming the document, the element and the attribute.
TEST_F(ContentSoundDescriptionTest, ABadDocumentStopsTheBuildNamingTheFileAndTheElement)
{
    // A valid set of event attributes for the cases to spoil in one place, or to use as it is when
    // the fault lies elsewhere.
    const std::string good =
        "volume=\"0\" randomVolume=\"0\" pitch=\"0\" randomPitch=\"0\" priority=\"128\" maxInstances=\"1\" "
        "minDistance=\"1\" maxDistance=\"500\" fadeIn=\"0\" fadeOut=\"0\"";
    struct Case
    {
        std::string document;
        // kLevel for a fault in the document; the last two cases bring a level that is itself at
        // fault, and their messages begin with the level's name instead.
        std::string level;
        std::string message;
    };
    // Replaces the first match in a copy of the text. The text to replace has to be there:
    // otherwise find gives npos and replace throws std::out_of_range.
    auto with = [](std::string text, const std::string& from, const std::string& to)
    { return text.replace(text.find(from), from.size(), to); };
    // The cases go from XML that cannot be parsed, through single attributes and points, to names
    // that lead nowhere. The priority 3000000000 is made of digits alone but lies above
    // 2147483647, the largest 32-bit int, so it is refused as a whole number. The point "0,0.5,4"
    // has three fields where four are needed.
    const Case cases[] = {
        {"<sounds><library></sounds>", kLevel,
         "sounds/Engine.xml: not a readable description document (line 1: </sounds> closes <library>)"},
        {"<!DOCTYPE sounds [<!ENTITY a \"b\">]><sounds/>", kLevel,
         "sounds/Engine.xml: not a readable description document (line 1: document type declarations are not "
         "read)"},
        {"<sounds>\n<library/><event name=\"E\" v=\"&bogus;\"/></sounds>", kLevel,
         "(line 2: unknown entity '&bogus;')"},
        {"<sounds/>", kLevel,
         "sounds/Engine.xml: object 'sounds': the document holds one <library>, found 0"},
        {EngineDocument(with(good, "volume=\"0\"", "volume=\"loud\"")), kLevel,
         "sounds/Engine.xml: object 'event Engine', field 'volume': line 8: expected a number, got 'loud'"},
        {EngineDocument("volume=\"0\" randomVolume=\"0\" pitch=\"0\" randomPitch=\"0\" priority=\"128\""),
         kLevel,
         "sounds/Engine.xml: object 'event Engine', field 'maxInstances': line 8: <event> has no "
         "'maxInstances'"},
        {EngineDocument(with(good, "priority=\"128\"", "priority=\"3000000000\"")), kLevel,
         "object 'event Engine', field 'priority': line 8: expected a whole number, got '3000000000'"},
        {EngineDocument(good, "hum_none.wav"), kLevel,
         "sounds/Engine.xml: object 'event Engine > timeline Loops > region hum_none.wav', field 'name': "
         "line 17: "
         "the library has no group 'hum_none.wav', so the region would stay silent"},
        {EngineDocument(good, "hum_high.wav", "<point>0,0.5,4</point>"), kLevel,
         "sounds/Engine.xml: object 'event Engine > timeline Loops > binding > point': line 14: expected "
         "four "
         "comma-separated fields (unused, position, value, curve code), got '0,0.5,4'"},
        {with(EngineDocument(good), "\"hum_alt.wav\"", "\"hum_gone.wav\""), kLevel,
         "sounds/Engine.xml: object 'group hum_low.wav', field 'path': line 5: no resource "
         "'Sounds/engine/hum_gone' "
         "in the project"},
        {with(EngineDocument(good), "<timeline name=\"Loops\" parameter=\"rpm\">",
              "<timeline name=\"Loops\" parameter=\"speed\">"),
         kLevel,
         "sounds/Engine.xml: object 'event Engine > timeline Loops', field 'parameter': line 13: the event "
         "has no "
         "parameter 'speed'"},
        {EngineDocument(good),
         R"({"objects": [{"name": "Engines", "components": [{"class": "Transform"}]},
           {"soundDescription": "sounds/Engine.xml", "parent": "#Engines", "resourceFolder": "engine"}]})",
         "levels/One.json: object 'soundDescription', field 'library': expected text"},
        {EngineDocument(good),
         R"({"objects": [{"soundDescription": "sounds/None.xml", "parent": "#Engines", "library": "L",
             "resourceFolder": "engine"}]})",
         "levels/One.json: object 'soundDescription', field 'soundDescription': cannot read "
         "'sounds/None.xml'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        WriteProject(c.document, c.level);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        // One fault gives one message, with no further errors that merely follow from it.
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

// The document reader's decoding: references, CDATA and comments in text, quotes and white space in
// attributes.
TEST(ContentXml, ReferencesCdataAndCommentsAreReadAsXmlReadsThem)
{
    // Starts with the UTF-8 byte order mark, which has to be skipped. The tab and the line break
    // inside attribute b are there to be turned into spaces.
    const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- head -->\n"
                             "<root a='&lt;&amp;&quot;&#65;&#x42;' b=\"x\ty\nz\">\n"
                             "  <point>0,<!-- c -->0.5,<![CDATA[1]]>,&#52;</point>\n"
                             "  <point/>\n  <?skip me?><other/>\n</root>\n<!-- tail -->\n";
    ContentXmlElement root;
    std::string error;
    ASSERT_TRUE(ParseContentXml(text, root, error)) << error;
    EXPECT_EQ(root.name, "root");
    ASSERT_NE(root.Attribute("a"), nullptr);
    // &#65; is decimal for A, and &#x42; is hexadecimal for B.
    EXPECT_EQ(*root.Attribute("a"), "<&\"AB");
    EXPECT_EQ(*root.Attribute("b"), "x y z");
    // A missing attribute gives null, which is how it differs from an empty one.
    EXPECT_EQ(root.Attribute("c"), nullptr);
    const std::vector<const ContentXmlElement*> points = root.Children("point");
    ASSERT_EQ(points.size(), 2u);
    // Pieced together from "0,", then "0.5," after the dropped comment, the CDATA "1", a comma and
    // &#52;, which is 4.
    EXPECT_EQ(points[0]->text, "0,0.5,1,4");
    EXPECT_EQ(points[0]->line, 5) << "the root's attribute holds a line break";
    EXPECT_EQ(points[1]->text, "");
    // The two points and "other"; the processing instruction is not counted as a child.
    EXPECT_EQ(root.children.size(), 3u);

    const std::pair<const char*, const char*> refused[] = {
        {"<a b='1' b='2'/>", "line 1: the attribute 'b' is given twice in <a>"},
        {"<a>\n&#0;</a>", "line 2: character reference to no character"},
        {"<a b=1/>", "line 1: expected a quoted attribute value"},
        {"<a/><b/>", "line 1: text after the root element"},
        {"", "line 1: expected the document's root element"},
    };
    for (const auto& [document, message] : refused)
    {
        EXPECT_FALSE(ParseContentXml(document, root, error)) << document;
        EXPECT_EQ(error, message) << document;
    }
}
