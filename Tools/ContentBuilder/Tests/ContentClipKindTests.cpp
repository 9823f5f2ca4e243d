/*
 * Checks how an AnimationClip entry with a glTF source is built: which channels become curves, how
 * their values are turned into the engine's space, and which mistakes stop the build. RigText
 * writes one small rig with two animations, which most of the tests store in the content folder
 * before the level that names it. A build then fills the data folder, FindClip brings the clip
 * back and CurveAt picks one curve by its path. The last test points the same fixture at the
 * project's own content folder instead.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Tools/ContentBuilder/Tests/ContentAssetTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Windmill > Blade > Tip, and Other beside them.
std::string RigText()
{
    GltfWriter gltf;
    // Children are made before their parents, because a node takes the indices of its children
    // when it is created.
    const int tip = gltf.Node("Tip");
    const int blade = gltf.Node("Blade", {tip});
    const int windmill = gltf.Node("Windmill", {blade});
    const int other = gltf.Node("Other");
    gltf.Scene({windmill, other});
    // The sine and cosine of 45 degrees, so (0, h, 0, h) below is a quarter turn about y.
    const float h = std::sqrt(0.5f);
    // The third rotation is the second's neighbour only with its sign turned.
    gltf.Channel("Spin", blade, "rotation", "LINEAR", {0, 1, 2}, {0, 0, 0, 1, 0, h, 0, h, 0, -1, 0, 0});
    gltf.Channel("Spin", tip, "translation", "STEP", {0, 0.5f}, {0, 0, 1, 0, 0, 2});
    // A cubic spline stores an in tangent, a value and an out tangent for each key, so two keys of
    // three components take 18 numbers. The tangents are zero here and the scale eases from 1 to
    // 2.
    gltf.Channel("Spin", windmill, "scale", "CUBICSPLINE", {0, 1}, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0});
    gltf.Channel("Spin", other, "rotation", "LINEAR", {0, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
    // Wave moves Other and nothing else, so a clip of Wave rooted at Windmill has no curve to
    // keep.
    gltf.Channel("Wave", other, "translation", "LINEAR", {0, 1}, {0, 0, 0, 1, 0, 0});
    return gltf.Text();
}

class ContentClipTest : public ContentAssetTest
{
protected:
    AnimationClip* FindClip(const std::string& name) { return FindAsset<AnimationClip>(name); }
};

// Returns the first curve whose path matches, or null, so callers assert on the result before
// using it. The pointer reaches into the given container and is good only while that container
// lives unchanged.
template <class Curves> const typename Curves::value_type* CurveAt(const Curves& curves, const std::string& path)
{
    for (const auto& c : curves)
        if (c.path == path)
            return &c;
    return nullptr;
}

TEST_F(ContentClipTest, GltfChannelsBecomeCurvesBelowTheRoot)
{
    WriteSource("anim/rig.gltf", RigText());
    // The later event is listed first, so the order checked at the end can only come from the
    // build.
    Level(R"({"class": "AnimationClip", "name": "Spin", "file": "anim/rig.gltf", "animation": "Spin",
              "root": "Windmill", "m_SampleRate": 10, "m_WrapMode": 2,
              "m_Events": [{"time": 0.8, "functionName": "Late"}, {"time": 0.2, "functionName": "Early"}],
              "m_Bounds": {"m_Center": [0, 1, 0], "m_Extent": [1, 1, 1]}})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AnimationClip* clip = FindClip("Spin");
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(2, clip->GetWrapMode());
    EXPECT_EQ(10.0f, clip->GetSampleRate());
    EXPECT_EQ(Vector3f(0, 1, 0), clip->GetBounds().GetCenter());
    // Only nodes below the root: Other's rotation is left out.
    ASSERT_EQ(1u, clip->GetRotationCurves().size());
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    ASSERT_EQ(1u, clip->GetScaleCurves().size());

    // Linear rotation keys: x and y negated into the left-handed space, signs aligned, secant slopes.
    const auto* rotation = CurveAt(clip->GetRotationCurves(), "Blade");
    ASSERT_NE(nullptr, rotation);
    ASSERT_EQ(3, rotation->curve.GetKeyCount());
    const float h = std::sqrt(0.5f);
    // Key 2 is (0, -1, 0, 0) in the file and its dot product with key 1 is -h. Turned to the
    // nearer sign it is (0, 1, 0, 0), and the change of space then makes its y -1.
    EXPECT_FLOAT_EQ(-h, rotation->curve.GetKey(1).value.y);
    EXPECT_FLOAT_EQ(-1.0f, rotation->curve.GetKey(2).value.y);
    // Keys are one second apart, so a slope is the plain difference of two values: -h - 0 leaving
    // key 0, -1 + h leaving key 1, and 0 - h for w.
    EXPECT_FLOAT_EQ(-h, rotation->curve.GetKey(0).outSlope.y);
    EXPECT_FLOAT_EQ(-h, rotation->curve.GetKey(1).inSlope.y);
    EXPECT_FLOAT_EQ(-1.0f + h, rotation->curve.GetKey(1).outSlope.y);
    EXPECT_FLOAT_EQ(-h, rotation->curve.GetKey(1).outSlope.w);

    // Step keys hold: +infinity slopes; z negated.
    const auto* position = CurveAt(clip->GetPositionCurves(), "Blade/Tip");
    ASSERT_NE(nullptr, position);
    ASSERT_EQ(2, position->curve.GetKeyCount());
    EXPECT_EQ(-1.0f, position->curve.GetKey(0).value.z);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), position->curve.GetKey(0).outSlope.z);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), position->curve.GetKey(1).inSlope.x);

    // The cubic spline of the root itself (path "") is resampled at 10 keys a second.
    const auto* scale = CurveAt(clip->GetScaleCurves(), "");
    ASSERT_NE(nullptr, scale);
    // One second at 10 keys a second gives 11 keys, both ends included. Key 5 lies at 0.5, where
    // the spline with zero tangents is half way: 1 + (3 * 0.25 - 2 * 0.125) = 1.5.
    ASSERT_EQ(11, scale->curve.GetKeyCount());
    EXPECT_FLOAT_EQ(0.5f, scale->curve.GetKey(5).time);
    EXPECT_FLOAT_EQ(1.5f, scale->curve.GetKey(5).value.x);
    EXPECT_FLOAT_EQ(1.0f, scale->curve.GetKey(5).outSlope.x);

    // Events come out in time order.
    ASSERT_EQ(2u, clip->GetEvents().size());
    EXPECT_EQ("Early", clip->GetEvents()[0].functionName);
    EXPECT_EQ("Late", clip->GetEvents()[1].functionName);
}

TEST_F(ContentClipTest, CompressedClipsKeepTheirRotations)
{
    WriteSource("anim/rig.gltf", RigText());
    // No animation is named although the file has two; the checks below expect the curves of Spin.
    Level(R"({"class": "AnimationClip", "name": "Packed", "file": "anim/rig.gltf", "root": "Windmill",
              "m_Compressed": true})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AnimationClip* clip = FindClip("Packed");
    ASSERT_NE(nullptr, clip);
    EXPECT_TRUE(clip->GetCompressed());
    const auto* rotation = CurveAt(clip->GetRotationCurves(), "Blade");
    ASSERT_NE(nullptr, rotation);
    ASSERT_EQ(3, rotation->curve.GetKeyCount());
    // Packed keys are compared within a tolerance, as packing may cost some precision. The sign
    // must still come out as -1, as in the unpacked clip.
    EXPECT_NEAR(-1.0f, rotation->curve.GetKey(2).value.y, 2e-3);
    EXPECT_NEAR(2.0f, rotation->curve.GetKey(2).time, 1e-4);
}

TEST_F(ContentClipTest, BadClipSourcesStopTheBuild)
{
    WriteSource("anim/rig.gltf", RigText());
    // Valid JSON, but "asset" is a number where glTF asks for an object.
    WriteSource("anim/broken.gltf", "{\"asset\": 3}");
    // The file anim/rig.obj is never written, yet its expected message is about the kind of file,
    // so the name has to be judged before the file is opened.
    struct Case
    {
        const char* entry;
        const char* message;
    } cases[] = {
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/none.gltf"})", "cannot read the glTF file 'anim/none.gltf'"},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/rig.obj"})", "must name a glTF file"},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/broken.gltf"})", "anim/broken.gltf"},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/rig.gltf", "animation": "Missing"})",
         "has no animation \"Missing\""},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/rig.gltf", "root": "Nowhere"})",
         "has no node \"Nowhere\""},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/rig.gltf", "animation": "Wave", "root": "Windmill"})",
         "moves no node below the clip's root"},
        {R"({"class": "AnimationClip", "name": "C", "file": "anim/rig.gltf", "m_SampleRate": 0})",
         "\"m_SampleRate\" must be a number above 0"},
        {R"({"class": "AnimationClip", "name": "C", "root": "Windmill"})", "\"root\" needs a glTF \"file\""},
    };
    for (const Case& c : cases)
    {
        // Each entry replaces the level of the round before, so a build meets one fault at a time.
        Level(c.entry);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.entry;
        // An assert, because the next line reads errors[0]. It also holds the build to one message
        // for one fault.
        ASSERT_EQ(1u, result.errors.size()) << c.entry;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}

TEST_F(ContentClipTest, TheWindmillsClipComesFromItsGltfFile)
{
    m_Content = VANTLE_CONTENT_DIR;
    m_Project = "tests/LitCube.project.json";
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AnimationClip* clip = FindClip("Windmill Turn");
    ASSERT_NE(nullptr, clip);
    ASSERT_EQ(1u, clip->GetRotationCurves().size());
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    // The empty path means that the clip turns its own root.
    EXPECT_EQ("", clip->GetRotationCurves()[0].path);
    EXPECT_EQ(5, clip->GetRotationCurves()[0].curve.GetKeyCount());
    // The file's z of -10 is the engine's 10.
    EXPECT_EQ(Vector3f(4, 1, 10), clip->GetPositionCurves()[0].curve.GetKey(1).value);
    EXPECT_EQ(4.0f, clip->GetRange().second);
}
} // namespace
