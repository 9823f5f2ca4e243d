#include "Runtime/Animation/AnimationClip.h"
#include "Tools/ContentBuilder/ContentJson.h"
#include "Tools/ContentBuilder/Tests/ContentAssetTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
std::string Base64(const std::string& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            n |= uint8_t(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// A glTF text with its buffer inline: accessors of floats, samplers and channels added in order.
class GltfWriter
{
public:
    GltfWriter()
    {
        m_Doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", ContentJson::array()},
                 {"nodes", ContentJson::array()}, {"accessors", ContentJson::array()},
                 {"bufferViews", ContentJson::array()}, {"animations", ContentJson::array()}};
    }
    int Node(const std::string& name, std::vector<int> children = {})
    {
        ContentJson node = {{"name", name}};
        if (!children.empty())
            node["children"] = children;
        m_Doc["nodes"].push_back(node);
        return int(m_Doc["nodes"].size()) - 1;
    }
    void Scene(std::vector<int> roots) { m_Doc["scenes"].push_back({{"nodes", roots}}); }
    int Accessor(const std::vector<float>& values, const char* type, int count)
    {
        const size_t offset = m_Buffer.size();
        m_Buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
        m_Doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * 4}});
        ContentJson accessor = {{"bufferView", m_Doc["bufferViews"].size() - 1}, {"componentType", 5126},
                                {"count", count}, {"type", type}};
        if (std::string(type) == "SCALAR")
        {
            accessor["min"] = {*std::min_element(values.begin(), values.end())};
            accessor["max"] = {*std::max_element(values.begin(), values.end())};
        }
        m_Doc["accessors"].push_back(accessor);
        return int(m_Doc["accessors"].size()) - 1;
    }
    // One channel of an animation (made on first use): times, values (three per key for cubic splines).
    void Channel(const std::string& animation, int node, const char* path, const char* interpolation,
                 const std::vector<float>& times, const std::vector<float>& values)
    {
        ContentJson* a = nullptr;
        for (ContentJson& existing : m_Doc["animations"])
            if (existing["name"] == animation)
                a = &existing;
        if (a == nullptr)
        {
            m_Doc["animations"].push_back({{"name", animation}, {"samplers", ContentJson::array()},
                                           {"channels", ContentJson::array()}});
            a = &m_Doc["animations"].back();
        }
        const int width = std::string(path) == "rotation" ? 4 : 3;
        const int count = int(values.size()) / width;
        const int input = Accessor(times, "SCALAR", int(times.size()));
        const int output = Accessor(values, width == 4 ? "VEC4" : "VEC3", count);
        (*a)["samplers"].push_back({{"input", input}, {"output", output}, {"interpolation", interpolation}});
        (*a)["channels"].push_back({{"sampler", (*a)["samplers"].size() - 1}, {"target", {{"node", node}, {"path", path}}}});
    }
    std::string Text()
    {
        m_Doc["buffers"] = {{{"byteLength", m_Buffer.size()},
                             {"uri", "data:application/octet-stream;base64," + Base64(m_Buffer)}}};
        return m_Doc.dump();
    }

private:
    ContentJson m_Doc;
    std::string m_Buffer;
};

// Windmill > Blade > Tip, and Other beside them.
std::string RigText()
{
    GltfWriter gltf;
    const int tip = gltf.Node("Tip");
    const int blade = gltf.Node("Blade", {tip});
    const int windmill = gltf.Node("Windmill", {blade});
    const int other = gltf.Node("Other");
    gltf.Scene({windmill, other});
    const float h = std::sqrt(0.5f);
    // The third rotation is the second's neighbour only with its sign turned.
    gltf.Channel("Spin", blade, "rotation", "LINEAR", {0, 1, 2}, {0, 0, 0, 1, 0, h, 0, h, 0, -1, 0, 0});
    gltf.Channel("Spin", tip, "translation", "STEP", {0, 0.5f}, {0, 0, 1, 0, 0, 2});
    gltf.Channel("Spin", windmill, "scale", "CUBICSPLINE", {0, 1}, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0});
    gltf.Channel("Spin", other, "rotation", "LINEAR", {0, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
    gltf.Channel("Wave", other, "translation", "LINEAR", {0, 1}, {0, 0, 0, 1, 0, 0});
    return gltf.Text();
}

class ContentClipTest : public ContentAssetTest
{
protected:
    AnimationClip* FindClip(const std::string& name) { return FindAsset<AnimationClip>(name); }
};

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
    EXPECT_FLOAT_EQ(-h, rotation->curve.GetKey(1).value.y);
    EXPECT_FLOAT_EQ(-1.0f, rotation->curve.GetKey(2).value.y);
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
    EXPECT_NEAR(-1.0f, rotation->curve.GetKey(2).value.y, 2e-3);
    EXPECT_NEAR(2.0f, rotation->curve.GetKey(2).time, 1e-4);
}

TEST_F(ContentClipTest, BadClipSourcesStopTheBuild)
{
    WriteSource("anim/rig.gltf", RigText());
    WriteSource("anim/broken.gltf", "{\"asset\": 3}");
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
        Level(c.entry);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.entry;
        ASSERT_EQ(1u, result.errors.size()) << c.entry;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}

TEST_F(ContentClipTest, TheWindmillsClipComesFromItsGltfFile)
{
    m_Content = VANTLE_CONTENT_DIR;
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    AnimationClip* clip = FindClip("Windmill Turn");
    ASSERT_NE(nullptr, clip);
    ASSERT_EQ(1u, clip->GetRotationCurves().size());
    ASSERT_EQ(1u, clip->GetPositionCurves().size());
    EXPECT_EQ("", clip->GetRotationCurves()[0].path);
    EXPECT_EQ(5, clip->GetRotationCurves()[0].curve.GetKeyCount());
    // The file's z of -10 is the engine's 10.
    EXPECT_EQ(Vector3f(4, 1, 10), clip->GetPositionCurves()[0].curve.GetKey(1).value);
    EXPECT_EQ(4.0f, clip->GetRange().second);
}
} // namespace
