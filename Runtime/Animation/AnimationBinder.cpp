/*
 * Turns the curves of an Animation's clips into one flat table of targets that blending can
 * address by index. RebuildBindings drives the work: it gathers the distinct bindings of all
 * states, has the binder resolve each from path to transform to component to property, watches the
 * objects found for destruction, then gives the states their curve pointers. An index therefore
 * means the same property in m_BoundCurves and in a state's curve array. Bindings borrow their
 * strings from the clips and targets can be raw addresses, so all of them are dropped when a bound
 * component is destroyed.
 */
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kMaterialClassID = 21;
constexpr int kBinderRendererClassID = 25;
constexpr int kBinderScriptClassID = 114;

void ClearMarks(Transform& transform)
{
    transform.SetAnimationMark(0);
    for (int i = 0; i < transform.GetChildrenCount(); i++)
        if (Transform* child = transform.GetChild(i))
            ClearMarks(*child);
}

void CollectAnimated(Transform& transform, std::vector<Transform*>& out)
{
    // The walk stops at the first marked transform on each branch, so no entry in the list lies
    // below another. With marks on a parent and its child, only the parent is listed.
    if (transform.GetAnimationMark() != 0)
    {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); i++)
        if (Transform* child = transform.GetChild(i))
            CollectAnimated(*child, out);
}

NotificationManager* GetNotifications()
{
    return static_cast<NotificationManager*>(GetManagerFromContext(ManagerContext::kNotificationManager));
}

// RebuildBindings passes the Animation as user data with this observer. Targets can be addresses
// inside the destroyed component, so the bindings are dropped at once and the dirty flag records
// that they must be built again.
void OnBoundComponentDestroyed(Object*, void* userData)
{
    static_cast<Animation*>(userData)->ClearBindings();
}
} // namespace

UInt32 BindingHash(const char* text)
{
    UInt32 h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        h = (h << 4) + *p;
        // The top four bits are folded into bits 4 to 7 and then cleared, so h stays below 2^28
        // and the next shift loses nothing. For "ab" the steps give 97, then 97 * 16 + 98 = 1650.
        const UInt32 g = h & 0xF0000000u;
        if (g != 0)
        {
            h ^= g >> 24;
            h &= ~g;
        }
    }
    return h;
}

UInt32 CurveBindingHash(const std::string& path, const char* attribute, int classID)
{
    UInt32 hash = BindingHash(path.c_str()) ^ BindingHash(attribute) ^ UInt32(classID);
    // Zero has to stay free because a curve's bindingHash of 0 means that no hash has been
    // computed yet. Both 0 and 1 become 2.
    return hash <= 1 ? 2 : hash;
}

bool CurveBinding::SameAs(const CurveBinding& o) const
{
    return hash == o.hash && classID == o.classID && strcmp(path, o.path) == 0 &&
           strcmp(attribute, o.attribute) == 0 && scriptInstanceID == o.scriptInstanceID;
}

// A duplicate gets the index of the first equal binding, which is how curves from several clips
// come to share one slot. A new binding's index equals its position in m_Bindings, whatever index
// the caller passed in, and BindAll relies on that.
int CurveBindingSet::Insert(const CurveBinding& binding)
{
    if (const CurveBinding* found = Find(binding))
        return found->index;
    CurveBinding added = binding;
    added.index = int(m_Bindings.size());
    // The map stores positions rather than pointers, so it stays right when the vector grows. For
    // the same reason entries must not be erased or reordered.
    m_ByHash.emplace(added.hash, m_Bindings.size());
    m_Bindings.push_back(added);
    return added.index;
}

const CurveBinding* CurveBindingSet::Find(const CurveBinding& binding) const
{
    auto range = m_ByHash.equal_range(binding.hash);
    for (auto it = range.first; it != range.second; ++it)
        if (m_Bindings[it->second].SameAs(binding))
            return &m_Bindings[it->second];
    return nullptr;
}

AnimationBinder::~AnimationBinder()
{
    for (auto& entry : m_TypeTrees)
        VANTLE_DELETE(entry.second, kMemAnimation);
}

AnimationBinder& AnimationBinder::Get()
{
    static AnimationBinder binder;
    return binder;
}

