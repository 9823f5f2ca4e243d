/*
 * Moves the serialized fields of a script object between managed memory and the engine's four
 * transfers: stream write, stream read, type tree and reference remap. TransferScriptInstance
 * starts the walk, which fetches a cached plan for the object's class and runs its entries base
 * class first; nested classes re-enter the same walk one level deeper. A plan holds no instance
 * data, so the transfers meet the same fields in the same order, and the stream layout rests on
 * that. The caches are keyed by raw runtime pointers and guarded by mutexes, so
 * ClearScriptFieldCaches has to empty them before those pointers go stale.
 */
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourSerializationTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

static const char* const kScriptSerializationPath = "Runtime/Mono/MonoBehaviourSerialization";

// Matches by class identity, so a struct that merely has the same layout as one of these is not
// recognised. PlanField takes kScriptKindNone as the sign to try the enum case next.
ScriptValueKind ScriptValueKindOfStruct(MonoClass* klass, const CommonScriptingClasses& common)
{
    // Without this test a null class would match the first entry of the common classes that is
    // itself null.
    if (klass == nullptr)
        return kScriptKindNone;
    if (klass == common.vector3)
        return kScriptKindVector3;
    if (klass == common.vector2)
        return kScriptKindVector2;
    if (klass == common.vector4)
        return kScriptKindVector4;
    if (klass == common.rect)
        return kScriptKindRect;
    if (klass == common.quaternion)
        return kScriptKindQuaternion;
    if (klass == common.matrix4x4)
        return kScriptKindMatrix;
    if (klass == common.bounds)
        return kScriptKindBounds;
    if (klass == common.color)
        return kScriptKindColor;
    if (klass == common.color32)
        return kScriptKindColor32;
    if (klass == common.layerMask)
        return kScriptKindLayerMask;
    return kScriptKindNone;
}

// Gives the bytes a value takes in memory, for example 64 for a matrix of 16 floats and 24 for
// bounds made of two 12-byte vectors. A kind without a fixed size gives 0.
size_t ScriptValueKindSize(ScriptValueKind kind)
{
    switch (kind)
    {
    case kScriptKindInt:
    case kScriptKindFloat:
    case kScriptKindColor32:
    case kScriptKindLayerMask:
        return 4;
    case kScriptKindDouble:
    case kScriptKindVector2:
        return 8;
    case kScriptKindOneByte:
        return 1;
    case kScriptKindVector3:
        return 12;
    case kScriptKindVector4:
    case kScriptKindRect:
    case kScriptKindQuaternion:
    case kScriptKindColor:
        return 16;
    case kScriptKindMatrix:
        return 64;
    case kScriptKindBounds:
        return 24;
    default:
        return 0;
    }
}

// Attribute answers per class and per field, asked once: the runtime builds the attribute set on every
// query. Classes and fields live as long as the domain.
namespace
{
std::mutex gAttributeCacheMutex;
// Classes and fields share this one map. Their pointers cannot collide while both are alive, and
// each key is asked about one attribute only: classes about serializePrivateVariables, fields
// about serializeField.
std::unordered_map<const void*, bool> gAttributeCache;

// Looks the answer up under the lock but runs the query outside it, so the runtime is never called
// with the mutex held. Two threads may then both ask about the same key; emplace keeps the first
// answer, and the second is equal to it.
template <class Query> bool CachedAttributeAnswer(const void* key, Query query)
{
    {
        std::lock_guard<std::mutex> lock(gAttributeCacheMutex);
        auto found = gAttributeCache.find(key);
        if (found != gAttributeCache.end())
            return found->second;
    }
    const bool answer = query();
    std::lock_guard<std::mutex> lock(gAttributeCacheMutex);
    gAttributeCache.emplace(key, answer);
    return answer;
}

// Takes over the attribute set and frees it, so the caller must not use it afterwards. A null set
// means there are no attributes and nothing to free.
bool HasAttribute(MonoCustomAttrInfo* attributes, MonoClass* attribute)
{
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attribute) != 0;
    mono_custom_attrs_free(attributes);
    return has;
}
} // namespace

