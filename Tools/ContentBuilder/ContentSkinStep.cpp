/*
 * Replaces the "bones" file name of a SkinnedMeshRenderer entry with "m_Bones" references, and
 * adds entries for joints that the level lacks. ApplySkinBones goes through the level's objects
 * and hands each such renderer to SkinBones::Apply, which loads the glTF file, marks the nodes its
 * bones need and lets MakeJoints find or append their game objects. One SkinBones serves all
 * renderers of the list, so joints made for one are found by the next. Objects are kept by index
 * because appending to the list can move its elements.
 */
#include "Tools/ContentBuilder/ContentSkinStep.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentAssimp.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentMeshKind.h"

#include <cctype>
#include <map>
#include <set>

namespace
{
const char* const kRendererClass = "SkinnedMeshRenderer";

bool IsGameObjectEntry(const ContentJson& entry)
{
    // {"name": "Hip"} counts as a game object because it has neither "class" nor "script";
    // {"class": "Material"} without components does not.
    return entry.is_object() &&
           (entry.contains("components") || (entry.contains("class") && entry["class"] == "GameObject") ||
            (!entry.contains("class") && !entry.contains("script")));
}

// What "#name" finds: the entry's "id", else its "name".
std::string SkinLocalName(const ContentJson& entry)
{
    if (!entry.is_object())
        return std::string();
    // The order matters: "id" wins over "name", and an "id" that is not text falls through to
    // "name".
    for (const char* key : {"id", "name"})
    {
        auto found = entry.find(key);
        if (found != entry.end() && found->is_string())
            return found->get<std::string>();
    }
    return std::string();
}

bool IsGltf(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = path.substr(dot);
    // Lower case makes "Body.GLB" pass as ".glb". The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (char& c : extension)
        c = char(std::tolower((unsigned char)c));
    return extension == ".gltf" || extension == ".glb";
}

ContentJson Numbers(std::initializer_list<float> values)
{
    ContentJson list = ContentJson::array();
    for (float v : values)
        list.push_back(v);
    return list;
}

// A game object for a joint: its rest transform relative to its parent's.
ContentJson JointEntry(const std::string& name, const std::string& parent, const aiMatrix4x4& local)
{
    aiVector3D scale, position;
    aiQuaternion rotation;
    local.Decompose(scale, rotation, position);
    ContentJson transform = {{"class", "Transform"},
                             {"m_LocalPosition", Numbers({position.x, position.y, position.z})},
                             {"m_LocalRotation", Numbers({rotation.x, rotation.y, rotation.z, rotation.w})},
                             {"m_LocalScale", Numbers({scale.x, scale.y, scale.z})}};
    return {{"name", name}, {"parent", "#" + parent}, {"components", ContentJson::array({transform})}};
}

// Holds references to the caller's list, context and error, so it must not outlive the
// ApplySkinBones call that makes it.
class SkinBones
{
public:
    SkinBones(ContentJson& objects, const ContentStepContext& context, ContentError& error)
        : m_Objects(objects), m_Context(context), m_Error(error)
    {
        for (size_t i = 0; i < objects.size(); i++)
        {
            const std::string name = SkinLocalName(objects[i]);
            // emplace keeps the first index when two objects share a name. Unnamed objects cannot
            // be referred to and are left out.
            if (!name.empty())
                m_Names.emplace(name, i);
        }
    }

