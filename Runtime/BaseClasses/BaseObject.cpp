/*
 * Keeps the class registry, the map from instance ID to live object, and each object's link to its
 * script wrapper. InitializeAllClasses runs the registration callbacks and then turns the base
 * chains into a bit matrix, which answers derivation queries without walking them. Produce takes a
 * factory from the registry and normally enters the new object in the map; lookups and enumeration
 * read that map, and the destructor takes the object out. The object lock guards changes to the
 * map and the ID counter: some functions take it themselves, while the NoLock ones rely on the
 * caller holding it. Positive IDs can be loaded through the persistent manager, whereas IDs handed
 * out here are negative.
 */
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerCalls.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <map>

namespace
{
struct ClassCallbacks
{
    ClassCallbackFunction* registerClass = nullptr;
    ClassCallbackFunction* initClass = nullptr;
    ClassCallbackFunction* cleanupClass = nullptr;
};

// The records are ordered by class ID, so the last one holds the highest ID. matrixSize is kept
// apart from maxClassID because the latter can be set again without rebuilding the tables; bit
// queries must be bounded by matrixSize.
struct ClassRegistry
{
    std::vector<ClassCallbacks>* callbacks = nullptr; // indexed by class ID, created on first use
    std::map<int, ClassInfo*> records;
    std::map<std::string, int> nameToClassID;
    std::vector<uint32_t> derivation; // maxClassID x maxClassID bits
    std::vector<uint32_t> registered; // maxClassID bits
    int maxClassID = 0;               // 0: not set
    int matrixSize = 0;               // the maximum the two bit tables were built for
};

// Created on first use and not deleted, so it works from static initialisers in any order and
// still exists during static destruction.
ClassRegistry& Registry()
{
    static ClassRegistry* registry = new ClassRegistry();
    return *registry;
}

Mutex& ObjectLock()
{
    static Mutex* lock = new Mutex();
    return *lock;
}
// The object lock exists from static initialisation on.
const bool kObjectLockCreated = (ObjectLock(), true);

InstanceIDMap* gIDToObject = nullptr;
// Lowered by 2 before each use, so the first ID handed out is -12, then -14.
int gLowestRuntimeInstanceID = -10;
bool gDisallowImmediateDestruction = false;

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

// 32 bits to a word: index 70 is bit 6 of word 2. The caller checks the range.
inline bool TestBit(const std::vector<uint32_t>& bits, size_t index)
{
    return (bits[index >> 5] >> (index & 31)) & 1;
}

inline void SetBit(std::vector<uint32_t>& bits, size_t index)
{
    bits[index >> 5] |= 1u << (index & 31);
}

// Creates the map on first use. Read-only lookups test gIDToObject instead, so that a query does
// not create it.
InstanceIDMap& IDMap()
{
    if (gIDToObject == nullptr)
        gIDToObject = VANTLE_NEW(InstanceIDMap, kMemBaseObject)(131072);
    return *gIDToObject;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Object

Object::Object(MemLabelId label, ObjectCreationMode)
    : m_InstanceID(0), m_Flags(0), m_MemLabel(label), m_HideAndMarker(0), m_ScriptGCHandle(0),
      m_ScriptWrapper(nullptr)
{
}

Object::~Object()
{
    // The object may carry an ID it never entered in the map, or one the map refused. Passing this
    // keeps an entry that belongs to another object under the same ID.
    if (m_InstanceID != 0 && gIDToObject != nullptr)
        gIDToObject->EraseIfValue(m_InstanceID, this);
    DetachScriptWrapper();
    m_InstanceID = 0;
}

void Object::RegisterClass()
{
    // The root of the hierarchy: no record has ID -1, so its base stays null. Without a factory,
    // Produce returns null for it.
    RegisterClassInfo(ClassID(Object), -1, "Object", sizeof(Object), nullptr, true);
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentFlag;
    else
        m_Flags &= ~kPersistentFlag;
}

void Object::SetMarker(int marker)
{
    // Replaces bits 4 to 11 only and keeps the hide flags below and the four bits above. Marker
    // 0x12 is stored as 0x0120; a value over 255 loses its higher bits.
    m_HideAndMarker = static_cast<uint16_t>((m_HideAndMarker & ~0x0FF0) | ((marker & 0xFF) << 4));
}

void Object::FinishLoading(int) {}

void Object::FinishLoadingOnLoadThread(int) {}

void Object::CheckConsistency() {}

void Object::Reset() {}

void Object::ResetFromContext() {}

const char* Object::GetName() const
{
    return "";
}

void Object::SetName(const char*) {}

void Object::ClearObjectData()
{
    // Only the hide flags are cleared; the marker in the same field survives.
    m_HideAndMarker = static_cast<uint16_t>(m_HideAndMarker & ~kHideFlagsMask);
}

bool Object::SkipsReferenceMarking() const
{
    return false;
}

void Object::SetHideFlags(int flags)
{
    m_HideAndMarker = static_cast<uint16_t>((m_HideAndMarker & ~kHideFlagsMask) | (flags & kHideFlagsMask));
}

size_t Object::GetMemoryFootprint() const
{
    return 0;
}

bool Object::IsScriptBehaviour() const
{
    return false;
}

void Object::VirtualTransfer(StreamWriteTransfer&) {}

void Object::VirtualTransfer(StreamReadTransfer&) {}

void Object::VirtualTransfer(ReferenceRemapTransfer&) {}

void Object::VirtualTransfer(TypeTreeTransfer&) {}

// ---------------------------------------------------------------------------------------------------
// Class registry

void RegisterMaximumClassID(int count)
{
    Registry().maxClassID = count;
}

void Object::RegisterClassCallbacks(int classID, ClassCallbackFunction* registerClass,
                                    ClassCallbackFunction* initClass, ClassCallbackFunction* cleanupClass)
{
    if (classID < 0)
    {
        ErrorString(FormatString("ClassID: %d is not a valid class ID", classID));
        return;
    }
    ClassRegistry& r = Registry();
    if (r.callbacks == nullptr)
        r.callbacks = new std::vector<ClassCallbacks>();
    // Grows to reach the given ID. Skipped IDs get entries with null callbacks, which the loops
    // over this vector pass by.
    if (r.callbacks->size() < static_cast<size_t>(classID) + 1)
        r.callbacks->resize(classID + 1);
    ClassCallbacks& entry = (*r.callbacks)[classID];
    // A second registration is reported, but it still replaces the first.
    if (entry.registerClass || entry.initClass || entry.cleanupClass)
        LogMessage(FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID), 0,
                   "Runtime/BaseClasses/BaseObject", 1097, kLogModeSerious);
    entry.registerClass = registerClass;
    entry.initClass = initClass;
    entry.cleanupClass = cleanupClass;
}

void Object::RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size,
                               ObjectFactoryFunction* factory, bool isAbstract)
{
    if (classID < 0)
    {
        ErrorString(FormatString("ClassID: %d is not a valid class ID", classID));
        return;
    }
    ClassRegistry& r = Registry();
    // The first record wins and a repeat is silent, so a class's callback may register its base
    // even when the base has a callback of its own.
    if (r.records.count(classID) != 0)
        return;
    ClassInfo* info = new ClassInfo();
    // The base is resolved now, not later, so it must be registered before the classes derived
    // from it; otherwise the chain ends at this class.
    auto base = r.records.find(baseClassID);
    info->base = base != r.records.end() ? base->second : nullptr;
    info->factory = factory;
    info->classID = classID;
    info->className = name;
    info->size = size;
    info->isAbstract = isAbstract;
    r.records[classID] = info;
    r.nameToClassID.emplace(name, classID);
}

