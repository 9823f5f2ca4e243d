/*
 * Clones an object, or a whole GameObject with its components and children. First an empty
 * counterpart of each object is produced, and the source and clone IDs go into a sorted table.
 * Then each object's data is written to memory and read into its clone, and references are
 * rewritten through the table; producing the clones first matters, because a reference may name an
 * object that comes later. References that leave the cloned group keep naming the originals. The
 * clones are woken last, once the returned object has its name and place.
 */
#include "Runtime/Misc/CloneObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <map>

namespace
{
const size_t kCloneBlockSize = 256;

bool LessSource(const TempRemapTable::Pair& pair, SInt32 source)
{
    return pair.first < source;
}

// Writes one object into the blocks (from position 0) and reads it back into another.
void CopyThroughBlocks(Object& from, Object& to, TransferInstructionFlags flags,
                       BlockMemoryCacheWriter& blocks)
{
    // Writer and reader take the same flags, so that both walk the same layout.
    StreamWriteTransfer write;
    write.SetupWrite(blocks, flags);
    from.VirtualTransfer(write);
    write.CompleteWriting();
    const size_t length = blocks.GetSourceLength();

    MemoryCacherReadBlocks source(blocks.GetCacheBlocks(), length, kCloneBlockSize);
    StreamReadTransfer read;
    read.SetupRead(source, 0, length, flags);
    to.VirtualTransfer(read);
    read.End();
}

// Keeps a reference to the map, which must outlive it; IDs the map lacks pass unchanged.
class MapFunctor : public GenerateIDFunctor
{
public:
    explicit MapFunctor(const std::map<SInt32, SInt32>& map) : m_Map(map) {}
    SInt32 RemapID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        auto it = m_Map.find(oldInstanceID);
        return it != m_Map.end() ? it->second : oldInstanceID;
    }

private:
    const std::map<SInt32, SInt32>& m_Map;
};

// Walks the hierarchy depth first and returns the clone's Transform, which the caller links under
// its own; null means there is nothing to link.
Transform* ProduceClonedGameObjectImpl(GameObject& go, Transform* transform, TempRemapTable& table,
                                       BlockMemoryCacheWriter& blocks)
{
    GameObject* clone = Object::Produce<GameObject>();
    table.insert(go.GetInstanceID(), clone->GetInstanceID());

    // The clone's component list: the source's entries, then each entry names its component's clone.
    CopyThroughBlocks(go, *clone, kNoTransferInstructionFlags, blocks);
    std::map<SInt32, SInt32> components;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        const SInt32 sourceID = go.GetComponentContainer()[i].component.GetInstanceID();
        Component* component = go.GetComponentPtrAtIndex(i);
        Object* produced = component != nullptr ? ProduceClone(*component) : nullptr;
        if (produced == nullptr)
        {
            ErrorStringObject(FormatString("The %s of '%s' could not be cloned: its class can't be produced",
                                           Object::ClassIDToString(go.GetComponentClassIDAtIndex(i)).c_str(),
                                           go.GetName()),
                              go.GetInstanceID());
            // 0 rather than no entry: an unmapped ID would pass unchanged and leave the clone
            // listing the source's component. The loop after the remap removes these null entries.
            components[sourceID] = 0;
            continue;
        }
        // Two records: components repairs this clone's component list at once, while table drives
        // the later data copy and remap.
        components[sourceID] = produced->GetInstanceID();
        table.insert(component->GetInstanceID(), produced->GetInstanceID());
        static_cast<Component*>(produced)->SetGameObjectInternal(clone);
    }
    MapFunctor map(components);
    ReferenceRemapTransfer remap(&map, true, kNoTransferInstructionFlags);
    clone->VirtualTransfer(remap);
    // Runs backwards so that a removal shifts only entries already checked: in [A, null, B],
    // removing index 1 moves B, seen first, down to 1.
    for (int i = clone->GetComponentCount() - 1; i >= 0; --i)
        if (clone->GetComponentPtrAtIndex(i) == nullptr)
            clone->RemoveComponentAtIndex(i);

    if (transform == nullptr)
        return nullptr;
    Transform* cloneTransform = clone->QueryComponent<Transform>();
    if (cloneTransform == nullptr)
        return nullptr;
    // The child list and parent links are built directly on the clones, in the source's order,
    // since the later copy runs with kIgnoreHierarchyLinks.
    Transform::TransformComList& children = cloneTransform->GetChildrenInternal();
    children.clear();
    children.reserve(transform->GetChildrenCount());
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childGO = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        Transform* childClone =
            childGO != nullptr ? ProduceClonedGameObjectImpl(*childGO, child, table, blocks) : nullptr;
        if (childClone == nullptr)
            continue;
        childClone->SetParentInternal(cloneTransform);
        children.push_back(LazyObjectPtr(childClone));
    }
    return cloneTransform;
}

Object* ResolveForClone(SInt32 instanceID)
{
    return PPtrBase::Dereference(instanceID);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Remap table

TempRemapTable::TempRemapTable() : m_Pairs(kMemSerializationTemp) {}

void TempRemapTable::insert(SInt32 source, SInt32 clone)
{
    // Keeps the pairs ordered by source ID, which the binary search in find needs. The first clone
    // recorded for a source stays; a repeat is ignored.
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source, LessSource);
    if (it != m_Pairs.end() && it->first == source)
        return;
    m_Pairs.insert(it, Pair(source, clone));
}

