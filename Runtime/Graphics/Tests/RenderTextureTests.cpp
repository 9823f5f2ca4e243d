/*
 * Checks render textures and the pool of temporary ones against a recording device whose
 * capabilities each test can change. A texture is described through setters, loaded, then created
 * either by Create or by becoming active; from creation until Release its settings are locked. The
 * pool hands out such textures on request, takes them back and destroys those left free for too
 * long. The device, the log, the capabilities, the active texture and the pool are shared state,
 * so the tests clear the log just before the step they measure and put changed settings back.
 */
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"
#include "Runtime/Math/ColorSpace.h"

namespace
{
// Render textures on the recording device with capabilities the test controls.
class RenderTextureTest : public TextureTest
{
protected:
    // The capabilities are copied after the base set-up and before the first change, so the copy
    // holds what the base left. Everything a texture could be refused for is then switched on,
    // which lets a test turn off one capability and know that it caused the failure.
    void SetUp() override
    {
        TextureTest::SetUp();
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        for (bool& f : caps.supportsRenderTextureFormat)
            f = true;
        caps.npot = 2;
        caps.maxRenderTextureSize = 4096;
        caps.hasCubeMaps = true;
        caps.hasRenderToCubemap = true;
        caps.hasNativeDepthTexture = false;
    }
    // The pool goes first, while the device and the test's capabilities are still in place. The
    // pointer is null when a test did not use the pool. The capabilities come back last, after the
    // base has shut down with the values its textures were created under.
    void TearDown() override
    {
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->Cleanup();
        RenderBufferManager::DestroyInstance();
        TextureTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }
    // Loads the texture but does not create its surfaces; that is left to Create or SetActive. The
    // setters run before loading because loading adjusts the settings, for example the height of a
    // cube map and the wrap mode of odd sizes. Colour and depth format keep their defaults.
    RenderTexture* MakeRT(int width, int height, bool cubemap = false)
    {
        RenderTexture* rt = Make<RenderTexture>();
        rt->SetWidth(width);
        rt->SetHeight(height);
        rt->SetCubemap(cubemap);
        rt->FinishLoading(kInstantiateOrCreateFromCode);
        return rt;
    }
    GraphicsCaps m_SavedCaps;
};

// Appends the value with its lowest byte first, so 64 becomes 64, 0, 0, 0. The cast to unsigned
// keeps the shift well defined for negative values.
void PutInt(std::vector<uint8_t>& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}
} // namespace

// Compares the 44 stored bytes one by one, so a reordered, added or removed field fails here.
// Every setting differs from its neighbour where possible, and the depth format is stored before
// the colour format although it is set after it.
TEST_F(RenderTextureTest, StoredLayoutIsPinned)
{
    RenderTexture* rt = Make<RenderTexture>();
    rt->SetName("rt");
    rt->SetWidth(64);
    rt->SetHeight(32);
    rt->SetColorFormat(kRTFormatRGB565);
    rt->SetDepthFormat(1);
    rt->SetCubemap(true);
    rt->SetMipMap(true);
    std::vector<uint8_t> expected;
    // The name is stored as its length, then its characters, filled up with zeros to four bytes.
    PutInt(expected, 2);
    expected.insert(expected.end(), {'r', 't', 0, 0});
    // The cast gives the braced list a single element type, which the loop needs to compile.
    for (int v : {64, 32, 1, int(kRTFormatRGB565)})
        PutInt(expected, v);
    expected.insert(expected.end(), {1, 1, 0, 0}); // cube map, mip map, sRGB, padding
    for (int v : {1, 1, 0, 1})                     // filter, aniso, mip bias 0.0, wrap clamp
        PutInt(expected, v);
    EXPECT_EQ(expected, WriteObject(*rt));
    RenderTexture* read = static_cast<RenderTexture*>(ReadObject(ClassID(RenderTexture), expected));
    Track(read);
    // This second write has to come before FinishLoading. Reading alone keeps the height of 32,
    // while loading raises it to the width of 64 and the bytes would differ.
    EXPECT_EQ(expected, WriteObject(*read));
    // Loading makes a cube map square.
    read->FinishLoading(0);
    EXPECT_EQ(64, read->GetHeight());
}