int AnimationBinder::GetBindableType(const TypeTree& node)
{
    if (node.m_Type == "float")
        return BoundCurve::kFloat;
    if (node.m_Type == "bool")
        return BoundCurve::kBool;
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & 0x100) != 0)
        return BoundCurve::kBool;
    return BoundCurve::kUnbound;
}

// Splits an attribute into material index, property name and addressed part. "[2]._Color.g" gives
// index 2, property "_Color" and component 1. Without a bracket prefix the index is 0, and without
// a dot the whole name is a float property. Outputs may already have changed when it returns
// false.
bool ParseMaterialBinding(const char* attribute, int& materialIndex, std::string& property, int& kind,
                          int& component)
{
    const char* p = attribute;
    materialIndex = 0;
    if (*p == '[')
    {
        char* end = nullptr;
        const long index = strtol(p + 1, &end, 10);
        // end[1] is read only once end[0] is known to be ']', so a string that stops early is not
        // read past its terminator. Empty brackets leave end at p + 1 and are refused.
        if (end == p + 1 || end[0] != ']' || end[1] != '.' || index < 0)
            return false;
        materialIndex = int(index);
        p = end + 2;
    }
    const char* dot = strchr(p, '.');
    property.assign(p, dot != nullptr ? size_t(dot - p) : strlen(p));
    if (property.empty())
        return false;
    if (dot == nullptr)
    {
        kind = BoundCurve::kMaterialFloat;
        component = 0;
        return true;
    }
    const char* suffix = dot + 1;
    const char last = attribute[strlen(attribute) - 1];
    switch (suffix[0])
    {
    case 'x':
        kind = BoundCurve::kMaterialColorComponent;
        component = 0;
        return true;
    case 'r':
        if (suffix[1] == '\0')
        {
            kind = BoundCurve::kMaterialColorComponent;
            component = 0;
        }
        else
        {
            kind = BoundCurve::kMaterialTextureRotation;
            component = 0;
        }
        return true;
    case 'g':
    case 'y':
        kind = BoundCurve::kMaterialColorComponent;
        component = 1;
        return true;
    case 'b':
    case 'z':
        kind = BoundCurve::kMaterialColorComponent;
        component = 2;
        return true;
    case 'a':
    case 'w':
        kind = BoundCurve::kMaterialColorComponent;
        component = 3;
        return true;
    case 's':
        kind = BoundCurve::kMaterialTextureScaleOffset;
        // Scale and offset share one kind with four components: scale uses 0 and 1, offset uses 2
        // and 3. The attribute's last character picks the axis, so "_MainTex.offset.y" gives
        // component 3.
        component = last == 'x' ? 0 : 1;
        return true;
    case 'o':
        kind = BoundCurve::kMaterialTextureScaleOffset;
        component = last == 'x' ? 2 : 3;
        return true;
    default:
        return false;
    }
}

