// Internal calls of VantleEngine.Behaviour: the enabled flag of every behaviour, scripts included.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/GameCode/Behaviour.h"

static MonoBoolean Behaviour_get_enabled(MonoObject* self)
{
    Behaviour* behaviour = ManagedObjectToEngineObject<Behaviour>(self);
    if (behaviour == nullptr)
    {
        RaiseNullReferenceException();
        return false;
    }
    return behaviour->GetEnabled();
}

static void Behaviour_set_enabled(MonoObject* self, int value)
{
    Behaviour* behaviour = ManagedObjectToEngineObject<Behaviour>(self);
    if (behaviour == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    behaviour->SetEnabled(ManagedBool(value));
}

void RegisterBehaviourInternalCalls()
{
    RegisterInternalCall("VantleEngine.Behaviour::get_enabled", &Behaviour_get_enabled);
    RegisterInternalCall("VantleEngine.Behaviour::set_enabled", &Behaviour_set_enabled);
}