void Object::InitializeAllClasses()
{
    IDMap();
    ClassRegistry& r = Registry();
    if (r.callbacks == nullptr)
        return;

    for (const ClassCallbacks& c : *r.callbacks)
        if (c.registerClass)
            c.registerClass();

    // maxClassID is a count, so it must exceed the highest ID. With a highest ID of 320, a preset
    // of 300 is reported and raised to 321, and a preset of 0 becomes 321 silently.
    int highest = r.records.empty() ? -1 : r.records.rbegin()->first;
    if (r.maxClassID != 0 && r.maxClassID <= highest)
    {
        LogMessage("Predefined maximum classID is too low. Please change RegisterMaximumClassID in "
                   "RegisterAllClasses to the highest possible classID used in a player + 1.",
                   0, "Runtime/BaseClasses/BaseObject", 809, kLogModeSerious);
        // Keep every registered class inside the tables.
        r.maxClassID = highest + 1;
    }
    else if (r.maxClassID == 0)
        r.maxClassID = highest + 1;

    const int max = r.maxClassID;
    r.matrixSize = max;
    // Rounded up to whole words: 100 classes need 10000 bits, hence 313 words. The cast makes the
    // product size_t, so it does not overflow int.
    r.derivation.assign((static_cast<size_t>(max) * max + 31) / 32, 0);
    r.registered.assign((static_cast<size_t>(max) + 31) / 32, 0);
    for (const auto& [k, info] : r.records)
    {
        if (k >= max)
            continue;
        SetBit(r.registered, k);
        // Row k holds a bit for the class itself and for each of its bases, so a class counts as
        // derived from itself. With max 100, class 5 with base 2 sets bits 505 and 502, then goes
        // on to the bases of 2.
        for (const ClassInfo* chain = info; chain != nullptr; chain = chain->base)
            if (chain->classID >= 0 && chain->classID < max)
                SetBit(r.derivation, static_cast<size_t>(k) * max + chain->classID);
    }
}

