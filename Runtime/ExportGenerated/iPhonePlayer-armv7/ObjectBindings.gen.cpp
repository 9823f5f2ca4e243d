// Internal calls of VantleEngine.Object.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

static MonoString* Object_get_name(MonoObject* self)
{
    Object* object = ManagedObjectToEngineObject<Object>(self);
    if (object == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return CreateManagedString(object->GetName());
}

static void Object_set_name(MonoObject* self, MonoString* value)
{
    Object* object = ManagedObjectToEngineObject<Object>(self);
    if (object == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    const std::string name = ManagedStringToString(value);
    object->SetName(name.c_str());
}

static MonoBoolean Object_CompareBaseObjects(MonoObject* a, MonoObject* b)
{
    return CompareBaseObjects(a, b) ? 1 : 0;
}

void RegisterObjectInternalCalls()
{
    mono_add_internal_call("VantleEngine.Object::get_name", reinterpret_cast<const void*>(&Object_get_name));
    mono_add_internal_call("VantleEngine.Object::set_name", reinterpret_cast<const void*>(&Object_set_name));
    mono_add_internal_call("VantleEngine.Object::CompareBaseObjects",
                           reinterpret_cast<const void*>(&Object_CompareBaseObjects));
}
