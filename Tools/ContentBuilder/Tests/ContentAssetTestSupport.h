/*
 * Gives asset tests a one-level project fixture and a writer that assembles a self-contained glTF
 * document in memory. GltfWriter appends binary data to one buffer and records views and accessors
 * for it in a JSON document; the methods that add nodes and accessors return indices that later
 * calls take as arguments. Channel and Accessor both store their data through RawAccessor. Text
 * comes last, because it embeds the buffer as it stands at that moment, encoded by Base64.
 */
#pragma once

#include "Tools/ContentBuilder/ContentJson.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

// A project of one level holding the given objects beside a game object, and its assets found by name.
class ContentAssetTest : public ContentTest
{
protected:
    // Tries local IDs 1 to 39 in the shared asset file and returns the first asset of type T with
    // that name, or null. A test whose assets reach ID 40 needs a higher bound.
    template <class T> T* FindAsset(const std::string& name)
    {
        for (int localID = 1; localID < 40; ++localID)
            if (T* asset = Load<T>("sharedassets0.assets", localID))
                if (name == asset->GetName())
                    return asset;
        return nullptr;
    }
    // The text is pasted behind a comma into the object array, so it must hold at least one JSON
    // object, with commas between several. An empty string would leave a trailing comma, which
    // JSON does not allow.
    void Level(const std::string& objects)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource("levels/One.json",
                    R"({"objects": [{"name": "A", "components": [{"class": "Transform"}]}, )" + objects + "]}");
    }
};

// Packs three bytes into 24 bits and emits four 6-bit digits, with '=' in place of digits that
// have no input byte. "Ma" gives n = 0x4D6100, digits 19, 22 and 4, and so "TWE=". Empty input
// gives empty output.
inline std::string Base64(const std::string& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        // Without the uint8_t cast a negative char would sign-extend and set the bits of the two
        // earlier bytes.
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
    // The default scene is index 0 while the scene list is still empty, so the first call of Scene
    // supplies it.
    GltfWriter()
    {
        m_Doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", ContentJson::array()},
                 {"nodes", ContentJson::array()}, {"accessors", ContentJson::array()},
                 {"bufferViews", ContentJson::array()}, {"animations", ContentJson::array()}};
    }
    // Returns the new node's index. Children are given as indices, so adding them before their
    // parent is the simple order. Empty lists are left out, since glTF does not allow an empty
    // children array.
    int Node(const std::string& name, std::vector<int> children = {}, std::vector<float> translation = {})
    {
        ContentJson node = {{"name", name}};
        if (!children.empty())
            node["children"] = children;
        if (!translation.empty())
            node["translation"] = translation;
        m_Doc["nodes"].push_back(node);
        return int(m_Doc["nodes"].size()) - 1;
    }
    void Scene(std::vector<int> roots) { m_Doc["scenes"].push_back({{"nodes", roots}}); }
    // Stores floats and adds the bounds of each component. The count must not be zero and must
    // divide the number of values: {1, 5, 2, 0, 7, 2} with count 2 has width 3, min [0, 5, 2] and
    // max [1, 7, 2].
    int Accessor(const std::vector<float>& values, const char* type, int count)
    {
        const int index = RawAccessor(values.data(), values.size() * 4, 5126, type, count);
        ContentJson& accessor = m_Doc["accessors"][size_t(index)];
        const size_t width = values.size() / size_t(count);
        std::vector<float> lo(width, 1e30f), hi(width, -1e30f);
        for (size_t i = 0; i < values.size(); i++)
        {
            lo[i % width] = std::min(lo[i % width], values[i]);
            hi[i % width] = std::max(hi[i % width], values[i]);
        }
        accessor["min"] = lo;
        accessor["max"] = hi;
        return index;
    }
    // Any data: componentType 5121 bytes, 5123 shorts, 5125 ints, 5126 floats.
    int RawAccessor(const void* data, size_t bytes, int componentType, const char* type, int count)
    {
        // glTF wants data aligned to its component size, and four bytes suit all the listed types.
        // After 5 bytes of data the next view starts at offset 8.
        while (m_Buffer.size() % 4 != 0)
            m_Buffer.push_back('\0');
        const size_t offset = m_Buffer.size();
        m_Buffer.append(static_cast<const char*>(data), bytes);
        m_Doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        m_Doc["accessors"].push_back({{"bufferView", m_Doc["bufferViews"].size() - 1},
                                      {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(m_Doc["accessors"].size()) - 1;
    }
    ContentJson& Document() { return m_Doc; }
    // The file's one mesh and one skin, on the node: accessors of positions, joints, weights, indices and
    // inverse bind matrices, and the skin's joint nodes.
    void SkinnedMesh(int node, int position, int joints, int weights, int indices, int inverseBinds,
                     const std::vector<int>& jointNodes)
    {
        // Mesh and skin are both index 0 because the arrays are assigned below, not appended to; a
        // second call would replace them.
        m_Doc["nodes"][size_t(node)]["mesh"] = 0;
        m_Doc["nodes"][size_t(node)]["skin"] = 0;
        ContentJson attributes = {{"POSITION", position}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}};
        ContentJson primitive = {{"attributes", attributes}, {"indices", indices}};
        m_Doc["meshes"] = ContentJson::array({{{"primitives", ContentJson::array({primitive})}}});
        m_Doc["skins"] =
            ContentJson::array({{{"joints", jointNodes}, {"inverseBindMatrices", inverseBinds}}});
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
        // Counts output elements, not keys. Two cubic-spline translation keys carry 2 * 3 * 3 = 18
        // values, which makes 6 elements against 2 times.
        const int count = int(values.size()) / width;
        // Accessor appends to the views and accessors but not to the animations, so the pointer a
        // stays valid across both calls.
        const int input = Accessor(times, "SCALAR", int(times.size()));
        const int output = Accessor(values, width == 4 ? "VEC4" : "VEC3", count);
        (*a)["samplers"].push_back({{"input", input}, {"output", output}, {"interpolation", interpolation}});
        (*a)["channels"].push_back({{"sampler", (*a)["samplers"].size() - 1}, {"target", {{"node", node}, {"path", path}}}});
    }
    std::string Text()
    {
        // The byte length is that of the raw buffer, not of its longer base64 text.
        m_Doc["buffers"] = {{{"byteLength", m_Buffer.size()},
                             {"uri", "data:application/octet-stream;base64," + Base64(m_Buffer)}}};
        return m_Doc.dump();
    }

private:
    ContentJson m_Doc;
    std::string m_Buffer;
};

