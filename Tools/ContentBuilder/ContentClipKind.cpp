/*
 * Fills an animation clip's rotation, position and scale curves from one animation of a glTF file.
 * The file is read twice: assimp supplies the key times and values, and the raw JSON tells which
 * properties the file really animates and how they are interpolated. Both are matched by node
 * name; each channel is then turned into keyframes with slopes and stored under the node's path
 * below the chosen root. A second function sorts the clip's events by time.
 */
#include "Tools/ContentBuilder/ContentClipKind.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentAssimp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace
{
enum Interpolation
{
    kLinear,
    kStep,
    kCubic
};

// The glTF text's interpolation of each (animation, node name, property) sampler; assimp keeps only keys.
typedef std::map<std::pair<std::string, std::string>, Interpolation> SamplerModes;

// Accepts both forms of glTF, plain text and the binary container, and succeeds only if the JSON
// is an object.
bool ReadGltfJson(const std::string& bytes, bool binary, ContentJson& json)
{
    std::string text = bytes;
    if (binary)
    {
        // Header (magic, version, length), then the first chunk: length, type "JSON", the text.
        if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0 || bytes.compare(16, 4, "JSON") != 0)
            return false;
        // The chunk length is stored with its lowest byte first: bytes 16, 2, 0, 0 give 16 + 2 *
        // 256 = 528. Going through uint8_t keeps bytes above 127 from turning negative.
        const uint32_t length = uint32_t(uint8_t(bytes[12])) | uint32_t(uint8_t(bytes[13])) << 8 |
                                uint32_t(uint8_t(bytes[14])) << 16 | uint32_t(uint8_t(bytes[15])) << 24;
        // The size is at least 20 here, so the subtraction cannot wrap. Comparing this way round
        // also avoids adding 20 to a length that may be near the 32-bit limit.
        if (length > bytes.size() - 20)
            return false;
        text = bytes.substr(20, length);
    }
    json = ContentJson::parse(text, nullptr, false);
    return !json.is_discarded() && json.is_object();
}

// An animation index outside the list gives an empty map, and then no channel counts as one of the
// file's own.
SamplerModes ReadSamplerModes(const ContentJson& json, size_t animation)
{
    SamplerModes modes;
    // value() returns a new object, and binding it to a const reference keeps it alive to the end
    // of the function.
    const ContentJson& animations = json.value("animations", ContentJson::array());
    const ContentJson& nodes = json.value("nodes", ContentJson::array());
    if (!animations.is_array() || animation >= animations.size() || !nodes.is_array())
        return modes;
    const ContentJson& a = animations[animation];
    const ContentJson& samplers = a.value("samplers", ContentJson::array());
    for (const ContentJson& channel : a.value("channels", ContentJson::array()))
    {
        const ContentJson& target = channel.value("target", ContentJson::object());
        const size_t sampler = channel.value("sampler", size_t(0));
        const size_t node = target.value("node", size_t(0));
        // A channel pointing at a sampler or node that does not exist is skipped, not reported.
        if (!samplers.is_array() || sampler >= samplers.size() || node >= nodes.size())
            continue;
        const std::string interpolation = samplers[sampler].value("interpolation", std::string("LINEAR"));
        const Interpolation mode = interpolation == "STEP" ? kStep : interpolation == "CUBICSPLINE" ? kCubic : kLinear;
        // Nodes are keyed by name because that is all an assimp channel tells about its target. If
        // two channels share node name and property, the later one decides.
        modes[{nodes[node].value("name", std::string()), target.value("path", std::string())}] = mode;
    }
    return modes;
}

// Searches depth first, a parent before its children, so the first node found wins when names
// repeat.
const aiNode* FindNode(const aiNode* node, const std::string& name)
{
    if (name == node->mName.C_Str())
        return node;
    for (unsigned i = 0; i < node->mNumChildren; i++)
        if (const aiNode* found = FindNode(node->mChildren[i], name))
            return found;
    return nullptr;
}

