/*
 * Checks LOD level selection through its results: tests build renderers and LOD groups in a
 * CameraWorld, pass CullingParameters to the LODManager and read back one bit mask per group slot,
 * in which bit i stands for level i. The numbers rest on one rule: a level's switch distance is
 * the group's size divided by its threshold, so size 1 and threshold 0.5 give 2. Masks have to be
 * computed for a view before that view's fades are read.
 */
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
class LODTest : public ::testing::Test
{
protected:
    CameraWorld world;

    // A perspective camera description at a distance from the origin with a view height of 1 per unit
    // of distance.
    static CullingParameters ParametersAt(float distance)
    {
        CullingParameters p;
        p.lodPosition = Vector3f(0, 0, -distance);
        // View height at distance d is 2 * d * tan(fov / 2); with tan(fov / 2) = 0.5 that is d
        // itself. A group of size 1 then fills 1 / d of the view.
        p.lodFieldOfView = 2.0f * std::atan(0.5f) * 180.0f / 3.14159265358979f;
        return p;
    }
};
} // namespace

TEST_F(LODTest, TheFinestQualifyingLevelIsChosenAndTiesFallToTheCoarser)
{
    TestRenderer& r0 = world.MakeRenderer("R0", Vector3f::zero);
    TestRenderer& r1 = world.MakeRenderer("R1", Vector3f::zero);
    TestRenderer& r2 = world.MakeRenderer("R2", Vector3f::zero);
    // Size 1: level i is drawn while 1 / distance exceeds its threshold.
    LODGroup& group =
        world.MakeLODGroup("G", Vector3f::zero, 1.0f, {{0.5f, {&r0}}, {0.25f, {&r1}}, {0.125f, {&r2}}});
    const int g = group.GetLODGroupIndex();
    ASSERT_GT(g, 0);
    EXPECT_EQ(world.scene->GetRendererNode(r1.GetSceneHandle()).lodIndexMask, 2u);
    EXPECT_EQ(world.scene->GetRendererNode(r1.GetSceneHandle()).lodGroup, g);

    LODManager& lod = GetLODManager();
    // Thresholds 0.5, 0.25 and 0.125 switch at distances 2, 4 and 8. At 2.01 the size is about
    // 0.4975, just under 0.5, so level 1 (mask 2) takes over; past 8 no level qualifies and the
    // mask is 0.
    const std::pair<float, UInt8> cases[] = {{1.0f, 1}, {2.01f, 2}, {3.0f, 2}, {4.01f, 4},
                                             {7.9f, 4}, {8.01f, 0}, {50.0f, 0}};
    for (const auto& c : cases)
    {
        const UInt8* masks = lod.ComputeLODMasks(ParametersAt(c.first));
        EXPECT_EQ(masks[g], c.second) << c.first;
        if (c.second)
        {
            EXPECT_FLOAT_EQ(lod.GetLODFade(g, c.second), 0.999f);
        }
    }

    lod.SetMaximumLODLevel(1);
    EXPECT_EQ(lod.ComputeLODMasks(ParametersAt(1.0f))[g], 2); // level 0 is never chosen
    // A maximum of 8 lies past the group's last level, so nothing is left to draw.
    lod.SetMaximumLODLevel(8);
    EXPECT_EQ(lod.ComputeLODMasks(ParametersAt(1.0f))[g], 0);
    lod.SetMaximumLODLevel(0);
    // A bias of 2 halves the effective distance: 3 counts as 1.5, inside level 0's distance of 2.
    lod.SetLODBias(2.0f);
    EXPECT_EQ(lod.ComputeLODMasks(ParametersAt(3.0f))[g], 1);
    lod.SetLODBias(1.0f);
}

TEST_F(LODTest, CrossFadesBlendTheFinerAndTheCoarserLevel)
{
    TestRenderer& r0 = world.MakeRenderer("R0", Vector3f::zero);
    TestRenderer& r1 = world.MakeRenderer("R1", Vector3f::zero);
    LODGroup& group = world.MakeLODGroup("G", Vector3f::zero, 1.0f, {{0.5f, {&r0}}, {0.25f, {&r1}}}, 0.1f);
    const int g = group.GetLODGroupIndex();
    LODManager& lod = GetLODManager();
    // The width is the gap between the distances for thresholds 0.4 and 0.5, 2.5 - 2. It is
    // applied in front of the switch, so blending runs from 1.5 to 2.
    const float w = 1.0f / (0.5f - 0.1f) - 1.0f / 0.5f; // 0.5
    EXPECT_FLOAT_EQ(lod.GetEntry(g).fadeDistance, w);

    lod.ComputeLODMasks(ParametersAt(1.8f)); // 0.2 before level 0's distance of 2
    EXPECT_EQ(lod.GetMask(g), 3);
    // Level 0 keeps 0.2 / 0.5 = 0.4 and level 1 gets the other 0.6, so the two weights add up to
    // 1.
    EXPECT_NEAR(lod.GetLODFade(g, 1), 0.2f / w, 1e-4f);
    EXPECT_NEAR(lod.GetLODFade(g, 2), 1.0f - 0.2f / w, 1e-4f);
    EXPECT_FLOAT_EQ(lod.GetLODFade(g, 3), 0.999f); // listed in both levels
    EXPECT_FLOAT_EQ(lod.GetLODFade(g, 0), 0.999f); // not under LOD

    lod.ComputeLODMasks(ParametersAt(1.0f));
    EXPECT_EQ(lod.GetMask(g), 1);
    EXPECT_FLOAT_EQ(lod.GetFade(g), 1.0f);
}

