// Internal calls of VantleEngine.GameObject.
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ComponentBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

static const char* const kGameObjectBindingsPath =
    "Runtime/ExportGenerated/iPhonePlayer-armv7/VantleEngineGameObject";

// Turns the managed receiver into its engine object. The raise is followed by a plain return, so
// null can come back from here and the caller must leave at once.
static GameObject* ResolveGameObjectOrRaise(MonoObject* self)
{
    GameObject* gameObject = ManagedObjectToEngineObject<GameObject>(self);
    if (gameObject == nullptr)
        RaiseNullReferenceException();
    return gameObject;
}

// Declares gameObject in the caller's scope and leaves early with value. It reads a parameter that
// must be called self, can appear once per scope, and ends in an open return that takes the
// caller's semicolon. Void functions leave value empty, which gives a bare return.
#define GAMEOBJECT_OR_RETURN(value)                                                                          \
    GameObject* gameObject = ResolveGameObjectOrRaise(self);                                                 \
    if (gameObject == nullptr)                                                                               \
    return value

// A null name gives "New Game Object"; an empty one stays empty.
static void GameObject_Internal_CreateGameObject(MonoObject* self, MonoString* name)
{
    // The local owns the characters behind c_str() until the call returns. The test is on name
    // itself, since a std::string cannot tell a null string from an empty one.
    const std::string text = ManagedStringToString(name);
    CreateGameObjectForScript(name == nullptr ? nullptr : text.c_str(), self);
}

static MonoObject* GameObject_CreatePrimitive(int type)
{
    return GetOrCreateManagedWrapper(CreatePrimitive(type));
}

static MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* type)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    // The receiver is checked before the type: a gone object raises, whereas a null type on a live
    // one quietly returns null.
    if (type == nullptr)
        return nullptr;
    return AddComponentWithScriptType(*gameObject, type);
}

static MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    // The class name is converted only once the receiver has resolved.
    GAMEOBJECT_OR_RETURN(nullptr);
    return AddComponentByClassNameForScript(*gameObject, ManagedStringToString(className));
}

// One body for the component shortcuts; each instantiation is a function of its own whose address
// can be registered. With Exact true the component's class ID must equal ClassIDValue; with false
// a derived class matches too, so the getter registered for the base Collider can return a more
// specific collider.
template <int ClassIDValue, bool Exact> static MonoObject* GameObject_Accessor(MonoObject* self)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    return GetOrCreateManagedWrapper(Exact ? FindComponentByExactClassID(*gameObject, ClassIDValue)
                                           : FindComponentDerivedFrom(*gameObject, ClassIDValue));
}

static MonoString* GameObject_get_tag(MonoObject* self)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    // The engine keeps the tag as a number while script works with names, so each read translates
    // it.
    return TagToManagedStringOrRaise(gameObject->GetTag());
}

static int GameObject_get_layer(MonoObject* self)
{
    // The 0 only fills the return value once the exception has been raised; it says nothing about
    // the object's layer.
    GAMEOBJECT_OR_RETURN(0);
    return static_cast<int>(gameObject->GetLayer());
}

static void GameObject_set_layer(MonoObject* self, int layer)
{
    GAMEOBJECT_OR_RETURN();
    gameObject->SetLayer(layer);
}

static MonoBoolean GameObject_get_active(MonoObject* self)
{
    GAMEOBJECT_OR_RETURN(0);
    return gameObject->IsActive();
}

// Only this game object changes.
static void GameObject_set_active(MonoObject* self, int value)
{
    GAMEOBJECT_OR_RETURN();
    // The managed bool arrives as an int and goes through ManagedBool before it picks a branch.
    // Deactivation also takes a mode, here the normal one.
    if (ManagedBool(value))
        gameObject->Activate();
    else
        gameObject->Deactivate(kNormalDeactivate);
}

static void GameObject_SetActiveRecursively(MonoObject* self, int value)
{
    GAMEOBJECT_OR_RETURN();
    // The whole change is left to SetActiveAndNotify, whereas set_active calls Activate or
    // Deactivate directly on this object.
    gameObject->SetActiveAndNotify(ManagedBool(value));
}

static MonoBoolean GameObject_get_isStatic(MonoObject* self)
{
    GAMEOBJECT_OR_RETURN(0);
    return gameObject->IsStatic();
}

static void GameObject_set_isStatic(MonoObject* self, int value)
{
    GAMEOBJECT_OR_RETURN();
    gameObject->SetIsStatic(ManagedBool(value));
}

// Script can only read this value: no setter is registered for it below.
static MonoBoolean GameObject_get_isStaticBatchable(MonoObject* self)
{
    GAMEOBJECT_OR_RETURN(0);
    return gameObject->IsStaticBatchable();
}

