/*
 * Checks the occlusion data that a level's "occlusion" block is baked into. The first tests build
 * a small yard with a wall and ask OcclusionKit what a camera sees, or expect the build to stop on
 * a bad block. The later ones load data built beforehand, and CheckHiddenPairs tests each culled
 * object against real boxes with many sight lines, using Crosses for a single line. Data from
 * OcclusionKit::LoadData belongs to the caller and goes back through ReleaseData on every path
 * that loaded it.
 */
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuildSettings.h"
#include <cmath>
#include <cstdio>
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <set>

namespace
{
// A unit cube around the origin, so a piece's scale is also its size. The faces cover the sides
// towards z and y; the two towards x are left open, but the corners still span the whole cube.
const char kCube[] = "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
                     "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
                     "f 1 2 3\nf 1 3 4\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 4 3 7\nf 4 7 8\n";

// "position" is the text of a JSON array. "extra" lands inside the Transform right after it, so it
// must begin with a comma, as the wall's scale does.
std::string Piece(const std::string& name, const std::string& position, const std::string& extra = "")
{
    return R"({"name": ")" + name + R"(", "parent": "#Scenery", "components": [{"class": "Transform",
      "m_LocalPosition": )" + position + extra + R"(}, {"class": "MeshFilter", "m_Mesh": "#Cube"},
      {"class": "MeshRenderer"}]})";
}

// A wall across the view at z = 10 with one cube behind it and one beside it; a renderer without a mesh and
// one outside the static root stay dynamic.
std::string Level(const std::string& occlusion)
{
    // The order of the pieces matters: the first test expects the renderer table to list Wall,
    // Hidden and Beside just as they stand here.
    return R"({"objects": [{"class": "Mesh", "name": "Cube", "file": "meshes/cube.obj"},
      {"name": "Scenery", "components": [{"class": "Transform"}]},
      )" + Piece("Wall", "[0, 5, 10]", R"(, "m_LocalScale": [12, 10, 1])") + ",\n" +
           Piece("Hidden", "[0, 5, 20]") + ",\n" + Piece("Beside", "[14, 5, 20]") + R"(,
      {"name": "Blank", "parent": "#Scenery", "components": [{"class": "Transform"}, {"class": "MeshFilter"},
        {"class": "MeshRenderer"}]},
      {"name": "Loose", "components": [{"class": "Transform"}, {"class": "MeshFilter", "m_Mesh": "#Cube"},
        {"class": "MeshRenderer"}]}],
    "occlusion": )" + occlusion + "}";
}

// The occluder is the wall's own box: centre (0, 5, 10) and scale (12, 10, 1) give x -6 to 6, y 0
// to 10 and z 9.5 to 10.5. The grid has 8 * 2 * 8 = 128 cells of side 4 and holds the test's
// camera.
const char kBake[] = R"({"cells": {"min": [-16, 0, -8], "max": [16, 8, 24], "size": [4, 4, 4]},
    "static": ["#Scenery"], "occluders": [{"min": [-6, 0, 9.5], "max": [6, 10, 10.5]}]})";

std::string NameOf(const RendererRef& ref)
{
    // A reference that resolves to nothing, to something other than a component or to a component
    // without a game object gives "?", so a broken table shows up as a readable mismatch.
    Object* o = PPtr<Object>(ref.instanceID).Get();
    Component* c = o ? dynamic_cast<Component*>(o) : nullptr;
    return c && c->GetGameObjectPtr() ? c->GetGameObject().GetName() : "?";
}
} // namespace

