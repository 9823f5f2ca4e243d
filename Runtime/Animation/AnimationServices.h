#pragma once

#include "Runtime/Serialize/SerializationTypes.h"

class Animation;
class AnimationState;
class Component;
class GameObject;
struct AnimationEvent;

// What animation needs of the script host; installed by the script host. The do-nothing default
// delivers nothing and binds no script field.
class AnimationScriptHost
{
public:
    virtual ~AnimationScriptHost() {}

    // Calls the event's method on one script component (class 114) with the argument its parameter
    // takes; errors and exceptions are logged by the host.
    virtual void DeliverEvent(Component& /*script*/, AnimationEvent& /*event*/, AnimationState& /*state*/) {}
    // Clears the managed wrapper's native pointer and frees the handle.
    virtual void ReleaseWrapperHandle(UInt32& handle) { handle = 0; }
    // Whether the script component runs the script (instance ID of a MonoScript) or a script derived
    // from it.
    virtual bool RunsScript(Component& /*script*/, int /*scriptInstanceID*/) { return false; }
    // A bindable float or bool field (type 1 or 5) of the script component's instance, as an offset into
    // the instance's data; false when the field cannot be written directly.
    virtual bool BindScriptField(Component& /*script*/, const char* /*attribute*/, int& /*offset*/,
                                 int& /*type*/)
    {
        return false;
    }
    // The address of the field at the offset of the component's current managed instance, or null.
    virtual void* ResolveScriptField(Component& /*script*/, int /*offset*/) { return nullptr; }
};

void SetAnimationScriptHost(AnimationScriptHost* host); // null restores the default
AnimationScriptHost& GetAnimationScriptHost();

// What animation needs of renderers, materials, shaders and the scene's culling; each member may stay
// null until the subsystem that owns it exists, and animation then does without it.
struct AnimationRenderServices
{
    // Shader property IDs by name; null: material properties do not bind.
    int (*getShaderPropertyID)(const char* name) = nullptr;
    int (*getMaterialCount)(Component& renderer) = nullptr;
    // The renderer's own copy of its material at the index (Renderer::GetInstantiatedMaterial).
    void* (*getInstantiatedMaterial)(Component& renderer, int index) = nullptr;
    void (*setFloat)(void* material, int propertyID, float value) = nullptr;
    void (*setColorComponent)(void* material, int propertyID, int component, float value) = nullptr;
    void (*setTextureRotation)(void* material, int propertyID, float degrees) = nullptr;
    void (*setTextureScaleOffsetComponent)(void* material, int propertyID, int component,
                                           float value) = nullptr;
    // Renderer culling: visible in the scene and by its last culling; the animation claiming it.
    bool (*isRendererVisible)(Component& renderer) = nullptr;
    Animation* (*getRendererAnimation)(Component& renderer) = nullptr;
    void (*setRendererAnimation)(Component& renderer, Animation* animation) = nullptr;
    // The scene's list of bounds-culled animations.
    void (*addBoundsCulledAnimation)(Animation& animation) = nullptr;
    void (*removeBoundsCulledAnimation)(Animation& animation) = nullptr;
};

AnimationRenderServices& GetAnimationRenderServices();
