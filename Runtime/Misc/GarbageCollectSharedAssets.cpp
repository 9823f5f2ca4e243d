/*
 * Runs a mark and sweep over the loaded objects. The marker bits on each object carry the state
 * between phases: they are cleared, set while references are walked from the roots, and read when
 * deciding what to delete. Between marking and deleting, the managed heap is collected with weak
 * wrappers, which shows which objects scripts still hold; those can then be marked too. Steps that
 * may delete objects hand instance IDs to the next step rather than pointers, and each ID is
 * looked up again before use.
 */
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <chrono>

namespace
{
bool HasScriptWrapper(const Object& object)
{
    return object.GetScriptGCHandle() != 0 || object.GetCachedScriptingObject() != nullptr;
}

// Bits only accumulate here; the first loop of GarbageCollectSharedAssets is what sets them back
// to 0.
void AddMarker(Object& object, int bits)
{
    object.SetMarker(object.GetMarker() | bits);
}

bool IsReached(const Object& object)
{
    return (object.GetMarker() & kGCReached) != 0;
}

// Queued means the object has been seen, reached means its references have been walked or need no
// walk. Testing the first is what stops an object from being pushed twice.
bool IsQueued(const Object& object)
{
    return (object.GetMarker() & kGCQueued) != 0;
}

Object* ScriptBehaviourGameObject(Object& behaviour)
{
    if (!behaviour.IsDerivedFrom(ClassID(Component)))
        return nullptr;
    return static_cast<Component&>(behaviour).GetGameObjectPtr();
}

// Deletes a game object and its loaded components without notifications; the persistent manager
// still knows them, so they can be loaded again.
void DeleteGameObjectAndComponents(GameObject& go)
{
    // Pointers are copied out first so that the container is not iterated while its components are
    // being deleted. An unresolved entry is looked up among loaded objects only, so nothing is
    // loaded just to be deleted.
    std::vector<Object*> components;
    for (const GameObject::ComponentPair& entry : go.GetComponentContainer())
    {
        Object* component = entry.component.IsResolved()
                                ? entry.component.GetResolvedPointer()
                                : FindLoadedObjectByInstanceID(entry.component.GetInstanceID());
        if (component != nullptr)
            components.push_back(component);
    }
    for (Object* component : components)
        DeleteObjectWithLabel(component);
    DeleteObjectWithLabel(&go);
}

std::vector<Object*> LiveObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(Object), &objects, false);
    return objects;
}
} // namespace

// The transfer calls this for the references it meets, and returning the same ID leaves the fields
// unchanged. With A and B referring to each other, walking A pushes B, and walking B finds A
// already queued, so the cycle ends.
SInt32 GarbageCollector::RemapID(SInt32 instanceID, TransferMetaFlags)
{
    Object* object = FindLoadedObjectByInstanceID(instanceID);
    if (object != nullptr && !IsQueued(*object))
        MarkObject(*object);
    return instanceID;
}

void GarbageCollector::MarkObject(Object& object)
{
    // Such an object counts as reached at once and never enters the stack, so nothing is marked
    // through it.
    if (object.SkipsReferenceMarking())
    {
        AddMarker(object, kGCQueued | kGCReached);
        return;
    }
    AddMarker(object, kGCQueued);
    m_Stack.push_back(&object);
}

void GarbageCollector::MarkAll(const std::vector<Object*>& objects, bool rootMode)
{
    for (Object* object : objects)
    {
        // The game object itself is not walked here; its components are pushed instead. A
        // Transform is marked without a walk, so parents and children are not found through it; in
        // the collection below, every non-persistent game object is a root in its own right.
        if (rootMode && object->GetClassID() == ClassID(GameObject) && !object->IsPersistent())
        {
            GameObject& go = static_cast<GameObject&>(*object);
            AddMarker(go, kGCQueued | kGCReached);
            for (int i = 0; i < go.GetComponentCount(); ++i)
            {
                Component* component = go.GetComponentPtrAtIndex(i);
                if (component == nullptr || IsQueued(*component))
                    continue;
                if (component->GetClassID() == ClassID(Transform))
                    AddMarker(*component, kGCQueued | kGCReached);
                else
                    MarkObject(*component);
            }
        }
        else if (!IsQueued(*object))
            MarkObject(*object);
    }
    // The pop must come before the transfer, because the transfer pushes newly found objects onto
    // this same stack through RemapID. The stack holds the pending work, so long reference chains
    // do not deepen the call stack.
    while (!m_Stack.empty())
    {
        Object* object = m_Stack.back();
        m_Stack.pop_back();
        ReferenceRemapTransfer transfer(this, false, 0x2002000);
        object->VirtualTransfer(transfer);
        AddMarker(*object, kGCReached);
    }
}

