/*
 * Builds a project whose built-in resources are one button texture and a skin, then loads the
 * results by local ID and inspects the skin's managed object. WriteSkinSources prepares the same
 * project for both tests, with the skin's JSON as the varying part. The success test walks from
 * the skin object through nested fields by way of ObjectField and IntField, down to the texture
 * and the border numbers. The failure test runs one build per faulty skin and checks the single
 * error it reports.
 */
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <filesystem>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// The built-in skin of the built-in resource file: flat textures read from image files with fields of their
// own, and the skin as a script object whose script asset goes under the built-in table's ID.
namespace
{
namespace fs = std::filesystem;

// A bare JSON member without outer braces, in the form that ProjectWithLevels takes as its extra
// text.
const char* const kProject = R"("managers": {"MonoManager": {"m_AssemblyNames": ["VantleEngine.dll"]}})";

// Reads a field that holds an object reference. A null instance or an unknown name records a
// failure and returns null, so a chain of lookups reports the first broken step and goes on
// without handing null to Mono.
MonoObject* ObjectField(MonoObject* instance, const char* name)
{
    MonoClassField* field =
        instance ? mono_class_get_field_from_name(mono_object_get_class(instance), name) : nullptr;
    EXPECT_NE(nullptr, field) << name;
    MonoObject* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

// Mono copies as many bytes as the field's type has into value, so the field must be a 32-bit
// integer. A failed lookup is recorded and yields 0.
int IntField(MonoObject* instance, const char* name)
{
    MonoClassField* field =
        instance ? mono_class_get_field_from_name(mono_object_get_class(instance), name) : nullptr;
    EXPECT_NE(nullptr, field) << name;
    int value = 0;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

class ContentBuiltinSkin : public ContentTest
{
protected:
    // Pastes skin unquoted into builtin.json as the last resource, so it must be a complete JSON
    // value. The texture has to stand before it, because a skin may refer only to entries listed
    // earlier.
    void WriteSkinSources(const std::string& skin)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}, kProject));
        WriteSource("levels/One.json", R"({"objects": []})");
        fs::create_directories(m_Content + "/skin");
        // Overwriting is needed because the failure test calls this once per case, and copy_file
        // would otherwise fail on the existing target.
        fs::copy_file(std::string(VANTLE_CONTENT_DIR) + "/builtin/GameSkin/button.png",
                      m_Content + "/skin/b.png", fs::copy_options::overwrite_existing);
        WriteSource("builtin.json", R"({"resources": {
            "GameSkin/button.png": {"file": "skin/b.png", "m_TextureSettings": {"m_FilterMode": 0}},
            "GameSkin/GameSkin.guiskin": )" +
                                        skin + "}}");
    }
};

TEST_F(ContentBuiltinSkin, TheSkinItsScriptAndItsTexturesGoUnderTheEnginesLocalIDs)
{
    WriteSkinSources(R"({"script": "VantleEngine.GUISkin", "name": "GameSkin",
        "m_button": {"m_Normal": {"m_Background": "GameSkin/button.png", "m_TextColor": [1, 0, 0, 1]},
                     "m_Border": {"m_Left": 3, "m_Right": 4, "m_Top": 5, "m_Bottom": 6}}})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Texture2D* texture = Load<Texture2D>("vantle default resources", 11006);
    ASSERT_NE(nullptr, texture);
    // The width comes from the image file, while the filter mode comes from the field beside it in
    // builtin.json; together they show that both sources reach the texture.
    EXPECT_EQ(16, texture->GetDataWidth());
    EXPECT_EQ(0, texture->GetSettings().m_FilterMode);
    MonoScript* script = Load<MonoScript>("vantle default resources", 12001);
    ASSERT_NE(nullptr, script);
    EXPECT_EQ(std::string("GUISkin"), script->GetName());
    MonoBehaviour* skin = Load<MonoBehaviour>("vantle default resources", 11000);
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(std::string("GameSkin"), skin->GetName());
    // Compares pointers, so the skin must refer to the very script object found under ID 12001,
    // not to another of the same name.
    EXPECT_EQ(script, skin->GetScript());
    MonoObject* button = ObjectField(skin->GetInstance(), "m_button");
    MonoObject* normal = ObjectField(button, "m_Normal");
    // The managed background field must hold the texture's own scripting object, which proves that
    // the path in the JSON was resolved to the built asset.
    EXPECT_EQ(static_cast<void*>(texture->GetCachedScriptingObject()),
              static_cast<void*>(ObjectField(normal, "m_Background")));
    MonoObject* border = ObjectField(button, "m_Border");
    EXPECT_EQ(3, IntField(border, "m_Left"));
    EXPECT_EQ(6, IntField(border, "m_Bottom"));
}

TEST_F(ContentBuiltinSkin, BadSkinsStopTheBuildNamingTheirField)
{
    struct Case
    {
        const char* skin;
        const char* message;
    } cases[] = {
        {R"({"name": "GameSkin"})", "expected {\"script\": a ScriptableObject class, ...}"},
        {R"({"script": "VantleEngine.NoSuchSkin"})", "script class 'VantleEngine.NoSuchSkin' does not exist"},
        {R"({"script": "VantleEngine.GUISkin", "m_box": {"m_Normal": {"m_Background": "GameSkin/box.png"}}})",
         "'GameSkin/box.png' names no entry of builtin.json listed before it"},
    };
    for (const Case& c : cases)
    {
        WriteSkinSources(c.skin);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.skin;
        // Asserting exactly one error also protects the uses of errors[0] below.
        ASSERT_EQ(1u, result.errors.size()) << c.skin;
        EXPECT_NE(std::string::npos, result.errors[0].find("resource 'GameSkin/GameSkin.guiskin'"))
            << result.errors[0];
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}
} // namespace