// The path from root to node ("" for the root itself); false when node is not below root.
bool PathBelow(const aiNode* root, const aiNode* node, std::string& path)
{
    // Names are gathered from the node upwards and joined in reverse. With root Car and node Door
    // under Body under Car, the list is Door, Body and the path "Body/Door". Running past the top
    // of the tree means the root is no ancestor.
    std::vector<std::string> names;
    for (const aiNode* n = node; n != root; n = n->mParent)
    {
        if (n == nullptr)
            return false;
        names.push_back(n->mName.C_Str());
    }
    path.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return true;
}

Vector3f Between(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}

// Overloaded beside the vector version so that the key-making template can blend either type with
// the same call.
Quaternionf Between(const Quaternionf& a, const Quaternionf& b, float t)
{
    return QuaternionSlerp(a, b, t);
}

// The change per second between two keys: values 2 and 3 half a second apart give a slope of 2.
// Quaternions are handled component by component. Keys at the same time get no division by zero
// but a fallback value.
template <class T> T Secant(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b)
{
    const float dt = b.time - a.time;
    if constexpr (std::is_same_v<T, Quaternionf>)
        return dt > 0.0f ? Quaternionf((b.value.x - a.value.x) / dt, (b.value.y - a.value.y) / dt,
                                       (b.value.z - a.value.z) / dt, (b.value.w - a.value.w) / dt)
                         : Quaternionf(0, 0, 0, 0);
    else
        return dt > 0.0f ? (b.value - a.value) / dt : T();
}

template <class T> T Infinite()
{
    const float inf = std::numeric_limits<float>::infinity();
    if constexpr (std::is_same_v<T, Quaternionf>)
        return Quaternionf(inf, inf, inf, inf);
    else
        return T(inf, inf, inf);
}

// Keys from (seconds, value) samples: secant slopes for straight segments, +infinity for steps, and
// other curves resampled at the clip's rate first.
template <class T>
std::vector<KeyframeTpl<T>> MakeKeys(std::vector<std::pair<float, T>> samples, Interpolation mode, float rate)
{
    // The samples must be in time order, since the first and last give the range and the segment
    // search only moves forward.
    if (mode == kCubic && samples.size() > 1 && rate > 0.0f)
    {
        const float start = samples.front().first, end = samples.back().first;
        // One key per frame plus the closing one: 0.55 s at 30 per second is 16.5 frames, rounded
        // up to 17, so 18 keys. The small subtraction stops a rounding error such as 30.00001 from
        // adding another key at the end.
        const int count = int(std::ceil((end - start) * rate - 1e-4f)) + 1;
        std::vector<std::pair<float, T>> resampled;
        size_t segment = 0;
        for (int i = 0; i < count; i++)
        {
            // The last step may overshoot and is pulled back to the end: in that example 17/30 =
            // 0.567 becomes 0.55.
            const float t = std::min(end, start + float(i) / rate);
            // Stops at the last pair of samples, so the segment always has a right-hand neighbour.
            while (segment + 2 < samples.size() && samples[segment + 1].first <= t)
                segment++;
            const auto& a = samples[segment];
            const auto& b = samples[std::min(segment + 1, samples.size() - 1)];
            const float span = b.first - a.first;
            resampled.push_back({t, Between(a.second, b.second, span > 0.0f ? std::clamp((t - a.first) / span, 0.0f, 1.0f) : 0.0f)});
        }
        samples.swap(resampled);
        // The new keys are dense enough to be joined by straight lines, so from here on they take
        // the secant slopes below.
        mode = kLinear;
    }
    std::vector<KeyframeTpl<T>> keys;
    for (const auto& s : samples)
    {
        KeyframeTpl<T> key;
        key.time = s.first;
        key.value = s.second;
        // Rotations keep the sign of their neighbour, so no segment takes the long way round.
        if constexpr (std::is_same_v<T, Quaternionf>)
            if (!keys.empty() && Dot(keys.back().value, key.value) < 0.0f)
                key.value = -key.value;
        keys.push_back(key);
    }
    // Slopes are set in a second loop because they need the neighbours' final values, including
    // the sign changes made above.
    for (size_t k = 0; k < keys.size(); k++)
    {
        if (mode == kStep)
        {
            keys[k].inSlope = keys[k].outSlope = Infinite<T>();
            continue;
        }
        // Each key arrives with the slope of the segment before it and leaves with that of the
        // segment after it. Values 0, 1 and 3 at 0, 1 and 2 s give the middle key 1 in and 2 out.
        // The first key copies its outgoing slope to the incoming side, the last one the reverse.
        keys[k].outSlope = k + 1 < keys.size() ? Secant(keys[k], keys[k + 1]) : T();
        keys[k].inSlope = k > 0 ? Secant(keys[k - 1], keys[k]) : keys[k].outSlope;
        if (k + 1 == keys.size() && k > 0)
            keys[k].outSlope = keys[k].inSlope;
    }
    return keys;
}

