/*
 * Renders halos and flares through a recording device and checks the vertices, calls and
 * brightness that result; it also pins the stored bytes of Halo and Flare. The halo tests put
 * records into a HaloManager, call RenderHalos and read the last vertex chunk back. The flare
 * tests step a TimeManager and render a camera that has a FlareLayer, because brightness is kept
 * per camera and slot and moves with the time between frames. The fixtures do not create the
 * FlareManager, so slots added to it must be deleted when a test ends. ClearCalls goes before a
 * render whose calls are to be checked, or earlier ones would be found too.
 */
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/Tests/OverlayTestSupport.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Shaders/VBO.h"
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Must match the recorded vertex format field by field, since ChunkVertices copies raw bytes over
// it: position, colour, then one pair of texture coordinates.
struct Vertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

// Returns a copy of the vertices in the last chunk, so the result stays valid through later
// renders. With a count of 0 the copy is skipped and the vector is empty, which is how tests see
// that nothing was written.
std::vector<Vertex> ChunkVertices(RecordingGfxDevice& device)
{
    const std::vector<uint8_t>& bytes = device.GetRecordingDynamicVBO().GetVertexBytes();
    const uint32_t count = device.GetRecordingDynamicVBO().GetLastChunkVertices();
    std::vector<Vertex> out(count);
    if (count)
        std::memcpy(out.data(), bytes.data(), count * sizeof(Vertex));
    return out;
}

// A halo manager in its slot, registered at queue 3000.
class HaloTest : public ::testing::Test
{
protected:
    // The manager goes into its slot before FinishLoading, which registers it with the render
    // manager. That one already exists, as the member w is constructed before SetUp runs.
    void SetUp() override
    {
        manager = Object::Produce<HaloManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kHaloManager, manager);
        manager->FinishLoading(0);
    }
    // w outlives this method, so the render manager is still there when the halo manager
    // unregisters on destruction.
    void TearDown() override
    {
        DestroySingleObject(manager);
        SetManagerInContext(ManagerContext::kHaloManager, nullptr);
    }
    OverlayWorld w;
    HaloManager* manager = nullptr;
};
} // namespace

TEST_F(HaloTest, RegistersAtQueue3000AndUnregistersWhenDestroyed)
{
    // A reference to the live container, so the sizes checked below follow the second manager's
    // registration and removal without asking again.
    const RenderManager::Renderables& renderables = w.world.manager->GetRenderables();
    ASSERT_EQ(1u, renderables.size());
    EXPECT_EQ(3000, renderables.begin()->first);
    EXPECT_EQ(static_cast<CameraRenderable*>(manager), renderables.begin()->second);
    HaloManager* other = Object::Produce<HaloManager>();
    other->FinishLoading(0);
    // A second manager gets its own entry next to the first instead of replacing it, and
    // destroying it takes out its own entry alone.
    EXPECT_EQ(2u, renderables.size());
    DestroySingleObject(other);
    EXPECT_EQ(1u, renderables.size());
}

TEST_F(HaloTest, HandlesFollowTheLastRecordAndUnknownHandlesAreIgnored)
{
    // A new handle is the last record's handle plus one, or 1 when there are no records. After 1,
    // 2, 3 and the removal of 2, the last record is 3 and the next handle is 4, so the gap is not
    // filled.
    EXPECT_EQ(1, manager->AddHalo());
    EXPECT_EQ(2, manager->AddHalo());
    EXPECT_EQ(3, manager->AddHalo());
    manager->DeleteHalo(2);
    EXPECT_EQ(4, manager->AddHalo());
    ASSERT_EQ(3u, manager->GetHalos().size());
    EXPECT_EQ(1, manager->GetHalos()[0].handle);
    EXPECT_EQ(3, manager->GetHalos()[1].handle);
    EXPECT_EQ(4, manager->GetHalos()[2].handle);
    const HaloManager::Halo& fresh = manager->GetHalos()[2];
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), fresh.color);
    EXPECT_EQ(1.0f, fresh.size);
    EXPECT_EQ(1u, fresh.layerBit);
    // No record has handle 9. The size 7 must not turn up in any of the three records, and no
    // record may be added for it.
    manager->UpdateHalo(9, Vector3f(1, 2, 3), ColorRGBA32(1, 2, 3, 4), 7.0f, 8);
    for (const HaloManager::Halo& h : manager->GetHalos())
        EXPECT_EQ(1.0f, h.size);
    // Removing 4 and 3 leaves record 1 as the last, so the next handle is 2, a number used before.
    // A handle kept after its halo is deleted can therefore come to name a different halo.
    manager->DeleteHalo(4);
    manager->DeleteHalo(3);
    EXPECT_EQ(2, manager->AddHalo()) << "the last record is 1 again";
}

