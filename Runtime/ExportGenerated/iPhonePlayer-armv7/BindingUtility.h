#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoUtility.h"

// The engine object of a managed reference: null for null; a set cached pointer unchanged; otherwise
// the instance ID dereferenced (which may load it) and cast to T.
template <class T> T* ManagedObjectToEngineObject(MonoObject* managed)
{
    if (managed == nullptr)
        return nullptr;
    if (Object* cached = GetWrapperCachedPtr(managed))
        return static_cast<T*>(cached);
    Object* object = PPtrBase::Dereference(GetWrapperInstanceID(managed));
    if (object == nullptr || !object->IsDerivedFrom(T::GetClassIDStatic()))
        return nullptr;
    return static_cast<T*>(object);
}

// Booleans arrive as 32-bit values; only the low 16 bits count.
inline bool ManagedBool(int value)
{
    return (value & 0xFFFF) != 0;
}
