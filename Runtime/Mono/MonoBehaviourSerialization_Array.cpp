/*
 * Moves the array and List<T> fields of script instances through four transfer kinds: stream
 * write, stream read, type tree and reference remap. TransferScriptArrayField looks up a plan made
 * once per field type, points an array descriptor either at the script's field or at the list's
 * own item field, and then takes one of three routes: plain values, references to engine objects,
 * or nested objects whose fields are walked recursively. The routes for one element type must
 * agree on layout, a count followed by the elements, because the reader consumes exactly what the
 * writer puts down. The plan cache is the only state shared between calls; it is guarded by a
 * mutex and must be cleared when the script domain goes.
 */
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoBehaviourSerializationTypes.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

static const char* const kScriptArraySerializationPath = "Runtime/Mono/MonoBehaviourSerialization_Array";

namespace
{
// The array field being transferred: the owner holds the array (for a list, the list holds it).
struct ScriptArrayField
{
    // Null during a type-tree walk, where only the element class matters; GetArray then returns
    // null.
    MonoObject* instance;
    MonoClassField* field;
    MonoClass* elementClass;
    int elementTypeCode;
    // Address of the list's _size inside the list object, or null for a plain array. Reading and
    // writing through it changes the list without running any List<T> method.
    SInt32* countLocation;
};

MonoArray* GetArray(const ScriptArrayField& array)
{
    return array.instance != nullptr
               ? reinterpret_cast<MonoArray*>(GetScriptObjectField(array.instance, array.field))
               : nullptr;
}

// The elements to write: the list's count (never beyond its item array) or the array's length.
int WriteCount(const ScriptArrayField& array, MonoArray* managed)
{
    const int length = GetManagedArrayLengthOrZero(managed);
    if (array.countLocation == nullptr)
        return length;
    // The item array of a list is usually longer than the list. With _size 5 and an array of 8 the
    // result is 5; a _size of 9 over an array of 4 gives 4, and a negative one gives 0, so no loop
    // over the result leaves the array.
    return std::clamp(int(*array.countLocation), 0, length);
}

void StoreArray(const ScriptArrayField& array, MonoArray* managed, int count)
{
    // The array goes in before the count, so a list that grows does not show a count beyond its
    // item array in between.
    SetScriptObjectField(array.instance, array.field, managed);
    if (array.countLocation != nullptr)
        *array.countLocation = count;
}

// Consumes a pending resource-image array ("ri_size", "ri_offset"); its data is not used here.
bool ConsumeResourceImageArray(StreamReadTransfer& transfer)
{
    // False means nothing was consumed and the caller goes on to read an ordinary count. After
    // true, value and reference arrays become empty, while an object array keeps what the field
    // held.
    if (!transfer.IsResourceImageRequested())
        return false;
    std::vector<UInt8> ignored;
    transfer.TransferSTLStyleArray(ignored);
    return true;
}

template <class T>
void TypeTreeOfVector(TypeTreeTransfer& transfer, const char* name, TransferMetaFlags flags)
{
    // Stays empty: a type tree describes the element type, and the template argument alone
    // supplies that.
    std::vector<T> elements;
    transfer.Transfer(elements, name, flags);
}

void TypeTreeOfValueArray(ScriptValueKind kind, TypeTreeTransfer& transfer, const char* name,
                          TransferMetaFlags flags)
{
    // A kind that ValueKindOfElement can return needs a case here. Without one the tree has no
    // node for the field although the stream functions still move its bytes. Bounds has no case
    // because ValueKindOfElement turns it away.
    switch (kind)
    {
    case kScriptKindInt:
        return TypeTreeOfVector<SInt32>(transfer, name, flags);
    case kScriptKindFloat:
        return TypeTreeOfVector<float>(transfer, name, flags);
    case kScriptKindOneByte:
        return TypeTreeOfVector<UInt8>(transfer, name, flags);
    case kScriptKindString:
        return TypeTreeOfVector<std::string>(transfer, name, flags);
    case kScriptKindVector2:
        return TypeTreeOfVector<ScriptVector2>(transfer, name, flags);
    case kScriptKindVector3:
        return TypeTreeOfVector<Vector3f>(transfer, name, flags);
    case kScriptKindVector4:
        return TypeTreeOfVector<ScriptVector4>(transfer, name, flags);
    case kScriptKindQuaternion:
        return TypeTreeOfVector<Quaternionf>(transfer, name, flags);
    case kScriptKindMatrix:
        return TypeTreeOfVector<ScriptMatrixRows>(transfer, name, flags);
    case kScriptKindColor:
        return TypeTreeOfVector<ScriptColor>(transfer, name, flags);
    case kScriptKindColor32:
        return TypeTreeOfVector<ScriptColor32>(transfer, name, flags);
    case kScriptKindRect:
        return TypeTreeOfVector<ScriptRect>(transfer, name, flags);
    case kScriptKindLayerMask:
        return TypeTreeOfVector<ScriptLayerMask>(transfer, name, flags);
    default:
        return;
    }
}

void WriteValueArray(ScriptValueKind kind, const ScriptArrayField& array, StreamWriteTransfer& transfer)
{
    MonoArray* managed = GetArray(array);
    const SInt32 count = WriteCount(array, managed);
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    // Goes out even when there are no elements. Null is not marked in the stream: a null array and
    // an empty one look the same, and reading creates an empty array.
    writer.Write(count);
    if (kind == kScriptKindString)
    {
        for (SInt32 i = 0; i < count; ++i)
        {
            MonoString* element = mono_array_get(managed, MonoString*, i);
            // A null string is written as an empty one, since the stream has no form for null
            // elements.
            std::string text = element != nullptr ? ManagedStringToString(element) : std::string();
            transfer.Transfer(text, "data");
        }
        return;
    }
    const size_t size = ScriptValueKindSize(kind);
    if (count > 0)
    {
        // Taken only with at least one element, because the array itself may be null when the
        // count is 0.
        const char* data = mono_array_addr_with_size(managed, int(size), 0);
        // Matrices cannot go out as one block: managed memory holds them by column, the stream by
        // row. The second managed float (row 1, column 0) lands in e[4], named "e10".
        if (kind == kScriptKindMatrix)
        {
            for (SInt32 i = 0; i < count; ++i)
            {
                ScriptMatrixRows rows;
                rows.FromColumns(reinterpret_cast<const float*>(data + size_t(i) * size));
                writer.Write(rows.e, sizeof(rows.e));
            }
        }
        else
            writer.Write(data, size_t(count) * size);
    }
    // One-byte elements can end at any offset. ReadValueArray aligns under the same condition,
    // also for an empty array; if only one side did so, every later field would be read from the
    // wrong position.
    if (kind == kScriptKindOneByte)
        transfer.Align();
}

void ReadValueArray(ScriptValueKind kind, const ScriptArrayField& array, StreamReadTransfer& transfer)
{
    MonoDomain* domain = mono_domain_get();
    if (ConsumeResourceImageArray(transfer))
    {
        StoreArray(array, mono_array_new(domain, array.elementClass, 0), 0);
        return;
    }
    // Element size for the check of the count. Strings have no fixed form, so ScriptValueKindSize
    // cannot supply theirs.
    const size_t size = kind == kScriptKindString ? 4 : ScriptValueKindSize(kind);
    SInt32 count = 0;
    if (!transfer.TransferArraySize(count, size))
        return; // a damaged count: the field keeps its value
    // A new array is made even if the old one has the right length, and it is stored only once
    // filled. Until then the field keeps its old array, and other holders of that array never see
    // the new values.
    MonoArray* managed = mono_array_new(domain, array.elementClass, uintptr_t(count));
    if (managed == nullptr)
        return;
    if (kind == kScriptKindString)
    {
        for (SInt32 i = 0; i < count; ++i)
        {
            std::string text;
            transfer.Transfer(text, "data");
            // Elements that are managed references must be stored through the runtime, so that the
            // garbage collector learns of them; raw copies are for the value types below.
            mono_array_setref(managed, i, StringToManagedString(text));
        }
    }
    else if (count > 0)
    {
        char* data = mono_array_addr_with_size(managed, int(size), 0);
        if (kind == kScriptKindMatrix)
        {
            for (SInt32 i = 0; i < count; ++i)
            {
                ScriptMatrixRows rows;
                transfer.ReadDirect(rows.e, sizeof(rows.e));
                rows.ToColumns(reinterpret_cast<float*>(data + size_t(i) * size));
            }
        }
        else
            transfer.ReadDirect(data, size_t(count) * size);
    }
    if (kind == kScriptKindOneByte)
        transfer.Align();
    // For a list the new array has exactly the count as its length, so no spare capacity is left.
    StoreArray(array, managed, count);
}

template <class TransferFunction>
void TransferScriptValueArray(ScriptValueKind kind, const ScriptArrayField& array, const char* name,
                              TransferFunction& transfer, TransferMetaFlags flags)
{
    // Resolved at compile time. A reference remap matches none of the branches, as values contain
    // no references to change.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        TypeTreeOfValueArray(kind, transfer, name, flags);
    else if constexpr (TransferFunction::IsWriting())
        WriteValueArray(kind, array, transfer);
    else if constexpr (TransferFunction::IsReading())
        ReadValueArray(kind, array, transfer);
}

// Element i of an object array, created with its constructor when null.
MonoObject* ObjectArrayElement(MonoArray* managed, int index, MonoClass* elementClass)
{
    MonoObject* element = mono_array_get(managed, MonoObject*, index);
    if (element == nullptr)
    {
        // The stream has no mark for a null object, so one is created and kept in the array. This
        // also happens while writing or remapping, which therefore can change the script's data.
        element = CreateDefaultScriptObject(elementClass);
        mono_array_setref(managed, index, element);
    }
    return element;
}

template <class TransferFunction>
void TransferElementFields(MonoObject* element, const ScriptArrayField& array,
                           const ScriptFieldContext& context, TransferFunction& transfer)
{
    if (element == nullptr)
        return;
    ScriptFieldContext elementContext;
    elementContext.instance = element;
    // The declared element class is walked, not the element's own. Fields added by a derived class
    // are left out, and every element has the layout that the type tree describes.
    elementContext.klass = array.elementClass;
    elementContext.commonClasses = context.commonClasses;
    elementContext.depth = context.depth + 1;
    TransferScriptFields(elementContext, transfer);
}

template <class TransferFunction>
void TransferScriptObjectArray(const ScriptArrayField& array, const char* name,
                               const ScriptFieldContext& context, TransferFunction& transfer,
                               TransferMetaFlags flags)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, mono_class_get_name(array.elementClass), nullptr, flags);
        SInt32 size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, kNoTransferFlags);
        // The element is described once, whatever the number of elements. Its fields are walked
        // without an instance, so only the growing depth ends the walk of a class that contains an
        // array of itself. Each Begin call here needs its End call in reverse order.
        transfer.BeginTransfer("data", "Generic Mono", nullptr, kNoTransferFlags);
        ScriptFieldContext elementContext;
        elementContext.instance = nullptr;
        elementContext.klass = array.elementClass;
        elementContext.commonClasses = context.commonClasses;
        elementContext.depth = context.depth + 1;
        TransferScriptFields(elementContext, transfer);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        if (ConsumeResourceImageArray(transfer))
            return;
        SInt32 count = 0;
        if (!transfer.TransferArraySize(count, 1))
            return;
        MonoArray* managed = GetArray(array);
        // An array of the right length is reused with its objects, so references to them held
        // elsewhere stay valid. For a list the item array's length is compared, not _size: 3 items
        // in an array of 4 get a new array when 3 are read, but keep the old one when 4 are read.
        if (managed == nullptr || GetManagedArrayLength(managed) != count)
        {
            managed = mono_array_new(mono_domain_get(), array.elementClass, uintptr_t(count));
            if (managed == nullptr)
                return;
        }
        // Unlike value arrays, this one is stored before it is filled, so its owner already holds
        // it while element constructors and nested transfers run.
        StoreArray(array, managed, count);
        for (SInt32 i = 0; i < count; ++i)
            TransferElementFields(ObjectArrayElement(managed, i, array.elementClass), array, context,
                                  transfer);
    }
    else
    {
        MonoArray* managed = GetArray(array);
        const SInt32 count = WriteCount(array, managed);
        // Writing and remapping share this branch. Only the writer emits a count; a remap still
        // visits every element, since nested objects can hold references, and it keeps the field's
        // flags pushed during the visit.
        if constexpr (TransferFunction::IsWriting())
            transfer.GetCachedWriter().Write(count);
        else if (flags != 0)
            transfer.PushMetaFlag(flags);
        for (SInt32 i = 0; i < count; ++i)
            TransferElementFields(ObjectArrayElement(managed, i, array.elementClass), array, context,
                                  transfer);
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            // Must test the same condition as the push above, or the flag stack is left
            // unbalanced.
            if (flags != 0)
                transfer.PopMetaFlag();
        }
    }
}

