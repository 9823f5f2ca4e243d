/*
 * Tests GUI texts, GUI textures and the GUI layer against a device that records its calls and the
 * bytes of its last dynamic chunk. The fixture makes a new render manager and scene for each test,
 * but the device, the GUI manager, the mip limit and the installed GUI graphics outlive a test, so
 * a test that changes one of them puts it back. The usual path is to place elements by their
 * transforms, clear the call log, render the layer or one element, and then read the log and the
 * vertex bytes.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIManager.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderLayers/RenderLayersPlayerHooks.h"
#include "Runtime/Camera/RenderLayers/Tests/GUITestTransforms.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Registers the classes the tests produce. googletest runs SetUp of a global environment once,
// before the first test, so the fixture can count on the registration.
class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InitializeClassesWithoutEngine(
            []
            {
                RegisterCameraClasses();
                RegisterShaderClasses();
                RegisterTextureClasses();
                RegisterMeshClasses();
                RegisterFontClasses();
                RegisterRenderLayersClasses();
            });
    }
};
// The comma expression exists to run the call during static initialisation, ahead of the test run;
// the constant itself carries no information. googletest takes ownership of the environment.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new Environment), true);

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending. Callers pass endings with a leading space, so " 2" matches a count
    // of 2 but not 12.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Keeps the calls that begin with the given text, in the order they were recorded, so a result can
// be compared with an expected sequence of draws.
std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& start)
{
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.compare(0, start.size(), start) == 0)
            out.push_back(c);
    return out;
}

// A render manager (window 480 x 320), a scene and a recording device for one test.
class GUIWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log = std::make_unique<ScopedLogCapture>();
        // One device for the whole run: shaders keep the state objects they made on it.
        static RecordingGfxDevice* shared = new RecordingGfxDevice();
        // The device still holds the calls of the previous test, which is why the log is cleared
        // right after it is set.
        device = shared;
        SetGfxDevice(device);
        device->ClearCalls();
        manager = Object::Produce<RenderManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        scene = Object::Produce<Scene>();
        scene->Reset();
        SetManagerInContext(ManagerContext::kScene, scene);
        // The window is 480 x 320. Layer rendering and GUIText::GetScreenRect work from this size,
        // even where a test passes a 320 x 480 rectangle to other methods.
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        // The GUI manager is shared by all tests, so changes still pending from before are settled
        // here and don't mix with the elements of this test.
        GUIManager::Get()->ApplyPending();
    }
    void TearDown() override
    {
        // Game objects go first, newest to oldest, and the assets after them, so no element
        // outlives the font, material or texture it refers to.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectHighLevel(*it);
        for (Object* o : assets)
            DestroySingleObject(o);
        DestroySingleObject(scene);
        SetManagerInContext(ManagerContext::kScene, nullptr);
        DestroySingleObject(manager);
        SetManagerInContext(ManagerContext::kRenderManager, nullptr);
        // The destroyed elements must leave the shared manager's list now; the device is taken
        // away after that, and the log capture ends last so that it still covers the teardown.
        GUIManager::Get()->ApplyPending();
        SetGfxDevice(nullptr);
        log.reset();
    }

    // The position is in screen fractions for GUI elements, with z as the sorting key. Objects are
    // kept in order of creation, which lets a test reach one by index.
    GameObject& MakeObject(const Vector3f& position, int layer = 0)
    {
        GameObject* go = CreateGameObjectWithComponents("GUI", "Transform", nullptr);
        go->SetLayer(layer);
        PlaceGUIObject(*go, position);
        objects.push_back(go);
        return *go;
    }
    // The order matters: Reset sets the defaults, the component is then attached, and
    // FinishLoading runs when it already has its game object. Tests set their own values after
    // that.
    template <class T> T& Add(GameObject& go)
    {
        T* component = Object::Produce<T>();
        component->Reset();
        go.AddComponentInternal(component);
        component->FinishLoading(0);
        return *component;
    }
    // The layer sits on the camera's own game object, so tests reach it with
    // camera.QueryComponent<GUILayer>().
    Camera& MakeCameraWithLayer()
    {
        GameObject& go = MakeObject(Vector3f(0, 0, -10));
        Camera& camera = Add<Camera>(go);
        Add<GUILayer>(go);
        return camera;
    }
    // A rect font: every character 'A'..'Z' advance 10, quad (0, 0, 8, -12).
    Font& MakeFont()
    {
        Font* font = Object::Produce<Font>();
        font->Reset();
        assets.push_back(font);
        font->m_GridFont = false;
        font->m_LineSpacing = 16.0f;
        for (int c = 'A'; c <= 'Z'; c++)
        {
            CharacterInfo info;
            info.index = c;
            info.width = 10.0f;
            info.vert = Rectf(0, 0, 8, -12);
            font->m_CharacterRects.push_back(info);
        }
        // The space has an advance of 4 and keeps the default quad. The line spacing of 16 set
        // above is the height of a one-line text block in the screen rectangle test.
        CharacterInfo space;
        space.index = ' ';
        space.width = 4.0f;
        font->m_CharacterRects.push_back(space);
        font->FinishLoading(0);
        return *font;
    }
    Material& MakeMaterial()
    {
        Material* material = Material::CreateFromShader(Shader::GetDefault(), kHideAndDontSave);
        assets.push_back(material);
        return *material;
    }
    // The texels are left unset because the tests look at sizes, scales and vertices, not at
    // colours. The upload comes after CreateImage, which gives the image its size.
    Texture2D& MakeTexture(int width, int height, int flags = 0)
    {
        Texture2D* texture = CreateHiddenTexture<Texture2D>();
        assets.push_back(texture);
        texture->CreateImage(width, height, 4, flags);
        texture->UploadToDevice(true);
        return *texture;
    }
    // The text gets its own font and material because an element lacking one turns to the built-in
    // font, which this environment doesn't have.
    GUIText& MakeText(const std::string& text, const Vector3f& position, int layer = 0)
    {
        GUIText& element = Add<GUIText>(MakeObject(position, layer));
        element.m_Text = text;
        element.m_Font = PPtr<Font>(&MakeFont());
        element.m_Material = PPtr<Material>(&MakeMaterial());
        return element;
    }

    std::unique_ptr<ScopedLogCapture> log;
    RecordingGfxDevice* device = nullptr;
    RenderManager* manager = nullptr;
    Scene* scene = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Object*> assets;
};

// Mirrors the bytes a GUI texture writes into the dynamic buffer: 12 for the position, 4 for the
// colour and 8 for the texture coordinates.
struct Vertex
{
    float x, y, z;
    uint8_t color[4];
    float u, v;
};
// Vertices copies raw bytes into this struct, so padding or a changed field would shift every
// value read after it.
static_assert(sizeof(Vertex) == 24, "GUI texture vertex");

// The buffer must hold at least count x 24 bytes; tests first check the chunk's vertex count or
// know it from the borders.
std::vector<Vertex> Vertices(const std::vector<uint8_t>& bytes, int count)
{
    std::vector<Vertex> out(static_cast<size_t>(count));
    std::memcpy(out.data(), bytes.data(), size_t(count) * sizeof(Vertex));
    return out;
}
} // namespace

TEST_F(GUIWorld, ElementsDrawBackToFrontByZOnTheCamerasLayers)
{
    Camera& camera = MakeCameraWithLayer();
    // Bits 0 and 3 let layers 0 and 3 through, so the text on layer 4 is left out.
    camera.SetCullingMask(1u << 0 | 1u << 3);
    // Text lengths tell the draws apart: the chunk asks for 4 vertices a character.
    MakeText("AAA", Vector3f(0.1f, 0.1f, 2.0f));
    MakeText("A", Vector3f(0.1f, 0.1f, 5.0f), 3);
    MakeText("AA", Vector3f(0.1f, 0.1f, -1.0f));
    MakeText("AAAA", Vector3f(0.1f, 0.1f, 0.0f), 4); // not in the cull mask
    device->ClearCalls();
    camera.QueryComponent<GUILayer>()->RenderGUILayer();
    const std::vector<std::string> chunks = Matching(device->GetCalls(), "DynamicVBO.GetChunk");
    // Draws come in ascending z: "AA" at -1 (8 vertices, 12 indices), "AAA" at 2 (12 and 18), then
    // "A" at 5 (4 and 6). The creation order differs from this, so an unsorted list would fail.
    const std::vector<std::string> expected = {
        "DynamicVBO.GetChunk 9 8 12 0", "DynamicVBO.GetChunk 9 12 18 0", "DynamicVBO.GetChunk 9 4 6 0"};
    EXPECT_EQ(expected, chunks);

    // A disabled element leaves at the next layer rendering; the camera's own render draws the layer.
    objects[1]->QueryComponent<GUIText>()->SetEnabled(false);
    // objects[0] is the camera's object, so objects[1] was "AAA". Two draws remain, "AA" and "A",
    // while the manager still lists three elements, counting "AAAA" on layer 4.
    device->ClearCalls();
    camera.QueryComponent<GUILayer>()->RenderGUILayer();
    EXPECT_EQ(2u, Matching(device->GetCalls(), "DynamicVBO.GetChunk").size());
    EXPECT_EQ(3u, GUIManager::Get()->GetElements().size()); // the one outside the mask stays registered
}

TEST_F(GUIWorld, NineSliceTables)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    // The arrays have the size of the largest result, 4 x 4 vertices and 9 cells of 6 indices.
    GUITextureVertex v[16];
    uint16_t i[54];
    int vc = 0, ic = 0;
    // Element rows (y up), borders left 2, right 3, top 4, bottom 5 on a 20 x 10 texture.
    EXPECT_EQ(18, BuildGUITextureQuads(Rectf(10.4f, 20.6f, 50.2f, 30.3f), Rectf(0, 0, 1, 1), 2, 3, 4, 5, 20,
                                       10, white, true, v, i, vc, ic));
    ASSERT_EQ(16, vc);
    ASSERT_EQ(54, ic);
    // The edges are rounded, not the size: x runs from 10.4 to 60.6, giving 10 and 61, and y from
    // 20.6 to 50.9, giving 21 and 51. The borders are then taken from the rounded edges: 10 + 2,
    // 61 - 3, 21 + 5 and 51 - 4.
    const float xs[4] = {10, 12, 58, 61}, ys[4] = {21, 26, 47, 51};
    // A border in texels divided by the texture size: 2/20 = 0.1 and 1 - 3/20 = 0.85 across, 5/10
    // = 0.5 and 1 - 4/10 = 0.6 upwards.
    const float us[4] = {0, 0.1f, 0.85f, 1}, ts[4] = {0, 0.5f, 0.6f, 1};
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
        {
            const GUITextureVertex& e = v[4 * r + c];
            EXPECT_FLOAT_EQ(xs[c], e.position.x) << r << c;
            EXPECT_FLOAT_EQ(ys[r], e.position.y) << r << c;
            EXPECT_FLOAT_EQ(us[c], e.uv.x) << r << c;
            EXPECT_FLOAT_EQ(ts[r], e.uv.y) << r << c;
        }
    // A cell whose first vertex is n uses n, n+4, n+1 and n+1, n+4, n+5, because a row has four
    // vertices. The first two cells start at 0 and 1; the ninth starts at vertex 10 and at index 8
    // x 6 = 48.
    const uint16_t firstCells[12] = {0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 6};
    EXPECT_TRUE(std::equal(firstCells, firstCells + 12, i));
    const uint16_t lastCell[6] = {10, 14, 11, 11, 14, 15};
    EXPECT_TRUE(std::equal(lastCell, lastCell + 6, i + 48));

    // Element rows without borders: still 16 vertices, the inner cells degenerate.
    EXPECT_EQ(18, BuildGUITextureQuads(Rectf(0, 0, 8, 8), Rectf(0, 0, 1, 1), 0, 0, 0, 0, 8, 8, white, true, v,
                                       i, vc, ic));
    EXPECT_EQ(16, vc);
    EXPECT_FLOAT_EQ(v[1].position.x, v[0].position.x);

    // GUI coordinates (y down) without borders: one quad.
    EXPECT_EQ(2, BuildGUITextureQuads(Rectf(10, 20, 30, 40), Rectf(0.25f, 0.5f, 0.5f, 0.25f), 0, 0, 0, 0, 8,
                                      8, white, false, v, i, vc, ic));
    ASSERT_EQ(4, vc);
    ASSERT_EQ(6, ic);
    // The right edge is 10 + 30 = 40 and the lower one 20 + 40 = 60. Since y grows downwards, the
    // vertices at y 60 come first and take the smaller t, 0.5; those at y 20 take 0.5 + 0.25 =
    // 0.75.
    const float quad[4][4] = {
        {10, 60, 0.25f, 0.5f}, {40, 60, 0.75f, 0.5f}, {10, 20, 0.25f, 0.75f}, {40, 20, 0.75f, 0.75f}};
    for (int k = 0; k < 4; k++)
    {
        EXPECT_FLOAT_EQ(quad[k][0], v[k].position.x) << k;
        EXPECT_FLOAT_EQ(quad[k][1], v[k].position.y) << k;
        EXPECT_FLOAT_EQ(quad[k][2], v[k].uv.x) << k;
        EXPECT_FLOAT_EQ(quad[k][3], v[k].uv.y) << k;
    }
    // The same cell pattern as above with two vertices to a row: n, n+2, n+1 and n+1, n+2, n+3.
    const uint16_t quadIndices[6] = {0, 2, 1, 1, 2, 3};
    EXPECT_TRUE(std::equal(quadIndices, quadIndices + 6, i));

    // GUI coordinates with borders: rows from the bottom edge (y3) up, bottom border next to it.
    EXPECT_EQ(18, BuildGUITextureQuads(Rectf(0, 0, 40, 30), Rectf(0, 0, 1, 1), 2, 3, 4, 5, 20, 10, white,
                                       false, v, i, vc, ic));
    // From the lower edge at 30, the bottom border of 5 gives 25; the top border of 4 gives 4,
    // next to the edge at 0. The t values are those of the first case, as borders and texture
    // height are the same.
    const float guiYs[4] = {30, 25, 4, 0};
    for (int r = 0; r < 4; r++)
    {
        EXPECT_FLOAT_EQ(guiYs[r], v[4 * r].position.y) << r;
        EXPECT_FLOAT_EQ(ts[r], v[4 * r].uv.y) << r;
    }
}

TEST_F(GUIWorld, DrawGUITextureWritesTheQuadsIntoTheDynamicBuffer)
{
    Texture2D& texture = MakeTexture(16, 16);
    device->ClearCalls();
    DrawGUITexture(Rectf(1, 2, 10, 12), &texture, 0, 0, 0, 0, ColorRGBA32(10, 20, 30, 40), nullptr);
    const std::vector<std::string> draws = Matching(device->GetCalls(), "DynamicVBO.DrawChunk");
    ASSERT_FALSE(draws.empty());
    // The last number of a DrawChunk call is the triangle count: 2 for a plain quad, 18 for nine
    // cells.
    EXPECT_TRUE(EndsWith(draws[0], " 2")) << draws[0];
    const RecordingDynamicVBO& vbo = device->GetRecordingDynamicVBO();
    EXPECT_EQ(4u, vbo.GetLastChunkVertices());
    const std::vector<Vertex> quad = Vertices(vbo.GetVertexBytes(), 4);
    // The first vertex is the lower left corner in GUI coordinates: x 1, y 2 + 12 = 14. Byte 3 of
    // a vertex colour is the alpha, 40 here.
    EXPECT_FLOAT_EQ(1, quad[0].x);
    EXPECT_FLOAT_EQ(14, quad[0].y);
    EXPECT_EQ(40, quad[3].color[3]);

    device->ClearCalls();
    DrawGUITexture(Rectf(1, 2, 10, 12), &texture, 2, 2, 2, 2, ColorRGBA32(10, 20, 30, 40), nullptr);
    EXPECT_EQ(16u, vbo.GetLastChunkVertices());
    EXPECT_EQ(54u, vbo.GetLastChunkIndices());
    EXPECT_TRUE(EndsWith(Matching(device->GetCalls(), "DynamicVBO.DrawChunk").at(0), " 18"));

    // The GUI core's texture drawing goes the same way.
    InstallRenderLayersPlayerHooks();
    device->ClearCalls();
    // The GUI core passes instance ids. The material id 0 resolves to null, which selects the
    // shared GUI texture material.
    GetGUIGraphics().DrawGUITexture(Rectf(0, 0, 8, 8), texture.GetInstanceID(), 1, 1, 1, 1,
                                    ColorRGBAf(1, 1, 1, 1), 0);
    EXPECT_EQ(16u, vbo.GetLastChunkVertices());
    // Takes the installed graphics away again so that later tests start without it.
    SetGUIGraphics(nullptr);

    log->Clear();
    device->ClearCalls();
    DrawGUITexture(Rectf(0, 0, 8, 8), nullptr, ColorRGBA32(), nullptr);
    // A null texture is reported once and ends the draw before any chunk is requested.
    EXPECT_EQ(1u, log->CountContaining("DrawGUITexture: texture is null"));
    EXPECT_TRUE(Matching(device->GetCalls(), "DynamicVBO.GetChunk").empty());
    // A refused chunk draws nothing.
    device->GetRecordingDynamicVBO().SetChunkFails(true);
    DrawGUITexture(Rectf(0, 0, 8, 8), &texture, ColorRGBA32(), nullptr);
    EXPECT_TRUE(Matching(device->GetCalls(), "DynamicVBO.DrawChunk").empty());
    // The device serves the whole run, so leaving the failure switched on would stop the draws of
    // later tests.
    device->GetRecordingDynamicVBO().SetChunkFails(false);
}

TEST_F(GUIWorld, GUITexturePlacesItsNineSlicedRectangleByTransformAndInset)
{
    Camera& camera = MakeCameraWithLayer();
    GameObject& go = MakeObject(Vector3f(0.5f, 0.25f, 0));
    PlaceGUIObject(go, Vector3f(0.5f, 0.25f, 0), Vector3f(0.5f, 0.5f, 1));
    GUITexture& element = Add<GUITexture>(go);
    EXPECT_FLOAT_EQ(0.5f, element.m_Color.r);
    element.SetTexture(&MakeTexture(32, 16));
    element.m_PixelInset = Rectf(-2, 3, 4, 5);
    element.m_LeftBorder = element.m_RightBorder = 4;
    element.m_TopBorder = element.m_BottomBorder = 2;
    // 480 x 320: left 480 x 0.25 - 2, right 480 x 0.75 - 2 + 4, bottom 3 + 0, top 320 x 0.5 + 3 + 5.
    const Rectf r = element.GetScreenRect(camera.GetPixelRect());
    // The transform is the centre and its scale the size, so the rectangle covers 0.25 to 0.75
    // across and 0 to 0.5 upwards. The inset's position moves all edges, its size just the right
    // and top ones: 118 to 362 is 244 wide, 3 to 168 is 165 high.
    EXPECT_FLOAT_EQ(118, r.x);
    EXPECT_FLOAT_EQ(3, r.y);
    EXPECT_FLOAT_EQ(244, r.width);
    EXPECT_FLOAT_EQ(165, r.height);
    device->ClearCalls();
    camera.QueryComponent<GUILayer>()->RenderGUILayer();
    const RecordingDynamicVBO& vbo = device->GetRecordingDynamicVBO();
    ASSERT_EQ(16u, vbo.GetLastChunkVertices());
    const std::vector<Vertex> v = Vertices(vbo.GetVertexBytes(), 16);
    // Element rows start at the bottom left. The left border puts vertex 1 at 118 + 4 = 122 with u
    // = 4/32 = 0.125, and the bottom border puts the second row at 3 + 2 = 5.
    EXPECT_FLOAT_EQ(118, v[0].x);
    EXPECT_FLOAT_EQ(122, v[1].x);
    EXPECT_FLOAT_EQ(5, v[4].y);
    EXPECT_FLOAT_EQ(168, v[15].y);
    EXPECT_FLOAT_EQ(0.125f, v[1].u);
    EXPECT_EQ(128, v[0].color[0]); // 0.5 as a byte
    EXPECT_TRUE(EndsWith(Matching(device->GetCalls(), "DynamicVBO.DrawChunk").at(0), " 18"));
}

// The matrices in force at each draw of the call log (a view matrix resets the world matrix).
struct DrawMatrices
{
    std::string projection, view, world;
};
// Replays the log: matrix calls update the current state, and each DrawChunk stores a copy of it.
// A view call also replaces the world matrix, so a world matrix set before it no longer counts.
std::vector<DrawMatrices> MatricesAtDraws(const std::vector<std::string>& calls,
                                          const std::string& identityWorld)
{
    std::vector<DrawMatrices> out;
    DrawMatrices current;
    for (const std::string& c : calls)
    {
        // rfind with position 0 tests for a prefix. The substr offsets 20, 14 and 15 are the
        // prefix lengths with their space, which leaves the bare matrix text.
        if (c.rfind("SetProjectionMatrix ", 0) == 0)
            current.projection = c.substr(20);
        else if (c.rfind("SetViewMatrix ", 0) == 0)
        {
            current.view = c.substr(14);
            current.world = identityWorld;
        }
        else if (c.rfind("SetWorldMatrix ", 0) == 0)
            current.world = c.substr(15);
        else if (c.rfind("DynamicVBO.DrawChunk", 0) == 0)
            out.push_back(current);
    }
    return out;
}

TEST_F(GUIWorld, TexturesAroundATextDrawInThePixelMatrixAndTheLayerRestoresTheDevicesMatrices)
{
    Camera& camera = MakeCameraWithLayer();
    Texture2D& texture = MakeTexture(16, 16);
    // With the text at z 2 between them, the draws come as texture, text, texture. The second
    // texture shows that the text's view matrix doesn't leak into what follows.
    for (float z : {1.0f, 3.0f})
    {
        GUITexture& element = Add<GUITexture>(MakeObject(Vector3f(0.5f, 0.5f, z)));
        element.SetTexture(&texture);
    }
    MakeText("AB", Vector3f(0.25f, 0.5f, 2.0f));

    // What each texture would load by itself, and the identity.
    LoadPixelMatrix(Rectf(0, 0, 480, 320), *device, true, false);
    // LoadPixelMatrix is called just to get the logged text of both matrices. The view it loads is
    // the identity, and that text also serves as the expected world matrix.
    const std::string pixel = device->LastCall("SetProjectionMatrix").substr(20);
    const std::string identity = device->LastCall("SetViewMatrix").substr(14);
    // The camera's matrices before the layer.
    Matrix4x4f projection, view, world;
    // Three different matrices, none of them the identity, so that a missing or swapped restore
    // shows up. The world matrix is set last because setting the view resets it.
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    view.SetTranslate(Vector3f(0, 0, 10));
    world.SetTranslate(Vector3f(1, 2, 3));
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(view.GetPtr());
    device->SetWorldMatrix(world.GetPtr());
    device->ClearCalls();
    camera.QueryComponent<GUILayer>()->RenderGUILayer();

    const std::vector<DrawMatrices> draws = MatricesAtDraws(device->GetCalls(), identity);
    ASSERT_EQ(3u, draws.size());
    for (size_t i : {size_t(0), size_t(2)})
    {
        EXPECT_EQ(pixel, draws[i].projection) << "texture draw " << i;
        EXPECT_EQ(identity, draws[i].view) << "texture draw " << i;
        EXPECT_EQ(identity, draws[i].world) << "texture draw " << i;
    }
    EXPECT_EQ(pixel, draws[1].projection) << "the pixel-correct text";
    EXPECT_NE(identity, draws[1].view) << "the text's own matrix";
    // Compares the bytes: the layer must give back exactly the saved values, not recomputed ones.
    EXPECT_EQ(0, std::memcmp(projection.GetPtr(), device->GetProjectionMatrix(), sizeof(float) * 16));
    EXPECT_EQ(0, std::memcmp(view.GetPtr(), device->GetViewMatrix(), sizeof(float) * 16));
    EXPECT_EQ(0, std::memcmp(world.GetPtr(), device->GetWorldMatrix(), sizeof(float) * 16));
}

TEST_F(GUIWorld, SheetScaleOfNonPowerOfTwoTextures)
{
    struct Case
    {
        // A power-of-two texture, a non-power-of-two one without mips, and the same size with mips
        // while the limit drops one level.
        int width, height, flags, limit;
    } cases[] = {{64, 32, 0, 0}, {100, 60, 0, 0}, {100, 60, Texture2D::kMipMapFlag, 1}};
    for (const Case& c : cases)
    {
        // The limit is set before the texture is made, so the upload and the first property sheet
        // already see it.
        Texture::ChangeMasterTextureLimit(c.limit, false);
        Texture2D& texture = MakeTexture(c.width, c.height, c.flags);
        GameObject& go = MakeObject(Vector3f(0.5f, 0.5f, 0));
        GUITexture& element = Add<GUITexture>(go);
        element.SetTexture(&texture);
        const PropertySheet::TextureProperty* property = element.GetPropertySheet()->FindTextureProperty(
            FastPropertyName(GetShaderPropertyID("_MainTex")));
        ASSERT_NE(nullptr, property);
        ASSERT_NE(nullptr, property->scaleOffsetValue);
        float sx = 1.0f, sy = 1.0f;
        // Clearing the lowest set bit leaves 0 for a power of two: 64 & 63 is 0, but 100 & 99 is
        // 96. Testing the width is enough for these cases.
        if ((c.width & (c.width - 1)) != 0)
        {
            // The limit applies to a texture with mips alone. At limit 1 the data is 100 >> 1 = 50
            // by 60 >> 1 = 30 texels, and the device size is shifted alike.
            const int l = c.flags ? c.limit : 0;
            const Vector2f uv = texture.GetUVScale();
            sx = uv.x * float(c.width >> l) / float(texture.GetGLWidth() >> l);
            sy = uv.y * float(c.height >> l) / float(texture.GetGLHeight() >> l);
        }
        EXPECT_FLOAT_EQ(sx, property->scaleOffsetValue[0]) << c.width;
        EXPECT_FLOAT_EQ(sy, property->scaleOffsetValue[1]) << c.width;
        EXPECT_FLOAT_EQ(0.0f, property->scaleOffsetValue[2]);
        // A change of the mip limit rebuilds the sheet: a mark left on the old one is gone (the new sheet
        // may take the old one's address).
        const FastPropertyName mainTex(GetShaderPropertyID("_MainTex"));
        const_cast<PropertySheet*>(element.GetPropertySheet())->SetTextureOffset(mainTex, 7.0f, 7.0f);
        element.RefreshPropertySheet();
        EXPECT_FLOAT_EQ(7.0f, element.GetPropertySheet()->FindTextureProperty(mainTex)->scaleOffsetValue[2])
            << "no change, no rebuild";
        // The new limit forces a rebuild even for the textures without mips, and the rebuilt sheet
        // has offset 0 in place of the mark 7.
        Texture::ChangeMasterTextureLimit(c.limit + 1, false);
        element.RefreshPropertySheet();
        EXPECT_FLOAT_EQ(0.0f, element.GetPropertySheet()->FindTextureProperty(mainTex)->scaleOffsetValue[2]);
    }
    // The limit is global, so it goes back to 0 for the tests that follow.
    Texture::ChangeMasterTextureLimit(0, false);
}

TEST_F(GUIWorld, PixelCorrectTextIsPlacedOnWholePixels)
{
    GUIText& text = MakeText("AB", Vector3f(0.5f, 0.5f, 0));
    text.m_PixelOffset = Vector2f(0.3f, -0.7f);
    const Rectf rect(0, 0, 320, 480);
    const Matrix4x4f m = text.GetTextMatrix(rect, *text.m_Font.Get());
    EXPECT_FLOAT_EQ(160, m[12]); // floor(160 + 0.3 + 0.5)
    EXPECT_FLOAT_EQ(239, m[13]); // floor(240 - 0.7 + 0.5)
    EXPECT_FLOAT_EQ(1, m[0]);    // a rect font's pixel scale is 1
    device->ClearCalls();
    text.RenderGUIElement(rect);
    // The chunk: "AB" at the pen, quads 8 wide.
    const RecordingDynamicVBO& vbo = device->GetRecordingDynamicVBO();
    ASSERT_EQ(8u, vbo.GetLastChunkVertices());
    float p[3];
    // Text vertices are 20 bytes apart, so skipping four of them reaches the first vertex of "B".
    // Its x is 10, the advance of "A".
    std::memcpy(p, vbo.GetVertexBytes().data() + 4 * 20, 12);
    EXPECT_FLOAT_EQ(10, p[0]);
    EXPECT_FLOAT_EQ(0, p[1]);
    // The device's matrices are given back.
    EXPECT_FLOAT_EQ(0, device->GetViewMatrix()[12]);

    // Screen rectangle: the block (20 x 16 at the upper left anchor) moved to the pixel of the window.
    const Rectf screen = text.GetScreenRect(rect);
    // This uses the 480 x 320 window, not the size of the rectangle passed in. The width is two
    // advances of 10, the height one line of 16.
    EXPECT_FLOAT_EQ(240, screen.x); // floor(480 x 0.5 + 0.3 + 0.5)
    EXPECT_FLOAT_EQ(143, screen.y); // floor(320 x 0.5 - 0.7 + 0.5) - 16
    EXPECT_FLOAT_EQ(20, screen.width);
    EXPECT_FLOAT_EQ(16, screen.height);

    // Not pixel-correct: a tenth of the font's units, scaled by the transform.
    text.m_PixelCorrect = false;
    const Matrix4x4f n = text.GetTextMatrix(rect, *text.m_Font.Get());
    // The pixel offset is turned into a fraction of the rectangle's width, 0.3/320, and isn't
    // rounded.
    EXPECT_FLOAT_EQ(0.5f + 0.3f / 320.0f, n[12]);
    EXPECT_FLOAT_EQ(0.05f, n[0]);
}

TEST_F(GUIWorld, SizeAndStyleOverridesOnAFontThatIsNotDynamicAreCleared)
{
    GUIText& text = MakeText("A", Vector3f(0.5f, 0.5f, 0));
    text.m_FontSize = 20;
    text.m_FontStyle = 1;
    log->Clear();
    text.RenderGUIElement(Rectf(0, 0, 320, 480));
    // Rendering changes the element itself: both overrides go back to 0, with a single message for
    // the two.
    EXPECT_EQ(0, text.m_FontSize);
    EXPECT_EQ(0, text.m_FontStyle);
    EXPECT_EQ(1u,
              log->CountContaining("Font size and style overrides are only supported for dynamic fonts."));

    // Without a font or material and without the built-in font, nothing is drawn.
    text.m_Font = PPtr<Font>();
    log->Clear();
    device->ClearCalls();
    text.RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_EQ(1u, log->CountContaining("Couldn't load default font!"));
    EXPECT_TRUE(Matching(device->GetCalls(), "DynamicVBO.GetChunk").empty());
}

TEST_F(GUIWorld, StoredFieldsOfGUITextAndGUITexture)
{
    GUIText& text = MakeText("Hi", Vector3f(0, 0, 0));
    text.m_Anchor = 4;
    text.m_Alignment = 2;
    text.m_PixelOffset = Vector2f(1.5f, -2.0f);
    text.m_LineSpacing = 1.25f;
    text.m_TabSize = 3.0f;
    // The text isn't rendered in this test, so these overrides survive although its font isn't
    // dynamic.
    text.m_FontSize = 7;
    text.m_FontStyle = 1;
    text.m_PixelCorrect = false;
    ExpectedBytes textTail;
    // The values follow the stored order and differ from their neighbours, so swapped fields would
    // be noticed. Anchor and alignment take 16 bits each.
    textTail.Str("Hi").U16(4).U16(2).F32(1.5f).F32(-2.0f).F32(1.25f).F32(3.0f);
    textTail.Ref(text.m_Font.GetInstanceID()).Ref(text.m_Material.GetInstanceID()).I32(7).I32(1).Bool(false);
    const dynamic_array<UInt8> textBytes = StreamBytesOf(text);
    // std::equal reads as many bytes from the second range as the first one has, so the size is
    // checked beforehand. Comparing from the end leaves out the base class fields in front.
    ASSERT_GE(textBytes.size(), textTail.Bytes().size());
    EXPECT_TRUE(std::equal(textTail.Bytes().rbegin(), textTail.Bytes().rend(), textBytes.rbegin()));

    GUITexture& element = Add<GUITexture>(MakeObject(Vector3f(0, 0, 0)));
    Texture2D& texture = MakeTexture(8, 8);
    element.SetTexture(&texture);
    element.m_Color = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    element.m_PixelInset = Rectf(1, 2, 3, 4);
    element.m_LeftBorder = 5;
    element.m_RightBorder = 6;
    element.m_TopBorder = 7;
    element.m_BottomBorder = 8;
    ExpectedBytes textureTail;
    textureTail.Ref(texture.GetInstanceID()).F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f);
    textureTail.F32(1).F32(2).F32(3).F32(4).I32(5).I32(6).I32(7).I32(8);
    const dynamic_array<UInt8> textureBytes = StreamBytesOf(element);
    ASSERT_GE(textureBytes.size(), textureTail.Bytes().size());
    EXPECT_TRUE(std::equal(textureTail.Bytes().rbegin(), textureTail.Bytes().rend(), textureBytes.rbegin()));
}

// The left and lower edges belong to the rectangle, the far ones at 10 + 30 = 40 and 20 + 40 = 60
// don't, so rectangles that share an edge never both contain a point on it.
TEST(GUIRect, ContainsIsHalfOpen)
{
    const Rectf r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(39.9f, 59.9f));
    EXPECT_FALSE(r.Contains(40, 30));
    EXPECT_FALSE(r.Contains(20, 60));
}