bool HasSerializePrivateVariablesAttribute(MonoClass* klass)
{
    // The missing-attribute case returns before the cache is touched, so a false caused by an
    // unresolved attribute class is not remembered as an answer about klass.
    MonoClass* attribute = GetMonoManager().GetCommonClasses().serializePrivateVariables;
    if (klass == nullptr || attribute == nullptr)
        return false;
    return CachedAttributeAnswer(klass, [&]
                                 { return HasAttribute(mono_custom_attrs_from_class(klass), attribute); });
}

static bool HasSerializeFieldAttribute(MonoClass* klass, MonoClassField* field,
                                       const CommonScriptingClasses& common)
{
    if (common.serializeField == nullptr)
        return false;
    return CachedAttributeAnswer(
        field,
        [&] { return HasAttribute(mono_custom_attrs_from_field(klass, field), common.serializeField); });
}

// The object is returned whatever the constructor did, so callers can get one whose constructor
// did not finish. Null means only that there was no class or that the allocation failed.
MonoObject* CreateDefaultScriptObject(MonoClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object != nullptr)
        RunDefaultConstructorLogged(object);
    return object;
}

// A class is nested only when it carries the serializable flag and comes from an assembly the
// manager knows. The core library is ruled out by name of image because many of its classes, such
// as System.Exception, carry the flag too.
bool IsNestableScriptClass(MonoClass* klass)
{
    if (klass == nullptr || (mono_class_get_flags(klass) & MONO_TYPE_ATTR_SERIALIZABLE) == 0)
        return false;
    MonoImage* image = mono_class_get_image(klass);
    return image != mono_get_corlib() && GetMonoManager().GetAssemblyIndexOfImage(image) != -1;
}

// Fills the context for walking a class-typed field one level down. False means the field is
// skipped, and the caller carries on with the next one.
bool PrepareNestedScriptField(MonoClassField* field, MonoClass* fieldClass, MonoObject* instance,
                              ScriptFieldContext& parent, ScriptFieldContext& out, int depth)
{
    if (!IsNestableScriptClass(fieldClass))
        return false;
    MonoObject* nested = nullptr;
    if (instance != nullptr)
    {
        nested = GetScriptObjectField(instance, field);
        if (nested == nullptr)
        {
            // A null field gets a default object that is stored in the instance, even when the
            // transfer is only writing. The stream has no mark for null here, so a null nested
            // object is written as the fields of a default one and the layout stays the same for
            // the reader.
            nested = CreateDefaultScriptObject(fieldClass);
            if (nested == nullptr)
                return false;
            // Storing the object in its owner also keeps it reachable for the garbage collector
            // while its own fields are walked.
            SetScriptObjectField(instance, field, nested);
        }
    }
    else
        nested = mono_object_new(mono_domain_get(), fieldClass);
    // With no parent instance the object is allocated but its constructor is not run, and it is
    // not stored anywhere. It still gives the nested walk a non-null instance, so fields below
    // this level are read from it and not from the shared zero storage.
    out.instance = nested;
    out.klass = fieldClass;
    out.commonClasses = parent.commonClasses;
    out.depth = depth;
    return true;
}