// The element kind of a value array; none for elements of other types.
ScriptValueKind ValueKindOfElement(MonoClass* elementClass, int typeCode,
                                   const CommonScriptingClasses& common, TransferMetaFlags& flags,
                                   bool& unsupportedEnum)
{
    switch (typeCode)
    {
    case MONO_TYPE_I4:
        return kScriptKindInt;
    case MONO_TYPE_R4:
        return kScriptKindFloat;
    case MONO_TYPE_U1:
        return kScriptKindOneByte;
    case MONO_TYPE_STRING:
        return kScriptKindString;
    default:
        break;
    }
    const ScriptValueKind structKind = ScriptValueKindOfStruct(elementClass, common);
    // Bounds are supported as a single field but not as array elements, so they fall through and
    // end as no kind.
    if (structKind != kScriptKindNone && structKind != kScriptKindBounds)
        return structKind;
    if (typeCode == MONO_TYPE_BOOLEAN)
    {
        // Added for bool but not for byte, although both move as one byte. Together with 0x800 it
        // gives the 0x900 of kScriptOneByteMetaFlags.
        flags |= 0x100;
        return kScriptKindOneByte;
    }
    // Enums move as their underlying integer, and only byte and int are handled. An enum based on
    // short sets unsupportedEnum, which lets the caller report it instead of skipping it silently.
    if (typeCode == MONO_TYPE_VALUETYPE && mono_class_is_enum(elementClass))
    {
        const int baseCode = mono_type_get_type(mono_class_enum_basetype(elementClass));
        if (baseCode == MONO_TYPE_U1)
            return kScriptKindOneByte;
        if (baseCode == MONO_TYPE_I4)
            return kScriptKindInt;
        unsupportedEnum = true;
    }
    return kScriptKindNone;
}
} // namespace