// The meaning of out.target depends on the branch: an address for transform and native fields, a
// material index for materials, a field offset for scripts, where scriptField is set as well. A
// transform attribute other than the three special names falls through to the type tree. On
// failure out already has its targetObject, so the return value must be checked.
bool AnimationBinder::BindProperty(int classID, Component& component, const char* attribute, BoundCurve& out)
{
    out = BoundCurve();
    out.targetObject = &component;
    if (classID == kTransformClassID)
    {
        Transform& transform = static_cast<Transform&>(component);
        if (strcmp(attribute, "m_LocalPosition") == 0)
        {
            out.boundType = BoundCurve::kLocalPosition;
            out.target = transform.GetLocalPositionAddress();
            return true;
        }
        if (strcmp(attribute, "m_LocalScale") == 0)
        {
            out.boundType = BoundCurve::kLocalScale;
            out.target = transform.GetLocalScaleAddress();
            return true;
        }
        if (strcmp(attribute, "m_LocalRotation") == 0)
        {
            out.boundType = BoundCurve::kLocalRotation;
            out.target = transform.GetLocalRotationAddress();
            return true;
        }
    }
    if (classID == kMaterialClassID)
    {
        int index = 0, kind = 0, part = 0;
        std::string property;
        AnimationRenderServices& services = GetAnimationRenderServices();
        if (services.getShaderPropertyID == nullptr ||
            !ParseMaterialBinding(attribute, index, property, kind, part))
            return false;
        const int propertyID = services.getShaderPropertyID(property.c_str());
        if (propertyID < 0)
            return false;
        // Three values share one word: the kind in the low 4 bits, the property ID in the next 20
        // and the component in the top 4. Property ID 5 with component 2 gives 0x20000050 plus the
        // kind.
        out.boundType = UInt32(kind) | (UInt32(propertyID & 0xFFFFF) << 4) | (UInt32(part) << 28);
        out.target = reinterpret_cast<void*>(intptr_t(index));
        return true;
    }
    if (classID == kBinderScriptClassID)
    {
        int offset = 0, type = 0;
        if (!GetAnimationScriptHost().BindScriptField(component, attribute, offset, type) ||
            (type != BoundCurve::kFloat && type != BoundCurve::kBool))
            return false;
        out.boundType = UInt32(type);
        out.target = reinterpret_cast<void*>(intptr_t(offset));
        out.scriptField = true;
        return true;
    }

    // Layouts are cached under the component's own class ID, because FindComponent may return a
    // class derived from the one the curve names. The reference lets a newly built tree go
    // straight into the map entry.
    TypeTree*& tree = m_TypeTrees[component.GetClassID()];
    if (tree == nullptr)
    {
        tree = VANTLE_NEW(TypeTree, kMemAnimation)();
        const ClassInfo* info = Object::GetClassInfo(component.GetClassID());
        TypeTreeTransfer transfer(*tree, 0, &component, info != nullptr ? info->size : 0);
        component.VirtualTransfer(transfer);
    }
    const TypeTree* node = FindTypeTreeNodeByPath(*tree, attribute);
    // A negative offset would give an address in front of the component, so a node without a
    // usable offset does not bind.
    if (node == nullptr || node->m_ByteOffset < 0)
        return false;
    const int type = GetBindableType(*node);
    if (type == BoundCurve::kUnbound)
        return false;
    out.boundType = UInt32(type);
    out.target = reinterpret_cast<char*>(&component) + node->m_ByteOffset;
    return true;
}

Component* AnimationBinder::FindComponent(const CurveBinding& binding, Transform& transform)
{
    GameObject* go = transform.GetGameObjectPtr();
    if (go == nullptr)
        return nullptr;
    if (binding.classID == kTransformClassID)
        return &transform;
    // Material curves bind to the renderer on the object; the index parsed from the attribute
    // selects the material later, when a value is written.
    if (binding.classID == kMaterialClassID)
        return go->QueryComponentDerivedFrom(kBinderRendererClassID);
    if (binding.classID == kBinderScriptClassID)
    {
        for (int i = 0; i < go->GetComponentCount(); i++)
        {
            if (go->GetComponentClassIDAtIndex(i) != kBinderScriptClassID)
                continue;
            Component* script = go->GetComponentPtrAtIndex(i);
            if (script != nullptr && GetAnimationScriptHost().RunsScript(*script, binding.scriptInstanceID))
                return script;
        }
        return nullptr;
    }
    return go->QueryComponentDerivedFrom(binding.classID);
}

bool AnimationBinder::BindCurve(const CurveBinding& binding, Transform& root, BoundCurve& out)
{
    Transform* transform = binding.path[0] == '\0' ? &root : root.FindChildByPath(binding.path);
    if (transform == nullptr)
        return false;
    Component* component = FindComponent(binding, *transform);
    if (component == nullptr)
        return false;
    return BindProperty(binding.classID, *component, binding.attribute, out);
}