// Calls the managed Apply method once the fields have been set, so it must run after the transfer
// of that class's fields. The class is compared exactly; a derived style is still caught, because
// the walk passes each class of the chain in turn.
void ApplyIfGUIStyle(const ScriptFieldContext& context)
{
    if (context.instance != nullptr && context.klass != nullptr &&
        context.klass == context.commonClasses->guiStyle)
        CallScriptMethodByName(context.instance, "Apply", nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Single values

namespace
{
// Type-tree walks of element types have no object: their nodes are built over zeros.
alignas(16) char gNoInstanceStorage[64] = {};
} // namespace

namespace
{

template <class TransferFunction> char* ValueAddress(MonoObject* instance, MonoClassField* field)
{
    return instance != nullptr ? ScriptFieldAddress(instance, field) : gNoInstanceStorage;
}

template <class T, class TransferFunction>
void TransferInPlace(char* address, const char* name, TransferFunction& transfer, TransferMetaFlags flags)
{
    transfer.Transfer(*reinterpret_cast<T*>(address), name, flags);
}

template <class TransferFunction>
void TransferMatrix(char* address, const char* name, TransferFunction& transfer, TransferMetaFlags flags)
{
    // A matrix holds no references, so a remap has nothing to do with it.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    float* columns = reinterpret_cast<float*>(address);
    // The managed matrix is laid out by columns and the transferred record by rows. The rows are
    // filled from the current value before a read as well, so whatever the transfer leaves
    // untouched goes back unchanged.
    ScriptMatrixRows rows;
    rows.FromColumns(columns);
    transfer.Transfer(rows, name, flags);
    if constexpr (TransferFunction::IsReading())
        rows.ToColumns(columns);
}

template <class TransferFunction>
void TransferString(MonoObject* instance, MonoClassField* field, const char* name, TransferFunction& transfer,
                    TransferMetaFlags flags)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    std::string text;
    if constexpr (TransferFunction::IsWriting())
    {
        // A null string leaves the text empty, so it is written just like an empty string and the
        // reader cannot tell the two apart.
        if (MonoString* managed = reinterpret_cast<MonoString*>(GetScriptObjectField(instance, field)))
            text = ManagedStringToString(managed);
    }
    transfer.Transfer(text, name, flags);
    if constexpr (TransferFunction::IsReading())
        SetScriptObjectField(instance, field, StringToManagedString(text));
}

// Returns the native curve behind the managed field, creating the managed object when the field is
// null. The result belongs to that managed object; storing it in the field first keeps it from
// being collected while the caller uses the native side.
AnimationCurve* GetNativeAnimationCurve(MonoClassField* field, MonoObject* instance,
                                        const CommonScriptingClasses& common)
{
    if (instance == nullptr)
        return nullptr;
    MonoObject* curve = GetScriptObjectField(instance, field);
    if (curve == nullptr)
    {
        curve = CreateDefaultScriptObject(common.animationCurve);
        if (curve == nullptr)
            return nullptr;
        SetScriptObjectField(instance, field, curve);
    }
    return static_cast<AnimationCurve*>(reinterpret_cast<PointerHoldingManagedObject*>(curve)->nativeRecord);
}

template <class TransferFunction>
void TransferCurve(MonoObject* instance, MonoClassField* field, const char* name, TransferFunction& transfer,
                   TransferMetaFlags flags, const CommonScriptingClasses& common)
{
    AnimationCurve* curve = GetNativeAnimationCurve(field, instance, common);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // The type tree needs the curve's nodes even when there is no object, so an empty local
        // curve stands in for the missing one.
        AnimationCurve empty;
        AnimationCurveTransferTypeTreeField(transfer, curve != nullptr ? *curve : empty, name, flags);
    }
    else if (curve != nullptr)
    {
        if constexpr (TransferFunction::IsWriting())
            AnimationCurveTransferWrite(*curve, transfer, name, flags);
        else if constexpr (TransferFunction::IsReading())
            AnimationCurveTransferReadField(transfer, *curve, name, flags);
        else
            AnimationCurveTransferRemapField(transfer, *curve, name, flags);
    }
}
} // namespace