void Object::CallInitializeClassCallbacks()
{
    ClassRegistry& r = Registry();
    if (r.callbacks == nullptr)
        return;
    // Indexed, with the size read again on each pass, so a callback that registers more classes
    // and moves the vector does not break the loop.
    for (size_t i = 0; i < r.callbacks->size(); ++i)
        if ((*r.callbacks)[i].initClass)
            (*r.callbacks)[i].initClass();
}

void Object::CleanupAllClasses()
{
    ClassRegistry& r = Registry();
    if (r.callbacks != nullptr)
    {
        // The cleanup callbacks run while the map still exists, so they can look up objects. The
        // class records and bit tables are kept, so class queries still answer afterwards.
        for (size_t i = 0; i < r.callbacks->size(); ++i)
            if ((*r.callbacks)[i].cleanupClass)
                (*r.callbacks)[i].cleanupClass();
        delete r.callbacks;
        r.callbacks = nullptr;
    }
    if (gIDToObject != nullptr)
    {
        VANTLE_DELETE(gIDToObject, kMemBaseObject);
        // With null here, lookups find nothing and the destructor of an object that outlives the
        // map skips the erase.
        gIDToObject = nullptr;
    }
}

const ClassInfo* Object::GetClassInfo(int classID)
{
    const ClassRegistry& r = Registry();
    auto it = r.records.find(classID);
    return it != r.records.end() ? it->second : nullptr;
}

// Gives -1 for an unknown class and 0 for a class without a base.
int Object::GetSuperClassID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    if (info == nullptr)
        return -1;
    return info->base ? info->base->classID : 0;
}

const std::string& Object::ClassIDToString(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    // The result is a reference, so the fallback has to be a static string and not a temporary.
    return info ? info->className : EmptyString();
}

int Object::StringToClassID(const char* name)
{
    if (name == nullptr)
        return -1;
    return StringToClassIDFromString(std::string(name));
}

int Object::StringToClassIDFromString(const std::string& name)
{
    const ClassRegistry& r = Registry();
    auto it = r.nameToClassID.find(name);
    return it != r.nameToClassID.end() ? it->second : -1;
}

// The order of arguments matters: with max 100, asking whether 5 derives from 2 tests bit 502, the
// reverse bit 205. Until InitializeAllClasses has built the matrix its size is 0 and the answer is
// false.
bool Object::IsDerivedFromClassID(int classID, int baseClassID)
{
    const ClassRegistry& r = Registry();
    const int max = r.matrixSize;
    if (classID < 0 || classID >= max || baseClassID < 0 || baseClassID >= max)
        return false;
    return TestBit(r.derivation, static_cast<size_t>(classID) * max + baseClassID);
}

