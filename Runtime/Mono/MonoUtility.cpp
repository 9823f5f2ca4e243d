/*
 * Bridges native engine code and the Mono runtime: it pairs engine objects with managed wrappers,
 * converts strings, reads class and method metadata, and raises managed exceptions. The native
 * structs overlaid on managed objects match only while the field offsets do, so the Verify
 * functions must pass before wrappers are read or written through them. A wrapper lookup goes from
 * instance ID to engine object to its cached wrapper, and creates and binds a new one when the
 * cache is empty. Binding runs under the object creation lock, so threads racing on one object end
 * up with the same wrapper. The raising functions leave an exception pending and return normally
 * to their native caller.
 */
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerCalls.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>

static const char* const kMonoUtilityPath = "Runtime/Mono/MonoUtility";

bool VerifyManagedObjectLayout(MonoClass* engineObjectClass)
{
    // Mono's field offsets count the object header, as the struct does. With 8-byte pointers the
    // ID is expected at 16 and the pointer at 24, after 4 bytes of padding.
    MonoClassField* idField = mono_class_get_field_from_name(engineObjectClass, "m_InstanceID");
    MonoClassField* ptrField = mono_class_get_field_from_name(engineObjectClass, "m_CachedPtr");
    const bool ok = idField && ptrField &&
                    mono_field_get_offset(idField) == offsetof(ManagedObjectWrapper, instanceID) &&
                    mono_field_get_offset(ptrField) == offsetof(ManagedObjectWrapper, cachedPtr);
    if (!ok)
        LogMessage("The managed Object class does not have the layout the engine expects (m_InstanceID, "
                   "m_CachedPtr)",
                   0, kMonoUtilityPath, 0, kLogModeError);
    return ok;
}

bool VerifyValueTypeLayouts(const CommonScriptingClasses& c)
{
    // Each managed class is paired with the native record that its bytes are read as. Only total
    // sizes are compared, so two fields swapped within a type would not show up here.
    const struct
    {
        MonoClass* klass;
        size_t nativeSize;
    } records[] = {
        {c.vector2, sizeof(Vector2f)},       {c.vector3, sizeof(Vector3f)},     {c.vector4, sizeof(Vector4f)},
        {c.quaternion, sizeof(Quaternionf)}, {c.matrix4x4, sizeof(Matrix4x4f)}, {c.color, sizeof(ColorRGBAf)},
        {c.color32, sizeof(ColorRGBA32)},    {c.rect, sizeof(Rectf)},           {c.bounds, sizeof(AABB)},
    };
    bool ok = true;
    for (const auto& record : records)
    {
        // A class that was not found is passed over and does not count as a mismatch.
        if (record.klass == nullptr)
            continue;
        uint32_t alignment = 0;
        // This is the unboxed size, without the object header, so it compares directly with
        // sizeof.
        const int size = mono_class_value_size(record.klass, &alignment);
        if (size == static_cast<int>(record.nativeSize))
            continue;
        // The loop goes on after a mismatch, so one run reports every type that differs.
        ok = false;
        LogMessage(FormatString("The managed value type %s is %d bytes where the engine's record is %d",
                                mono_class_get_name(record.klass), size, static_cast<int>(record.nativeSize)),
                   0, kMonoUtilityPath, 0, kLogModeError);
    }
    return ok;
}

bool VerifyPointerHoldingLayout(MonoClass* klass, const char* fieldName)
{
    // Without a class there is nothing to check, which counts as a pass; a class that lacks the
    // field fails.
    if (klass == nullptr)
        return true;
    MonoClassField* field = mono_class_get_field_from_name(klass, fieldName);
    const bool ok =
        field && mono_field_get_offset(field) == offsetof(PointerHoldingManagedObject, nativeRecord);
    if (!ok)
        LogMessage(
            FormatString("The managed class %s does not hold its native record in its first field (%s)",
                         mono_class_get_name(klass), fieldName),
            0, kMonoUtilityPath, 0, kLogModeError);
    return ok;
}

// ---------------------------------------------------------------------------------------------------
// Wrappers

MonoObject* CreateManagedObjectForClassID(int classID)
{
    int size = 0;
    MonoVTable* const* table = GetClassIDToVTableTable(&size);
    // The class ID is used directly as an index, so it is range-checked first. If no table is
    // returned, or the ID has no vtable in it, the caller gets null.
    if (table == nullptr || classID < 0 || classID >= size || table[classID] == nullptr)
        return nullptr;
    // This only allocates: no managed constructor runs, and the wrapper's fields stay zero until
    // BindManagedWrapper fills them.
    return mono_object_new_specific(table[classID]);
}