TEST_F(HaloTest, ColoursFadeBetweenOneAndTwoSizesAndNearerHalosAreNotDrawn)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, 0));
    const ColorRGBA32 color(200, 100, 50, 255);
    // The scale is (distance in sizes - 1) × 256, at most 256: 1.5 gives 128 and 1.25 gives 64. At
    // exactly 1 the halo is still drawn, with all channels 0; below 1 it is left out.
    struct Case
    {
        float distanceInSizes;
        bool drawn;
        int k; // channel scale out of 256
    } cases[] = {{1.5f, true, 128}, {2.0f, true, 256}, {3.0f, true, 256},
                 {1.0f, true, 0},   {0.9f, false, 0},  {1.25f, true, 64}};
    for (const Case& c : cases)
    {
        // A new halo per case, deleted after its render, keeps the chunk at the 21 vertices of a
        // single one.
        const int handle = manager->AddHalo();
        // The camera looks down +z in the world; 2 world units per size.
        manager->UpdateHalo(handle, Vector3f(0.5f, -0.25f, 2.0f * c.distanceInSizes), color, 2.0f, 1);
        w.device->ClearCalls();
        manager->RenderHalos(camera);
        const std::vector<Vertex> v = ChunkVertices(*w.device);
        ASSERT_EQ(c.drawn ? 21u : 0u, v.size()) << c.distanceInSizes;
        manager->DeleteHalo(handle);
        if (!c.drawn)
        {
            EXPECT_EQ(0, w.CountCalls("DynamicVBO.DrawChunk"));
            continue;
        }
        EXPECT_EQ("DynamicVBO.GetChunk 13 21 0 1", w.device->LastCall("DynamicVBO.GetChunk"));
        // Integer arithmetic drops the fraction: at scale 128 the colour (200, 100, 50, 255)
        // becomes (100, 50, 25, 127). Alpha is scaled like the other channels.
        const ColorRGBA32 expected = c.k == 256 ? color
                                                : ColorRGBA32(UInt8(200 * c.k / 256), UInt8(100 * c.k / 256),
                                                              UInt8(50 * c.k / 256), UInt8(255 * c.k / 256));
        for (const Vertex& vertex : v)
            EXPECT_EQ(expected, vertex.color) << c.distanceInSizes;
        // View space: x, y as in the world, z negated.
        const float qz = -2.0f * c.distanceInSizes;
        // Vertex 0 is the fan's centre, moved towards the camera by 0.333 × size; vertex 2 is the
        // first ring point, one size to the left: 0.5 - 2 = -1.5. The ring stays at the halo's own
        // depth.
        EXPECT_FLOAT_EQ(0.5f, v[0].position.x);
        EXPECT_FLOAT_EQ(qz + 2.0f * 0.333f, v[0].position.z);
        EXPECT_FLOAT_EQ(-1.5f, v[2].position.x);
        EXPECT_FLOAT_EQ(-0.25f, v[2].position.y);
        EXPECT_FLOAT_EQ(qz, v[2].position.z);
    }
}

TEST_F(HaloTest, OneHaloIsAFanOfTwentyOneStripVerticesDrawnWithIdentityView)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, 0));
    const int handle = manager->AddHalo();
    manager->UpdateHalo(handle, Vector3f(0, 0, 10), ColorRGBA32(255, 255, 255, 255), 1.0f, 1);
    // Both matrices are set on the device once just to learn how it writes them as text, for
    // comparison below. The second call also leaves the camera's view in force, which is the state
    // RenderHalos has to bring back.
    w.device->SetViewMatrix(Matrix4x4f::identity.GetPtr());
    const std::string identity = w.device->LastCall("SetViewMatrix");
    w.device->SetViewMatrix(camera.GetWorldToCameraMatrix().GetPtr());
    const std::string cameraView = w.device->LastCall("SetViewMatrix");
    w.device->ClearCalls();
    manager->RenderHalos(camera);
    const std::vector<Vertex> v = ChunkVertices(*w.device);
    ASSERT_EQ(21u, v.size());
    std::string viewWhileDrawing;
    // Stops at the first draw, so the variable ends up with the view matrix in force at that
    // moment and not the one restored afterwards.
    for (const std::string& call : w.device->GetCalls())
    {
        if (call.rfind("SetViewMatrix", 0) == 0)
            viewWhileDrawing = call;
        if (call.rfind("DynamicVBO.DrawChunk", 0) == 0)
            break;
    }
    EXPECT_EQ(identity, viewWhileDrawing);
    EXPECT_EQ(cameraView, w.device->LastCall("SetViewMatrix")) << "restored";
    // C, C, then each ring point after a C, then C, C.
    const float ring[9][4] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0},  {0, -1, 0.5f, 0},
                              {1, -1, 1, 0},    {1, 0, 1, 0.5f}, {1, 1, 1, 1},
                              {0, 1, 0.5f, 1},  {-1, 1, 0, 1},   {-1, 0, 0, 0.5f}};
    // With two centres at each end and one between neighbouring ring points, the centres number
    // 12, and with the 9 ring points that makes 21. The doubled vertices at the ends give
    // triangles without area, so fans can follow each other in one strip.
    const std::vector<int> centres = {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20};
    for (int i : centres)
    {
        EXPECT_FLOAT_EQ(-10.0f + 0.333f, v[i].position.z) << i;
        EXPECT_EQ(0.5f, v[i].u) << i;
        EXPECT_EQ(0.5f, v[i].v) << i;
    }
    for (int k = 0; k < 9; ++k)
    {
        // Ring points take the even places 2 to 18. Size 1 around x = y = 0 makes the coordinates
        // exact, so they can be compared without a tolerance.
        const Vertex& p = v[2 + 2 * k];
        EXPECT_EQ(ring[k][0], p.position.x) << k;
        EXPECT_EQ(ring[k][1], p.position.y) << k;
        EXPECT_EQ(-10.0f, p.position.z) << k;
        EXPECT_EQ(ring[k][2], p.u) << k;
        EXPECT_EQ(ring[k][3], p.v) << k;
    }
    EXPECT_EQ("DynamicVBO.DrawChunk", w.device->LastCall("DynamicVBO.DrawChunk").substr(0, 20));
    EXPECT_NE(std::string::npos, w.device->LastCall("DynamicVBO.DrawChunk").find(" 19"));
}