TEST_F(ContentTest, ALevelsOcclusionBakeGivesItsSceneTheCellsAndItsStaticRenderers)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
    WriteSource("meshes/cube.obj", kCube);
    WriteSource("levels/Yard.json", Level(kBake));
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Scene* scene = Load<Scene>("mainData", ManagerContext::kScene + 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->HasOcclusionData());
    std::vector<std::string> table;
    // The comparison covers order as well as content. Blank and Loose must be missing: one has no
    // mesh, the other does not hang below "#Scenery".
    for (const RendererRef& ref : scene->GetPVSObjectsArray())
        table.push_back(NameOf(ref));
    EXPECT_EQ(table, (std::vector<std::string>{"Wall", "Hidden", "Beside"}));

    const dynamic_array<UInt8>& bytes = scene->GetPVSData();
    OcclusionKit::Data* data = OcclusionKit::LoadData(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    // The indices used below are the kit's own; with three objects, 0 to 2 are valid.
    ASSERT_EQ(OcclusionKit::GetObjectCount(data), 3);
    // The line from here to Hidden at (0, 5, 20) runs straight through the wall. The line to
    // Beside at (14, 5, 20) is at x = 8.4 when it reaches z = 10, past the wall's end at 6.
    const float camera[3] = {0, 5, -5};
    EXPECT_TRUE(OcclusionKit::IsObjectVisibleFromPoint(data, 0, camera));
    EXPECT_FALSE(OcclusionKit::IsObjectVisibleFromPoint(data, 1, camera));
    EXPECT_TRUE(OcclusionKit::IsObjectVisibleFromPoint(data, 2, camera));
    // Comes after the last question to the kit, since the data is gone once it is released.
    OcclusionKit::ReleaseData(data);
}

TEST_F(ContentTest, ABadOcclusionBakeStopsTheBuildNamingItsField)
{
    struct Case
    {
        std::string occlusion;
        std::string message;
    };
    // Some cases turn on their numbers: 400 * 400 * 4 cells of size 1 make 640000, and the
    // occluder's y runs from 0 to 0, so a flat box is refused as well. List entries are reported
    // with their index, as in 'static[0]'.
    const Case cases[] = {
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4]}})",
         "field 'occlusion.cells.size': expected three numbers [x, y, z]"},
        {R"({"cells": {"min": [0, 0, 0], "max": [400, 400, 4], "size": [1, 1, 1]}})",
         "field 'occlusion.cells': the cell grid has 640000 cells, more than 4096"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]}, "static": ["#Nowhere"]})",
         "field 'occlusion.static[0]': reference '#Nowhere' names no object"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]},
             "occluders": [{"min": [0, 0, 0], "max": [1, 0, 1]}]})",
         "field 'occlusion.occluders[0]': a box's maximum must lie above its minimum on every axis"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]}, "portals": []})",
         "field 'occlusion.portals': unknown key"},
    };
    for (const Case& c : cases)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
        WriteSource("meshes/cube.obj", kCube);
        // The project and the cube are the same in each pass; the "occlusion" block is what
        // differs, so it alone can cause the error.
        WriteSource("levels/Yard.json", Level(c.occlusion));
        const ContentBuildResult result = Build();
        ASSERT_FALSE(result.succeeded) << c.message;
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors[0].find("levels/Yard.json"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

TEST_F(ContentTest, AnOcclusionBakeNextToHandWrittenSceneDataStops)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
    WriteSource("meshes/cube.obj", kCube);
    std::string level = Level(kBake);
    // Position 1 is just behind the level's opening brace, and the inserted text ends in a comma
    // so that "objects" can follow. The level then sets m_PVSData by hand and asks for a bake that
    // writes the same field.
    level.insert(1, R"("managers": {"Scene": {"m_PVSData": [1, 2, 3, 4]}}, )");
    WriteSource("levels/Yard.json", level);
    const ContentBuildResult result = Build();
    ASSERT_FALSE(result.succeeded);
    EXPECT_NE(result.errors[0].find("the level's \"occlusion\" bake writes this field"), std::string::npos)
        << result.errors[0];
}

namespace
{
// Whether the segment passes through the box between its ends.
bool Crosses(const Vector3f& from, const Vector3f& to, const Vector3f& mn, const Vector3f& mx)
{
    // The stretch of the segment that is inside the box on the axes seen so far, as fractions of
    // its length. Starting with 0 to 1 leaves out boxes that lie before the start or beyond the
    // end.
    float enter = 0.0f, leave = 1.0f;
    for (int a = 0; a < 3; ++a)
    {
        const float p = from.GetPtr()[a], d = to.GetPtr()[a] - p;
        // With hardly any movement on this axis the division below would blow up. The segment then
        // stays between the two faces or misses the box; lying exactly on a face counts as a miss.
        if (std::fabs(d) < 1e-9f)
        {
            if (p <= mn.GetPtr()[a] || p >= mx.GetPtr()[a])
                return false;
            continue;
        }
        float t0 = (mn.GetPtr()[a] - p) / d, t1 = (mx.GetPtr()[a] - p) / d;
        // A segment running towards smaller values meets the far face first, so the two fractions
        // change places.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // An empty or single-point overlap is no crossing, so a line that just grazes an edge is
        // not blocked. For the yard's wall, a line from z = -5 to z = 20 is inside from 14.5 / 25
        // = 0.58 to 15.5 / 25 = 0.62.
        if (enter >= leave)
            return false;
    }
    return true;
}
} // namespace

