/*
 * Holds the current GUI services, never null, and answers resource and frame queries from the
 * engine's managers by default. Layers stack over whatever was installed before them.
 */
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"

namespace
{
GUIServices gDefaultServices;
GUIServices* gServices = &gDefaultServices;
} // namespace

int GUIServices::GetBuiltinResource(int classID, const char* name)
{
    Object* resource = GetResourceManager().GetResource(classID, name);
    return resource != nullptr ? resource->GetInstanceID() : 0;
}

int GUIServices::GetFrameCount()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

void SetGUIServices(GUIServices* services)
{
    gServices = services != nullptr ? services : &gDefaultServices;
}

void InstallGUIServicesLayer(GUIServicesLayer& layer)
{
    // Linking the current layer to itself would make its forwarding calls recurse without end.
    if (gServices == &layer)
        return;
    layer.inner = gServices;
    gServices = &layer;
}

GUIServices& GetGUIServices()
{
    return *gServices;
}