    // The renderer component of the object at index gets its mesh and bones from the file.
    bool Apply(size_t index, size_t componentIndex, std::vector<std::string>& filesRead)
    {
        const ContentJson& renderer = m_Objects[index]["components"][componentIndex];
        const std::string owner = SkinLocalName(m_Objects[index]);
        // The error location is set before any check, so Fail only has to add the message. An
        // unnamed object is reported by its index, such as "#3".
        m_Error.object = owner.empty() ? "#" + std::to_string(index) : owner;
        m_Error.component = kRendererClass;
        m_Error.field = "bones";
        const ContentJson& bones = renderer.at("bones");
        if (!bones.is_string() || !IsGltf(bones.get<std::string>()))
            return Fail("\"bones\" must name a glTF file (.gltf, .glb) whose skin gives the bones");
        // A copy, because the text inside the list can move when joints are appended and is erased
        // further down.
        const std::string file = bones.get<std::string>();
        if (renderer.contains("m_Bones"))
            return Fail("the bones come from \"bones\" or from \"m_Bones\", not both");
        if (owner.empty())
            return Fail("a renderer whose bones are made from a file needs a name (\"name\" or \"id\"): the "
                        "joints' game objects are made under it");
        // Recorded before loading, so the file is listed even when it cannot be read.
        filesRead.push_back(file);
        ContentScene scene;
        std::string reason;
        if (!scene.Load(AppendPathName(m_Context.contentFolder, file), reason))
            return Fail("cannot read the mesh file '" + file + "': " + reason);
        const std::vector<std::string> boneNames = GetContentMeshBoneNames(scene);
        if (boneNames.empty())
            return Fail("the mesh file '" + file + "' has no skin (no joint moves a vertex)");

        // The bones and every node between them and the scene's root, made parents first.
        const aiNode* root = scene.Get()->mRootNode;
        // These pointers lead into the loaded scene and are good only while "scene" lives.
        std::set<const aiNode*> needed;
        // Climbs from each bone to just below the root. With Armature > Hip > Knee under the root
        // and bones Hip and Knee, the set holds all three, so the chain of parents has no gaps.
        for (const std::string& name : boneNames)
            for (const aiNode* node = root->FindNode(name.c_str()); node && node != root;
                 node = node->mParent)
                needed.insert(node);
        std::set<std::string> seen;
        // The root gets no game object. Its transform is passed down and folded into the joints
        // directly below it, which go under the renderer's object.
        if (!MakeJoints(*root, root->mTransformation, owner, needed, seen, file))
            return false;

        // Taken again: the list of objects may have grown.
        ContentJson& filled = m_Objects[index]["components"][componentIndex];
        // The list follows the order of boneNames, not that of the walk, because a bone is known
        // by its position. Hip becomes "#Hip/Transform".
        ContentJson list = ContentJson::array();
        for (const std::string& name : boneNames)
            list.push_back("#" + name + "/Transform");
        filled.erase("bones");
        filled["m_Bones"] = list;
        if (!filled.contains("m_Mesh"))
            filled["m_Mesh"] = file;
        return true;
    }

private:
    bool Fail(const std::string& message)
    {
        m_Error.message = message;
        return false;
    }

    // Walks the scene in order; each needed node is the level's game object of its name, or a new one under
    // its parent's (the renderer's game object at the top, with the transforms above folded in).
    bool MakeJoints(const aiNode& node, const aiMatrix4x4& above, const std::string& parent,
                    const std::set<const aiNode*>& needed, std::set<std::string>& seen,
                    const std::string& file)
    {
        for (unsigned c = 0; c < node.mNumChildren; c++)
        {
            const aiNode& child = *node.mChildren[c];
            // Skipping a child skips its whole subtree. Nothing is lost, since the set holds every
            // node on the way up from a bone.
            if (!needed.count(&child))
                continue;
            const std::string name = child.mName.C_Str();
            if (name.empty())
                return Fail("a joint of '" + file + "' has no name");
            // References have the form "#name/Component", so either character in a name would
            // break them apart.
            if (name.find_first_of("#/") != std::string::npos)
                return Fail("the joint '" + name + "' of '" + file + "' has '#' or '/' in its name");
            // The set is new for each renderer's file: it catches repeated names within one file,
            // while a name that an earlier renderer's file made is reused through m_Names.
            if (!seen.insert(name).second)
                return Fail("two joints of '" + file + "' are named '" + name + "'");
            auto existing = m_Names.find(name);
            // An object that is already there is used as it stands; its transform and parent are
            // not changed to match the file.
            if (existing != m_Names.end())
            {
                if (!IsGameObjectEntry(m_Objects[existing->second]))
                    return Fail("the joint '" + name + "' of '" + file +
                                "' names an object of this file that is not a game object");
            }
            else
            {
                m_Objects.push_back(JointEntry(name, parent, above * child.mTransformation));
                // Recording the new index lets later renderers find this joint instead of making a
                // second one.
                m_Names.emplace(name, m_Objects.size() - 1);
            }
            // The identity is passed because the transforms above are already in this joint's
            // entry; handing them on would apply them twice.
            if (!MakeJoints(child, aiMatrix4x4(), name, needed, seen, file))
                return false;
        }
        return true;
    }

    ContentJson& m_Objects;
    const ContentStepContext& m_Context;
    ContentError& m_Error;
    std::map<std::string, size_t> m_Names;
};

bool ApplySkinBones(ContentJson& objects, const ContentStepContext& context,
                    std::vector<std::string>& filesRead, ContentError& error)
{
    SkinBones bones(objects, context, error);
    // Joint objects appended on the way have no renderers; the count is taken first.
    const size_t count = objects.size();
    for (size_t i = 0; i < count; i++)
    {
        if (!objects[i].is_object() || !objects[i].contains("components") ||
            !objects[i]["components"].is_array())
            continue;
        for (size_t c = 0; c < objects[i]["components"].size(); c++)
        {
            const ContentJson& component = objects[i]["components"][c];
            // Apply comes last in the condition because it can move the list's elements, after
            // which "component" must not be used. The loop fetches it anew on each turn.
            if (component.is_object() && component.contains("bones") && component.contains("class") &&
                component["class"] == kRendererClass && !bones.Apply(i, c, filesRead))
                return false;
        }
    }
    return true;
}
} // namespace

void RegisterSkinContentSteps()
{
    RegisterContentSceneStep({&ApplySkinBones});
}