namespace
{
// What an array or list field's type asks of every transfer, worked out once per field type: the type
// queries cost more than the transfer of a short array.
enum class ArrayAction : UInt8
{
    // The field is skipped without a message, for example when its type is neither an array nor a
    // supported list, or its elements fit no other action.
    kNone,
    kUnsupportedEnum,
    kValues,
    kReferences,
    kObjects,
};

struct ArrayPlan
{
    // When set, items and size are looked up in listClass, and the transfer stops if either is
    // null. For a plain array all three stay null.
    bool list = false;
    MonoClass* listClass = nullptr;
    MonoClassField* items = nullptr;
    MonoClassField* size = nullptr;
    MonoClass* elementClass = nullptr;
    int elementTypeCode = 0;
    ScriptValueKind kind = kScriptKindNone;
    // Combined with the flags the caller passes for the field.
    TransferMetaFlags extraFlags = 0;
    ArrayAction action = ArrayAction::kNone;
    // Worked out only for kObjects; it stays false for the other actions.
    bool nestable = false;
};

ArrayPlan MakeArrayPlan(MonoType* fieldType, int typeCode, const CommonScriptingClasses& common)
{
    ArrayPlan plan;
    if (typeCode == MONO_TYPE_SZARRAY)
        plan.elementClass = mono_class_get_element_class(mono_class_from_mono_type(fieldType));
    else
    {
        if (GetListItemsField(typeCode, fieldType) == nullptr)
            return plan;
        plan.list = true;
        plan.listClass = mono_class_from_mono_type(fieldType);
        plan.items = mono_class_get_field_from_name(plan.listClass, "_items");
        plan.size = mono_class_get_field_from_name(plan.listClass, "_size");
        if (plan.items == nullptr || plan.size == nullptr)
            return plan;
        // The element class comes from the declared type of _items: for List<Foo> that is Foo[],
        // which yields Foo.
        plan.elementClass =
            mono_class_get_element_class(mono_class_from_mono_type(mono_field_get_type(plan.items)));
    }
    if (plan.elementClass == nullptr)
        return plan;
    plan.elementTypeCode = mono_type_get_type(mono_class_get_type(plan.elementClass));
    bool unsupportedEnum = false;
    plan.kind =
        ValueKindOfElement(plan.elementClass, plan.elementTypeCode, common, plan.extraFlags, unsupportedEnum);
    // The order matters. Engine classes are tested before the general class case, because their
    // type code can also be MONO_TYPE_CLASS and they would otherwise be walked as nested objects
    // instead of being stored as references.
    if (unsupportedEnum)
        plan.action = ArrayAction::kUnsupportedEnum;
    else if (plan.kind != kScriptKindNone)
        plan.action = ArrayAction::kValues;
    else if (GetEngineClassIDOfScriptingClass(plan.elementClass) != -1)
        plan.action = ArrayAction::kReferences;
    else if (plan.elementTypeCode == MONO_TYPE_CLASS)
    {
        plan.action = ArrayAction::kObjects;
        plan.nestable = IsNestableScriptClass(plan.elementClass);
    }
    return plan;
}

// Plans live as long as the domain; the loading thread reads through them too.
std::mutex gArrayPlanMutex;
// Keyed by address alone. Once a domain is gone the same address may belong to another type, and
// an old entry would then describe the wrong field.
std::unordered_map<MonoType*, ArrayPlan> gArrayPlans;

// Returns a copy, so the caller can use the plan after the lock is released and even after the
// cache is cleared.
ArrayPlan GetArrayPlan(MonoType* fieldType, int typeCode, const CommonScriptingClasses& common)
{
    std::lock_guard<std::mutex> lock(gArrayPlanMutex);
    auto found = gArrayPlans.find(fieldType);
    if (found == gArrayPlans.end())
        found = gArrayPlans.emplace(fieldType, MakeArrayPlan(fieldType, typeCode, common)).first;
    return found->second;
}
} // namespace