// Each case changes at most one capability, and its size passes the other checks, so the expected
// message points to one rule. A null message means that creation must succeed without logging
// anything.
TEST_F(RenderTextureTest, CreateRulesAndMessages)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool cubemap;
        void (*caps)(GraphicsCaps&);
        const char* message; // null: created
        int createdWidth;
    };
    // With a maximum of 1024, a 4096 square shrinks to 1024 and the texture reports the new width,
    // while 3000 is refused because it is no power of two. The format case turns off entry 0, the
    // format of a texture for which none was set.
    const Case cases[] = {
        {"plain", 256, 128, false, [](GraphicsCaps&) {}, nullptr, 256},
        {"cube not a power of two", 48, 48, true, [](GraphicsCaps&) {},
         "RenderTexture.Create failed: cube maps must be power of two and width must match height", 0},
        {"too large, halved", 4096, 4096, false, [](GraphicsCaps& c) { c.maxRenderTextureSize = 1024; },
         nullptr, 1024},
        {"too large, not a power of two", 3000, 3000, false,
         [](GraphicsCaps& c) { c.maxRenderTextureSize = 1024; },
         "RenderTexture.Create failed: requested size is too large.", 0},
        {"tiny maximum", 8, 8, false, [](GraphicsCaps& c) { c.maxRenderTextureSize = 3; },
         "RenderTexture.Create failed: maxRenderTextureSize is too small", 0},
        {"format", 64, 64, false, [](GraphicsCaps& c) { c.supportsRenderTextureFormat[0] = false; },
         "RenderTexture.Create failed: format unsupported.", 0},
        {"npot", 300, 200, false, [](GraphicsCaps& c) { c.npot = 0; },
         "RenderTexture.Create failed: non-power-of-two sizes not supported.", 0},
        {"cube", 64, 64, true, [](GraphicsCaps& c) { c.hasRenderToCubemap = false; },
         "RenderTexture.Create failed: cubemap not supported.", 0},
    };
    for (const Case& c : cases)
    {
        const GraphicsCaps saved = GetGraphicsCaps();
        // The change is made before MakeRT, so loading and creation see the same capabilities.
        c.caps(GetGraphicsCaps());
        RenderTexture* rt = MakeRT(c.width, c.height, c.cubemap);
        // Cleared after loading, so that the counts below cover Create alone.
        Log().Clear();
        const bool created = rt->Create();
        EXPECT_EQ(c.message == nullptr, created) << c.name;
        EXPECT_EQ(c.message == nullptr, rt->IsCreated()) << c.name;
        if (c.message)
            EXPECT_EQ(1u, Log().CountContaining(c.message)) << c.name;
        else
        {
            EXPECT_EQ(0u, Log().Count()) << c.name;
            EXPECT_EQ(c.createdWidth, rt->GetWidth()) << c.name;
            EXPECT_FLOAT_EQ(1.0f / c.createdWidth, rt->GetTexelSizeX()) << c.name;
        }
        rt->Release();
        GetGraphicsCaps() = saved;
    }
    // A size that is not a power of two was clamped at load; width 0 set afterwards is refused at creation.
    RenderTexture* npot = MakeRT(300, 200);
    EXPECT_EQ(kTexWrapClamp, npot->GetWrapMode());
    // The setter accepts 0 because the texture is loaded but not created; the check is made by
    // Create.
    npot->SetWidth(0);
    Log().Clear();
    EXPECT_FALSE(npot->Create());
    EXPECT_TRUE(Log().Contains("RenderTexture.Create failed: width & height must be larger than 0"));
    // Without render texture support Create fails silently, unlike the refusals above. TearDown
    // restores the flag.
    GetGraphicsCaps().hasRenderToTexture = false;
    Log().Clear();
    EXPECT_FALSE(MakeRT(64, 64)->Create());
    EXPECT_EQ(0u, Log().Count());
}