bool Object::IsClassRegistered(int classID)
{
    const ClassRegistry& r = Registry();
    if (classID < 0 || classID >= r.matrixSize)
        return false;
    return TestBit(r.registered, classID);
}

// Appends in ascending class ID without clearing out. The base class itself is included unless
// onlyConcrete drops it as abstract.
void Object::FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete)
{
    for (const auto& [id, info] : Registry().records)
    {
        if (onlyConcrete && info->isAbstract)
            continue;
        if (IsDerivedFromClassID(id, baseClassID))
            out.push_back(id);
    }
}

int Object::GetMaxClassID()
{
    return Registry().maxClassID;
}

// ---------------------------------------------------------------------------------------------------
// Instance IDs

void LockObjectCreation()
{
    // Lets a caller hold the lock over several operations; in between it should use the NoLock
    // variants, since the others lock the same mutex again.
    ObjectLock().Lock();
}

void UnlockObjectCreation()
{
    ObjectLock().Unlock();
}

void Object::AllocateAndAssignInstanceID(Object* object)
{
    Mutex::AutoLock lock(ObjectLock());
    AllocateAndAssignInstanceIDNoLock(object);
}

void Object::AllocateAndAssignInstanceIDNoLock(Object* object)
{
    gLowestRuntimeInstanceID -= 2;
    object->m_InstanceID = gLowestRuntimeInstanceID;
    // The class ID is stored beside the pointer so that enumeration need not read the object.
    // GetClassID is virtual, so the object must be fully constructed by now; Produce calls this
    // after the factory returns.
    IDMap().Insert(object->m_InstanceID, object, object->GetClassID());
}

void Object::RegisterInstanceID(Object* object)
{
    // A zero ID or one the map refuses is only reported; the object lives on with its ID but
    // cannot be found through it.
    if (object->m_InstanceID == 0 || !IDMap().Insert(object->m_InstanceID, object, object->GetClassID()))
        ErrorString(FormatString("Instance ID %d can not be registered", object->m_InstanceID));
}

void Object::RegisterInstanceIDLocked(Object* object)
{
    Mutex::AutoLock lock(ObjectLock());
    RegisterInstanceID(object);
}

Object* FindLoadedObjectByInstanceID(int instanceID)
{
    if (instanceID == 0 || gIDToObject == nullptr)
        return nullptr;
    return gIDToObject->Find(instanceID);
}

Object* Object::IDToPointerNoLock(int instanceID)
{
    return FindLoadedObjectByInstanceID(instanceID);
}

Object* Object::IDToPointerLocked(int instanceID)
{
    Mutex::AutoLock lock(ObjectLock());
    return FindLoadedObjectByInstanceID(instanceID);
}

Object* Object::IDToPointerThreadSafe(int instanceID)
{
    // The main thread may load through Dereference, which does not take the object lock itself.
    // Other threads search under the lock, which is released again before the threaded read below.
    if (CurrentThreadIsMainThread())
        return PPtrBase::Dereference(instanceID);
    Object* object = IDToPointerLocked(instanceID);
    // The persistent manager's mutex comes before the object lock: read without holding it.
    if (object == nullptr && instanceID > 0)
        object = PersistentManagerCalls::ReadObjectThreaded(instanceID);
    return object;
}

Object* PPtrBase::Dereference(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindLoadedObjectByInstanceID(instanceID))
        return object;
    // Negative IDs belong to objects made at runtime; once such an object is gone there is nothing
    // to load it from.
    if (instanceID > 0)
        return PersistentManagerCalls::LoadObject(instanceID);
    return nullptr;
}

bool IsObjectAvailable(int instanceID)
{
    if (FindLoadedObjectByInstanceID(instanceID) != nullptr)
        return true;
    return instanceID != 0 && PersistentManagerCalls::IsObjectAvailable(instanceID);
}

Object* LoadObjectFromPersistentManager(int instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    return PersistentManagerCalls::LoadObject(instanceID);
}

