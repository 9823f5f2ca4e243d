#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoUtility.h"
#include <cstring>
#include <vector>

struct ColorRGBAf;
struct ColorRGBA32;

// Registers one internal call with the runtime and remembers its name (see GetRegisteredInternalCalls).
void RegisterInternalCall(const char* name, const void* body);
template <class Function> void RegisterInternalCall(const char* name, Function* body)
{
    RegisterInternalCall(name, reinterpret_cast<const void*>(body));
}
// The full names registered so far, in registration order.
const std::vector<const char*>& GetRegisteredInternalCalls();

// The object when it is not null and derives from the class ID, else null.
inline Object* CastToClassID(Object* object, int classID)
{
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}
template <class T> T* CastToEngineClass(Object* object)
{
    return static_cast<T*>(CastToClassID(object, T::GetClassIDStatic()));
}

// The engine object of a managed reference, or null: null for null; the cached pointer, else the
// instance ID dereferenced (which may load the object from its file). Both paths test the class, so a
// wrapper whose engine object is of another class resolves to null rather than being cast.
inline Object* ManagedObjectToEngineObjectOfClass(MonoObject* managed, int classID)
{
    if (managed == nullptr)
        return nullptr;
    if (Object* cached = GetWrapperCachedPtr(managed))
        return CastToClassID(cached, classID);
    return CastToClassID(PPtrBase::Dereference(GetWrapperInstanceID(managed)), classID);
}
template <class T> T* ManagedObjectToEngineObject(MonoObject* managed)
{
    return static_cast<T*>(ManagedObjectToEngineObjectOfClass(managed, T::GetClassIDStatic()));
}
// The same for a receiver or required argument: null raises the null-reference exception (the caller
// returns at once when it gets null).
template <class T> T* ManagedObjectToEngineObjectOrRaise(MonoObject* managed)
{
    T* object = ManagedObjectToEngineObject<T>(managed);
    if (object == nullptr)
        RaiseNullReferenceException();
    return object;
}

// Checks a managed value record of the engine assembly (namespace VantleEngine) against its native mirror:
// its size and the offset of each instance field in order. Logs the difference and answers false when
// they differ; true when they match or the assembly has no such record (nothing can pass it).
bool VerifyManagedRecordLayout(MonoImage* image, const char* className, size_t size,
                               const std::vector<size_t>& offsets);

// Booleans arrive as 32-bit values of which only the low byte is the managed bool: 256 is false, 1 and
// 65535 are true.
inline bool ManagedBool(int value)
{
    return (value & 0xFF) != 0;
}

// The native record of a pointer-holding managed object (null for a null reference).
template <class T> T* GetPointerHoldingRecord(MonoObject* managed)
{
    return managed ? static_cast<T*>(reinterpret_cast<PointerHoldingManagedObject*>(managed)->nativeRecord)
                   : nullptr;
}

// Arrays.
// A managed array of count elements of the value class, copied packed; null data gives an empty array.
MonoArray* ManagedArrayFromPOD(const void* data, int count, MonoClass* klass, size_t elementSize);
// The same reading each element stride bytes after the previous one.
MonoArray* ManagedArrayFromStridedPOD(const void* data, int count, MonoClass* klass, size_t elementSize,
                                      size_t stride);
// The wrappers of the objects (null entries stay null) in an array of the managed class.
MonoArray* ManagedObjectArrayFromVector(const std::vector<Object*>& objects, MonoClass* klass);
// The same with the managed class registered for the class ID.
MonoArray* ManagedObjectArrayFromObjects(const std::vector<Object*>& objects, int classID);

// A 12-byte native record that crosses as a managed object of a class.
struct ManagedRecord12
{
    int32_t words[3];
};
typedef void RecordToManagedFunction(const ManagedRecord12& record, MonoObject* managed);
typedef void ManagedToRecordFunction(MonoObject* managed, ManagedRecord12& record);
MonoArray* ManagedArrayFromRecords(const std::vector<ManagedRecord12>& records, MonoClass* klass,
                                   RecordToManagedFunction* convert);
// Resizes the records to the array's length and converts element by element. A null array or element
// raises the null-reference exception "(null)" and answers false.
bool ManagedArrayToRecords(MonoArray* array, std::vector<ManagedRecord12>& records,
                           ManagedToRecordFunction* convert);

// The shader property ID of a managed name; names of fewer than 256 ASCII code units avoid the heap.
int ShaderPropertyNameToID(MonoString* name);

// Each channel clamped to [0, 1], times 255, plus 0.5, truncated.
unsigned char FloatToByteClamped(float value);
void ConvertColorToColor32(const ColorRGBAf& color, ColorRGBA32& out);

// IsCompressedTextureFormat: the image layer's (texture formats 10 to 20, 30 to 36 and 38 to 40).
#include "Runtime/Graphics/Image.h"

// Makes a new engine object of the class for the calling managed object: allocated, given a run-time
// instance ID, prepared by the caller's routine when given, reset, set up by the caller's routine (which
// may refuse: the object is destroyed and null returned), bound to the managed object and finished
// loading. Null for a class that cannot be produced.
typedef bool SetupCreatedObjectFunction(Object& object, void* userData);
typedef void PrepareCreatedObjectFunction(Object& object);
Object* CreateEngineObjectForManagedObject(MonoObject* managed, int classID,
                                           SetupCreatedObjectFunction* setup = nullptr,
                                           void* userData = nullptr,
                                           PrepareCreatedObjectFunction* prepare = nullptr);
