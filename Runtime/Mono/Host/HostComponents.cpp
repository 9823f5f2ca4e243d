#include "Runtime/Mono/Host/HostComponents.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Mono/Host/HostCamera.h"
#include <algorithm>

namespace
{
// The fields the lighting subsystem's light holds: type, colour and intensity.
class HostLight : public Behaviour
{
public:
    HostLight(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return ClassID(Light); }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    int type = 2;
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float intensity = 1.0f;

protected:
    ~HostLight() override {}
};

constexpr int kHostLightVariantClassID = 217;

class HostLightVariant : public HostLight
{
public:
    using HostLight::HostLight;
    int GetClassID() const override { return kHostLightVariantClassID; }

protected:
    ~HostLightVariant() override {}
};

class HostCollider : public Component
{
public:
    HostCollider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return ClassID(BoxCollider); }

protected:
    ~HostCollider() override {}
};

template <class T> Object* Produce(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(T, label)(label, mode);
}

void RegisterLight()
{
    Object::RegisterClassInfo(ClassID(Light), ClassID(Behaviour), "Light", sizeof(HostLight),
                              &Produce<HostLight>, false);
}

void RegisterLightVariant()
{
    Object::RegisterClassInfo(kHostLightVariantClassID, ClassID(Light), "HostLightVariant",
                              sizeof(HostLightVariant), &Produce<HostLightVariant>, false);
}

void RegisterCollider()
{
    Object::RegisterClassInfo(ClassID(Collider), ClassID(Component), "Collider", sizeof(Component), nullptr,
                              true);
}

void RegisterBoxCollider()
{
    Object::RegisterClassInfo(ClassID(BoxCollider), ClassID(Collider), "BoxCollider", sizeof(HostCollider),
                              &Produce<HostCollider>, false);
}

HostLight& AsLight(Object& light)
{
    return static_cast<HostLight&>(light);
}
} // namespace

void RegisterHostComponentClasses()
{
    Object::RegisterClassCallbacks(ClassID(Light), &RegisterLight, nullptr, nullptr);
    Object::RegisterClassCallbacks(kHostLightVariantClassID, &RegisterLightVariant, nullptr, nullptr);
    Object::RegisterClassCallbacks(ClassID(Collider), &RegisterCollider, nullptr, nullptr);
    Object::RegisterClassCallbacks(ClassID(BoxCollider), &RegisterBoxCollider, nullptr, nullptr);
    RegisterHostCameraClasses();
}

void InstallHostLightServices()
{
    BindingServices::Light& light = GetBindingServices().light;
    light.getType = [](Object& object) { return AsLight(object).type; };
    light.getIntensity = [](Object& object) { return AsLight(object).intensity; };
    light.setIntensity = [](Object& object, float value)
    { AsLight(object).intensity = std::min(std::max(value, 0.0f), 8.0f); };
    light.getColor = [](Object& object, ColorRGBAf& color) { color = AsLight(object).color; };
    light.setColor = [](Object& object, const ColorRGBAf& color) { AsLight(object).color = color; };
}