// Ties a fresh managed object to an engine object, unless another thread did so first. Callers
// must go on with the returned object, which may not be the one they passed in.
MonoObject* BindManagedWrapper(MonoObject* managed, Object* engineObject)
{
    // The cache is checked again under the lock, because GetOrCreateManagedWrapper looks at it
    // without one. If two threads each create a wrapper, the second finds the first one's here and
    // its own is left unbound.
    LockObjectCreation();
    if (ScriptingObjectPtr existing = engineObject->GetCachedScriptingObject())
    {
        UnlockObjectCreation();
        return ToMono(existing);
    }
    ManagedObjectWrapper* wrapper = reinterpret_cast<ManagedObjectWrapper*>(managed);
    // Both fields are filled before the wrapper is put in the cache, since an unlocked reader may
    // pick it up from there at once.
    wrapper->instanceID = engineObject->GetInstanceID();
    wrapper->cachedPtr = engineObject;
    engineObject->SetCachedScriptingObject(ToScripting(managed));
    UnlockObjectCreation();
    return managed;
}

MonoObject* GetOrCreateManagedWrapper(Object* engineObject)
{
    if (engineObject == nullptr)
        return nullptr;
    if (ScriptingObjectPtr existing = engineObject->GetCachedScriptingObject())
        return ToMono(existing);
    const int classID = engineObject->GetClassID();
    // Many script classes share this one class ID, so the ID cannot tell which class to create. A
    // script's wrapper is returned only if it is already cached, by the check above.
    if (classID == ClassID(MonoBehaviour))
        return nullptr;
    MonoObject* managed = CreateManagedObjectForClassID(classID);
    if (managed == nullptr)
        return nullptr;
    return BindManagedWrapper(managed, engineObject);
}

MonoObject* InstanceIDToManagedWrapper(int instanceID)
{
    // Instance ID 0 stands for no object, so nothing is looked up or loaded for it.
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateManagedWrapper(PPtrBase::Dereference(instanceID));
}

MonoObject* InstanceIDToManagedWrapperThreaded(int instanceID, bool fromLoadingThread)
{
    if (!fromLoadingThread)
        return InstanceIDToManagedWrapper(instanceID);
    if (instanceID == 0)
        return nullptr;
    // The lookup takes no lock itself, so it is held here, and kept until the wrapper is made.
    // BindManagedWrapper takes it again on the same thread, so the lock has to allow nesting.
    LockObjectCreation();
    if (Object* loaded = Object::IDToPointerNoLock(instanceID))
    {
        MonoObject* wrapper = GetOrCreateManagedWrapper(loaded);
        UnlockObjectCreation();
        return wrapper;
    }
    // The lock is released before the read, so loading the object does not run inside this locked
    // section.
    UnlockObjectCreation();
    return GetOrCreateManagedWrapper(PersistentManagerCalls::ReadObjectThreaded(instanceID));
}

MonoObject* GetOrCreateTrackedReferenceWrapper(TrackedReferenceBase* record, MonoClass* klass)
{
    if (record == nullptr)
        return nullptr;
    if (record->monoObjectHandle != 0)
    {
        if (MonoObject* target = mono_gchandle_get_target(record->monoObjectHandle))
            return target;
        // The handle no longer leads to an object. It is freed and zeroed, so the record does not
        // keep a stale handle even if no new wrapper is made below.
        mono_gchandle_free(record->monoObjectHandle);
        record->monoObjectHandle = 0;
    }
    // A null class makes this a pure lookup: an existing wrapper is returned, but none is created.
    if (klass == nullptr)
        return nullptr;
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    if (managed == nullptr)
        return nullptr;
    // The handle is a pinned, strong one: the wrapper is neither collected nor moved until the
    // handle is freed.
    record->monoObjectHandle = mono_gchandle_new(managed, true);
    reinterpret_cast<PointerHoldingManagedObject*>(managed)->nativeRecord = record;
    return managed;
}

Object* ManagedWrapperToEngineObject(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    // A null cached pointer does not yet mean that the object is gone; the instance ID may still
    // lead to it.
    if (Object* cached = GetWrapperCachedPtr(wrapper))
        return cached;
    return PPtrBase::Dereference(GetWrapperInstanceID(wrapper));
}

// Equality as scripts see it: a wrapper whose engine object cannot be found equals null, and
// equals another such wrapper. For example, a null reference and a wrapper of a destroyed object
// compare equal, while either against a live object does not.
bool CompareBaseObjects(MonoObject* a, MonoObject* b)
{
    const bool aNull = ManagedWrapperToEngineObject(a) == nullptr;
    const bool bNull = ManagedWrapperToEngineObject(b) == nullptr;
    if (aNull || bNull)
        return aNull && bNull;
    return GetWrapperInstanceID(a) == GetWrapperInstanceID(b);
}

// ---------------------------------------------------------------------------------------------------
// Strings and values