// The lock begins with Create, not with loading: a texture that has only been loaded still accepts
// a new width. A refused setter logs one message and leaves the old value.
TEST_F(RenderTextureTest, SettingsAreFrozenWhileLoaded)
{
    RenderTexture* rt = MakeRT(128, 128);
    ASSERT_TRUE(rt->Create());
    struct Change
    {
        void (*apply)(RenderTexture&);
        const char* message;
    };
    const Change changes[] = {
        {[](RenderTexture& r) { r.SetWidth(64); },
         "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& r) { r.SetHeight(64); },
         "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& r) { r.SetColorFormat(4); },
         "Changing format of render texture that is loaded not supported!"},
        {[](RenderTexture& r) { r.SetDepthFormat(0); },
         "Setting depth of render texture that is loaded not supported!"},
        {[](RenderTexture& r) { r.SetSRGB(true); },
         "Changing srgb mode of render texture that is loaded not supported!"},
        {[](RenderTexture& r) { r.SetCubemap(true); },
         "Setting cubemap mode of render texture that is loaded not supported!"},
    };
    for (const Change& c : changes)
    {
        Log().Clear();
        c.apply(*rt);
        EXPECT_EQ(1u, Log().CountContaining(c.message)) << c.message;
    }
    EXPECT_EQ(128, rt->GetWidth());
    // MakeRT sets no depth format, so 2 is the default that the refused change to 0 left in place.
    EXPECT_EQ(2, rt->GetDepthFormat());
    EXPECT_FALSE(rt->IsCubemap());
    rt->Release();
    rt->SetWidth(64);
    EXPECT_EQ(64, rt->GetWidth());
}

// Making a texture active creates it if needed, binds its surfaces and sets the viewport to its
// size. Releasing it, alone or through ReleaseAll, must also clear the active texture, or the
// device would stay bound to surfaces that are gone.
TEST_F(RenderTextureTest, ActivationBindsOnceAndReleaseUnbinds)
{
    RenderTexture* rt = MakeRT(64, 32);
    RenderTexture::SetActive(rt);
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt, RenderTexture::GetActive());
    RenderSurfaceHandle color = rt->GetColorSurface();
    // False means that nothing was bound, because SetActive has already bound these same surfaces.
    EXPECT_FALSE(RenderTexture::SetActiveSurfaces(1, &color, rt->GetDepthSurface(), rt, 64, 32, -1, 0));
    int viewport[4];
    Device().GetViewport(viewport);
    EXPECT_EQ(64, viewport[2]);
    EXPECT_EQ(32, viewport[3]);
    Log().Clear();
    rt->Release();
    EXPECT_TRUE(Log().Contains("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_FALSE(rt->IsCreated());

    RenderTexture::SetActive(rt);
    RenderTexture::ReleaseAll();
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(0u, RenderTexture::GetDeviceMemory());
}

// The numbers in the names follow the creation count, which reuse does not raise: a is 1, other 2,
// b 3 and c 4. The three refused requests near the end do not count either, so the last texture is
// number 5.
TEST_F(RenderTextureTest, PoolReusesExactMatchesAndExpiresAfterSixteenFrames)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* a = pool.GetTempBuffer(256, 256, 1, 0, false, false, 1);
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("TempBuffer 1", a->GetName());
    a->SetFilterMode(kTexFilterTrilinear);
    a->SetWrapMode(kTexWrapRepeat);
    pool.ReleaseTempBuffer(a);
    // One collection does not destroy a texture that has just been freed, so the next request
    // still finds it.
    pool.GarbageCollect();
    RenderTexture* again = pool.GetTempBuffer(256, 256, 1, 0, false, false, 1);
    EXPECT_EQ(a, again);
    // The filter and wrap mode set by the previous user are reset when the texture is handed out
    // again.
    EXPECT_EQ(kTexFilterBilinear, again->GetFilterMode());
    EXPECT_EQ(kTexWrapClamp, again->GetWrapMode());
    // Any different property makes a new one.
    RenderTexture* other = pool.GetTempBuffer(256, 256, 2, 0, false, false, 1);
    EXPECT_NE(a, other);
    EXPECT_EQ(2, pool.GetCreatedCount());

    // Two alike: the one released first comes back first.
    RenderTexture* b = pool.GetTempBuffer(32, 32, 0, 0, false, false, 1);
    RenderTexture* c = pool.GetTempBuffer(32, 32, 0, 0, false, false, 1);
    // Released in the opposite order to their creation, so getting c back shows that release order
    // decides.
    pool.ReleaseTempBuffer(c);
    pool.ReleaseTempBuffer(b);
    EXPECT_EQ(c, pool.GetTempBuffer(32, 32, 0, 0, false, false, 1));

    Log().Clear();
    pool.ReleaseTempBuffer(c);
    pool.ReleaseTempBuffer(c);
    EXPECT_EQ(1u, Log().CountContaining(
                      "Attempting to release RenderTexture that were not gotten as a temp buffer"));

    // c and b are free since this frame: fifteen more frames keep them, the sixteenth destroys them.
    const int bID = b->GetInstanceID();
    for (int i = 0; i < 15; ++i)
        pool.GarbageCollect();
    EXPECT_NE(nullptr, Object::IDToPointerThreadSafe(bID));
    pool.GarbageCollect();
    EXPECT_EQ(nullptr, Object::IDToPointerThreadSafe(bID));
    // The textures a and other are still taken, so collecting does not touch them.
    EXPECT_EQ(0u, pool.GetFreeCount());

    EXPECT_EQ(nullptr, pool.GetTempBuffer(-1, -1, 0, 0, false, false, 1)) << "no camera";
    EXPECT_EQ(nullptr, pool.GetTempBuffer(64, 32, 0, 0, true, false, 1)) << "cube not square";
    EXPECT_EQ(nullptr, pool.GetTempBuffer(0, 32, 0, 0, true, false, 1));
    RenderTexture* fifth = pool.GetTempBuffer(8, 8, 0, 0, false, false, 1);
    EXPECT_STREQ("TempBuffer 5", fifth->GetName());
    EXPECT_EQ(kDontSave, fifth->GetHideFlags() & kDontSave);
    // Cleanup also drops the textures that were handed out and not given back.
    pool.Cleanup();
    EXPECT_EQ(0u, pool.GetTakenCount());
}