// A single value of a known kind at the field's address.
template <class TransferFunction>
static void TransferScriptValueAt(ScriptValueKind kind, char* address, const char* name,
                                  TransferFunction& transfer, TransferMetaFlags flags)
{
    switch (kind)
    {
    case kScriptKindInt:
        TransferInPlace<SInt32>(address, name, transfer, flags);
        break;
    case kScriptKindFloat:
        TransferInPlace<float>(address, name, transfer, flags);
        break;
    case kScriptKindDouble:
        TransferInPlace<double>(address, name, transfer, flags);
        break;
    case kScriptKindOneByte:
        // Booleans, bytes and byte-based enums all come through here. The stream is aligned after
        // the single byte, and the reader has to align at the same point or every later field
        // would be read from the wrong position.
        TransferInPlace<UInt8>(address, name, transfer, flags);
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
            transfer.Align();
        break;
    case kScriptKindVector2:
        TransferInPlace<ScriptVector2>(address, name, transfer, flags);
        break;
    case kScriptKindVector3:
        TransferInPlace<Vector3f>(address, name, transfer, flags);
        break;
    case kScriptKindVector4:
        TransferInPlace<ScriptVector4>(address, name, transfer, flags);
        break;
    case kScriptKindRect:
        TransferInPlace<ScriptRect>(address, name, transfer, flags);
        break;
    case kScriptKindQuaternion:
        TransferInPlace<Quaternionf>(address, name, transfer, flags);
        break;
    case kScriptKindMatrix:
        // The only kind that is not transferred in place, since its memory order differs from its
        // stream order.
        TransferMatrix(address, name, transfer, flags);
        break;
    case kScriptKindBounds:
        TransferInPlace<ScriptBounds>(address, name, transfer, flags);
        break;
    case kScriptKindColor:
        TransferInPlace<ScriptColor>(address, name, transfer, flags);
        break;
    case kScriptKindColor32:
        TransferInPlace<ScriptColor32>(address, name, transfer, flags);
        break;
    case kScriptKindLayerMask:
        TransferInPlace<ScriptLayerMask>(address, name, transfer, flags);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// References

std::string MakePPtrTypeName(MonoClass* klass)
{
    // For a class named Light the result is "PPtr<$Light>"; for a null class it is "PPtr<$>". The
    // type tree stores this as the type name of a reference field.
    std::string name = "PPtr<$";
    if (klass != nullptr)
        name += mono_class_get_name(klass);
    name += '>';
    return name;
}

// Turns an instance ID into the managed object for a field, or null when the object must not be
// stored there. The class check matters because the field is written by raw reference: an object
// of another class in it would break the runtime's type rules.
MonoObject* ScriptReferenceForField(SInt32 instanceID, bool threaded, MonoClass* fieldClass,
                                    const char* fieldName)
{
    // Zero is the ID of a null reference, the same value ScriptReferenceInstanceID gives for a
    // null field, so null survives a write and a read without a message.
    if (instanceID == 0)
        return nullptr;
    MonoObject* wrapper = InstanceIDToManagedWrapperThreaded(instanceID, threaded);
    if (wrapper == nullptr)
    {
        // A behaviour whose script is missing has no script object to give the field.
        Object* target = Object::IDToPointerThreadSafe(instanceID);
        // The cast also gives null for an object that is not loaded, so only a loaded behaviour
        // without a script class is reported. Other missing objects become null silently.
        const MonoBehaviour* behaviour = dynamic_cast<const MonoBehaviour*>(target);
        if (behaviour != nullptr && behaviour->GetClass() == nullptr)
            LogMessage("The object referenced by the field '" + std::string(fieldName) + "' (instance " +
                           std::to_string(instanceID) +
                           ") is a MonoBehaviour whose script is missing; the field is set to null.",
                       0, kScriptSerializationPath, 0, kLogModeError, 0);
        return nullptr;
    }
    // A null field class accepts any wrapper. Otherwise the object must be of the field's class or
    // derived from it.
    if (fieldClass == nullptr || mono_object_isinst(wrapper, fieldClass) != nullptr)
        return wrapper;
    LogMessage("The object referenced by the field '" + std::string(fieldName) + "' is of class '" +
                   GetClassName(mono_object_get_class(wrapper)) + "', not of the field's class '" +
                   GetClassName(fieldClass) + "'; the field is set to null.",
               0, kScriptSerializationPath, 0, kLogModeError, 0);
    return nullptr;
}

static SInt32 ScriptReferenceInstanceID(MonoObject* value)
{
    return value != nullptr ? GetWrapperInstanceID(value) : 0;
}

template <class TransferFunction>
void TransferScriptReferenceField(MonoObject* instance, MonoClassField* field, const char* name,
                                  MonoClass* fieldClass, TransferFunction& transfer,
                                  TransferMetaFlags metaFlags)
{
    ScriptPPtr record;
    record.klass = fieldClass;
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        const std::string typeName = MakePPtrTypeName(fieldClass);
        // The address is only known when there is an instance; the node itself depends on the
        // field's class alone, so it is the same with or without one.
        transfer.BeginTransfer(name, typeName.c_str(),
                               instance ? ScriptFieldAddress(instance, field) : nullptr, metaFlags);
        transfer.TransferPPtr(record.instanceID);
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        record.instanceID = ScriptReferenceInstanceID(GetScriptObjectField(instance, field));
        transfer.TransferPPtr(record.instanceID);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        transfer.TransferPPtr(record.instanceID);
        // The managed object is looked up during the read, and a failed lookup overwrites the
        // field with null and does not keep the old reference.
        SetScriptObjectField(
            instance, field,
            ScriptReferenceForField(record.instanceID, transfer.IsThreadedSerialization(), fieldClass, name));
    }
    else
    {
        record.instanceID = ScriptReferenceInstanceID(GetScriptObjectField(instance, field));
        // TransferPPtr takes no flags, so they are pushed around the call. The push and the pop
        // test the same condition and must stay paired.
        if (metaFlags != 0)
            transfer.PushMetaFlag(metaFlags);
        transfer.TransferPPtr(record.instanceID);
        if (metaFlags != 0)
            transfer.PopMetaFlag();
        // A remap pass that only collects references must leave the object alone; the field is set
        // only when the transfer says its IDs are to be written back.
        if (transfer.IsWriteBack())
            SetScriptObjectField(instance, field,
                                 ScriptReferenceForField(record.instanceID,
                                                         transfer.IsThreadedSerialization(), fieldClass,
                                                         name));
    }
}

// ---------------------------------------------------------------------------------------------------
// The walk

// What a transfer does with each field of a class, worked out once per class: the field filter, the
// field's type and the attribute queries cost more than the transfer of a value.
namespace
{
// The choice made once by PlanField and carried out by TransferPlannedField. A new action needs a
// case in both.
enum class PlannedAction : UInt8
{
    kValue, // a value of `kind` at `offset`
    kString,
    kUnsupportedEnum, // logged on every transfer, as the field is met
    kReference,       // to an engine object of `fieldClass`
    kCurve,
    kNested, // a class-typed field: nested when `nestable`, and the depth limit applies
    kArray,
};

// Which members count depends on the action: kind and offset serve kValue, fieldClass is set only
// for class-typed fields, and type and typeCode are passed on for arrays. The rest stay zero. The
// pointers belong to the runtime, not to the plan.
struct PlannedField
{
    MonoClassField* field;
    const char* name;
    MonoType* type;
    MonoClass* fieldClass;
    UInt32 offset;
    int typeCode;
    ScriptValueKind kind;
    TransferMetaFlags metaFlags;
    PlannedAction action;
    bool nestable;
};

// The fields of one class of the chain, base classes first.
struct PlannedClass
{
    MonoClass* klass;
    std::vector<PlannedField> fields;
};

struct ScriptFieldPlan
{
    std::vector<PlannedClass> classes;
};

// Decides whether a field is serialized and how. False leaves it out of the plan, so it takes no
// space in any transfer; this happens silently for types such as long or char and for structs that
// are neither enums nor known engine structs.
bool PlanField(MonoClass* owner, MonoClassField* field, bool serializePrivate,
               const CommonScriptingClasses& common, PlannedField& out)
{
    const uint32_t flags = mono_field_get_flags(field);
    if (flags & (MONO_FIELD_ATTR_STATIC | MONO_FIELD_ATTR_INIT_ONLY | MONO_FIELD_ATTR_NOT_SERIALIZED))
        return false;
    // The low bits hold the access level: private is 1, internal 3, protected 4, protected
    // internal 5 and public 6. The odd values are caught by the first test and 4 by the second, so
    // a public field passes without any attribute. The attribute query comes last because it is
    // the costly part.
    if (((flags & 1) != 0 || (flags & 0xF) == MONO_FIELD_ATTR_FAMILY) && !serializePrivate &&
        !HasSerializeFieldAttribute(owner, field, common))
        return false;

    // The caller reuses one entry for all fields of a class, so it is cleared here to keep the
    // kind or class of the previous field from leaking in.
    out = PlannedField{};
    out.field = field;
    out.name = mono_field_get_name(field);
    out.type = mono_field_get_type(field);
    out.offset = UInt32(mono_field_get_offset(field));
    out.typeCode = mono_type_get_type(out.type);
    out.metaFlags = kScriptFieldMetaFlags;
    out.action = PlannedAction::kValue;
    switch (out.typeCode)
    {
    case MONO_TYPE_BOOLEAN:
    case MONO_TYPE_U1:
        out.kind = kScriptKindOneByte;
        out.metaFlags = kScriptOneByteMetaFlags;
        return true;
    case MONO_TYPE_I4:
        out.kind = kScriptKindInt;
        return true;
    case MONO_TYPE_R4:
        out.kind = kScriptKindFloat;
        return true;
    case MONO_TYPE_R8:
        out.kind = kScriptKindDouble;
        return true;
    case MONO_TYPE_STRING:
        out.action = PlannedAction::kString;
        return true;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* klass = mono_class_from_mono_type(out.type);
        out.kind = ScriptValueKindOfStruct(klass, common);
        if (out.kind != kScriptKindNone)
            return true;
        if (klass == nullptr || !mono_class_is_enum(klass))
            return false;
        // An enum is moved as its underlying integer. One based on byte goes as a single byte and
        // one based on int as four; any other base, such as short, is planned as unsupported and
        // moves no data.
        const int baseCode = mono_type_get_type(mono_class_enum_basetype(klass));
        if (baseCode == MONO_TYPE_U1)
            out.kind = kScriptKindOneByte;
        else if (baseCode == MONO_TYPE_I4)
            out.kind = kScriptKindInt;
        else
            out.action = PlannedAction::kUnsupportedEnum;
        return true;
    }
    case MONO_TYPE_CLASS:
    {
        MonoClass* klass = mono_class_from_mono_type(out.type);
        out.fieldClass = klass;
        // The order of these tests matters. A class that resolves to an engine class is a
        // reference even when it is the owner itself, so only a plain class with a field of its
        // own type reaches the owner test. Such a field is dropped because nesting it would repeat
        // the class inside itself.
        if (GetEngineClassIDOfScriptingClass(klass) != -1)
            out.action = PlannedAction::kReference;
        else if (klass == common.animationCurve)
            out.action = PlannedAction::kCurve;
        else if (klass == owner)
            return false;
        else
        {
            out.action = PlannedAction::kNested;
            // A class that cannot be nested still gets an entry, because the depth limit is tested
            // before this flag when the field is met.
            out.nestable = IsNestableScriptClass(klass);
        }
        return true;
    }
    case MONO_TYPE_GENERICINST:
    case MONO_TYPE_SZARRAY:
        out.action = PlannedAction::kArray;
        return true;
    default:
        return false;
    }
}

// For Boss : Enemy : MonoBehaviour the chain is collected as Boss, Enemy and then read backwards,
// giving Enemy's fields before Boss's. Changing this order would change the layout of written
// data. The engine's script base classes end the chain and add no fields.
std::unique_ptr<ScriptFieldPlan> MakeScriptFieldPlan(MonoClass* klass, const CommonScriptingClasses& common)
{
    std::vector<MonoClass*> chain{klass};
    for (MonoClass* parent = mono_class_get_parent(klass);
         parent != nullptr && parent != common.monoBehaviour && parent != common.scriptableObject;
         parent = mono_class_get_parent(parent))
        chain.push_back(parent);
    auto plan = std::make_unique<ScriptFieldPlan>();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        PlannedClass planned{*it, {}};
        // Asked for each class by itself: the attribute on a derived class does not bring in the
        // private fields of its bases.
        const bool serializePrivate = HasSerializePrivateVariablesAttribute(*it);
        void* iterator = nullptr;
        PlannedField entry;
        while (MonoClassField* field = mono_class_get_fields(*it, &iterator))
            if (PlanField(*it, field, serializePrivate, common, entry))
                planned.fields.push_back(entry);
        plan->classes.push_back(std::move(planned));
    }
    return plan;
}