void GarbageCollectSharedAssets(bool includeScriptReferences)
{
    const auto start = std::chrono::steady_clock::now();
    const size_t liveAtStart = Object::GetLoadedObjectCount();
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();

    std::vector<Object*> roots, gameObjects, wrapped;
    for (Object* object : LiveObjects())
    {
        object->SetMarker(0);
        if (HasScriptWrapper(*object))
            wrapped.push_back(object);
        const bool kept = object->TestHideFlag(kDontSave);
        // A persistent game object without the keep flag is no root: it survives only if something
        // reached refers to it.
        if (object->GetClassID() == ClassID(GameObject))
        {
            gameObjects.push_back(object);
            if (!object->IsPersistent() || kept)
                roots.push_back(object);
        }
        else if (object->GetClassID() == ClassID(AssetBundle) || kept)
            roots.push_back(object);
    }
    // A manager that is already a root through its hide flag does no harm here, since MarkAll
    // skips queued objects.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (Object* manager = GetManagerFromContext(slot))
            roots.push_back(manager);

    GarbageCollector collector;
    collector.MarkAll(roots, true);

    // Wrappers turn weak so that the managed collection can drop those no script holds. Script
    // behaviours already reached are left out and keep their managed instance.
    std::vector<int> wrappedIDs;
    for (Object* object : wrapped)
        if (!(object->IsScriptBehaviour() && IsReached(*object)))
        {
            object->MakeScriptWrapperWeak();
            wrappedIDs.push_back(object->GetInstanceID());
        }
    if (hooks.collectGarbage)
        hooks.collectGarbage();
    // A wrapper that is still there after the collection was held from the script side. With
    // includeScriptReferences its object becomes a further starting point; a script behaviour
    // whose wrapper is gone is flagged for the refresh below.
    for (int id : wrappedIDs)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object == nullptr)
            continue;
        const bool survived = object->MakeScriptWrapperStrong();
        if (survived && includeScriptReferences && !IsQueued(*object))
            collector.MarkObject(*object);
        if (object->IsScriptBehaviour() && !HasScriptWrapper(*object))
            AddMarker(*object, kGCWrapperLost);
    }
    // The empty list adds no roots; the call only drains what the loop above pushed. Without it
    // those objects would be queued but not reached, and would be deleted.
    collector.MarkAll(std::vector<Object*>(), false);

    LockObjectCreation();
    for (Object* go : gameObjects)
        if (!IsReached(*go))
            DeleteGameObjectAndComponents(static_cast<GameObject&>(*go));

    // The objects are sorted into lists before anything more is deleted. Components deleted with
    // their game object no longer show up here, and an unreached behaviour that still has a game
    // object is not released.
    std::vector<int> toRelease, toRefresh, toUnload;
    for (Object* object : LiveObjects())
    {
        const bool reached = IsReached(*object);
        if (object->IsScriptBehaviour())
        {
            Object* owner = ScriptBehaviourGameObject(*object);
            if (!reached && owner == nullptr)
                toRelease.push_back(object->GetInstanceID());
            else if (object->GetMarker() & kGCWrapperLost)
            {
                if (owner != nullptr && hooks.createBehaviourInstance)
                    hooks.createBehaviourInstance(*object);
                toRefresh.push_back(object->GetInstanceID());
            }
        }
        else if (!reached)
        {
            if (object->GetClassID() == ClassID(GameObject))
                LogMessage("Marking game object for unloading BUG", 0,
                           "Runtime/Misc/GarbageCollectSharedAssets", 570, kLogModeError,
                           object->GetInstanceID());
            else
                toUnload.push_back(object->GetInstanceID());
        }
    }

    // The teardown hook can refuse by returning false, and the behaviour then stays loaded.
    for (int id : toRelease)
    {
        Object* behaviour = FindLoadedObjectByInstanceID(id);
        if (behaviour == nullptr)
            continue;
        if (hooks.releaseBehaviour == nullptr || hooks.releaseBehaviour(*behaviour))
            DeleteObjectWithLabel(behaviour);
    }
    // A behaviour with a game object is read from disk again after its new instance was made
    // above; one without is deleted.
    for (int id : toRefresh)
    {
        Object* behaviour = PPtrBase::Dereference(id);
        if (behaviour == nullptr)
            continue;
        if (ScriptBehaviourGameObject(*behaviour) != nullptr)
        {
            if (PersistentManager* pm = GetPersistentManagerPtr())
                pm->ReloadFromDisk(behaviour);
        }
        else
            DeleteObjectWithLabel(behaviour);
    }
    if (hooks.beginAssetDeletion)
        hooks.beginAssetDeletion();
    // The steps in between may have deleted, marked or flagged an object, so all three are checked
    // again.
    for (int id : toUnload)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object != nullptr && !IsReached(*object) && !object->TestHideFlag(kDontSave))
            DeleteObjectWithLabel(object);
    }
    if (hooks.endAssetDeletion)
        hooks.endAssetDeletion();

    const size_t liveNow = Object::GetLoadedObjectCount();
    // With 1200 objects at the start and 950 now this gives 250. The cast to int comes before the
    // subtraction, so a grown count gives a negative number instead of wrapping.
    const int unloaded = int(liveAtStart) - int(liveNow);
    if (PersistentManager* pm = GetPersistentManagerPtr())
        pm->UnloadUnusedStreams();
    UnlockObjectCreation();

    const double ms =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000.0;
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d. Operation "
                 "took %f ms.\n",
                 unloaded, int(liveNow), ms);
}