TempRemapTable::const_iterator TempRemapTable::find(SInt32 source) const
{
    // lower_bound may stop at the next larger ID: with sources 10 and 20, looking up 15 lands on
    // 20, so the match has to be checked.
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), source, LessSource);
    return it != m_Pairs.end() && it->first == source ? it : m_Pairs.end();
}

SInt32 RemapFunctorTempRemapTable::RemapID(SInt32 oldInstanceID, TransferMetaFlags)
{
    TempRemapTable::const_iterator it = m_Table.find(oldInstanceID);
    return it != m_Table.end() ? it->second : oldInstanceID;
}

// ---------------------------------------------------------------------------------------------------
// Cloning

Object* ProduceClone(Object& source)
{
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    // A behaviour gets its script now, before its data is read in, because its serialized fields
    // depend on the script.
    if (clone != nullptr && clone->GetClassID() == ClassID(MonoBehaviour))
        if (GameObjectUtilityScripting* scripting = GetGameObjectUtilityScripting())
            scripting->SetBehaviourScript(*static_cast<Component*>(clone),
                                          scripting->GetBehaviourScript(static_cast<Component&>(source)));
    return clone;
}

Transform* ProduceClonedGameObject(GameObject& go, Transform* transform, TempRemapTable& table)
{
    BlockMemoryCacheWriter blocks(kMemIOTemp);
    return ProduceClonedGameObjectImpl(go, transform, table, blocks);
}

// A component that has a GameObject is not cloned alone: its sibling components and the children
// come along. Other objects, and a component without a GameObject, are cloned singly; if that
// fails the table stays empty and CloneObjectImpl returns null.
void CollectAndProduceClonedIsland(Object& source, TempRemapTable& table)
{
    table.reserve(64);
    GameObject* go = nullptr;
    if (source.IsDerivedFrom(ClassID(GameObject)))
        go = static_cast<GameObject*>(&source);
    else if (source.IsDerivedFrom(ClassID(Component)))
        go = static_cast<Component&>(source).GetGameObjectPtr();

    if (go != nullptr)
        ProduceClonedGameObject(*go, go->QueryComponent<Transform>(), table);
    else if (Object* clone = ProduceClone(source))
        table.insert(source.GetInstanceID(), clone->GetInstanceID());
}

Object* CloneObjectImpl(Object* source, TempRemapTable& table)
{
    if (source == nullptr)
        return nullptr;
    CollectAndProduceClonedIsland(*source, table);

    BlockMemoryCacheWriter blocks(kMemIOTemp);
    RemapFunctorTempRemapTable functor(table);
    ReferenceRemapTransfer remap(&functor, true, kIgnoreHierarchyLinks);
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* original = ResolveForClone(pair.first);
        Object* clone = ResolveForClone(pair.second);
        if (original == nullptr || clone == nullptr)
            continue;
        // The copy brings in the source's IDs, so the remap has to come after it for each clone.
        CopyThroughBlocks(*original, *clone, kIgnoreHierarchyLinks, blocks);
        // Overrides the copied active flag: the clone of an inactive GameObject is set active as
        // well.
        if (clone->IsDerivedFrom(ClassID(GameObject)))
            static_cast<GameObject*>(clone)->SetActiveFlagRaw(true);
        clone->VirtualTransfer(remap);
    }

    // Gives the counterpart of the object passed in, so cloning a component returns the
    // component's clone, not its GameObject.
    TempRemapTable::const_iterator it = table.find(source->GetInstanceID());
    return it != table.end() ? ResolveForClone(it->second) : nullptr;
}

void AwakeAndActivateClonedObjects(const TempRemapTable& table)
{
    LoadedObjectQueue queue;
    queue.Reserve(table.size());
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* clone = ResolveForClone(pair.second);
        if (clone == nullptr)
            continue;
        // Whatever the source's hide flags, the clone starts with none.
        clone->SetHideFlags(kHideFlagsNone);
        queue.Add(*clone);
    }
    queue.FinishLoadingInAddOrder(kInstantiateOrCreateFromCode);
}

namespace
{
void AppendCloneSuffix(Object& clone)
{
    // Cloning "Cube" gives "Cube(Clone)", and cloning that gives "Cube(Clone)(Clone)"; cloned
    // children keep their names.
    const std::string name = std::string(clone.GetName()) + "(Clone)";
    clone.SetName(name.c_str());
}
} // namespace

Object* CloneObject(Object* source)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    AwakeAndActivateClonedObjects(table);
    return clone;
}

Object* CloneObjectAt(Object* source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
    {
        GameObject* go = nullptr;
        if (clone->IsDerivedFrom(ClassID(GameObject)))
            go = static_cast<GameObject*>(clone);
        else if (clone->IsDerivedFrom(ClassID(Component)))
            go = static_cast<Component*>(clone)->GetGameObjectPtr();
        AppendCloneSuffix(*clone);
        if (go != nullptr)
        {
            // Asks for exactly Transform, so a GameObject whose transform is of a derived class
            // keeps its place. Placing comes before waking, so awake code already sees the final
            // position.
            if (Component* transform = go->QueryComponentExactClass(ClassID(Transform)))
            {
                static_cast<Transform*>(transform)->SetPosition(position);
                static_cast<Transform*>(transform)->SetRotation(rotation);
            }
        }
    }
    AwakeAndActivateClonedObjects(table);
    return clone;
}