void ClearScriptArrayPlans()
{
    std::lock_guard<std::mutex> lock(gArrayPlanMutex);
    gArrayPlans.clear();
}

template <class TransferFunction>
void TransferScriptArrayField(MonoObject* owner, MonoClassField* field, const char* name,
                              ScriptFieldContext& context, TransferFunction& transfer, MonoType* fieldType,
                              int typeCode, TransferMetaFlags metaFlags)
{
    const ArrayPlan plan = GetArrayPlan(fieldType, typeCode, *context.commonClasses);
    ScriptArrayField array{owner, field, nullptr, 0, nullptr};
    MonoObject* list = nullptr;
    if (plan.list)
    {
        if (plan.items == nullptr || plan.size == nullptr)
            return;
        if (owner != nullptr)
        {
            list = GetScriptObjectField(owner, field);
            // A null list is replaced by a new one for every transfer kind that has an owner,
            // writing included. The owner does not get it until the end of this function.
            if (list == nullptr)
                list = CreateDefaultScriptObject(plan.listClass);
            if (list == nullptr)
                return;
            array.countLocation = reinterpret_cast<SInt32*>(ScriptFieldAddress(list, plan.size));
        }
        // From here the list takes the place of the script as owner of the array, so the routes
        // below treat both cases alike. In a type-tree walk the list stays null, and so does the
        // instance.
        array.instance = list;
        array.field = plan.items;
    }
    else if (typeCode != MONO_TYPE_SZARRAY)
        return;
    array.elementClass = plan.elementClass;
    if (array.elementClass == nullptr)
        return;
    array.elementTypeCode = plan.elementTypeCode;

    const TransferMetaFlags flags = metaFlags | plan.extraFlags;
    switch (plan.action)
    {
    case ArrayAction::kUnsupportedEnum:
    {
        char message[512];
        snprintf(message, sizeof(message), "Unsupported enum type: %s", name);
        LogMessage(message, 0, kScriptArraySerializationPath, 431, kLogModeError, 0);
        return;
    }
    case ArrayAction::kValues:
        // Without an instance only the type tree has anything to do; the other kinds skip the
        // field.
        if (array.instance != nullptr || TransferFunction::IsTypeTreeTransfer())
            TransferScriptValueArray(plan.kind, array, name, transfer, flags);
        break;
    case ArrayAction::kReferences:
        if (array.instance != nullptr || TransferFunction::IsTypeTreeTransfer())
            TransferScriptReferenceArray(array.instance, array.field, name, array.elementClass, transfer,
                                         array.countLocation, flags);
        break;
    case ArrayAction::kObjects:
        // Depth 7 still passes and gives its elements depth 8, where further object arrays are
        // dropped. The test does not depend on the transfer kind, so the type tree and the stream
        // stop at the same level.
        if (context.depth > kMaxScriptFieldDepth || !plan.nestable)
            return;
        if (array.instance != nullptr || TransferFunction::IsTypeTreeTransfer())
            TransferScriptObjectArray(array, name, context, transfer, flags);
        break;
    case ArrayAction::kNone:
        return;
    }

    // Gives a newly created list to the script. The early returns above, such as for an
    // unsupported enum or a class that cannot nest, leave a null field null.
    if (list != nullptr && owner != nullptr)
        SetScriptObjectField(owner, field, list);
}

