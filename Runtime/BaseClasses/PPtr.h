#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include <cstdint>
#include <string>

struct PPtrBase
{
    // Main thread only: 0 gives null; an ID in the map gives its object; a positive ID not in the map is
    // loaded through the persistent manager; a negative ID not in the map gives null.
    static Object* Dereference(int instanceID);
};

// A typed reference to an engine object, held as an instance ID and resolved on use. An object that is
// not of class T (or derived from it) resolves to null.
//
// Serialized form: a node "PPtr<" + T's class name + ">" with the SInt32 fields "m_FileID" and
// "m_PathID". The transfer kinds implement `transfer.TransferPPtr(instanceID)`, which moves the ID
// according to their kind and flags (file-local pair, plain ID, or the remap functor).
template <class T> class PPtr : public PPtrBase
{
public:
    PPtr() : m_InstanceID(0) {}
    explicit PPtr(int instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

    T* Get() const
    {
        Object* object = Dereference(m_InstanceID);
        if (object == nullptr || !object->IsDerivedFrom(T::GetClassIDStatic()))
            return nullptr;
        return static_cast<T*>(object);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool IsNull() const { return m_InstanceID == 0; }
    bool operator==(const PPtr& o) const { return m_InstanceID == o.m_InstanceID; }
    bool operator!=(const PPtr& o) const { return m_InstanceID != o.m_InstanceID; }
    bool operator<(const PPtr& o) const { return m_InstanceID < o.m_InstanceID; }

    static const char* GetTypeString()
    {
        static const std::string name = std::string("PPtr<") + T::GetClassStringStatic() + ">";
        return name.c_str();
    }
    static const char* GetClassStringStatic() { return T::GetClassStringStatic(); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(m_InstanceID);
    }

private:
    int m_InstanceID;
};

// A pointer-sized slot holding an object pointer, null, or an unresolved instance ID tagged with bit 0
// (ID | 1). Live instance IDs are even, so the tag never hides an ID bit.
class LazyObjectPtr
{
public:
    LazyObjectPtr() : m_Slot(0) {}
    explicit LazyObjectPtr(Object* object) : m_Slot(reinterpret_cast<uintptr_t>(object)) {}

    bool IsNull() const { return m_Slot == 0; }
    bool IsResolved() const { return (m_Slot & 1) == 0; }

    void SetObject(Object* object) { m_Slot = reinterpret_cast<uintptr_t>(object); }
    // Stores an unresolved ID. 0 and odd IDs (never live) store null.
    void SetInstanceID(int instanceID)
    {
        if (instanceID == 0 || (instanceID & 1) != 0)
            m_Slot = 0;
        else
            m_Slot = static_cast<uintptr_t>(static_cast<uint32_t>(instanceID)) | 1u;
    }
    // The tagged ID without bit 0, the pointed object's ID, or 0 when null.
    int GetInstanceID() const
    {
        if (m_Slot & 1)
            return static_cast<int>(static_cast<uint32_t>(m_Slot & ~uintptr_t(1)));
        Object* object = reinterpret_cast<Object*>(m_Slot);
        return object ? object->GetInstanceID() : 0;
    }
    // The pointer without resolving; null while unresolved.
    Object* GetResolvedPointer() const { return (m_Slot & 1) ? nullptr : reinterpret_cast<Object*>(m_Slot); }

    // Resolves a tagged ID in place with PPtrBase::Dereference; an unresolvable ID leaves a null slot.
    Object* Resolve()
    {
        if (m_Slot & 1)
            m_Slot = reinterpret_cast<uintptr_t>(PPtrBase::Dereference(GetInstanceID()));
        return reinterpret_cast<Object*>(m_Slot);
    }

private:
    uintptr_t m_Slot;
};