// Expects a set that has not been through this method before, because each index must still equal
// the binding's position and a failed binding is left at -1. materials is appended to, not
// cleared, so the caller has to empty it first.
void AnimationBinder::BindAll(CurveBindingSet& set, Transform& root, std::vector<BoundCurve>& bound,
                              std::vector<MaterialTarget>& materials,
                              std::vector<Transform*>& animatedTransforms, UInt32& changeMask)
{
    std::vector<CurveBinding>& bindings = set.GetBindings();
    bound.assign(bindings.size(), BoundCurve());
    animatedTransforms.clear();
    changeMask = 0;
    ClearMarks(root);
    bool removed = false;
    for (CurveBinding& binding : bindings)
    {
        BoundCurve& entry = bound[size_t(binding.index)];
        entry = BoundCurve();
        Transform* transform = binding.path[0] == '\0' ? &root : root.FindChildByPath(binding.path);
        Component* component = transform != nullptr ? FindComponent(binding, *transform) : nullptr;
        BoundCurve result;
        if (component == nullptr || !BindProperty(binding.classID, *component, binding.attribute, result))
        {
            // The failed binding's unbound entry stays in bound until the compaction below.
            // Removing it here would shift the slots of bindings still to be visited.
            binding.index = -1;
            removed = true;
            continue;
        }
        binding.transform = transform;
        if (binding.classID == kTransformClassID)
        {
            transform->SetAnimationMark(1);
            if (strcmp(binding.attribute, "m_LocalRotation") == 0)
                changeMask |= 2;
            else if (strcmp(binding.attribute, "m_LocalPosition") == 0)
                changeMask |= 1;
            else if (strcmp(binding.attribute, "m_LocalScale") == 0)
                changeMask |= 8;
        }
        if (result.GetKind() >= BoundCurve::kMaterialFloat)
        {
            // Curves on the same renderer and material index share one MaterialTarget. From here
            // on target is a slot number in materials, which is what ApplyMaterial expects.
            const int materialIndex = int(reinterpret_cast<intptr_t>(result.target));
            size_t slot = 0;
            while (slot < materials.size() &&
                   !(materials[slot].materialIndex == materialIndex && materials[slot].renderer == component))
                slot++;
            if (slot == materials.size())
                materials.push_back(MaterialTarget{materialIndex, component});
            result.target = reinterpret_cast<void*>(intptr_t(slot));
        }
        entry = result;
    }
    if (removed)
    {
        std::vector<BoundCurve> compacted;
        // With three entries of which the middle one failed, newIndex becomes {0, -1, 1}, so the
        // third binding moves from index 2 to 1. The bindings themselves stay in place, since the
        // set's hash map refers to their positions.
        std::vector<int> newIndex(bound.size(), -1);
        for (size_t i = 0; i < bound.size(); i++)
            if (bound[i].boundType != BoundCurve::kUnbound)
            {
                newIndex[i] = int(compacted.size());
                compacted.push_back(bound[i]);
            }
        for (CurveBinding& binding : bindings)
            if (binding.index >= 0)
                binding.index = newIndex[size_t(binding.index)];
        bound.swap(compacted);
    }
    CollectAnimated(root, animatedTransforms);
}

namespace
{
template <class CurveList>
void InsertTransformCurves(CurveBindingSet& set, CurveList& curves, const char* attribute)
{
    for (auto& c : curves)
    {
        if (c.bindingHash == 0)
            c.bindingHash = CurveBindingHash(c.path, attribute, kTransformClassID);
        CurveBinding binding;
        binding.path = c.path.c_str();
        binding.classID = kTransformClassID;
        binding.attribute = attribute;
        binding.hash = c.bindingHash;
        set.Insert(binding);
    }
}

int ScriptIDIfLoaded(int instanceID)
{
    return instanceID != 0 && Object::IDToPointerNoLock(instanceID) != nullptr ? instanceID : 0;
}

// Insertion and the later lookup both build their key here, so they agree on the script ID. For
// other classes it is forced to 0, so a leftover script reference cannot split one property into
// two bindings.
CurveBinding FloatBinding(AnimationClip::FloatCurve& c)
{
    if (c.bindingHash == 0)
        c.bindingHash = CurveBindingHash(c.path, c.attribute.c_str(), c.classID);
    CurveBinding binding;
    binding.path = c.path.c_str();
    binding.classID = c.classID;
    binding.attribute = c.attribute.c_str();
    binding.scriptInstanceID = c.classID == kBinderScriptClassID ? ScriptIDIfLoaded(c.script.instanceID) : 0;
    binding.hash = c.bindingHash;
    return binding;
}

template <class CurveList>
void AssignTransformCurves(AnimationState& state, CurveBindingSet& set, CurveList& curves,
                           const char* attribute)
{
    for (auto& c : curves)
    {
        if (c.curve.GetKeyCount() < 2)
            continue;
        CurveBinding key;
        key.path = c.path.c_str();
        key.classID = kTransformClassID;
        key.attribute = attribute;
        key.hash =
            c.bindingHash != 0 ? c.bindingHash : CurveBindingHash(c.path, attribute, kTransformClassID);
        const CurveBinding* found = set.Find(key);
        // An index of -1 marks a binding that BindAll could not resolve, and the upper limit keeps
        // the write inside the state's curve array.
        if (found == nullptr || found->index < 0 || found->index >= state.GetCurveCount())
            continue;
        if (found->transform != nullptr && !state.ShouldUseCurve(*found->transform))
            continue;
        state.GetCurves()[found->index] = &c.curve;
    }
}
} // namespace