// There is no receiver to resolve. The search yields a Transform, and it is that transform's game
// object which gets wrapped; a path without a match gives null and raises nothing here.
static MonoObject* GameObject_Find(MonoString* name)
{
    const std::string path = ManagedStringToString(name);
    Transform* transform = FindActiveTransformByPath(path.c_str());
    return transform ? GetOrCreateManagedWrapper(transform->GetGameObjectPtr()) : nullptr;
}

static MonoObject* GameObject_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    return GetComponentOfType(*gameObject, type);
}

static MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* name)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    const std::string text = ManagedStringToString(name);
    return GetComponentByClassName(*gameObject, text.c_str());
}

// The three flags come from script as ints and go through ManagedBool. They must keep the managed
// argument order, because swapping two of them would still compile.
static MonoArray* GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type,
                                                   int useSearchTypeAsArrayReturnType, int recursive,
                                                   int includeInactive)
{
    GAMEOBJECT_OR_RETURN(nullptr);
    return GetComponentsOfType(*gameObject, type, ManagedBool(useSearchTypeAsArrayReturnType),
                               ManagedBool(recursive), ManagedBool(includeInactive));
}

static void GameObject_set_tag(MonoObject* self, MonoString* name)
{
    GAMEOBJECT_OR_RETURN();
    // The receiver has been resolved first, the reverse of CompareTag, so a gone object is
    // reported before a bad name. The value -1 stands for a failed lookup, and the object then
    // keeps the tag it had.
    const int tag = TagFromManagedString(name);
    if (tag != -1)
        gameObject->SetTag(tag);
}

// The tag is looked up first: an unknown name raises even for a gone receiver.
static MonoBoolean GameObject_CompareTag(MonoObject* self, MonoString* name)
{
    const int tag = TagFromManagedString(name);
    if (tag == -1)
        return 0;
    GAMEOBJECT_OR_RETURN(0);
    return gameObject->GetTag() == tag;
}

static MonoObject* GameObject_FindGameObjectWithTag(MonoString* name)
{
    // A failed lookup ends the call before the search, so -1 is not searched for as if it were a
    // tag.
    const int tag = TagFromManagedString(name);
    if (tag == -1)
        return nullptr;
    return GetOrCreateManagedWrapper(FindGameObjectWithTag(tag));
}

static MonoArray* GameObject_FindGameObjectsWithTag(MonoString* name)
{
    const int tag = TagFromManagedString(name);
    // Null means that the name gave no tag; a known tag that no object carries goes on and builds
    // the array from an empty list.
    if (tag == -1)
        return nullptr;
    // Static so that its capacity is reused between calls, which is why it is cleared first:
    // objects from the previous search could otherwise reappear. Two calls must not overlap, as
    // they would share it.
    static std::vector<GameObject*> found;
    found.clear();
    FindGameObjectsWithTag(tag, found);
    // A vector of GameObject pointers does not convert to one of Object pointers, so the elements
    // are copied for the array builder.
    std::vector<Object*> objects(found.begin(), found.end());
    return ManagedObjectArrayFromObjects(objects, ClassID(GameObject));
}

// The name stays a managed string, the form the delivery helper takes. The last int belongs to the
// call's signature and does not affect delivery.
static void GameObject_SendMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    GAMEOBJECT_OR_RETURN();
    SendScriptMessageByManagedName(*gameObject, name, value);
}

static void GameObject_SendMessageUpwards(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    GAMEOBJECT_OR_RETURN();
    SendScriptMessageUpwardsByManagedName(*gameObject, name, value);
}

// Takes the same arguments as SendMessage and SendMessageUpwards; the three differ only in the
// engine routine that delivers the message.
static void GameObject_BroadcastMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    GAMEOBJECT_OR_RETURN();
    BroadcastScriptMessage(*gameObject, name, value);
}

// Only logs an error. The receiver is not resolved, so even a gone object raises nothing.
static void GameObject_PlayAnimation(MonoObject*, MonoObject*)
{
    LogMessage("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();", 0,
               kGameObjectBindingsPath, 0, kLogModeError);
}

// Like PlayAnimation, returns normally after logging and leaves the receiver unread.
static void GameObject_StopAnimation(MonoObject*)
{
    LogMessage("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();", 0,
               kGameObjectBindingsPath, 0, kLogModeError);
}

#undef GAMEOBJECT_OR_RETURN

