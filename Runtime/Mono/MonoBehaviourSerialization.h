#pragma once

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Serialize/TransferFlags.h"
#include <string>

class StreamWriteTransfer;
class StreamReadTransfer;
class TypeTreeTransfer;
class ReferenceRemapTransfer;

// The fields of a script instance, walked for one transfer kind: base classes first (up to
// MonoBehaviour or ScriptableObject), then the class's own fields in declaration order.
struct ScriptFieldContext
{
    MonoObject* instance; // null for a type-tree walk of an array element type
    MonoClass* klass;
    const CommonScriptingClasses* commonClasses;
    int depth;
};

// Nested serializable objects deeper than this end the field list of their class.
constexpr int kMaxScriptFieldDepth = 7;

constexpr TransferMetaFlags kScriptFieldMetaFlags = 0x800;
constexpr TransferMetaFlags kScriptOneByteMetaFlags = 0x900;

// The entry point of the script component's transfers.
template <class TransferFunction>
void TransferScriptInstance(TransferFunction& transfer, MonoObject* instance, MonoClass* klass);
template <class TransferFunction>
void TransferScriptFields(ScriptFieldContext& context, TransferFunction& transfer);

bool HasSerializePrivateVariablesAttribute(MonoClass* klass);
// Forgets the per-class field plans and attribute answers: their classes go with the domain.
void ClearScriptFieldCaches();
// Whether a class-typed field is a nested serializable object; builds its context (the object is
// created and stored into the field when the field is null).
bool PrepareNestedScriptField(MonoClassField* field, MonoClass* fieldClass, MonoObject* instance,
                              ScriptFieldContext& parent, ScriptFieldContext& out, int depth);
// A class whose objects nest as fields: serializable, from a loaded script assembly, not the core library.
bool IsNestableScriptClass(MonoClass* klass);
void ApplyIfGUIStyle(const ScriptFieldContext& context);
// A new object of the class with its parameterless constructor run (an exception is logged).
MonoObject* CreateDefaultScriptObject(MonoClass* klass);

// Arrays and the core library's List<T>.
void ClearScriptArrayPlans();
template <class TransferFunction>
void TransferScriptArrayField(MonoObject* instance, MonoClassField* field, const char* name,
                              ScriptFieldContext& context, TransferFunction& transfer, MonoType* fieldType,
                              int typeCode, TransferMetaFlags metaFlags);

// References to engine objects.
struct ScriptPPtr
{
    SInt32 instanceID = 0;
    MonoClass* klass = nullptr;
};
// "PPtr<$" + the class's simple name + ">" ("PPtr<$>" without a class).
std::string MakePPtrTypeName(MonoClass* klass);
template <class TransferFunction>
void TransferScriptReferenceField(MonoObject* instance, MonoClassField* field, const char* name,
                                  MonoClass* fieldClass, TransferFunction& transfer,
                                  TransferMetaFlags metaFlags);
// countLocation: a list's item count, or null for an array.
template <class TransferFunction>
void TransferScriptReferenceArray(MonoObject* instance, MonoClassField* field, const char* name,
                                  MonoClass* elementClass, TransferFunction& transfer, SInt32* countLocation,
                                  TransferMetaFlags metaFlags);
// The managed object of an instance ID that is stored into a field of the given class: null for 0, for
// an ID that names no object, and for an object of another class (logged with the field and both classes).
MonoObject* ScriptReferenceForField(SInt32 instanceID, bool threaded, MonoClass* fieldClass,
                                    const char* fieldName);

// Field values in managed memory.
inline char* ScriptFieldAddress(MonoObject* instance, MonoClassField* field)
{
    return reinterpret_cast<char*>(instance) + mono_field_get_offset(field);
}
inline MonoObject* GetScriptObjectField(MonoObject* instance, MonoClassField* field)
{
    return *reinterpret_cast<MonoObject**>(ScriptFieldAddress(instance, field));
}
inline void SetScriptObjectField(MonoObject* instance, MonoClassField* field, void* value)
{
    mono_field_set_value(instance, field, value);
}

#define VANTLE_SCRIPT_TRANSFER_EXTERN(Kind)                                                                  \
    extern template void TransferScriptInstance<Kind>(Kind&, MonoObject*, MonoClass*);                       \
    extern template void TransferScriptFields<Kind>(ScriptFieldContext&, Kind&);
VANTLE_SCRIPT_TRANSFER_EXTERN(StreamWriteTransfer)
VANTLE_SCRIPT_TRANSFER_EXTERN(StreamReadTransfer)
VANTLE_SCRIPT_TRANSFER_EXTERN(TypeTreeTransfer)
VANTLE_SCRIPT_TRANSFER_EXTERN(ReferenceRemapTransfer)
#undef VANTLE_SCRIPT_TRANSFER_EXTERN
