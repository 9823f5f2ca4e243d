#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::vector<const char*>& RegisteredNames()
{
    static std::vector<const char*> names;
    return names;
}
} // namespace

void RegisterInternalCall(const char* name, const void* body)
{
    mono_add_internal_call(name, body);
    RegisteredNames().push_back(name);
}

const std::vector<const char*>& GetRegisteredInternalCalls()
{
    return RegisteredNames();
}

MonoArray* ManagedArrayFromStridedPOD(const void* data, int count, MonoClass* klass, size_t elementSize,
                                      size_t stride)
{
    if (data == nullptr || count < 0)
        count = 0;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, static_cast<uintptr_t>(count));
    if (array == nullptr || count == 0)
        return array;
    char* out = mono_array_addr_with_size(array, static_cast<int>(elementSize), 0);
    const char* in = static_cast<const char*>(data);
    if (stride == elementSize)
        std::memcpy(out, in, elementSize * static_cast<size_t>(count));
    else
        for (int i = 0; i < count; ++i)
            std::memcpy(out + elementSize * static_cast<size_t>(i), in + stride * static_cast<size_t>(i),
                        elementSize);
    return array;
}

MonoArray* ManagedArrayFromPOD(const void* data, int count, MonoClass* klass, size_t elementSize)
{
    return ManagedArrayFromStridedPOD(data, count, klass, elementSize, elementSize);
}

MonoArray* ManagedObjectArrayFromVector(const std::vector<Object*>& objects, MonoClass* klass)
{
    MonoArray* array = mono_array_new(mono_domain_get(), klass, objects.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < objects.size(); ++i)
        mono_array_setref(array, i, GetOrCreateManagedWrapper(objects[i]));
    return array;
}

MonoArray* ManagedObjectArrayFromObjects(const std::vector<Object*>& objects, int classID)
{
    MonoClass* klass = GetMonoManager().GetClassForClassID(classID);
    if (klass == nullptr)
        klass = GetMonoManager().GetCommonClasses().engineObject;
    return ManagedObjectArrayFromVector(objects, klass);
}

MonoArray* ManagedArrayFromRecords(const std::vector<ManagedRecord12>& records, MonoClass* klass,
                                   RecordToManagedFunction* convert)
{
    MonoArray* array = mono_array_new(mono_domain_get(), klass, records.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < records.size(); ++i)
    {
        MonoObject* element = mono_object_new(mono_domain_get(), klass);
        convert(records[i], element);
        mono_array_setref(array, i, element);
    }
    return array;
}

bool ManagedArrayToRecords(MonoArray* array, std::vector<ManagedRecord12>& records,
                           ManagedToRecordFunction* convert)
{
    if (array == nullptr)
    {
        RaiseNullReferenceExceptionMessage("(null)");
        return false;
    }
    const int length = GetManagedArrayLength(array);
    records.assign(static_cast<size_t>(length), ManagedRecord12{});
    for (int i = 0; i < length; ++i)
    {
        MonoObject* element = mono_array_get(array, MonoObject*, i);
        if (element == nullptr)
        {
            RaiseNullReferenceExceptionMessage("(null)");
            return false;
        }
        convert(element, records[static_cast<size_t>(i)]);
    }
    return true;
}

namespace
{
int LookUpShaderPropertyName(MonoString* name, int length, const mono_unichar2* chars)
{
    if (length < 256)
    {
        // Copied and checked in one pass; names outside ASCII take the UTF-8 road below.
        char buffer[256];
        mono_unichar2 seen = 0;
        for (int i = 0; i < length; ++i)
        {
            seen |= chars[i];
            buffer[i] = static_cast<char>(chars[i]);
        }
        buffer[length] = 0;
        if (seen < 128)
            return GetShaderPropertyID(buffer);
    }
    MonoError error;
    char* utf8 = mono_string_to_utf8_checked(name, &error);
    if (utf8 == nullptr)
    {
        mono_error_cleanup(&error);
        return GetShaderPropertyID("");
    }
    const int id = GetShaderPropertyID(utf8);
    mono_free(utf8);
    return id;
}

// Names scripts passed lately, by string object. An entry counts only when its characters are the
// string's (the collector moves strings and reuses addresses) and no clean-up renumbered the IDs since.
struct RecentPropertyName
{
    MonoString* string = nullptr;
    unsigned generation = 0;
    int length = -1;
    int id = -1;
    mono_unichar2 chars[32];
};
RecentPropertyName s_RecentPropertyNames[64];
} // namespace

int ShaderPropertyNameToID(MonoString* name)
{
    if (name == nullptr)
        return GetShaderPropertyID("");
    const int length = mono_string_length(name);
    const mono_unichar2* chars = mono_string_chars(name);
    RecentPropertyName& recent = s_RecentPropertyNames[(reinterpret_cast<uintptr_t>(name) >> 4) & 63];
    const unsigned generation = GetShaderPropertyNamesGeneration();
    if (recent.string == name && recent.length == length && recent.generation == generation)
    {
        int i = 0;
        while (i < length && recent.chars[i] == chars[i])
            ++i;
        if (i == length)
            return recent.id;
    }
    const int id = LookUpShaderPropertyName(name, length, chars);
    if (length <= 32)
    {
        recent.string = name;
        recent.generation = generation;
        recent.length = length;
        recent.id = id;
        for (int i = 0; i < length; ++i)
            recent.chars[i] = chars[i];
    }
    return id;
}

unsigned char FloatToByteClamped(float value)
{
    return ColorRGBA32::FloatToByte(value);
}

void ConvertColorToColor32(const ColorRGBAf& color, ColorRGBA32& out)
{
    out.r = FloatToByteClamped(color.r);
    out.g = FloatToByteClamped(color.g);
    out.b = FloatToByteClamped(color.b);
    out.a = FloatToByteClamped(color.a);
}

Object* CreateEngineObjectForManagedObject(MonoObject* managed, int classID,
                                           SetupCreatedObjectFunction* setup, void* userData,
                                           PrepareCreatedObjectFunction* prepare)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    if (prepare != nullptr)
        prepare(*object);
    object->Reset();
    if (setup != nullptr && !setup(*object, userData))
    {
        DestroySingleObject(object);
        return nullptr;
    }
    BindManagedWrapper(managed, object);
    object->FinishLoading(kInstantiateOrCreateFromCode);
    return object;
}

bool VerifyManagedRecordLayout(MonoImage* image, const char* className, size_t size,
                               const std::vector<size_t>& offsets)
{
    MonoClass* klass = image ? mono_class_from_name(image, "VantleEngine", className) : nullptr;
    if (!klass)
        return true; // nothing can pass it

    std::vector<size_t> found;
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            found.push_back(mono_field_get_offset(field) - sizeof(MonoObject));
    uint32_t alignment = 0;
    const int managedSize = mono_class_value_size(klass, &alignment);
    if (managedSize == (int)size && found == offsets)
        return true;
    std::string text;
    for (size_t offset : found)
        text += FormatString(" %d", (int)offset);
    LogMessage(FormatString("The managed %s record (%d bytes, fields at%s) is not the engine's (%d bytes)",
                            className, managedSize, text.c_str(), (int)size),
               0, "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility", 0, kLogModeError);
    return false;
}
