#include "Runtime/Misc/PlayerHooks.h"
#include <vector>

namespace
{
PlayerHooks gHooks;

std::vector<ClassRegistrationFunction*>& Registrations()
{
    static std::vector<ClassRegistrationFunction*> registrations;
    return registrations;
}
} // namespace

PlayerHooks& GetPlayerHooks()
{
    return gHooks;
}

void ResetPlayerHooks()
{
    gHooks = PlayerHooks();
}

void AddClassRegistration(ClassRegistrationFunction* function)
{
    for (ClassRegistrationFunction* existing : Registrations())
        if (existing == function)
            return;
    Registrations().push_back(function);
}

void CallClassRegistrations()
{
    for (ClassRegistrationFunction* function : Registrations())
        function();
}
