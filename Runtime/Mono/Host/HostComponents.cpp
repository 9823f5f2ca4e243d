#include "Runtime/Mono/Host/HostComponents.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Mono/Host/HostCamera.h"
#include <algorithm>

namespace
{
constexpr int kHostLightVariantClassID = 217;

// A class derived from the engine's light.
class HostLightVariant : public Light
{
public:
    HostLightVariant(MemLabelId label, ObjectCreationMode mode) : Light(label, mode) {}
    int GetClassID() const override { return kHostLightVariantClassID; }

protected:
    ~HostLightVariant() override {}
};

template <class T> Object* ProduceHostComponent(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(T, label)(label, mode);
}

void RegisterLightVariant()
{
    Object::RegisterClassInfo(kHostLightVariantClassID, ClassID(Light), "HostLightVariant",
                              sizeof(HostLightVariant), &ProduceHostComponent<HostLightVariant>, false);
}

} // namespace

void RegisterHostComponentClasses()
{
    // The engine's light and render manager, as the player registers them.
    RegisterClass_Light();
    RegisterClass_RenderManager();
    Object::RegisterClassCallbacks(kHostLightVariantClassID, &RegisterLightVariant, nullptr, nullptr);
    // The physics classes, as the player registers them.
    RegisterDynamicsClasses();
    // The audio classes, as the player registers them.
    RegisterAudioClasses();
    RegisterHostCameraClasses();
}