// Zeroes the loaded entries in place, so the IDs still to be loaded keep their positions: with
// only 4 loaded, {4, 9, -12} becomes {0, 9, -12}.
void Object::ClearLoadedInstanceIDs(int* instanceIDs, int count)
{
    for (int i = 0; i < count; ++i)
        if (FindLoadedObjectByInstanceID(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
}

void Object::MoveRuntimeIDCounterPastReserved()
{
    Mutex::AutoLock lock(ObjectLock());
    // The counter only moves down, so no ID is handed out twice and a repeated call changes
    // nothing. The next ID after the move is -10002.
    if (gLowestRuntimeInstanceID > -10000)
        gLowestRuntimeInstanceID = -10000;
}

size_t Object::GetLoadedObjectCount()
{
    return gIDToObject ? gIDToObject->Size() : 0;
}

// ---------------------------------------------------------------------------------------------------
// Creation and destruction

Object* Object::Produce(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode)
{
    const ClassInfo* info = GetClassInfo(classID);
    // Unknown classes and classes without a factory, such as abstract ones, give null.
    if (info == nullptr || info->factory == nullptr)
        return nullptr;
    Object* object = info->factory(label, mode);
    if (object == nullptr)
        return nullptr;

    if (instanceID != 0)
    {
        // Set before registering, which reads the ID from the object. In
        // kCreateObjectFromNonMainThread mode the ID is only stored, and the object stays out of
        // the map until someone registers it.
        object->m_InstanceID = instanceID;
        if (mode == kCreateObjectDefault)
            RegisterInstanceIDLocked(object);
        else if (mode == kCreateObjectDefaultNoLock)
            RegisterInstanceID(object);
    }
    else if (mode == kCreateObjectDefaultNoLock)
        AllocateAndAssignInstanceIDNoLock(object);
    else
        AllocateAndAssignInstanceID(object);
    return object;
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    // Done before taking the object lock, because the persistent manager's mutex comes first in
    // the lock order.
    if (object->IsPersistent())
        PersistentManagerCalls::MakeObjectUnpersistent(object->GetInstanceID(), 1);
    Mutex::AutoLock lock(ObjectLock());
    DeleteObjectWithLabel(object);
}

void DeleteObjectWithLabel(Object* object)
{
    if (object == nullptr)
        return;
    // Copied now, since the object can no longer be read after its destructor.
    MemLabelId label = object->m_MemLabel;
    // The destructor is virtual, so the derived parts go too. It also changes the map, so the
    // caller must hold the object lock.
    object->~Object();
    FreeLabelled(object, label);
}

void DeleteObjectLocked(Object* object)
{
    Mutex::AutoLock lock(ObjectLock());
    DeleteObjectWithLabel(object);
}

void UnloadObject(int instanceID)
{
    PersistentManagerCalls::MakeObjectUnpersistent(instanceID, 0);
    // An ID that is not loaded gives null, which the delete ignores.
    DeleteObjectLocked(FindLoadedObjectByInstanceID(instanceID));
}

void SetDisallowImmediateDestruction(bool disallow)
{
    // Only stored: the destruction functions here do not consult it, so callers have to ask
    // IsImmediateDestructionDisallowed.
    gDisallowImmediateDestruction = disallow;
}

bool IsImmediateDestructionDisallowed()
{
    return gDisallowImmediateDestruction;
}

// ---------------------------------------------------------------------------------------------------
// Script wrapper

void Object::DetachScriptWrapper()
{
    ScriptingObjectHooks& hooks = GetScriptingObjectHooks();
    // The wrapper's pointer back to this object is cleared while the handle is still held; freeing
    // the handle first could let the collector take the wrapper. Calling this again does nothing,
    // as both fields are then empty.
    if (m_ScriptWrapper != nullptr)
        hooks.ClearCachedNativePointer(m_ScriptWrapper);
    if (m_ScriptGCHandle != 0)
        hooks.FreeHandle(m_ScriptGCHandle);
    m_ScriptGCHandle = 0;
    m_ScriptWrapper = nullptr;
}

void Object::SetCachedScriptingObject(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
    {
        // A weak handle without a cached wrapper is left as it is.
        if (m_ScriptWrapper != nullptr)
            DetachScriptWrapper();
        return;
    }
    ScriptingObjectHooks& hooks = GetScriptingObjectHooks();
    // A handle left from before (strong or weak) is replaced, never leaked.
    if (m_ScriptGCHandle != 0)
        hooks.FreeHandle(m_ScriptGCHandle);
    // Only a different wrapper loses its pointer back here; setting the same one again merely
    // renews its handle.
    if (m_ScriptWrapper != nullptr && m_ScriptWrapper != wrapper)
        hooks.ClearCachedNativePointer(m_ScriptWrapper);
    m_ScriptGCHandle = hooks.NewPinnedHandle(wrapper);
    m_ScriptWrapper = wrapper;
}

void Object::MakeScriptWrapperWeak()
{
    if (m_ScriptGCHandle == 0)
        return;
    ScriptingObjectHooks& hooks = GetScriptingObjectHooks();
    ScriptingObjectPtr target = m_ScriptWrapper ? m_ScriptWrapper : hooks.GetHandleTarget(m_ScriptGCHandle);
    // Made before the detach frees the old handle, so the target is still held. Detaching also
    // drops the raw pointer, which a weak handle would not keep valid.
    ScriptingGCHandle weak = target ? hooks.NewWeakHandle(target) : 0;
    DetachScriptWrapper();
    m_ScriptGCHandle = weak;
}

bool Object::MakeScriptWrapperStrong()
{
    if (m_ScriptGCHandle == 0)
        return false;
    ScriptingObjectHooks& hooks = GetScriptingObjectHooks();
    ScriptingObjectPtr target = hooks.GetHandleTarget(m_ScriptGCHandle);
    hooks.FreeHandle(m_ScriptGCHandle);
    m_ScriptGCHandle = 0;
    m_ScriptWrapper = nullptr;
    // The wrapper was already collected. Both fields are empty by now, so the next call returns at
    // the first check.
    if (target == nullptr)
        return false;
    m_ScriptGCHandle = hooks.NewPinnedHandle(target);
    m_ScriptWrapper = target;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Enumeration

namespace
{
// Walks the map in bucket order; each live object whose class derives from the class ID is counted and
// passed to add when given. The class IDs are the map's: the objects themselves are not read.
template <class Add> int ForEachObjectOfClass(int classID, Add add)
{
    // Held during the whole walk, add included, so add must not create or destroy objects.
    Mutex::AutoLock lock(ObjectLock());
    if (gIDToObject == nullptr)
        return 0;
    int count = 0;
    gIDToObject->ForEachWithClass(
        [&](int id, int objectClassID, Object* object)
        {
            if (Object::IsDerivedFromClassID(objectClassID, classID))
            {
                ++count;
                add(id, object);
            }
        });
    return count;
}
} // namespace

int Object::FindObjectsOfClass(int classID, std::vector<int>* out, bool sorted)
{
    if (out == nullptr)
        return ForEachObjectOfClass(classID, [](int, Object*) {});
    // Only the entries appended by this call are sorted: {7} with -12 and 4 found becomes {7, -12,
    // 4}.
    const size_t first = out->size();
    int count = ForEachObjectOfClass(classID, [&](int id, Object*) { out->push_back(id); });
    if (sorted)
        std::sort(out->begin() + first, out->end());
    return count;
}

int Object::FindObjectsOfClassSorted(int classID, std::vector<Object*>* out, bool sorted)
{
    if (out == nullptr)
        return ForEachObjectOfClass(classID, [](int, Object*) {});
    const size_t first = out->size();
    int count = ForEachObjectOfClass(classID, [&](int, Object* object) { out->push_back(object); });
    // Orders by instance ID, and only when asked; otherwise the map's bucket order remains. The
    // comparison reads the objects after the lock is released, so they must stay alive until the
    // sort is done.
    if (sorted)
        std::sort(out->begin() + first, out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}
