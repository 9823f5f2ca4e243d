#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/ScriptingObjectHooks.h"
#include <cstdint>
#include <string>
#include <vector>

class Object;
class StreamWriteTransfer;
class StreamReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeTransfer;

enum ObjectCreationMode
{
    kCreateObjectDefault = 0,           // an instance ID is entered in the map under the object lock
    kCreateObjectFromNonMainThread = 1, // loading thread: a given ID is entered later, on integration
    kCreateObjectDefaultNoLock = 2,     // as 0, for a caller that holds the object lock
};

// Modes of Object::FinishLoading.
enum FinishLoadingMode
{
    kDefaultFinishLoading = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 3,
    kInstantiateOrCreateFromCode = 4,
    kActivateFinishLoading = 8,
};

// Hide flags: the low 4 bits of an object's 16-bit flag field.
enum HideFlags
{
    kHideFlagsNone = 0,
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSave = 4, // kept across level loads, never unloaded as unused
    kNotEditable = 8,
    kHideAndDontSave = 13,
    kHideFlagsMask = 15,
};

typedef Object* ObjectFactoryFunction(MemLabelId label, ObjectCreationMode mode);
typedef void ClassCallbackFunction();

// One registered class.
struct ClassInfo
{
    ClassInfo* base = nullptr;                // none for Object
    ObjectFactoryFunction* factory = nullptr; // none for abstract classes
    int classID = -1;
    std::string className;
    int size = 0; // sizeof the C++ class
    bool isAbstract = false;
};

class Object
{
public:
    Object(MemLabelId label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static constexpr int GetClassIDStatic() { return ClassID(Object); }
    static const char* GetClassStringStatic() { return "Object"; }
    static void RegisterClass();

    int GetInstanceID() const { return m_InstanceID; }
    // Used by the persistent manager and Produce; does not touch the map.
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    bool IsPersistent() const { return (m_Flags & kPersistentFlag) != 0; }
    void SetIsPersistent(bool persistent);
    MemLabelId GetMemoryLabel() const { return m_MemLabel; }

    int GetHideFlags() const { return m_HideAndMarker & kHideFlagsMask; }
    bool TestHideFlag(int flag) const { return (GetHideFlags() & flag) != 0; }
    // The unused-asset collection's 8-bit marker (bits 4-11 of the flag field).
    int GetMarker() const { return (m_HideAndMarker >> 4) & 0xFF; }
    void SetMarker(int marker);

    ScriptingGCHandle GetScriptGCHandle() const { return m_ScriptGCHandle; }
    ScriptingObjectPtr GetCachedScriptingObject() const { return m_ScriptWrapper; }

    // Virtual operations, in slot order.
protected:
    virtual ~Object();

public:
    virtual void FinishLoading(int mode);
    virtual void FinishLoadingOnLoadThread(int mode);
    virtual void CheckConsistency();
    virtual void Reset();
    virtual void ResetFromContext();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual void ClearObjectData();
    virtual bool SkipsReferenceMarking() const;
    virtual int GetClassID() const { return ClassID(Object); }
    virtual void SetHideFlags(int flags);
    virtual size_t GetMemoryFootprint() const;
    virtual bool IsScriptBehaviour() const;
    virtual void VirtualTransfer(StreamWriteTransfer& transfer);
    virtual void VirtualTransfer(StreamReadTransfer& transfer);
    virtual void VirtualTransfer(ReferenceRemapTransfer& transfer);
    virtual void VirtualTransfer(TypeTreeTransfer& transfer);

    // Class queries.
    bool IsDerivedFrom(int baseClassID) const { return IsDerivedFromClassID(GetClassID(), baseClassID); }
    template <class T> bool IsDerivedFrom() const { return IsDerivedFrom(T::GetClassIDStatic()); }
    const std::string& GetClassName() const { return ClassIDToString(GetClassID()); }

    // Class registry.
    static void RegisterClassCallbacks(int classID, ClassCallbackFunction* registerClass,
                                       ClassCallbackFunction* initClass, ClassCallbackFunction* cleanupClass);
    static void RegisterClassInfo(int classID, int baseClassID, const std::string& name, int size,
                                  ObjectFactoryFunction* factory, bool isAbstract);
    static void InitializeAllClasses();
    static void CallInitializeClassCallbacks();
    static void CleanupAllClasses();
    static const ClassInfo* GetClassInfo(int classID);
    static int GetSuperClassID(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassIDFromString(const std::string& name);
    // The derivation-matrix bit; false for class IDs outside the matrix.
    static bool IsDerivedFromClassID(int classID, int baseClassID);
    static bool IsClassRegistered(int classID);
    static void FindAllDerivedClasses(int baseClassID, std::vector<int>& out, bool onlyConcrete);
    static int GetMaxClassID();

    // Instance IDs and the map.
    static void AllocateAndAssignInstanceID(Object* object);
    static void AllocateAndAssignInstanceIDNoLock(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDLocked(Object* object);
    static Object* IDToPointerNoLock(int instanceID);
    static Object* IDToPointerLocked(int instanceID);
    static Object* IDToPointerThreadSafe(int instanceID);
    static void ClearLoadedInstanceIDs(int* instanceIDs, int count);
    static void MoveRuntimeIDCounterPastReserved();
    static size_t GetLoadedObjectCount();

    // Creation.
    static Object* Produce(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode);
    template <class T>
    static T* Produce(int instanceID = 0, MemLabelId label = kMemBaseObject,
                      ObjectCreationMode mode = kCreateObjectDefault)
    {
        return static_cast<T*>(Produce(T::GetClassIDStatic(), instanceID, label, mode));
    }

    // Script wrapper.
    void SetCachedScriptingObject(ScriptingObjectPtr wrapper);
    void MakeScriptWrapperWeak();
    bool MakeScriptWrapperStrong();

    // Enumeration of live objects whose class derives from the class ID.
    static int FindObjectsOfClass(int classID, std::vector<int>* out, bool sorted);
    static int FindObjectsOfClassSorted(int classID, std::vector<Object*>* out, bool sorted);

private:
    friend void DeleteObjectWithLabel(Object* object);
    static constexpr uint32_t kPersistentFlag = 1;

    void DetachScriptWrapper();

    int32_t m_InstanceID;
    uint32_t m_Flags;
    MemLabelId m_MemLabel;
    uint16_t m_HideAndMarker;
    ScriptingGCHandle m_ScriptGCHandle;
    ScriptingObjectPtr m_ScriptWrapper;
};

// Sets the maximum class ID (the highest class ID used plus one) before the classes are initialised.
void RegisterMaximumClassID(int count);

// The object in the map, or null; takes no lock and never loads.
Object* FindLoadedObjectByInstanceID(int instanceID);
// True when the ID names a loaded object or the persistent manager can load it.
bool IsObjectAvailable(int instanceID);
// For a positive ID, the object loaded by the persistent manager; null for 0 and negative IDs.
Object* LoadObjectFromPersistentManager(int instanceID);

void LockObjectCreation();
void UnlockObjectCreation();

// Destruction.
void DestroySingleObject(Object* object);
void DeleteObjectWithLabel(Object* object);
void DeleteObjectLocked(Object* object);
void UnloadObject(int instanceID);

void SetDisallowImmediateDestruction(bool disallow);
bool IsImmediateDestructionDisallowed();
