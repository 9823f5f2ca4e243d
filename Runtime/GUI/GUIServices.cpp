#include "Runtime/GUI/GUIServices.h"
#include "Runtime/Input/TimeManager.h"

namespace
{
GUIServices gDefaultServices;
GUIServices* gServices = &gDefaultServices;
} // namespace

int GUIServices::GetFrameCount()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

void SetGUIServices(GUIServices* services)
{
    gServices = services != nullptr ? services : &gDefaultServices;
}

GUIServices& GetGUIServices()
{
    return *gServices;
}
