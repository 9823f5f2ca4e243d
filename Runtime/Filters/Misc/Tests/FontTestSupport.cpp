/*
 * Gives each font test its own log capture and recording device, and destroys tracked objects
 * while that device is still installed. A global environment registers the classes once for the
 * whole run. The Make functions return tracked fonts that have not been finished, so a test sets
 * fields first and then calls FinishLoading.
 */
#include "Runtime/Filters/Misc/Tests/FontTestSupport.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"

namespace
{
class FontEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InitializeClassesWithoutEngine(
            []
            {
                RegisterShaderClasses();
                RegisterTextureClasses();
                RegisterMeshClasses();
                RegisterClass_Font();
            });
    }
};
// Runs during static initialisation, before the tests start; googletest takes ownership of the
// environment.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new FontEnvironment), true);
} // namespace

void FontTest::SetUp()
{
    m_Log = std::make_unique<ScopedLogCapture>();
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
}

void FontTest::TearDown()
{
    // IDs are kept instead of pointers, so an object the test has already destroyed is simply
    // skipped.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointerThreadSafe(id))
            DestroySingleObject(object);
    m_Objects.clear();
    SetGfxDevice(nullptr);
    m_Device.reset();
    m_Log.reset();
}

Font& FontTest::MakeRectFont()
{
    Font& font = Track(Object::Produce<Font>());
    font.Reset();
    // Reset does not change this field, and it starts out true.
    font.m_GridFont = false;
    font.m_FontSize = 16;
    font.m_LineSpacing = 20.0f;
    return font;
}

Font& FontTest::MakeGridFont()
{
    Font& font = Track(Object::Produce<Font>());
    font.Reset();
    return font;
}

CharacterInfo FontTest::Character(int index, float advance, const Rectf& vert, const Rectf& uv)
{
    CharacterInfo c;
    c.index = index;
    c.width = advance;
    c.vert = vert;
    c.uv = uv;
    return c;
}