// ---------------------------------------------------------------------------------------------------
// Arrays of references

template <class TransferFunction>
void TransferScriptReferenceArray(MonoObject* instance, MonoClassField* field, const char* name,
                                  MonoClass* elementClass, TransferFunction& transfer, SInt32* countLocation,
                                  TransferMetaFlags metaFlags)
{
    const ScriptArrayField array{instance, field, elementClass, MONO_TYPE_CLASS, countLocation};
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", nullptr, metaFlags);
        SInt32 size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, kNoTransferFlags);
        const std::string typeName = MakePPtrTypeName(elementClass);
        transfer.BeginTransfer("data", typeName.c_str(), nullptr, kNoTransferFlags);
        // A placeholder: the tree records the form of a reference, not its value.
        SInt32 instanceID = 0;
        transfer.TransferPPtr(instanceID);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        // All IDs are read before any is turned into an object. After a resource-image array the
        // vector stays empty, and the field receives an empty array.
        std::vector<SInt32> ids;
        if (!ConsumeResourceImageArray(transfer))
        {
            SInt32 count = 0;
            if (!transfer.TransferArraySize(count, 8))
                return;
            ids.resize(size_t(count));
            for (SInt32& id : ids)
                transfer.TransferPPtr(id);
        }
        MonoArray* managed = mono_array_new(mono_domain_get(), elementClass, ids.size());
        if (managed == nullptr)
            return;
        // An ID that yields no fitting object leaves null at its index, so the other elements keep
        // their positions.
        for (size_t i = 0; i < ids.size(); ++i)
            mono_array_setref(
                managed, i,
                ScriptReferenceForField(ids[i], transfer.IsThreadedSerialization(), elementClass, name));
        StoreArray(array, managed, SInt32(ids.size()));
    }
    else
    {
        MonoArray* managed = GetArray(array);
        const SInt32 count = WriteCount(array, managed);
        // Filled with 0, which stays as the ID of each null element.
        std::vector<SInt32> ids(size_t(count), 0);
        for (SInt32 i = 0; i < count; ++i)
            if (MonoObject* element = mono_array_get(managed, MonoObject*, i))
                ids[size_t(i)] = GetWrapperInstanceID(element);
        if constexpr (TransferFunction::IsWriting())
        {
            transfer.GetCachedWriter().Write(count);
            for (SInt32& id : ids)
                transfer.TransferPPtr(id);
        }
        else
        {
            if (metaFlags != 0)
                transfer.PushMetaFlag(metaFlags);
            // Taken by reference, so an ID that the transfer changes ends up in the vector for the
            // write-back below.
            for (SInt32& id : ids)
                transfer.TransferPPtr(id);
            if (metaFlags != 0)
                transfer.PopMetaFlag();
            // A transfer that only visits the references ends here, leaving the managed array
            // untouched.
            if (!transfer.IsWriteBack())
                return;
            // Elements are replaced in place only if the array length equals the count. A list of
            // 3 in an array of 4 gets a new array of 3, and a null array becomes an empty one.
            if (managed == nullptr || GetManagedArrayLength(managed) != count)
            {
                managed = mono_array_new(mono_domain_get(), elementClass, uintptr_t(count));
                if (managed == nullptr)
                    return;
            }
            for (SInt32 i = 0; i < count; ++i)
                mono_array_setref(managed, i,
                                  ScriptReferenceForField(ids[size_t(i)], transfer.IsThreadedSerialization(),
                                                          elementClass, name));
            StoreArray(array, managed, count);
        }
    }
}

// The template bodies are visible only in this source file, so callers elsewhere link against
// these instantiations. Another transfer kind needs its own line below.
#define VANTLE_SCRIPT_ARRAY_INSTANTIATE(Kind)                                                                \
    template void TransferScriptArrayField<Kind>(MonoObject*, MonoClassField*, const char*,                  \
                                                 ScriptFieldContext&, Kind&, MonoType*, int,                 \
                                                 TransferMetaFlags);                                         \
    template void TransferScriptReferenceArray<Kind>(MonoObject*, MonoClassField*, const char*, MonoClass*,  \
                                                     Kind&, SInt32*, TransferMetaFlags);
VANTLE_SCRIPT_ARRAY_INSTANTIATE(StreamWriteTransfer)
VANTLE_SCRIPT_ARRAY_INSTANTIATE(StreamReadTransfer)
VANTLE_SCRIPT_ARRAY_INSTANTIATE(TypeTreeTransfer)
VANTLE_SCRIPT_ARRAY_INSTANTIATE(ReferenceRemapTransfer)
#undef VANTLE_SCRIPT_ARRAY_INSTANTIATE