MonoString* CreateManagedString(const char* utf8)
{
    MonoDomain* domain = mono_domain_get();
    if (utf8 == nullptr)
        return mono_string_empty(domain);
    // If the runtime makes no string, the empty one stands in, as it does for null text.
    MonoString* managed = mono_string_new(domain, utf8);
    return managed ? managed : mono_string_empty(domain);
}

MonoString* StringToManagedString(const std::string& text)
{
    return CreateManagedString(text.c_str());
}

// Short ASCII text needs no heap buffer: 256 code units through the stack.
static bool CopyASCIIString(MonoString* managed, char (&buffer)[257])
{
    // 256 characters plus the terminator fill the 257-byte buffer exactly; a length of 257 is
    // refused.
    const int length = mono_string_length(managed);
    if (length > 256)
        return false;
    const mono_unichar2* chars = mono_string_chars(managed);
    for (int i = 0; i < length; ++i)
    {
        // Stopping here leaves the buffer partly written and unterminated, so callers must ignore
        // it when the answer is false.
        if (chars[i] >= 128)
            return false;
        buffer[i] = static_cast<char>(chars[i]);
    }
    buffer[length] = 0;
    return true;
}

std::string ManagedStringToString(MonoString* managed)
{
    if (managed == nullptr)
        return std::string();
    char buffer[257];
    if (CopyASCIIString(managed, buffer))
        return std::string(buffer, static_cast<size_t>(mono_string_length(managed)));
    // Text that is long or not ASCII is converted by the runtime. A failed conversion gives an
    // empty string, and the error record has to be cleaned up.
    MonoError error;
    char* utf8 = mono_string_to_utf8_checked(managed, &error);
    if (utf8 == nullptr)
    {
        mono_error_cleanup(&error);
        return std::string();
    }
    std::string result(utf8);
    // The runtime allocated this buffer, so it goes back through mono_free once the text is
    // copied.
    mono_free(utf8);
    return result;
}

// The view points into either the buffer or the fallback, so both must outlive it, and reusing
// either for another string invalidates it. A null string gives an empty view.
std::string_view ManagedStringView(MonoString* managed, char (&buffer)[257], std::string& fallback)
{
    if (managed != nullptr && CopyASCIIString(managed, buffer))
        return std::string_view(buffer, static_cast<size_t>(mono_string_length(managed)));
    fallback = ManagedStringToString(managed);
    return fallback;
}

std::string GetClassName(MonoClass* klass)
{
    return klass ? mono_class_get_name(klass) : "";
}

std::string GetClassNamespace(MonoClass* klass)
{
    return klass ? mono_class_get_namespace(klass) : "";
}

// The name belongs to the runtime: callers must not free it.
const char* GetMethodName(MonoMethod* method)
{
    return method ? mono_method_get_name(method) : "";
}

MonoClass* GetMethodReturnClass(MonoMethod* method)
{
    if (method == nullptr)
        return nullptr;
    MonoType* type = mono_signature_get_return_type(mono_method_signature(method));
    return type ? mono_class_from_mono_type(type) : nullptr;
}

namespace
{
// A System.Type object: the object header, then the runtime type it stands for.
struct ManagedTypeLayout
{
    void* vtable;
    void* synchronisation;
    MonoType* type;
};

// Whether a System.Type holds its runtime type in the first field, as the runtime lays it out; checked once
// for the process, the runtime being started once.
bool TypeHoldsRuntimeTypeFirst()
{
    // The static local runs the check on first use and keeps the answer. A missing class or field
    // gives false, which sends GetClassFromReflectionType through the runtime call instead.
    static const bool holds = []
    {
        MonoClass* typeClass = mono_class_from_name(mono_get_corlib(), "System", "Type");
        MonoClassField* field = typeClass ? mono_class_get_field_from_name(typeClass, "_impl") : nullptr;
        return field != nullptr && mono_field_get_offset(field) == offsetof(ManagedTypeLayout, type);
    }();
    return holds;
}
} // namespace

MonoClass* GetClassFromReflectionType(MonoReflectionType* type)
{
    if (type == nullptr)
        return nullptr;
    // A runtime type's own type is read straight from the object; the runtime asks only a type without one
    // (a user-made type) for its underlying type.
    MonoType* held = TypeHoldsRuntimeTypeFirst() ? reinterpret_cast<ManagedTypeLayout*>(type)->type : nullptr;
    return mono_class_from_mono_type(held != nullptr ? held : mono_reflection_type_get_type(type));
}

MonoClassField* GetListItemsField(int typeCode, MonoType* type)
{
    if (typeCode != MONO_TYPE_GENERICINST || type == nullptr)
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(type);
    // The name of a generic class ends in its number of type parameters, hence "List`1" for a list
    // of any element type. The image check rejects a class of the same name from another assembly.
    if (klass == nullptr || std::strcmp(mono_class_get_name(klass), "List`1") != 0 ||
        mono_class_get_image(klass) != mono_get_corlib())
        return nullptr;
    void* iter = nullptr;
    // The first call only steps the iterator past the first field; the second field is the answer.
    // The result therefore depends on the order in which the core library's list declares its
    // fields.
    mono_class_get_fields(klass, &iter);
    return mono_class_get_fields(klass, &iter);
}