void Animation::ClearBindings()
{
    // Observers are removed even if nothing is bound, but the dirty flag is raised only when there
    // was something to drop, so a repeated call does not ask for another rebuild.
    if (m_RegisteredDestroyObservers)
    {
        if (NotificationManager* notifications = GetNotifications())
            notifications->RemoveObserversWithUserData(kOnDestroyedComponent, this);
        m_RegisteredDestroyObservers = false;
    }
    if (m_BoundCurves.empty() && m_MaterialTargets.empty())
        return;
    m_BoundCurves.clear();
    m_MaterialTargets.clear();
    m_DirtyMask |= AnimationState::kDirtyBindings;
}

void Animation::RebuildBindings()
{
    CurveBindingSet set;
    GameObject* go = GetGameObjectPtr();
    Transform* root =
        go != nullptr ? static_cast<Transform*>(go->QueryComponentExactClass(kTransformClassID)) : nullptr;
    if (m_RegisteredDestroyObservers)
    {
        if (NotificationManager* notifications = GetNotifications())
            notifications->RemoveObserversWithUserData(kOnDestroyedComponent, this);
        m_RegisteredDestroyObservers = false;
    }
    m_BoundCurves.clear();
    m_MaterialTargets.clear();
    if (root != nullptr)
    {
        for (AnimationState* state : m_States)
        {
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            InsertTransformCurves(set, clip->GetRotationCurves(), "m_LocalRotation");
            InsertTransformCurves(set, clip->GetPositionCurves(), "m_LocalPosition");
            InsertTransformCurves(set, clip->GetScaleCurves(), "m_LocalScale");
            for (AnimationClip::FloatCurve& c : clip->GetFloatCurves())
                set.Insert(FloatBinding(c));
        }
        AnimationBinder::Get().BindAll(set, *root, m_BoundCurves, m_MaterialTargets, m_AnimatedTransforms,
                                       m_ChangeMask);
        if (NotificationManager* notifications = GetNotifications())
        {
            // Registration is per bound curve, so an object with several curves is added several
            // times. Removal goes by user data and needs no list of these objects.
            for (BoundCurve& bound : m_BoundCurves)
                if (bound.targetObject != nullptr)
                {
                    notifications->AddObserver(kOnDestroyedComponent, &OnBoundComponentDestroyed, this,
                                               bound.targetObject);
                    m_RegisteredDestroyObservers = true;
                }
        }
        for (AnimationState* state : m_States)
        {
            state->AllocateCurves(int(m_BoundCurves.size()));
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            AssignTransformCurves(*state, set, clip->GetRotationCurves(), "m_LocalRotation");
            AssignTransformCurves(*state, set, clip->GetPositionCurves(), "m_LocalPosition");
            AssignTransformCurves(*state, set, clip->GetScaleCurves(), "m_LocalScale");
            for (AnimationClip::FloatCurve& c : clip->GetFloatCurves())
            {
                if (c.curve.GetKeyCount() < 2)
                    continue;
                const CurveBinding* found = set.Find(FloatBinding(c));
                if (found != nullptr && found->index >= 0 && found->index < state->GetCurveCount())
                    state->GetCurves()[found->index] = &c.curve;
            }
        }
    }
    else
    {
        m_AnimatedTransforms.clear();
        m_ChangeMask = 0;
        for (AnimationState* state : m_States)
            state->AllocateCurves(0);
    }
    // With a count of 0 the next UpdateActiveStates sees its first blendable state as new and
    // fills the state masks of the fresh table.
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~UInt32(AnimationState::kDirtyBindings);
}