TEST_F(HaloTest, TheLayerMustBeInTheCullingMaskAndThe3121stHaloIsNotDrawn)
{
    Camera& camera = w.MakeFilterCamera("Camera", Vector3f(0, 0, 0));
    // Bit 4 is the one bit missing from the mask, and the halo's layer bit is that bit.
    camera.SetCullingMask(~(1u << 4));
    const int hidden = manager->AddHalo();
    manager->UpdateHalo(hidden, Vector3f(0, 0, 10), ColorRGBA32(255, 0, 0, 255), 1.0f, 1u << 4);
    w.device->ClearCalls();
    manager->RenderHalos(camera);
    EXPECT_EQ(0u, w.device->GetRecordingDynamicVBO().GetLastChunkVertices());
    // Without this the hidden halo would stay among the records, and the count of 3121 below would
    // be off by one.
    manager->DeleteHalo(hidden);

    // 3120 halos × 21 vertices = 65520. One more fan would make 65541, beyond the 65535 that 16
    // bits can hold, so the chunk stays at 65520 although 3121 records exist.
    for (int i = 0; i < 3121; ++i)
        manager->UpdateHalo(manager->AddHalo(), Vector3f(0, 0, 10), ColorRGBA32(255, 255, 255, 255), 1.0f, 1);
    w.device->ClearCalls();
    manager->RenderHalos(camera);
    EXPECT_EQ("DynamicVBO.GetChunk 13 65520 0 1", w.device->LastCall("DynamicVBO.GetChunk"));
    EXPECT_EQ("DynamicVBO.ReleaseChunk 65520 0", w.device->LastCall("DynamicVBO.ReleaseChunk"));
}

TEST_F(HaloTest, LightsAndHaloComponentsKeepTheirRecords)
{
    // Strength 0.5 × intensity 0.8 × alpha 1 = 0.4 scales the colour, alpha included; strength 0.5
    // × range 6 = 3 is the size.
    w.settings->SetHaloStrength(0.5f);
    Light& light = w.MakeLight("Lamp", Light::kPoint, Vector3f(1, 2, 3), Vector3f::zero, 0.8f, 6.0f);
    light.SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    light.GetGameObject().SetLayer(3);
    light.SetDrawHalo(true);
    ASSERT_NE(0, light.GetHaloHandle());
    ASSERT_EQ(1u, manager->GetHalos().size());
    // Refers into the manager's array, so it may be read only until the halo is deleted further
    // down.
    const HaloManager::Halo& record = manager->GetHalos()[0];
    // colour × (strength × intensity × alpha), size strength × range.
    EXPECT_EQ(ColorRGBA32(ColorRGBAf(0.4f, 0.2f, 0.1f, 0.4f)), record.color);
    EXPECT_FLOAT_EQ(3.0f, record.size);
    EXPECT_EQ(Vector3f(1, 2, 3), record.position);
    EXPECT_EQ(1u << 3, record.layerBit);
    light.SetDrawHalo(false);
    EXPECT_EQ(0, light.GetHaloHandle());
    EXPECT_TRUE(manager->GetHalos().empty());
    light.SetDrawHalo(true);
    // The handle is kept so that the check at the end of this block can show there was a record
    // for disabling the light to remove. Handle 0 means that a light has no halo.
    const int handle = light.GetHaloHandle();
    light.SetEnabled(false);
    EXPECT_EQ(0, light.GetHaloHandle());
    EXPECT_TRUE(manager->GetHalos().empty());
    EXPECT_NE(0, handle);

    GameObject& go = w.world.MakeObject("Glow", Vector3f(4, 5, 6), 2);
    Halo* halo = Object::Produce<Halo>();
    halo->Reset();
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 255), halo->GetColor());
    EXPECT_EQ(5.0f, halo->GetSize());
    // The component joins its game object before FinishLoading, since the record made there
    // carries that object's position (4, 5, 6) and its layer 2 as the bit 1 << 2.
    go.AddComponentInternal(halo);
    halo->FinishLoading(0);
    ASSERT_NE(0, halo->GetHandle());
    ASSERT_EQ(1u, manager->GetHalos().size());
    EXPECT_EQ(Vector3f(4, 5, 6), manager->GetHalos()[0].position);
    EXPECT_EQ(5.0f, manager->GetHalos()[0].size);
    EXPECT_EQ(1u << 2, manager->GetHalos()[0].layerBit);
    halo->SetEnabled(false);
    EXPECT_EQ(0, halo->GetHandle());
    EXPECT_TRUE(manager->GetHalos().empty());
}

