#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copies 32 bytes into a managed touch record the way the input code hands one to a script.
MonoBoolean TouchFromBytes(MonoArray* bytes, void* touch)
{
    if (bytes == nullptr || mono_array_length(bytes) != 32)
        return false;
    std::memcpy(touch, mono_array_addr_with_size(bytes, 1, 0), 32);
    return true;
}

// The size of a value type and the offsets of its instance fields, as the runtime lays them out.
MonoArray* ValueTypeLayout(MonoReflectionType* type)
{
    MonoClass* klass = GetClassFromReflectionType(type);
    uint32_t alignment = 0;
    std::vector<int> layout{mono_class_value_size(klass, &alignment)};
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC)
            continue;
        layout.push_back(static_cast<int>(mono_field_get_offset(field)) -
                         static_cast<int>(sizeof(MonoObject)));
    }
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_int32_class(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i)
        mono_array_set(result, int, i, layout[i]);
    return result;
}

void Add(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.BehaviourApiProbe::") + name).c_str(), body);
}
} // namespace

void RegisterBehaviourApiProbes()
{
    Add("ValueTypeLayout", reinterpret_cast<const void*>(&ValueTypeLayout));
    Add("TouchFromBytes", reinterpret_cast<const void*>(&TouchFromBytes));
}
