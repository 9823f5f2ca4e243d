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
    RegisterInternalCall("VantleEngine.Object::get_name", &Object_get_name);
    RegisterInternalCall("VantleEngine.Object::set_name", &Object_set_name);
    RegisterInternalCall("VantleEngine.Object::CompareBaseObjects", &Object_CompareBaseObjects);
}