// Plans live as long as the domain; the loading thread reads through them too.
std::mutex gPlanMutex;
// The plans are held by pointer so that a plan keeps its address when the map grows, since callers
// go on using it after the lock is released.
std::unordered_map<MonoClass*, std::unique_ptr<ScriptFieldPlan>> gPlans;

// The lock is held while a plan is built, and building takes the attribute mutex inside it, so no
// code may take the two in the opposite order. It is released on return, which lets nested classes
// fetch their own plans without locking the mutex twice.
const ScriptFieldPlan& GetScriptFieldPlan(MonoClass* klass, const CommonScriptingClasses& common)
{
    std::lock_guard<std::mutex> lock(gPlanMutex);
    std::unique_ptr<ScriptFieldPlan>& plan = gPlans[klass];
    if (!plan)
        plan = MakeScriptFieldPlan(klass, common);
    return *plan;
}
} // namespace

// Must run when classes are about to be unloaded, because a new class or field at a reused address
// would otherwise get an old answer. No transfer may be under way, as the walk holds a reference
// into a plan.
void ClearScriptFieldCaches()
{
    // The plan lock is dropped before the attribute lock is taken, so the two are not held
    // together here.
    ClearScriptArrayPlans();
    {
        std::lock_guard<std::mutex> lock(gPlanMutex);
        gPlans.clear();
    }
    std::lock_guard<std::mutex> lock(gAttributeCacheMutex);
    gAttributeCache.clear();
}