// A file without a tick rate is taken as milliseconds, so a time of 500 becomes 0.5 s.
float Seconds(double time, double ticksPerSecond)
{
    return float(time / (ticksPerSecond > 0.0 ? ticksPerSecond : 1000.0));
}

bool ApplyClipFile(Object& object, const ContentJson& entry, const ContentStepContext& context, std::string& error)
{
    AnimationClip& clip = static_cast<AnimationClip&>(object);
    // The fields are filled through the clip's stream form, which holds the rotation curves packed only
    // when the clip is compressed before: set it first, so the curves made here survive the fill.
    auto compressed = entry.find("m_Compressed");
    if (compressed != entry.end() && compressed->is_boolean())
        clip.SetCompressed(compressed->get<bool>());
    // A clip may do without a file and give everything through its fields, but then "animation"
    // and "root" have nothing to select from and are refused.
    auto file = entry.find("file");
    if (file == entry.end())
    {
        for (const char* key : {"animation", "root"})
            if (entry.contains(key))
            {
                error = std::string("\"") + key + "\" needs a glTF \"file\"";
                return false;
            }
        return true;
    }
    const std::string name = file->is_string() ? file->get<std::string>() : std::string();
    // The ending decides how the bytes are read. It is compared with case, and something must
    // stand before it.
    const bool binary = name.size() > 4 && name.compare(name.size() - 4, 4, ".glb") == 0;
    if (!binary && !(name.size() > 5 && name.compare(name.size() - 5, 5, ".gltf") == 0))
    {
        error = "\"file\" must name a glTF file (.gltf, .glb)";
        return false;
    }
    // The rate is needed now for resampling, so it is taken from the entry ahead of the field
    // fill; the clip's own value is the fallback. The negated comparison also refuses NaN.
    float rate = clip.GetSampleRate();
    if (entry.contains("m_SampleRate"))
    {
        if (!entry["m_SampleRate"].is_number() || !(entry["m_SampleRate"].get<float>() > 0.0f))
        {
            error = "\"m_SampleRate\" must be a number above 0";
            return false;
        }
        rate = entry["m_SampleRate"].get<float>();
    }
    std::string bytes;
    ContentJson gltf;
    if (!context.ReadSourceFile(name, bytes) || !ReadGltfJson(bytes, binary, gltf))
    {
        error = "cannot read the glTF file '" + name + "'";
        return false;
    }
    ContentScene scene;
    std::string reason;
    if (!scene.Load(AppendPathName(context.contentFolder, name), reason, false))
    {
        error = "cannot read the glTF file '" + name + "': " + reason;
        return false;
    }
    const aiScene& s = *scene.Get();
    // Without "animation" the first one is used. Setting the index to the animation count marks a
    // failed choice, so an unknown name, a negative number and a wrong type all end in the error
    // below.
    size_t index = 0;
    auto animation = entry.find("animation");
    if (animation != entry.end())
    {
        if (animation->is_number_unsigned())
            index = animation->get<size_t>();
        else if (animation->is_string())
        {
            index = s.mNumAnimations;
            for (unsigned a = 0; a < s.mNumAnimations; a++)
                if (animation->get<std::string>() == s.mAnimations[a]->mName.C_Str())
                    index = a;
        }
        else
            index = s.mNumAnimations;
    }
    if (index >= s.mNumAnimations)
    {
        error = "the glTF file '" + name + "' has no animation " +
                (animation != entry.end() ? animation->dump() : std::string("at all"));
        return false;
    }
    // Curve paths are relative to this node: the scene's root unless the entry names another.
    const aiNode* root = s.mRootNode;
    auto rootName = entry.find("root");
    if (rootName != entry.end())
    {
        root = rootName->is_string() ? FindNode(s.mRootNode, rootName->get<std::string>()) : nullptr;
        if (root == nullptr)
        {
            error = "the glTF file '" + name + "' has no node " + rootName->dump();
            return false;
        }
    }

    const aiAnimation& a = *s.mAnimations[index];
    // The same index is used in the JSON and in assimp's list, so the two must keep their
    // animations in the same order.
    const SamplerModes modes = ReadSamplerModes(gltf, index);
    // assimp gives every animated node all three key lists; only the file's own channels are curves.
    auto channelOf = [&](const std::string& node, const char* property, Interpolation& mode)
    {
        auto found = modes.find({node, property});
        if (found == modes.end())
            return false;
        mode = found->second;
        return true;
    };
    // Curves the clip already holds are dropped, so the file's animation replaces them instead of
    // adding to them.
    clip.GetRotationCurves().clear();
    clip.GetPositionCurves().clear();
    clip.GetScaleCurves().clear();
    for (unsigned c = 0; c < a.mNumChannels; c++)
    {
        const aiNodeAnim& channel = *a.mChannels[c];
        const std::string node = channel.mNodeName.C_Str();
        std::string path;
        const aiNode* target = FindNode(s.mRootNode, node);
        // A channel for a node outside the chosen root has no path in this clip and is left out.
        if (target == nullptr || !PathBelow(root, target, path))
            continue;
        Interpolation mode = kLinear;
        if (channel.mNumRotationKeys > 0 && channelOf(node, "rotation", mode))
        {
            std::vector<std::pair<float, Quaternionf>> samples;
            for (unsigned k = 0; k < channel.mNumRotationKeys; k++)
            {
                const aiQuaternion& q = channel.mRotationKeys[k].mValue;
                samples.push_back({Seconds(channel.mRotationKeys[k].mTime, a.mTicksPerSecond), Quaternionf(q.x, q.y, q.z, q.w)});
            }
            const auto keys = MakeKeys(samples, mode, rate);
            AnimationClip::QuaternionCurve curve;
            curve.path = path;
            curve.curve.Assign(keys.data(), keys.data() + keys.size());
            clip.GetRotationCurves().push_back(curve);
        }
        // Positions and scales share the vector type and differ only in source list, property name
        // and target list, so one loop handles both.
        for (int property = 0; property < 2; property++)
        {
            const aiVectorKey* source = property == 0 ? channel.mPositionKeys : channel.mScalingKeys;
            const unsigned count = property == 0 ? channel.mNumPositionKeys : channel.mNumScalingKeys;
            if (count == 0 || !channelOf(node, property == 0 ? "translation" : "scale", mode))
                continue;
            std::vector<std::pair<float, Vector3f>> samples;
            for (unsigned k = 0; k < count; k++)
                samples.push_back({Seconds(source[k].mTime, a.mTicksPerSecond),
                                   Vector3f(source[k].mValue.x, source[k].mValue.y, source[k].mValue.z)});
            const auto keys = MakeKeys(samples, mode, rate);
            AnimationClip::Vector3Curve curve;
            curve.path = path;
            curve.curve.Assign(keys.data(), keys.data() + keys.size());
            (property == 0 ? clip.GetPositionCurves() : clip.GetScaleCurves()).push_back(curve);
        }
    }
    // Reached with no curves when the root excludes every animated node or the file's channels
    // cover none of the three properties. An empty clip would otherwise pass unnoticed.
    if (clip.GetRotationCurves().empty() && clip.GetPositionCurves().empty() && clip.GetScaleCurves().empty())
    {
        error = "the glTF animation of '" + name + "' moves no node below the clip's root";
        return false;
    }
    return true;
}

// Events fire in time order; the player does not sort them.
void SortClipEvents(Object& object)
{
    AnimationClip::Events& events = static_cast<AnimationClip&>(object).GetEvents();
    // The stable sort keeps events with equal times in the order in which they were listed.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}
} // namespace

void RegisterClipContentKinds()
{
    // The three listed keys are the ones ApplyClipFile reads itself and are not fields of the
    // clip.
    RegisterContentClassStep({"AnimationClip", {"file", "animation", "root"}, &ApplyClipFile, &SortClipEvents});
}