namespace
{
// An axis-aligned box in world space, used both for what blocks the view and for what is being
// looked at. The name appears in failure messages when the box is a culled object.
struct WorldBox
{
    std::string name;
    Vector3f mn, mx;
};

// The static renderers of a built level's bake that the kit lets each place miss, each checked against the
// level's real blockers by sight lines far denser than the bake's (a failure names the first one seen); the
// count of hidden (place, renderer) pairs.
int CheckHiddenPairs(Scene& scene, const std::vector<WorldBox>& blockers, const std::vector<Vector3f>& places,
                     size_t& objectCount)
{
    const dynamic_array<UInt8>& bytes = scene.GetPVSData();
    OcclusionKit::Data* data = OcclusionKit::LoadData(bytes.data(), bytes.size());
    if (data == nullptr)
    {
        // The failure is recorded without leaving the calling test, and objectCount stays as the
        // caller set it, so callers start it at 0.
        ADD_FAILURE() << "the level's bake does not load";
        return 0;
    }
    std::vector<WorldBox> objects;
    for (int i = 0; i < OcclusionKit::GetObjectCount(data); ++i)
    {
        // The kit's object number is not taken as the position in the scene's table; the user
        // index translates one into the other.
        const RendererRef& ref = scene.GetPVSObjectsArray()[size_t(OcclusionKit::GetObjectUserIndex(data, i))];
        Component* renderer = dynamic_cast<Component*>(PPtr<Object>(ref.instanceID).Get());
        MeshFilter* filter = renderer ? renderer->GetGameObject().QueryComponent<MeshFilter>() : nullptr;
        Mesh* mesh = filter ? filter->GetSharedMesh().Get() : nullptr;
        if (mesh == nullptr)
        {
            ADD_FAILURE() << "static object " << i << " has no renderer with a mesh";
            OcclusionKit::ReleaseData(data);
            return 0;
        }
        AABB world;
        // The mesh's local bounds become an axis-aligned world box around the placed object, so
        // position, rotation and scale count.
        TransformAABB(mesh->GetBounds(),
                      renderer->GetGameObject().QueryComponent<Transform>()->GetLocalToWorldMatrix(), world);
        objects.push_back({renderer->GetGameObject().GetName(), world.m_Center - world.m_Extent,
                           world.m_Center + world.m_Extent});
    }
    objectCount = objects.size();
    int hiddenPairs = 0;
    for (const Vector3f& eye : places)
        for (size_t i = 0; i < objects.size(); ++i)
        {
            // Objects the kit reports as visible are skipped: drawing something hidden costs time
            // but is no error, while culling something visible is.
            if (OcclusionKit::IsObjectVisibleFromPoint(data, int(i), eye.GetPtr()))
                continue;
            ++hiddenPairs;
            const WorldBox& o = objects[i];
            for (int k = 0; k < 8 * 8 * 8; ++k)
            {
                // k runs through an 8 x 8 x 8 grid, and dividing by 7 puts the outer points
                // exactly on the box's faces. For k = 83 the steps are 3, 2 and 1, so the target
                // lies 3/7, 2/7 and 1/7 of the way along x, y and z.
                const Vector3f f(k % 8 / 7.0f, k / 8 % 8 / 7.0f, k / 64 / 7.0f);
                const Vector3f target(o.mn.x + (o.mx.x - o.mn.x) * f.x, o.mn.y + (o.mx.y - o.mn.y) * f.y,
                                      o.mn.z + (o.mx.z - o.mn.z) * f.z);
                // One blocker must stop a given line by itself, but different lines to the same
                // object may be stopped by different blockers.
                bool blocked = false;
                for (const WorldBox& b : blockers)
                    blocked = blocked || Crosses(eye, target, b.mn, b.mx);
                if (!blocked)
                {
                    ADD_FAILURE() << o.name << " is culled from (" << eye.x << ", " << eye.y << ", " << eye.z
                                  << ") but can be seen at (" << target.x << ", " << target.y << ", " << target.z
                                  << ")";
                    // The first visible point ends the whole check, so the count returned here is
                    // just the pairs met up to then.
                    OcclusionKit::ReleaseData(data);
                    return hiddenPairs;
                }
            }
        }
    OcclusionKit::ReleaseData(data);
    return hiddenPairs;
}
} // namespace