TEST(HaloLayout, TheHaloComponentsStoredFormIsPinned)
{
    // There is no fixture here to register the classes, and Produce needs them registered.
    RegisterCameraTestClasses();
    Halo* halo = Object::Produce<Halo>();
    halo->Reset();
    halo->SetColor(ColorRGBA32(1, 2, 3, 4));
    halo->SetSize(2.5f);
    const dynamic_array<UInt8> bytes = WriteObjectBytes(*halo, "Base");
    // The expected 20 bytes: 8 for the object reference, zero as the halo is on no game object, 4
    // for the flag with its padding, 4 for the colour and 4 for the size. Moving, adding or
    // dropping a stored field changes them, and data saved in the old form would no longer match.
    ByteFixture expected;
    expected.Add<SInt32>(0).Add<SInt32>(0); // m_GameObject
    expected.Add<UInt8>(1).Align();         // m_Enabled
    expected.Add<UInt32>(0x04030201u);      // m_Color.rgba, r in the lowest byte
    expected.Add<float>(2.5f);              // m_Size
    EXPECT_EQ(expected.bytes, std::vector<UInt8>(bytes.begin(), bytes.end()));
    DestroySingleObject(halo);
}

// ---------------------------------------------------------------------------------------------------
// Flares

namespace
{
class FlareTest : public ::testing::Test
{
protected:
    // Sets up the least a flare needs to be drawn: a clock, a texture, a flare asset with one
    // element, and a camera with a flare layer. The camera and its layer belong to the world w, so
    // TearDown leaves them alone.
    void SetUp() override
    {
        time = Object::Produce<TimeManager>();
        time->Reset();
        SetManagerInContext(ManagerContext::kTimeManager, time);
        texture = w.MakeRenderTexture(64, 64);
        flare = Object::Produce<Flare>();
        flare->SetTexture(texture->GetInstanceID());
        FlareElement e;
        e.m_Size = 20.0f;
        flare->GetElements().push_back(e);
        flare->SetUseFog(false);
        camera = &w.MakeFilterCamera("Camera", Vector3f(0, 0, 0));
        layer = Object::Produce<FlareLayer>();
        camera->GetGameObject().AddComponentInternal(layer);
    }
    // Slots go first: they live in the FlareManager, outside this fixture, and refer to the flare
    // asset by its instance ID.
    void TearDown() override
    {
        for (int slot : slots)
            FlareManager::Get().DeleteFlare(slot);
        DestroySingleObject(flare);
        DestroySingleObject(texture);
        DestroySingleObject(time);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    }
    // For a directional flare, position holds the light's direction. The last two arguments are
    // the slot's layer bit, 1, and the ignored layers, 6; they share no bit, so the slot takes
    // part in the fading. The slot is noted for TearDown.
    int AddSlot(const Vector3f& position, bool directional)
    {
        FlareManager& m = FlareManager::Get();
        const int slot = m.AddFlare();
        m.UpdateFlare(slot, flare->GetInstanceID(), position, directional, 1.0f, ColorRGBAf(1, 1, 1, 1), 1,
                      6);
        slots.push_back(slot);
        return slot;
    }
    // Returns -1 when the camera has no brightness array yet or the array is too short for the
    // slot, to tell that apart from a flare that is known but dark (0).
    float Brightness(int slot)
    {
        const std::vector<float>* b = FlareManager::Get().GetCameraBrightness(camera->GetInstanceID());
        return b && size_t(slot) < b->size() ? (*b)[slot] : -1.0f;
    }
    // The time must be set before rendering, because the fade step comes from the time passed
    // since the frame before. Callers pass increasing times.
    void RenderFrame(double t)
    {
        time->SetTime(t);
        w.world.manager->SetCurrentCamera(camera);
        camera->RenderFlaresAndObjects();
    }

