/*
 * Connects the shader system to the player through function pointers and a GUI service object.
 * InstallShaderPlayerHooks only stores these; the work happens when the player or the GUI calls
 * them. Materials cross the GUI interface as instance IDs and are looked up again on each call.
 */
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSupportScripts.h"
#include "Runtime/TextAssets/ScriptMapper.h"

namespace
{
// The result can be null, for example when the material has been destroyed, so callers check it
// before use.
Material* FindMaterial(int instanceID)
{
    return PPtr<Material>(instanceID).Get();
}

// The GUI's materials: hidden run-time materials on built-in shaders.
class ShaderGUIServices : public GUIServices
{
public:
    // Returns 0 when the built-in shader is not found, and the other methods treat an ID without a
    // material as nothing to do.
    int CreateMaterialFromBuiltinShader(const char* shaderName) override
    {
        Shader* shader = static_cast<Shader*>(GetBuiltinShader(shaderName));
        if (!shader)
            return 0;
        return Material::CreateFromShader(shader, kHideAndDontSave)->GetInstanceID();
    }
    void SetMaterialColor(int material, const char* property, const ColorRGBAf& color) override
    {
        if (Material* m = FindMaterial(material))
            m->SetColor(GetShaderPropertyID(property), color);
    }
    void SetMaterialTexture(int material, const char* property, int texture) override
    {
        if (Material* m = FindMaterial(material))
            m->SetTexture(GetShaderPropertyID(property), texture);
    }
    int GetMaterialTexture(int material, const char* property) override
    {
        Material* m = FindMaterial(material);
        return m ? m->GetTexture(GetShaderPropertyID(property)) : 0;
    }
    int GetMaterialPassCount(int material) override
    {
        Material* m = FindMaterial(material);
        return m ? m->GetPassCount() : 0;
    }
    // Returns the requested pass number even when no material was found, so the result does not
    // show whether the pass was set.
    int SetMaterialPass(int material, int pass) override
    {
        if (Material* m = FindMaterial(material))
            m->SetPass(pass);
        return pass;
    }
};

// Has static lifetime because SetGUIServices is given its address.
ShaderGUIServices s_GUIServices;

// Wraps GetDefault to drop its return value, so that it can be stored as a hook.
void CreateDefaultShader()
{
    Shader::GetDefault();
}
} // namespace

void RegisterShaderClasses()
{
    // TextAsset itself comes with the script host's classes (and as the base of these).
    RegisterClass_Shader();
    RegisterClass_CGProgram();
    RegisterClass_Material();
    RegisterClass_ScriptMapper();
}

// Flags are bits that can be combined: 5 (1 and 4) does nothing here, while 7 also contains 2 and
// reloads the shaders.
void UnloadGpuResources(int flags)
{
    // Render textures (1) and textures (4) belong to the texture code.
    if (flags & kUnloadShaders)
        Shader::ReloadAllShaders();
}

void InstallShaderPlayerHooks()
{
    // Class registration is handed over as a callback, so the classes are not registered by this
    // call itself.
    AddClassRegistration(&RegisterShaderClasses);
    GraphicsHooks& g = GetPlayerHooks().graphics;
    g.initializeShaderLibrary = &InitializeHueframe;
    g.createDefaultShader = &CreateDefaultShader;
    g.clearShaderGlobalState = &ForgetGrabTextures;
    g.releaseMaterialSharedData = &ReleaseGrabTextures;
    g.cleanupShaders = &Shader::DeleteDefaultShader;
    SetGUIServices(&s_GUIServices);
    SetUnloadGpuResourcesFunc(&UnloadGpuResources);
}