// The race level as shipped: from its camera places along the strip, every static renderer the kit lets
// them miss is hidden behind the walls' and the ground's real boxes.
TEST_F(ContentTest, TheShippedRaceLevelHidesOnlyWhatItsWallsAndGroundHide)
{
    // Reads data that is already built, so there is no Build call in this test.
    m_Data = VANTLE_TEST_DATA_DIR;
    // The race level's file by its name in the build's level list.
    BuildSettings* build = Load<BuildSettings>("mainData", 12);
    ASSERT_NE(build, nullptr);
    const int race = build->GetLevelIndex("Race");
    ASSERT_NE(-1, race);
    // The scene comes from the race level's own file, whose name depends on its place in the level
    // list, and not from mainData.
    Scene* scene = Load<Scene>(build->GetLevelFileName(race), ManagerContext::kScene + 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->HasOcclusionData());
    // The strip's walls and grass as the art draws them.
    const std::vector<WorldBox> blockers = {{"Left Wall", {-4.65f, -0.1f, -10}, {-4.35f, 1.0f, 810}},
                                            {"Right Wall", {4.35f, -0.1f, -10}, {4.65f, 1.0f, 810}},
                                            {"Ground", {-700, -0.12f, -400}, {-4.65f, -0.02f, 1000}},
                                            {"Ground", {4.65f, -0.12f, -400}, {700, -0.02f, 1000}}};
    // The line-up shots, the fly-by's path and chase places along the strip.
    std::vector<Vector3f> places = {{0, 3.2f, -9}, {1.5f, 3, -12}, {7, 1.5f, 2},  {5, 1.5f, 3},
                                    {-6, 1.4f, 9}, {-2, 1.8f, 10}, {2, 1.8f, 10}, {6, 1.4f, 9}};
    // Steps of 20 from 0 to 420 add 22 places to the 8 above, 30 in all.
    for (float z = 0; z <= 420; z += 20)
        places.push_back({0, 2.0f, z});
    size_t objects = 0;
    const int hidden = CheckHiddenPairs(*scene, blockers, places, objects);
    // An empty or nearly empty table would make the check pass without testing much. The number of
    // hidden pairs is printed but not asserted.
    EXPECT_GT(objects, 20u);
    std::printf("race level: %zu static renderers, %zu camera places, %d hidden pairs\n", objects, places.size(),
                hidden);
}

// The occlusion town's bundle: down its first street the blocks hide most posts of the other streets, and
// only posts that the blocks' real boxes hide.
TEST_F(ContentTest, TheTownBundleHidesThePostsBehindItsBlocks)
{
    m_Data = VANTLE_TEST_BUNDLES_DIR "/occlusion-town/Data";
    Scene* scene = Load<Scene>("mainData", ManagerContext::kScene + 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->HasOcclusionData());
    std::vector<WorldBox> blockers;
    // Sixteen blocks, 30 wide and 8 high, 40 apart. Block 0 ends at x = 15 and block 1 starts at
    // 25, so the camera at x = 17 looks down the street between them from in front of the first
    // row, which starts at z = -15.
    for (int bz = 0; bz < 4; ++bz)
        for (int bx = 0; bx < 4; ++bx)
            blockers.push_back({"Block", {bx * 40.0f - 15, 0, bz * 40.0f - 15}, {bx * 40.0f + 15, 8, bz * 40.0f + 15}});
    size_t objects = 0;
    const int hidden = CheckHiddenPairs(*scene, blockers, {{17, 3, -24}}, objects);
    EXPECT_GT(objects, 700u);
    // With one camera place, a hidden pair is simply a hidden object, so this asks for more than
    // half of them to be culled. The test fails if the bake hides too little as well as when it
    // hides something visible.
    EXPECT_GT(hidden, int(objects) / 2);
    std::printf("town: %zu static renderers, %d hidden from the camera\n", objects, hidden);
}