TEST_F(LODTest, OrthographicCamerasChooseBySizeAlone)
{
    TestRenderer& r0 = world.MakeRenderer("R0", Vector3f::zero);
    TestRenderer& r1 = world.MakeRenderer("R1", Vector3f::zero);
    // At z = 500 a choice by distance would find no level; the orthographic results below must
    // ignore the position.
    LODGroup& group = world.MakeLODGroup("G", Vector3f(0, 0, 500), 1.0f, {{0.5f, {&r0}}, {0.25f, {&r1}}});
    CullingParameters p;
    p.isOrthographic = true;
    p.orthoSize = 0.5f; // view height 1: level 0 while 1 < 2
    EXPECT_EQ(GetLODManager().ComputeLODMasks(p)[group.GetLODGroupIndex()], 1);
    p.orthoSize = 1.5f;
    EXPECT_EQ(GetLODManager().ComputeLODMasks(p)[group.GetLODGroupIndex()], 2);
    p.orthoSize = 1.0f; // exactly at level 0's distance: the coarser level
    EXPECT_EQ(GetLODManager().ComputeLODMasks(p)[group.GetLODGroupIndex()], 2);
}

TEST_F(LODTest, DisabledGroupsAndSharedRenderersAndRemoval)
{
    TestRenderer& a = world.MakeRenderer("A", Vector3f::zero);
    TestRenderer& b = world.MakeRenderer("B", Vector3f::zero);
    // Listing one renderer in two levels of the same group is allowed and collects both bits, 1 |
    // 2 = 3.
    LODGroup& first = world.MakeLODGroup("First", Vector3f::zero, 1.0f, {{0.5f, {&a}}, {0.25f, {&a}}});
    EXPECT_EQ(world.scene->GetRendererNode(a.GetSceneHandle()).lodIndexMask, 3u);

    LogCapture log;
    // A already belongs to First, so Second logs the conflict, leaves A where it is and takes only
    // B.
    LODGroup& second = world.MakeLODGroup("Second", Vector3f::zero, 1.0f, {{0.5f, {&a, &b}}});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Renderer 'A' is registered with more than one LODGroup ('Second' and 'First')."}));
    EXPECT_EQ(a.GetLODGroup(), &first);
    EXPECT_EQ(b.GetLODGroup(), &second);

    // Removing the first group moves the last slot into its place; the moved group rewrites its nodes.
    const int firstIndex = first.GetLODGroupIndex();
    // The index is read beforehand because first dangles once its object is destroyed.
    world.Destroy(*first.GetGameObjectPtr());
    EXPECT_EQ(second.GetLODGroupIndex(), firstIndex);
    EXPECT_EQ(world.scene->GetRendererNode(b.GetSceneHandle()).lodGroup, firstIndex);
    // Second listed A as well but does not adopt it when First goes, so A ends with no level bits.
    EXPECT_EQ(world.scene->GetRendererNode(a.GetSceneHandle()).lodIndexMask, 0u);

    // A disabled group registers at slot 0, whose mask stays 0: its renderers are culled.
    TestRenderer& c = world.MakeRenderer("C", Vector3f::zero);
    GameObject& go = world.MakeObject("Disabled", Vector3f::zero);
    LODGroup* disabled = Object::Produce<LODGroup>();
    disabled->Reset();
    // Disabled before FinishLoading, so registration already sees that state.
    disabled->SetEnabled(false);
    LODGroup::LOD level;
    level.screenRelativeHeight = 0.01f;
    level.renderers.push_back(LODGroup::LODRenderer{RendererRef{c.GetInstanceID()}});
    disabled->SetLODs({level});
    go.AddComponentInternal(disabled);
    disabled->FinishLoading(0);
    EXPECT_EQ(disabled->GetLODGroupIndex(), 0);
    Camera& camera = world.MakeCamera("Camera", Vector3f(0, 0, -3));
    camera.Cull();
    for (const VisibleNode& node : camera.GetVisibleNodes())
        EXPECT_NE(node.renderer, &c);
}

TEST_F(LODTest, ScalingRefillsDistancesAndMovingOnlyMovesTheReferencePoint)
{
    TestRenderer& a = world.MakeRenderer("A", Vector3f::zero);
    LODGroup& group = world.MakeLODGroup("G", Vector3f::zero, 1.0f, {{0.5f, {&a}}});
    const int g = group.GetLODGroupIndex();
    Transform& t = *group.QueryComponent<Transform>();
    t.SetPosition(Vector3f(0, 3, 0));
    EXPECT_EQ(GetLODManager().GetEntry(g).worldReferencePoint, Vector3f(0, 3, 0));
    EXPECT_FLOAT_EQ(GetLODManager().GetEntry(g).distances[0], 2.0f);
    // The largest axis scale counts: size 1 * 4 over threshold 0.5 gives 8.
    t.SetLocalScale(Vector3f(1, 4, 2));
    EXPECT_FLOAT_EQ(GetLODManager().GetEntry(g).distances[0], 8.0f);
}
