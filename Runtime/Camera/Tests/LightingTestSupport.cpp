/*
 * Sets up the world that camera and render loop tests draw in: a recording graphics device, render
 * settings and quality settings are installed as the current ones, and lights, materials and
 * renderers are made on request. The device goes in first and comes out last, so everything made
 * in between is created and destroyed while a device is set. Materials made here are remembered
 * and destroyed with the world.
 */
#include "Runtime/Camera/Tests/LightingTestSupport.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"

LightingWorld::LightingWorld() : device(std::make_unique<RecordingGfxDevice>())
{
    SetGfxDevice(device.get());
    InitializeHueframe();
    settings = Object::Produce<RenderSettings>();
    settings->Reset();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    quality = Object::Produce<QualitySettings>();
    quality->Reset();
    SetManagerInContext(ManagerContext::kQualitySettings, quality);
}

LightingWorld::~LightingWorld()
{
    // Newest first, while the materials, the managers and the device are still in place.
    for (auto it = world.objects.rbegin(); it != world.objects.rend(); ++it)
        DestroyObjectHighLevel(*it);
    world.objects.clear();
    for (Material* m : materials)
    {
        // Read before the material is destroyed, since the pointer can't be fetched from it
        // afterwards.
        Shader* shader = m->GetShaderPtr();
        DestroySingleObject(m);
        if (shader)
            DestroySingleObject(shader);
    }
    DestroySingleObject(settings);
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    DestroySingleObject(quality);
    SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
    SetGfxDevice(nullptr);
}

Light& LightingWorld::MakeLight(const char* name, int type, const Vector3f& position, const Vector3f& euler,
                                float intensity, float range)
{
    GameObject& go = world.MakeObject(name, position);
    SetObjectEulerAngles(go, euler);
    Light* light = Object::Produce<Light>();
    light->Reset();
    light->SetType(type);
    light->SetIntensity(intensity);
    light->SetRange(range);
    go.AddComponentInternal(light);
    // Loading finishes only once the type, range and owner are set, so it works from the final
    // values.
    light->FinishLoading(0);
    return *light;
}

Material* LightingWorld::MakeMaterial(const std::string& shaderText)
{
    Material* material = Material::CreateWithShaderText(shaderText, 13);
    materials.push_back(material);
    return material;
}

TestRenderer& LightingWorld::MakeLitRenderer(const char* name, const Vector3f& position, Material* material)
{
    TestRenderer& r = world.MakeRenderer(name, position);
    if (material)
        r.materials.push_back(material->GetInstanceID());
    return r;
}

VisibleNode LightingWorld::NodeOf(TestRenderer& renderer) const
{
    renderer.UpdateTransformInfo();
    VisibleNode node;
    // Copied after the update above, so the node carries the renderer's present placement.
    node.transformInfo = renderer.GetTransformInfo();
    node.renderer = &renderer;
    node.lodFade = 0.999f;
    return node;
}