// Ties managed method names to functions. The parameters of a function must agree with the managed
// declaration, which the C++ compiler cannot check, so both sides have to change together.
void RegisterEngineGameObjectInternalCalls()
{
    RegisterInternalCall("VantleEngine.GameObject::Internal_CreateGameObject",
                         &GameObject_Internal_CreateGameObject);
    RegisterInternalCall("VantleEngine.GameObject::CreatePrimitive", &GameObject_CreatePrimitive);
    RegisterInternalCall("VantleEngine.GameObject::Internal_AddComponentWithType",
                         &GameObject_Internal_AddComponentWithType);
    RegisterInternalCall("VantleEngine.GameObject::AddComponent", &GameObject_AddComponent);
    // Transform and Light are the two shortcuts looked up by exact class; the others accept
    // derived classes.
    RegisterInternalCall("VantleEngine.GameObject::get_transform",
                         &GameObject_Accessor<ClassID(Transform), true>);
    RegisterInternalCall("VantleEngine.GameObject::get_rigidbody",
                         &GameObject_Accessor<ClassID(Rigidbody), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_camera", &GameObject_Accessor<ClassID(Camera), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_light", &GameObject_Accessor<ClassID(Light), true>);
    RegisterInternalCall("VantleEngine.GameObject::get_constantForce",
                         &GameObject_Accessor<ClassID(ConstantForce), false>);
    // The derived lookup is what lets this getter find, for example, a SkinnedMeshRenderer, whose
    // class ID is not that of Renderer.
    RegisterInternalCall("VantleEngine.GameObject::get_renderer",
                         &GameObject_Accessor<ClassID(Renderer), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_audio",
                         &GameObject_Accessor<ClassID(AudioSource), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_guiText",
                         &GameObject_Accessor<ClassID(GUIText), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_networkView",
                         &GameObject_Accessor<ClassID(NetworkView), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_guiElement",
                         &GameObject_Accessor<ClassID(GUIElement), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_guiTexture",
                         &GameObject_Accessor<ClassID(GUITexture), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_collider",
                         &GameObject_Accessor<ClassID(Collider), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_hingeJoint",
                         &GameObject_Accessor<ClassID(HingeJoint), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_particleEmitter",
                         &GameObject_Accessor<ClassID(ParticleEmitter), false>);
    RegisterInternalCall("VantleEngine.GameObject::get_tag", &GameObject_get_tag);
    RegisterInternalCall("VantleEngine.GameObject::get_layer", &GameObject_get_layer);
    RegisterInternalCall("VantleEngine.GameObject::set_layer", &GameObject_set_layer);
    RegisterInternalCall("VantleEngine.GameObject::get_active", &GameObject_get_active);
    RegisterInternalCall("VantleEngine.GameObject::set_active", &GameObject_set_active);
    RegisterInternalCall("VantleEngine.GameObject::SetActiveRecursively", &GameObject_SetActiveRecursively);
    RegisterInternalCall("VantleEngine.GameObject::get_isStatic", &GameObject_get_isStatic);
    RegisterInternalCall("VantleEngine.GameObject::set_isStatic", &GameObject_set_isStatic);
    RegisterInternalCall("VantleEngine.GameObject::get_isStaticBatchable", &GameObject_get_isStaticBatchable);
    RegisterInternalCall("VantleEngine.GameObject::Find", &GameObject_Find);
    RegisterInternalCall("VantleEngine.GameObject::get_animation",
                         &GameObject_Accessor<ClassID(Animation), false>);
    RegisterInternalCall("VantleEngine.GameObject::PlayAnimation", &GameObject_PlayAnimation);
    RegisterInternalCall("VantleEngine.GameObject::StopAnimation", &GameObject_StopAnimation);
    RegisterInternalCall("VantleEngine.GameObject::GetComponent", &GameObject_GetComponent);
    RegisterInternalCall("VantleEngine.GameObject::GetComponentByName", &GameObject_GetComponentByName);
    RegisterInternalCall("VantleEngine.GameObject::GetComponentsInternal", &GameObject_GetComponentsInternal);
    RegisterInternalCall("VantleEngine.GameObject::set_tag", &GameObject_set_tag);
    RegisterInternalCall("VantleEngine.GameObject::CompareTag", &GameObject_CompareTag);
    RegisterInternalCall("VantleEngine.GameObject::FindGameObjectWithTag", &GameObject_FindGameObjectWithTag);
    RegisterInternalCall("VantleEngine.GameObject::FindGameObjectsWithTag",
                         &GameObject_FindGameObjectsWithTag);
    RegisterInternalCall("VantleEngine.GameObject::SendMessage", &GameObject_SendMessage);
    RegisterInternalCall("VantleEngine.GameObject::SendMessageUpwards", &GameObject_SendMessageUpwards);
    RegisterInternalCall("VantleEngine.GameObject::BroadcastMessage", &GameObject_BroadcastMessage);
}
