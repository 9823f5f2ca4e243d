#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <cstring>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// Fixture script classes of every field kind (entry 1 is the editor slot, never loaded).
const char* const kProject = R"("managers": {
    "MonoManager": {"m_AssemblyNames": ["VantleEngine.dll", "VantleEditor.dll", "ScriptFieldFixtures.dll"]}})";

template <class T> T Field(MonoObject* instance, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    EXPECT_NE(nullptr, field) << name;
    T value{};
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

std::string Text(MonoString* text)
{
    if (text == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(text);
    std::string result(utf8);
    mono_free(utf8);
    return result;
}

template <class T> std::vector<T> Elements(MonoArray* array)
{
    std::vector<T> values;
    if (array != nullptr)
        for (uintptr_t i = 0; i < mono_array_length(array); ++i)
            values.push_back(mono_array_get(array, T, i));
    return values;
}

class ContentScriptFields : public ContentTest
{
};

// What the source gives for each kind of script field is what the instance holds after the player's reader
// loads the built file.
TEST_F(ContentScriptFields, EveryKindOfFieldReadsBackAsTheSourceGaveIt)
{
    WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
    WriteSource("levels/A.json", R"({"objects": [
      {"name": "Foe", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.EnemyScript", "hp": 40}]},
      {"name": "Car", "m_IsActive": false, "components": [{"class": "Transform"},
        {"script": "ScriptFieldFixtures.AllKinds",
         "flag": true, "small": 200, "number": -7, "ratio": 0.5, "precise": 1e10, "text": "quarter mile",
         "v3": {"x": 1, "y": 2, "z": 3}, "colour": {"rgba": 673059850},
         "byteEnum": 2, "intEnum": 1, "mask": {"m_Bits": 5},
         "target": "#Foe/Transform", "enemy": "#Foe/EnemyScript", "inner": {"visible": 9},
         "ints": [3, 1, 4], "strings": ["a", "bc"],
         "items": [{"id": 1, "label": "one"}, {"id": 2, "label": "two"}],
         "targets": ["#Foe/Transform", "#Car/Transform", null]}]}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    MonoBehaviour* enemy = Load<MonoBehaviour>("mainData", 1002);
    MonoBehaviour* all = Load<MonoBehaviour>("mainData", 1005);
    Transform* foe = Load<Transform>("mainData", 1001);
    Transform* car = Load<Transform>("mainData", 1004);
    ASSERT_TRUE(enemy && all && foe && car);
    MonoObject* instance = all->GetInstance();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ("AllKinds", all->GetScriptClassName());
    EXPECT_EQ(40, Field<int>(enemy->GetInstance(), "hp"));

    EXPECT_TRUE(Field<bool>(instance, "flag"));
    EXPECT_EQ(200, Field<unsigned char>(instance, "small"));
    EXPECT_EQ(-7, Field<int>(instance, "number"));
    EXPECT_EQ(0.5f, Field<float>(instance, "ratio"));
    EXPECT_EQ(1e10, Field<double>(instance, "precise"));
    EXPECT_EQ("quarter mile", Text(Field<MonoString*>(instance, "text")));
    struct V3
    {
        float x, y, z;
    };
    const V3 v3 = Field<V3>(instance, "v3");
    EXPECT_EQ(1.0f, v3.x);
    EXPECT_EQ(2.0f, v3.y);
    EXPECT_EQ(3.0f, v3.z);
    const UInt32 colour = Field<UInt32>(instance, "colour");
    const UInt8 expectedColour[4] = {10, 20, 30, 40};
    EXPECT_EQ(0, memcmp(&colour, expectedColour, 4));
    EXPECT_EQ(2, Field<unsigned char>(instance, "byteEnum"));
    EXPECT_EQ(1, Field<int>(instance, "intEnum"));
    EXPECT_EQ(5, Field<int>(instance, "mask"));

    // References: to an engine component and to a script component, each the loaded object's wrapper.
    EXPECT_EQ(foe->GetCachedScriptingObject(), static_cast<void*>(Field<MonoObject*>(instance, "target")));
    EXPECT_EQ(enemy->GetInstance(), Field<MonoObject*>(instance, "enemy"));
    MonoObject* inner = Field<MonoObject*>(instance, "inner");
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(9, Field<int>(inner, "visible"));

    EXPECT_EQ((std::vector<int>{3, 1, 4}), Elements<int>(Field<MonoArray*>(instance, "ints")));
    std::vector<std::string> strings;
    for (MonoString* s : Elements<MonoString*>(Field<MonoArray*>(instance, "strings")))
        strings.push_back(Text(s));
    EXPECT_EQ((std::vector<std::string>{"a", "bc"}), strings);
    const std::vector<MonoObject*> items = Elements<MonoObject*>(Field<MonoArray*>(instance, "items"));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(2, Field<int>(items[1], "id"));
    EXPECT_EQ("one", Text(Field<MonoString*>(items[0], "label")));
    const std::vector<MonoObject*> targets = Elements<MonoObject*>(Field<MonoArray*>(instance, "targets"));
    ASSERT_EQ(3u, targets.size());
    EXPECT_EQ(foe->GetCachedScriptingObject(), static_cast<void*>(targets[0]));
    EXPECT_EQ(car->GetCachedScriptingObject(), static_cast<void*>(targets[1]));
    EXPECT_EQ(nullptr, targets[2]);
}

// A script-field reference must name an object of the field's class: an engine class, or a script class
// the target's script is or derives from.
TEST_F(ContentScriptFields, AReferenceOfTheWrongClassIsRefusedWithItsField)
{
    struct Case
    {
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"("enemy": "#Car/Transform")", "names a Transform, the field wants a EnemyScript"},
        {R"("target": "#Car/AllKinds")", "names a AllKinds, the field wants a Transform"},
        {R"("enemy": "#Car/NoSuchScript")", "the game object has no NoSuchScript"},
    };
    for (const Case& c : cases)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/A.json"}, kProject));
        WriteSource("levels/A.json", std::string(R"({"objects": [{"name": "Car", "m_IsActive": false,
            "components": [{"class": "Transform"}, {"script": "ScriptFieldFixtures.AllKinds", )") +
                                         c.field + "}]}]}");
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.field;
        ASSERT_FALSE(result.errors.empty()) << c.field;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}
} // namespace