TEST_F(RenderTextureTest, PooledRequestsMatchTheSRGBTheTextureKeeps)
{
    // Read-write mode 2 asks for sRGB; a gamma-space texture keeps none, so the pool compares with what
    // it keeps and reuses it. In linear space the sRGB is kept and told apart from a plain request.
    struct Case
    {
        int colorSpace, readWrite, format;
        bool srgb;
    };
    const Case cases[] = {
        {kGammaColorSpace, 2, kRTFormatARGB32, false},  {kGammaColorSpace, 0, kRTFormatARGB32, false},
        {kLinearColorSpace, 2, kRTFormatARGB32, true},  {kLinearColorSpace, 0, kRTFormatARGB32, true},
        {kLinearColorSpace, 1, kRTFormatARGB32, false}, {kLinearColorSpace, 2, kRTFormatARGBHalf, false},
    };
    const int saved = GetActiveColorSpace();
    for (const Case& c : cases)
    {
        SetActiveColorSpace(c.colorSpace);
        RenderBufferManager& pool = GetRenderBufferManager();
        const int createdBefore = pool.GetCreatedCount();
        RenderTexture* first = nullptr;
        // Five rounds of taking and returning must yield the same texture. If the pool compared
        // the requested mode with the texture, a gamma-space request for sRGB would find no match
        // and create one each round.
        for (int i = 0; i < 5; ++i)
        {
            RenderTexture* rt = pool.GetTempBuffer(64, 64, 0, c.format, false, false, c.readWrite);
            ASSERT_NE(nullptr, rt);
            EXPECT_EQ(c.srgb, rt->GetSRGB()) << c.colorSpace << " " << c.readWrite;
            if (!first)
                first = rt;
            EXPECT_EQ(first, rt) << c.colorSpace << " " << c.readWrite << " request " << i;
            pool.ReleaseTempBuffer(rt);
        }
        EXPECT_EQ(createdBefore + 1, pool.GetCreatedCount()) << c.colorSpace << " " << c.readWrite;
        // Empties the pool between cases. The first two cases both end up without sRGB at the same
        // size, so the second would otherwise reuse the first one's texture and the created count
        // would not rise.
        pool.Cleanup();
    }
    // Linear space: a request for sRGB does not take a free plain texture of the same size.
    SetActiveColorSpace(kLinearColorSpace);
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* plain = pool.GetTempBuffer(64, 64, 0, kRTFormatARGB32, false, false, 1);
    pool.ReleaseTempBuffer(plain);
    RenderTexture* srgb = pool.GetTempBuffer(64, 64, 0, kRTFormatARGB32, false, false, 2);
    EXPECT_NE(plain, srgb);
    EXPECT_TRUE(srgb->GetSRGB());
    SetActiveColorSpace(saved);
}