// One field; false when the depth limit ends the field list of its class.
template <class TransferFunction>
static bool TransferPlannedField(ScriptFieldContext& context, const PlannedField& planned,
                                 TransferFunction& transfer)
{
    MonoObject* instance = context.instance;
    const char* name = planned.name;
    switch (planned.action)
    {
    case PlannedAction::kValue:
        // The planned offset counts from the start of the managed object, header included, so it
        // is added to the instance pointer directly. Without an instance the value is taken from
        // the shared zero block, whose 64 bytes just fit the largest kind, the matrix; a larger
        // kind would need a larger block.
        TransferScriptValueAt(planned.kind,
                              instance != nullptr ? reinterpret_cast<char*>(instance) + planned.offset
                                                  : gNoInstanceStorage,
                              name, transfer, planned.metaFlags);
        return true;
    case PlannedAction::kString:
        // The type tree only needs a string node, so it uses an empty text and works without an
        // object.
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            std::string text;
            transfer.Transfer(text, name, kScriptFieldMetaFlags);
        }
        else if (instance != nullptr)
            TransferString(instance, planned.field, name, transfer, kScriptFieldMetaFlags);
        return true;
    case PlannedAction::kUnsupportedEnum:
    {
        char message[512];
        snprintf(message, sizeof(message), "Unsupported enum type: %s", name);
        LogMessage(message, 0, kScriptSerializationPath, 464, kLogModeError, 0);
        return true;
    }
    case PlannedAction::kReference:
        if (instance != nullptr || TransferFunction::IsTypeTreeTransfer())
            TransferScriptReferenceField(instance, planned.field, name, planned.fieldClass, transfer,
                                         kScriptFieldMetaFlags);
        return true;
    case PlannedAction::kCurve:
        TransferCurve(instance, planned.field, name, transfer, kScriptFieldMetaFlags, *context.commonClasses);
        return true;
    case PlannedAction::kNested:
    {
        // Bounds chains that the owner test in PlanField cannot see, such as A holding B and B
        // holding A, where null fields would otherwise be filled with new objects without end.
        // With a limit of N, objects at depth N + 1 are still entered, but their list stops at the
        // first class-typed field, and the fields after it are dropped too. The test ignores the
        // instance, so every transfer stops at the same place.
        if (context.depth > kMaxScriptFieldDepth)
            return false;
        if (!planned.nestable)
            return true;
        ScriptFieldContext nested;
        if (!PrepareNestedScriptField(planned.field, planned.fieldClass, instance, context, nested,
                                      context.depth + 1))
            return true;
        // Only the type tree gives a nested object a node of its own. In the streams its fields
        // follow directly after the previous field, with no header or length.
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            transfer.BeginTransfer(name, mono_class_get_name(planned.fieldClass), nullptr,
                                   kScriptFieldMetaFlags);
            TransferScriptFields(nested, transfer);
            transfer.EndTransfer();
        }
        else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            transfer.PushMetaFlag(kScriptFieldMetaFlags);
            TransferScriptFields(nested, transfer);
            transfer.PopMetaFlag();
        }
        else
            TransferScriptFields(nested, transfer);
        return true;
    }
    case PlannedAction::kArray:
        // The context goes along so that array elements can share its common classes and depth.
        TransferScriptArrayField(instance, planned.field, name, context, transfer, planned.type,
                                 planned.typeCode, kScriptFieldMetaFlags);
        return true;
    }
    return true;
}