int GetManagedArrayLength(MonoArray* array)
{
    // The array must not be null here; GetManagedArrayLengthOrZero takes null as well.
    return static_cast<int>(mono_array_length(array));
}

int GetManagedArrayLengthOrZero(MonoArray* array)
{
    return array ? GetManagedArrayLength(array) : 0;
}

bool IsBoxedTrue(MonoObject* object)
{
    if (object == nullptr)
        return false;
    MonoClass* klass = mono_object_get_class(object);
    // The type is checked before unboxing, because unboxing yields a bare pointer to the value. A
    // boxed integer 1 is therefore not true.
    if (mono_type_get_type(mono_class_get_type(klass)) != MONO_TYPE_BOOLEAN)
        return false;
    return *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

void RunDefaultConstructor(MonoObject* object, MonoObject** exception)
{
    // Cleared first, so the caller reads null even when no constructor is found or run.
    if (exception)
        *exception = nullptr;
    if (object == nullptr)
        return;
    MonoClass* klass = mono_object_get_class(object);
    void* iter = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iter))
    {
        // Only an instance constructor without parameters matches; static ones are named ".cctor".
        // A class that declares none leaves the object as it was.
        if (std::strcmp(mono_method_get_name(method), ".ctor") != 0 ||
            mono_signature_get_param_count(mono_method_signature(method)) != 0)
            continue;
        mono_runtime_invoke(method, object, nullptr, exception);
        return;
    }
}

void RunDefaultConstructorLogged(MonoObject* object)
{
    MonoObject* exception = nullptr;
    RunDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogScriptException(exception);
}

void SetManagedReferenceField(MonoObject* object, MonoClassField* field, MonoObject* value)
{
    // For a reference field the runtime takes the object pointer itself, not the address of a
    // variable that holds it.
    mono_field_set_value(object, field, value);
}

// ---------------------------------------------------------------------------------------------------
// Exceptions

static void SetPending(MonoException* exception)
{
    // The false argument means an exception already pending is kept, so the first one raised in a
    // call is the one managed code sees.
    if (exception != nullptr)
        mono_runtime_set_pending_exception(exception, false);
}

static void RaiseFromImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                           va_list args)
{
    char message[5120];
    // A message longer than 5119 characters is cut off there, with the terminator in the last
    // byte.
    vsnprintf(message, sizeof(message), format, args);
    if (image == nullptr)
        image = mono_get_corlib();
    SetPending(mono_exception_from_name_msg(image, nameSpace, className, message));
}

void RaiseNullReferenceException()
{
    SetPending(mono_exception_from_name_msg(mono_get_corlib(), "System", "NullReferenceException", ""));
}

void RaiseManagedException(const char* nameSpace, const char* className, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    RaiseFromImage(mono_get_corlib(), nameSpace, className, format, args);
    va_end(args);
}

// A macro, because va_start must stand in the variadic function itself. It needs that function's
// last named parameter to be called format, and it declares args, so it can be used once per
// scope.
#define VANTLE_RAISE_FROM(IMAGE, NAMESPACE, CLASS)                                                           \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    RaiseFromImage(IMAGE, NAMESPACE, CLASS, format, args);                                                   \
    va_end(args)

void RaiseSystemException(const char* className, const char* format, ...)
{
    VANTLE_RAISE_FROM(mono_get_corlib(), "System", className);
}

void RaiseNullReferenceExceptionMessage(const char* format, ...)
{
    VANTLE_RAISE_FROM(mono_get_corlib(), "System", "NullReferenceException");
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    VANTLE_RAISE_FROM(mono_get_corlib(), "System", "IndexOutOfRangeException");
}

void RaiseSecurityException(const char* format, ...)
{
    VANTLE_RAISE_FROM(mono_get_corlib(), "System.Security", "SecurityException");
}

void RaiseVantleException(const char* format, ...)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* image = manager ? manager->GetAssemblyImage(MonoManager::kEngineAssembly) : nullptr;
    // The engine's own exception class may not be available, for instance before its assembly is
    // loaded. The message then goes out as a plain System.Exception, so it still reaches managed
    // code.
    if (image == nullptr || mono_class_from_name(image, "VantleEngine", "VantleException") == nullptr)
    {
        VANTLE_RAISE_FROM(mono_get_corlib(), "System", "Exception");
        return;
    }
    VANTLE_RAISE_FROM(image, "VantleEngine", "VantleException");
}

#undef VANTLE_RAISE_FROM