    OverlayWorld w;
    TimeManager* time = nullptr;
    RenderTexture* texture = nullptr;
    Flare* flare = nullptr;
    Camera* camera = nullptr;
    FlareLayer* layer = nullptr;
    std::vector<int> slots;
};
} // namespace

TEST_F(FlareTest, AVisibleFlareReachesFullBrightnessInAThirdOfASecondAndFadesOutInTwoThirds)
{
    const int slot = AddSlot(Vector3f(0, 0, 10), false);
    // In 1/30 s a visible flare gains 3 / 30 = 0.1 and a hidden one loses 1.5 / 30 = 0.05. So ten
    // frames lead from 0 to 1 and twenty lead back, and both ends are limits: the eleventh frame
    // stays at 1.
    const double step = 1.0 / 30.0;
    double t = step;
    RenderFrame(t);
    // The camera's array is made, all zero, at its first flare render; that render already fades in.
    EXPECT_NEAR(0.1f, Brightness(slot), 1e-5f);
    for (int frame = 2; frame <= 9; ++frame)
        RenderFrame(t += step);
    EXPECT_NEAR(0.9f, Brightness(slot), 1e-4f);
    RenderFrame(t += step);
    EXPECT_FLOAT_EQ(1.0f, Brightness(slot)) << "after 1/3 s";
    RenderFrame(t += step);
    EXPECT_FLOAT_EQ(1.0f, Brightness(slot));

    // Beyond the camera's far plane it is no longer visible.
    FlareManager& m = FlareManager::Get();
    m.UpdateFlare(slot, flare->GetInstanceID(), Vector3f(0, 0, 2000), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1,
                  6);
    for (int frame = 1; frame <= 19; ++frame)
        RenderFrame(t += step);
    EXPECT_NEAR(0.05f, Brightness(slot), 1e-4f);
    RenderFrame(t += step);
    EXPECT_FLOAT_EQ(0.0f, Brightness(slot)) << "after 2/3 s";

    // Back on screen for three frames, then off screen: it fades.
    m.UpdateFlare(slot, flare->GetInstanceID(), Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1,
                  6);
    for (int frame = 0; frame < 3; ++frame)
        RenderFrame(t += step);
    EXPECT_NEAR(0.3f, Brightness(slot), 1e-4f);
    // At depth 10 a height of 50 is far outside the view. One hidden frame takes 0.3 down to 0.25,
    // the value the two remaining cases must leave as it is.
    m.UpdateFlare(slot, flare->GetInstanceID(), Vector3f(0, 50, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1,
                  6);
    RenderFrame(t += step);
    EXPECT_NEAR(0.25f, Brightness(slot), 1e-4f);
    // A slot whose layer its rays ignore keeps its brightness.
    m.UpdateFlare(slot, flare->GetInstanceID(), Vector3f(0, 50, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 2,
                  6);
    RenderFrame(t += step);
    EXPECT_NEAR(0.25f, Brightness(slot), 1e-4f);
    // Without the flare layer enabled the camera updates and draws no flares.
    m.UpdateFlare(slot, flare->GetInstanceID(), Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 1,
                  6);
    layer->SetEnabled(false);
    w.device->ClearCalls();
    RenderFrame(t += step);
    EXPECT_NEAR(0.25f, Brightness(slot), 1e-4f);
    EXPECT_EQ(0, w.CountCalls("DynamicVBO.DrawChunk"));
}

namespace
{
// The physics manager's place in the context, answering the line of sight from what it is told (class ID
// 219 is unused by the engine).
class SightManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = 219;
    SightManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    static Object* Produce(MemLabelId label, ObjectCreationMode mode)
    {
        return VANTLE_NEW(SightManager, label)(label, mode);
    }
    // Class information outlasts a single test, so the ID is registered just once. This has to run
    // before the object is produced by its class ID.
    static void Register()
    {
        if (!Object::GetClassInfo(kClassID))
            Object::RegisterClassInfo(kClassID, ClassID(GlobalGameManager), "SightManager",
                                      sizeof(SightManager), &SightManager::Produce, false);
    }
    // Stores the query's arguments for the test to compare and answers with the value of blocked,
    // without any geometry.
    bool RaycastQuery(const Ray& r, float distance, int mask) override
    {
        ray = r;
        maxDistance = distance;
        layerMask = mask;
        ++queries;
        return blocked;
    }
    Ray ray;
    float maxDistance = 0.0f;
    int layerMask = 0;
    int queries = 0;
    bool blocked = false;

protected:
    ~SightManager() override {}
};
} // namespace

// The line of sight is the physics manager's any-hit query: a hit keeps the flare dark.
TEST_F(FlareTest, TheLineOfSightAsksThePhysicsManagerWhetherAnythingIsHit)
{
    SightManager::Register();
    SightManager* sight = static_cast<SightManager*>(
        Object::Produce(SightManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysicsManager, sight);
    struct Case
    {
        const char* name;
        Vector3f position;
        bool directional;
        Vector3f direction;
        float distance;
    };
    // For a point flare the ray runs to its position, 10 units away. For a directional one it runs
    // against the stored direction, (0, 0, -1) turned into (0, 0, 1), over a fixed 10000 units.
    const Case cases[] = {
        {"point", Vector3f(0, 0, 10), false, Vector3f(0, 0, 1), 10.0f},
        {"directional", Vector3f(0, 0, -1), true, Vector3f(0, 0, 1), 10000.0f},
    };
    double t = 0.0;
    for (const Case& c : cases)
    {
        const int slot = AddSlot(c.position, c.directional);
        // Blocked comes first, while the slot is still at 0, so the flare must stay dark. The
        // clear frame then adds one step of 0.1. In the other order the blocked frame would start
        // from 0.1 and not from 0.
        for (bool blocked : {true, false})
        {
            sight->blocked = blocked;
            sight->queries = 0;
            RenderFrame(t += 1.0 / 30.0);
            EXPECT_EQ(1, sight->queries) << c.name;
            EXPECT_NEAR(0.0f, Magnitude(sight->ray.GetOrigin()), 1e-5f) << c.name;
            EXPECT_NEAR(0.0f, Magnitude(sight->ray.GetDirection() - c.direction), 1e-5f) << c.name;
            EXPECT_FLOAT_EQ(c.distance, sight->maxDistance) << c.name;
            EXPECT_EQ(~6, sight->layerMask) << c.name << ": every layer but the ignored ones";
            EXPECT_NEAR(blocked ? 0.0f : 0.1f, Brightness(slot), 1e-5f)
                << c.name << (blocked ? " blocked" : " clear");
        }
        // Deleting the slot keeps the next case at one query per frame and lets it start dark. It
        // is also taken off the list, so TearDown does not delete it a second time.
        FlareManager::Get().DeleteFlare(slot);
        slots.pop_back();
    }
    // The slot in the context is emptied before the object goes, so nothing finds a destroyed
    // manager there during TearDown.
    SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
    DestroySingleObject(sight);
}

TEST_F(FlareTest, ADirectionalFlareSitsAtTwiceTheNearPlaneWhateverTheFarPlane)
{
    const int slot = AddSlot(Vector3f(0, 0, 1), true);
    // Near is 0.5 in both rounds, so the depth is 2 × 0.5 = 1 for a far plane of 5 as well as
    // 1000. The times 0.05, 0.15, 10 and 10.1 keep increasing across the rounds.
    for (float farPlane : {5.0f, 1000.0f})
    {
        camera->SetNear(0.5f);
        camera->SetFar(farPlane);
        RenderFrame(farPlane * 0.01);
        ASSERT_GT(Brightness(slot), 0.0f) << farPlane;
        // The first frame just gets the brightness above 0; the second, 0.1 s later, is the one
        // whose vertices are measured.
        w.device->ClearCalls();
        RenderFrame(farPlane * 0.01 + 0.1);
        const std::vector<Vertex> v = ChunkVertices(*w.device);
        ASSERT_EQ(4u, v.size()) << farPlane;
        // The flare's point is the camera's rotation applied to -2 × near × direction: z = 1 in view space.
        for (const Vertex& vertex : v)
            EXPECT_FLOAT_EQ(1.0f, vertex.position.z) << farPlane;
    }
}

TEST_F(FlareTest, OneElementIsAQuadAroundItsPlaceOnTheFlareLine)
{
    FlareElement& e = flare->GetElements()[0];
    // Position 0.5 puts the element halfway between the flare's point and the middle of the view.
    // With zoom and rotation off, the corners lie exactly half a size from that centre, along the
    // axes.
    e.m_Position = 0.5f;
    e.m_Size = 10.0f;
    e.m_Zoom = false;
    e.m_Rotate = false;
    e.m_UseLightColor = false;
    e.m_Color = ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f);
    const int slot = AddSlot(Vector3f(2, 1, 10), false);
    // Twelve frames make 0.4 s, more than the third of a second needed for full brightness, so the
    // colour checked below is not dimmed.
    for (int frame = 1; frame <= 12; ++frame)
        RenderFrame(frame / 30.0);
    ASSERT_FLOAT_EQ(1.0f, Brightness(slot));
    w.device->ClearCalls();
    RenderFrame(0.5);
    const std::vector<Vertex> v = ChunkVertices(*w.device);
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ("DynamicVBO.GetChunk 13 4 0 2", w.device->LastCall("DynamicVBO.GetChunk"));
    // p = (2, 1, -10); h = a = 0.01 × p.z × size = -1; centre (1 - 0.5) × p.
    const float h = -1.0f;
    const float cx = 1.0f, cy = 0.5f;
    // Since h is negative, the first corner is the one with the larger x and y: (1 + 1, 0.5 + 1) =
    // (2, 1.5). The others follow at (0, 1.5), (0, -0.5) and (2, -0.5).
    const float expected[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
    // Half a texel of the 64-pixel texture, kept as a margin on every side. In the vertices v is
    // turned over: the image's range hv to 0.5 - hv appears as 1 - hv down to 1 - (0.5 - hv).
    const float hu = 0.5f / 64.0f;
    // Layout 0, image 0: u [hu, 1 - hu], v [hv, 0.5 - hv].
    const float uv[4][2] = {{1 - hu, 1 - hu}, {hu, 1 - hu}, {hu, 1 - (0.5f - hu)}, {1 - hu, 1 - (0.5f - hu)}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(expected[i][0], v[i].position.x, 1e-5f) << i;
        EXPECT_NEAR(expected[i][1], v[i].position.y, 1e-5f) << i;
        EXPECT_FLOAT_EQ(-10.0f, v[i].position.z) << i;
        EXPECT_FLOAT_EQ(uv[i][0], v[i].u) << i;
        EXPECT_FLOAT_EQ(uv[i][1], v[i].v) << i;
        EXPECT_EQ(ColorRGBA32(255, 128, 0, 255), v[i].color) << i;
    }
}

TEST(FlareImages, TheThreeTextureLayouts)
{
    // Two different margins, so that a mix-up of the u and v margins would show.
    const float hu = 0.01f, hv = 0.02f;
    // Layouts 3 and 4 are grids of 2 × 2 and 3 × 3 counted by row: image 5 of layout 4 is in
    // column 5 % 3 = 2 and row 5 / 3 = 1. Layouts 0 and 1 have images of unequal size. In layout
    // 1, images 0 to 2 have the margin on their upper bounds only, while images 3 to 5 have it on
    // both sides.
    struct Case
    {
        int layout, image;
        float uA, uB, vA, vB;
    } cases[] = {
        {0, 0, hu, 1 - hu, hv, 0.5f - hv},
        {0, 1, hu, 0.5f - hu, 0.5f + hv, 0.75f - hv},
        {0, 2, 0.5f + hu, 1 - hu, 0.5f + hv, 0.75f - hv},
        {0, 3, hu, 0.5f - hu, 0.75f + hv, 1 - hv},
        {1, 0, 0, 1 - hu, 0, 0.5f - hv},
        {1, 1, 0, 0.5f - hu, 0.5f, 0.75f - hv},
        {1, 2, 0, 0.5f - hu, 0.75f, 1 - hv},
        {1, 3, 0.5f + hu, 0.75f - hu, 0.5f + hv, 0.625f - hv},
        {1, 4, 0.75f + hu, 1 - hu, 0.5f + hv, 0.625f - hv},
        {1, 5, 0.5f + hu, 0.75f - hu, 0.625f + hv, 0.75f - hv},
        {3, 3, 0.5f + hu, 1 - hu, 0.5f + hv, 1 - hv},
        {3, 1, 0.5f + hu, 1 - hu, hv, 0.5f - hv},
        {4, 5, 2 / 3.0f + hu, 1 - hu, 1 / 3.0f + hv, 2 / 3.0f - hv},
    };
    for (const Case& c : cases)
    {
        float uA, uB, vA, vB;
        Flare::GetImageRect(c.layout, c.image, hu, hv, uA, uB, vA, vB);
        EXPECT_FLOAT_EQ(c.uA, uA) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(c.uB, uB) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(c.vA, vA) << c.layout << " " << c.image;
        EXPECT_FLOAT_EQ(c.vB, vB) << c.layout << " " << c.image;
    }
}

TEST_F(FlareTest, SlotsAreReusedAndBrightnessArraysOfDestroyedCamerasAreDropped)
{
    FlareManager& m = FlareManager::Get();
    const int a = AddSlot(Vector3f(0, 0, 10), false);
    RenderFrame(0.05);
    const int cameraID = camera->GetInstanceID();
    ASSERT_NE(nullptr, m.GetCameraBrightness(cameraID));
    EXPECT_GT(Brightness(a), 0.0f);
    // A deleted slot is reused with brightness 0 for every camera.
    m.DeleteFlare(a);
    // b is not added to the slots list: it has the same number as a, which is still there, so
    // TearDown deletes it once.
    const int b = m.AddFlare();
    EXPECT_EQ(a, b);
    EXPECT_EQ(0.0f, (*m.GetCameraBrightness(cameraID))[b]);

    // A second camera renders flares; then the first is destroyed.
    Camera& other = w.MakeFilterCamera("Other", Vector3f(0, 0, 0));
    other.GetGameObject().AddComponentInternal(Object::Produce<FlareLayer>());
    // Done by hand because RenderFrame works with the fixture's camera, which is still the first
    // one here.
    w.world.manager->SetCurrentCamera(&other);
    other.RenderFlaresAndObjects();
    ASSERT_NE(nullptr, m.GetCameraBrightness(other.GetInstanceID()));
    w.world.Destroy(camera->GetGameObject());
    // RenderFrame and Brightness use this pointer, and its old target has just been destroyed. The
    // fixture's layer pointer went with that camera too and must not be used from here on.
    camera = &other;
    // The entry is checked after another camera has rendered its flares, so the test does not
    // require it to be gone at the moment of destruction.
    RenderFrame(0.15);
    EXPECT_EQ(nullptr, m.GetCameraBrightness(cameraID)) << "the destroyed camera's entry is dropped";
    EXPECT_NE(nullptr, m.GetCameraBrightness(other.GetInstanceID()));
}

TEST_F(FlareTest, LightsKeepAFlareSlotWhileEnabled)
{
    Light& sun = w.MakeLight("Sun", Light::kDirectional, Vector3f(0, 0, 0), Vector3f(0, 90, 0));
    // Set before the light gets its flare: the slot's brightness is this strength, which is
    // separate from the brightness that fades per camera.
    w.settings->SetFlareStrength(0.75f);
    sun.SetFlare(flare->GetInstanceID());
    const int handle = sun.GetFlareHandle();
    // Slots are counted from 0, so "no flare" is -1 here, unlike a light's halo handle, where it
    // is 0.
    ASSERT_NE(-1, handle);
    const FlareManager::Slot& slot = FlareManager::Get().GetSlots()[handle];
    EXPECT_TRUE(slot.used);
    EXPECT_TRUE(slot.directional);
    // A turn of 90 degrees about y takes forward from +z to +x, and a directional slot keeps this
    // direction in its position field.
    EXPECT_NEAR(1.0f, slot.position.x, 1e-5f) << "the light's forward direction";
    EXPECT_EQ(0.75f, slot.brightness);
    EXPECT_EQ(6u, slot.ignoreLayers);
    EXPECT_EQ(1u, slot.layerBit);
    sun.SetEnabled(false);
    EXPECT_EQ(-1, sun.GetFlareHandle());
    // The slot is asked for again by index. Disabling the light leaves it in the array and marks
    // it unused, ready to be given out again.
    EXPECT_FALSE(FlareManager::Get().GetSlots()[handle].used);
}

TEST(FlareLayout, TheFlareAssetsStoredFormIsPinned)
{
    RegisterCameraTestClasses();
    Flare* flare = Object::Produce<Flare>();
    flare->SetName("F");
    flare->SetTextureLayout(3);
    flare->SetUseFog(false);
    // Light colour, zoom and fade keep their defaults, which the expected bytes show as 1; rotate
    // is switched on here.
    FlareElement e;
    e.m_ImageIndex = 2;
    e.m_Position = 0.25f;
    e.m_Size = 4.0f;
    e.m_Color = ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f);
    e.m_Rotate = true;
    flare->GetElements().push_back(e);
    const dynamic_array<UInt8> bytes = WriteObjectBytes(*flare, "Base");
    // The expected 60 bytes: 8 for the name (length, one letter, padding), 8 for the texture
    // reference, 4 each for layout and element count, 32 for the element and 4 for the fog flag.
    // The element's four flags fill 4 bytes already, so the Align after them adds nothing.
    ByteFixture expected;
    expected.Add<SInt32>(1).Add<char>('F').Align(); // m_Name
    expected.Add<SInt32>(0).Add<SInt32>(0);         // m_FlareTexture
    expected.Add<SInt32>(3);                        // m_TextureLayout
    expected.Add<SInt32>(1);                        // m_Elements: one
    expected.Add<SInt32>(2).Add<float>(0.25f).Add<float>(4.0f);
    expected.Add<float>(0.5f).Add<float>(0.25f).Add<float>(1.0f).Add<float>(1.0f);
    expected.Add<UInt8>(1).Add<UInt8>(1).Add<UInt8>(1).Add<UInt8>(1).Align(); // light colour, rotate, zoom,
                                                                              // fade
    expected.Add<UInt8>(0).Align();                                           // m_UseFog
    EXPECT_EQ(expected.bytes, std::vector<UInt8>(bytes.begin(), bytes.end()));
    DestroySingleObject(flare);
}