template <class TransferFunction>
void TransferScriptFields(ScriptFieldContext& context, TransferFunction& transfer)
{
    const ScriptFieldPlan& plan = GetScriptFieldPlan(context.klass, *context.commonClasses);
    for (const PlannedClass& planned : plan.classes)
    {
        // Each class of the chain walks its own fields; the depth limit ends only that class's list.
        ScriptFieldContext own = context;
        // The context copy names the class whose fields are being walked, not the object's real
        // class, and ApplyIfGUIStyle relies on that.
        own.klass = planned.klass;
        for (const PlannedField& field : planned.fields)
            if (!TransferPlannedField(own, field, transfer))
                break;

        // Runs after the field list, including one cut short by the depth limit, and only when the
        // transfer has changed the object: on a read, or on a remap that writes back.
        if constexpr (TransferFunction::IsReading())
            ApplyIfGUIStyle(own);
        else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            if (transfer.IsWriteBack())
                ApplyIfGUIStyle(own);
        }
    }
}

template <class TransferFunction>
void TransferScriptInstance(TransferFunction& transfer, MonoObject* instance, MonoClass* klass)
{
    // Without a class there are no fields to plan, so nothing is transferred. A null instance is
    // let through for type tree walks that have only a class.
    if (klass == nullptr)
        return;
    ScriptFieldContext context;
    context.instance = instance;
    context.klass = klass;
    context.commonClasses = &GetMonoManager().GetCommonClasses();
    context.depth = 0;
    TransferScriptFields(context, transfer);
}

// The templates are defined in this source file, so other files can only link against the versions
// instantiated here. A new transfer type needs its own line below.
#define VANTLE_SCRIPT_TRANSFER_INSTANTIATE(Kind)                                                             \
    template void TransferScriptInstance<Kind>(Kind&, MonoObject*, MonoClass*);                              \
    template void TransferScriptFields<Kind>(ScriptFieldContext&, Kind&);                                    \
    template void TransferScriptReferenceField<Kind>(MonoObject*, MonoClassField*, const char*, MonoClass*,  \
                                                     Kind&, TransferMetaFlags);
VANTLE_SCRIPT_TRANSFER_INSTANTIATE(StreamWriteTransfer)
VANTLE_SCRIPT_TRANSFER_INSTANTIATE(StreamReadTransfer)
VANTLE_SCRIPT_TRANSFER_INSTANTIATE(TypeTreeTransfer)
VANTLE_SCRIPT_TRANSFER_INSTANTIATE(ReferenceRemapTransfer)
#undef VANTLE_SCRIPT_TRANSFER_INSTANTIATE
