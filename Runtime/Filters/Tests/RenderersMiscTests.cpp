/*
 * Tests triangle stripping, radix ranking, heightmap sampling, deferred screen changes and
 * lightmap lists. Where a strip is compared with a triangle list, it is first expanded back to
 * triangles, and both sides are reduced to sets of faces that ignore the starting corner. The
 * screen test overrides the call that would change the display with a recorder, so a request can
 * be followed from being stored to being applied. The lightmap test shares one settings object
 * through the manager context; it is registered before the level-loading hooks are used and
 * removed before it is destroyed.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Tests/RendererTestSupport.h"
#include "Runtime/Geometry/Heightmap.h"
#include "Runtime/Geometry/TriStripper.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace
{
// An empty result with ok set to false means that the stripper refused the mesh.
std::vector<uint32_t> Strip(const std::vector<uint32_t>& list, bool* ok = nullptr)
{
    Stripper stripper;
    // Compute runs only once Init has accepted the faces. The division drops an incomplete last
    // triangle: 7 indices are passed as 2 faces.
    const bool done = stripper.Init(uint32_t(list.size() / 3), list.data(), nullptr) && stripper.Compute();
    if (ok)
        *ok = done;
    return done ? stripper.GetVertices() : std::vector<uint32_t>();
}

// Triangles as rotations starting at their smallest index, which keeps the winding.
std::multiset<std::array<uint32_t, 3>> Faces(const std::vector<uint32_t>& list)
{
    // A multiset keeps repeats, so a triangle that is lost or emitted twice changes the result
    // even when an equal one remains.
    std::multiset<std::array<uint32_t, 3>> faces;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
    {
        std::array<uint32_t, 3> t = {list[i], list[i + 1], list[i + 2]};
        // {2, 0, 1} becomes {0, 1, 2}, while the reversed {0, 2, 1} already starts at its smallest
        // index and stays different, so a flipped face is noticed.
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        faces.insert(t);
    }
    return faces;
}

// Expands a strip so that it can be compared with a list. Odd triangles swap two corners to keep
// their facing: {3, 2, 1, 0} holds 3,2,1 and then 2,1,0 turned round, which Faces stores as
// (1,3,2) and (0,1,2).
std::vector<uint32_t> StripAsList(const std::vector<uint32_t>& strip)
{
    // The helpers read 16-bit indices, so this suits only meshes whose indices stay below 65536.
    std::vector<uint16_t> s(strip.begin(), strip.end());
    // StripToTriangles32 is given no capacity, so the output must be sized from the triangle count
    // beforehand.
    std::vector<uint32_t> out(size_t(3 * CountTrianglesInStrip(s.data(), int(s.size()))));
    if (!out.empty())
        StripToTriangles32(s.data(), int(s.size()), out.data());
    return out;
}

class RecordingScreen : public ScreenManager
{
public:
    bool SetResolutionImmediate(int w, int h, bool full, int rate) override
    {
        calls.push_back({w, h, full ? 1 : 0, rate});
        // These inherited fields are the current mode as the base class knows it. If they were not
        // updated, the later full-screen requests in the test would start from the old size and
        // state.
        m_Width = w;
        m_Height = h;
        m_FullScreen = full;
        return true;
    }
    std::vector<std::array<int, 4>> calls;
};
} // namespace

TEST(TriangleStripper, TheExamplesKeepTheirFacing)
{
    EXPECT_EQ(Strip({7, 8, 9}), (std::vector<uint32_t>{9, 7, 8}));
    // The two triangles run along their shared edge 1-2 in opposite directions, so one alternating
    // strip of four indices holds both.
    EXPECT_EQ(Strip({0, 1, 2, 2, 1, 3}), (std::vector<uint32_t>{3, 2, 1, 0}));

    // The second triangle wound the other way: two strips joined by repeated vertices.
    Stripper stripper;
    // Both faces run along the shared edge from 1 to 2, so a plain alternating strip would turn
    // one of them over.
    const uint32_t flipped[] = {0, 1, 2, 1, 2, 3};
    ASSERT_TRUE(stripper.Init(2, flipped, nullptr));
    ASSERT_TRUE(stripper.Compute());
    EXPECT_EQ(stripper.GetUnjoinedStripCount(), 2u);
    EXPECT_EQ(stripper.GetStripCount(), 1u);
    EXPECT_EQ(Faces(StripAsList(stripper.GetVertices())), Faces({0, 1, 2, 1, 2, 3}));

    // Three faces on one edge: refused, the mesh keeps its list.
    bool ok = true;
    Strip({0, 1, 2, 1, 0, 3, 0, 1, 4}, &ok);
    EXPECT_FALSE(ok);
}

TEST(TriangleStripper, AGridBecomesOneStripOfTheSameTriangles)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillGrid(*mesh, 32);
    Mesh::TriangleList triangles;
    mesh->GetTriangles(triangles);
    const std::vector<uint32_t> list(triangles.begin(), triangles.end());
    // 32 x 32 cells of two triangles make 6144 indices.
    EXPECT_EQ(list.size(), size_t(32 * 32 * 2 * 3));

    std::vector<uint32_t> strip;
    ASSERT_EQ(StripifyToSingleStrip(list.data(), int(list.size()), strip), 1);
    EXPECT_LT(strip.size(), list.size());
    EXPECT_EQ(Faces(StripAsList(strip)), Faces(list));

    // The mesh strips itself through the registered stripper.
    mesh->Optimize();
    EXPECT_NE(mesh->GetSubMesh(0).isTriStrip, 0u);
    Mesh::TriangleList after;
    // GetTriangles hands out a list even though the submesh is now a strip, so its faces can be
    // compared with those from before Optimize.
    mesh->GetTriangles(after);
    EXPECT_EQ(Faces(std::vector<uint32_t>(after.begin(), after.end())), Faces(list));
}

TEST(TriangleStripper, RanksSortSignedValuesStably)
{
    RadixRanker ranker;
    // The result lists positions in ascending order of value: both -3 at 1 and 4, then 0 at 3,
    // both 5 at 0 and 2, and 70000 at 5. Equal values keep their input order. Read as unsigned, -3
    // would be the largest value and come last.
    const uint32_t values[] = {5, uint32_t(-3), 5, 0, uint32_t(-3), 70000};
    const uint32_t* ranks = ranker.Sort(values, 6, true);
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 6), (std::vector<uint32_t>{1, 4, 3, 0, 2, 5}));
}

TEST(HeightmapSampling, ClampsInterpolatesAndRefusesBadInput)
{
    Heightmap map;
    map.width = 2;
    map.height = 2;
    // A sample of 32766 stands for the full height of 600, so 16383 gives 300.
    map.scale = Vector3f(1, 600, 1);
    // Column by column: (0,0) (0,1) (1,0) (1,1).
    map.samples = {0, 32766, -32766, 16383};
    EXPECT_FLOAT_EQ(map.GetHeight(0, 1), 600.0f);
    EXPECT_FLOAT_EQ(map.GetHeight(1, 0), -600.0f);
    EXPECT_FLOAT_EQ(map.GetHeight(-5, 9), 600.0f); // clamped to (0, 1)
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(1, 1), 300.0f);
    // dx > dy: over h00, h10, h11; on the diagonal the other triangle.
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.75f, 0.25f), 0 + (-600 - 0) * 0.75f + (300 + 600) * 0.25f);
    // The other triangle uses h00 + (h11 - h01) * dx + (h01 - h00) * dy, here 0 - 150 + 300 = 150.
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.5f, 0.5f), 0 + (300 - 600) * 0.5f + (600 - 0) * 0.5f);
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(7, -3), map.GetHeight(1, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Coordinates that are not finite give 0 instead of being clamped. An infinite v clamped to 1
    // would give 450 in the second check, halfway between 600 and 300.
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(nan, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.5f, std::numeric_limits<float>::infinity()), 0.0f);

    Heightmap empty;
    EXPECT_EQ(empty.GetHeight(0, 0), 0.0f);
    EXPECT_EQ(empty.GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
}

TEST(HeightmapSampling, CoordinatesOffTheGridReadTheNearestEdge)
{
    // 3 x 2 samples; columns of (0,0) (0,1), (1,0) (1,1), (2,0) (2,1).
    Heightmap map;
    map.width = 3;
    map.height = 2;
    // With this scale a height equals its raw sample, so the expected values can be read off the
    // table.
    map.scale = Vector3f(1, 32766, 1);
    map.samples = {10, 40, 20, 70, 50, 90};
    struct Case
    {
        float u, v, insideU, insideV;
    };
    // Each point off the grid reads as the nearest point on its edge (a corner beyond two edges).
    const Case cases[] = {
        {-0.2f, 0.5f, 0.0f, 0.5f},   {-0.45f, 0.25f, 0.0f, 0.25f}, {0.25f, -0.4f, 0.25f, 0.0f},
        {0.75f, -0.9f, 0.75f, 0.0f}, {-0.3f, -0.6f, 0.0f, 0.0f},   {-0.3f, 1.6f, 0.0f, 1.0f},
        {1.3f, 0.5f, 1.0f, 0.5f},    {0.5f, 1.25f, 0.5f, 1.0f},    {1.4f, -0.2f, 1.0f, 0.0f},
        {-5.0f, 0.75f, 0.0f, 0.75f},
    };
    // With three columns, u = -0.2 is -0.4 columns, which truncates to column 0 like a point
    // inside the grid. The small offsets therefore check that the fraction within the cell is
    // limited too, not just the cell number.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(c.u, c.v), map.GetInterpolatedHeight(c.insideU, c.insideV))
            << c.u << ", " << c.v;
    // Along the left edge, halfway between (0,0) and (0,1); below the grid at u 0.25, halfway along the
    // lower edge between (0,0) and (1,0).
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(-0.2f, 0.5f), 25.0f);
    EXPECT_FLOAT_EQ(map.GetInterpolatedHeight(0.25f, -0.4f), 15.0f);
}

TEST(ScreenManagerRequests, AreAppliedOncePerFrame)
{
    RecordingScreen screen;
    screen.SetCurrentSize(480, 320);
    screen.RequestResolution(1024, 768, true, 60);
    // A request is only stored; the screen is not touched until ApplyPendingChanges.
    EXPECT_TRUE(screen.calls.empty());
    screen.ApplyPendingChanges();
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0], (std::array<int, 4>{1024, 768, 1, 60}));
    // Applying uses the request up, so a second call without a new request changes nothing.
    screen.ApplyPendingChanges();
    EXPECT_EQ(screen.calls.size(), 1u);

    screen.RequestResolution(-1, 200, false, 60); // ignored
    screen.ApplyPendingChanges();
    EXPECT_EQ(screen.calls.size(), 1u);

    screen.RequestFullScreen(true); // already full screen: nothing
    screen.ApplyPendingChanges();
    EXPECT_EQ(screen.calls.size(), 1u);
    screen.RequestFullScreen(false);
    screen.ApplyPendingChanges();
    ASSERT_EQ(screen.calls.size(), 2u);
    // A request for full screen alone keeps the size recorded by the last change and passes a
    // refresh rate of 0.
    EXPECT_EQ(screen.calls[1], (std::array<int, 4>{1024, 768, 0, 0}));

    ScreenManager base;
    EXPECT_FALSE(base.SetResolutionImmediate(1, 1, false, 0));
    EXPECT_EQ(base.GetOrientation(), 1);
    // Bits 1 and 8 are switched on together, then bit 1 is switched off again, which leaves 8.
    base.SetAllowedOrientationBits(1 | 8, true);
    base.SetAllowedOrientationBits(1, false);
    EXPECT_EQ(base.GetAllowedOrientations(), 8);
}

TEST(LightmapSettingsAppend, CapsAtTheLimit)
{
    RendererWorld world;
    LightmapSettings* settings = Object::Produce<LightmapSettings>();
    settings->Reset();
    EXPECT_EQ(settings->GetLightmapsMode(), 1);
    EXPECT_TRUE(settings->GetTextureIDTable().empty());
    // The hooks further down work on the settings registered here as those of the open level.
    SetManagerInContext(ManagerContext::kLightmapSettings, settings);

    RendererLog log;
    // 250 of the 254 places are taken, so 4 of the 10 new entries fit and the rest are dropped
    // with one message.
    settings->SetLightmaps(std::vector<LightmapData>(250));
    settings->AppendLightmaps(std::vector<LightmapData>(10));
    EXPECT_EQ(settings->GetLightmapCount(), 254);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending "
              "only 4 lightmaps. Objects that use lightmaps past that limit won't get proper "
              "lightmaps.");
    // A full list still logs, with a count of 0, and stays as it is.
    settings->AppendLightmaps(std::vector<LightmapData>(3));
    EXPECT_EQ(settings->GetLightmapCount(), 254);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("Can't append 3 lightmaps"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Appending only 0 lightmaps"), std::string::npos);

    // Missing textures give ID 0, and the third ID is always 0.
    std::vector<LightmapData> one(1);
    one[0].m_Lightmap.instanceID = 12345;
    settings->SetLightmaps(one);
    const LightmapSettings::TextureIDs ids = settings->GetTextureIDs(0);
    EXPECT_EQ(ids.main, 0u);
    EXPECT_EQ(ids.third, 0u);
    // An index past the end of the list gives 0 instead of failing.
    EXPECT_EQ(settings->GetTextureIDs(5).main, 0u);

    // The level-loading hooks: counts and appending a loaded level's lightmaps.
    LightmapSettings* loaded = Object::Produce<LightmapSettings>();
    loaded->Reset();
    loaded->SetLightmaps(std::vector<LightmapData>(2));
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    // The open level holds the single entry set above; appending the two of the loaded level makes
    // three.
    EXPECT_EQ(hooks.getOpenLevelLightmapCount(), 1);
    EXPECT_EQ(hooks.getLightmapCount(*loaded), 2);
    hooks.appendLightmaps(*loaded);
    EXPECT_EQ(settings->GetLightmapCount(), 3);

    // The stored form: probes, the list, mode, colour space, the dual flag and padding.
    settings->SetLightProbes(0);
    Bytes f;
    f.Add(SInt32(0)).Add(SInt32(0));
    // Three entries follow: the one with ID 12345 and the two empty ones appended from the loaded
    // level.
    f.Add(SInt32(3));
    f.Add(SInt32(12345)).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0));
    for (int i = 0; i < 2; ++i)
        f.Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0));
    f.Add(SInt32(1)).Add(SInt32(0)).Add(UInt8(0)).Align();
    EXPECT_EQ(WriteBytes(*settings, "LightmapSettings"), f.data);

    // The context must let go of the settings before they are destroyed, or it would keep a
    // pointer to a dead object.
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
    DestroySingleObject(loaded);
    DestroySingleObject(settings);
}
