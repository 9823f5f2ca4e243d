// Internal calls of VantleEngine.Component and the component lookups shared with the game-object file.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ComponentBindings.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"

// Component calls mostly act on the game object that owns the component: the managed reference is
// resolved to a native component, then to its game object, and the query, tag or message goes
// there. ComponentGameObjectOrRaise is the shared entry step; it returns null once it has raised,
// and its callers stop at that null. The found components go back through
// GetOrCreateManagedWrapper. The non-static functions at the top also serve the game-object
// bindings, so a change to their matching or exceptions shows up in both.
GameObject* ComponentGameObjectOrRaise(MonoObject* managedComponent)
{
    Component* component = ManagedObjectToEngineObject<Component>(managedComponent);
    if (component == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    GameObject* gameObject = component->GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseVantleException("The component is not attached to any game object!");
    return gameObject;
}

// A component without a game object counts as inactive and raises nothing, unlike the lookup
// above.
bool IsComponentGameObjectActive(Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

// Searching for a base class is enough to find its subclasses; use the exact variant when a
// subclass must not match.
Component* FindComponentDerivedFrom(GameObject& gameObject, int classID)
{
    return gameObject.QueryComponentDerivedFrom(classID);
}

Component* FindComponentByExactClassID(GameObject& gameObject, int classID)
{
    return gameObject.QueryComponentExactClass(classID);
}

// The tag number is converted to unsigned for the lookup, so a negative tag becomes a very large
// one: -1 is looked up as 4294967295. An empty name is taken to mean that the tag is not defined.
MonoString* TagToManagedStringOrRaise(int tag)
{
    const std::string name = TagManager::TagToString(static_cast<unsigned>(tag));
    if (name.empty())
    {
        RaiseVantleException("GameObject has undefined tag!");
        return nullptr;
    }
    return StringToManagedString(name);
}

// Common body of the component shortcut properties. The exact flag picks the lookup: true accepts
// the class ID alone, false also accepts derived classes.
static MonoObject* ComponentOfClass(MonoObject* self, int classID, bool exact)
{
    GameObject* gameObject = ComponentGameObjectOrRaise(self);
    if (gameObject == nullptr)
        return nullptr;
    return GetOrCreateManagedWrapper(exact ? FindComponentByExactClassID(*gameObject, classID)
                                           : FindComponentDerivedFrom(*gameObject, classID));
}

// Does not use ComponentGameObjectOrRaise, so a component without a game object raises no "not
// attached" exception here; only a gone component raises.
static MonoObject* Component_get_gameObject(MonoObject* self)
{
    Component* component = ManagedObjectToEngineObject<Component>(self);
    if (component == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return GetOrCreateManagedWrapper(component->GetGameObjectPtr());
}

// The one shortcut that matches exactly: a component of a class derived from Transform would not
// be returned.
static MonoObject* Component_get_transform(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Transform), true);
}

static MonoObject* Component_get_rigidbody(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Rigidbody), false);
}

static MonoObject* Component_get_camera(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Camera), false);
}

static MonoObject* Component_get_animation(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Animation), false);
}

// Needs the derived lookup, because the component found is normally a concrete kind of renderer
// and not Renderer itself. The collider shortcut below relies on the same.
static MonoObject* Component_get_renderer(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Renderer), false);
}

static MonoObject* Component_get_collider(MonoObject* self)
{
    return ComponentOfClass(self, ClassID(Collider), false);
}

// Can raise at two points: when the game object cannot be reached, and when its tag has no name.
static MonoString* Component_get_tag(MonoObject* self)
{
    GameObject* gameObject = ComponentGameObjectOrRaise(self);
    if (gameObject == nullptr)
        return nullptr;
    return TagToManagedStringOrRaise(gameObject->GetTag());
}

// Matching by managed type is left to GetComponentOfType; the null returned without a game object
// comes with an exception already raised.
static MonoObject* Component_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    GameObject* gameObject = ComponentGameObjectOrRaise(self);
    return gameObject ? GetComponentOfType(*gameObject, type) : nullptr;
}

static void Component_set_tag(MonoObject* self, MonoString* name)
{
    GameObject* gameObject = ComponentGameObjectOrRaise(self);
    if (gameObject == nullptr)
        return;
    const int tag = TagFromManagedString(name);
    // -1 is the answer for a name that gives no tag. The test keeps it out of SetTag, so the
    // object keeps its previous tag.
    if (tag != -1)
        gameObject->SetTag(tag);
}

// The message goes to the component's game object, not to this component alone. The unnamed last
// parameter is not read but has to stay, because the managed declaration passes four arguments.
static void Component_SendMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    if (GameObject* gameObject = ComponentGameObjectOrRaise(self))
        SendScriptMessageByManagedName(*gameObject, name, value);
}

static void Component_BroadcastMessage(MonoObject* self, MonoString* name, MonoObject* value, int)
{
    if (GameObject* gameObject = ComponentGameObjectOrRaise(self))
        BroadcastScriptMessage(*gameObject, name, value);
}

// Static, so no receiver is resolved. The null test comes first, so a null name answers false
// without being converted.
static MonoBoolean Component_SomeScriptHasMethodNamed(MonoString* name)
{
    return name != nullptr && SomeScriptHasMethodNamed(ManagedStringToString(name));
}

// Each entry ties a managed method name to its function. The function type is lost in
// registration, so a signature must be changed here and in the managed declaration at the same
// time.
void RegisterComponentInternalCalls()
{
    RegisterInternalCall("VantleEngine.Component::get_gameObject", &Component_get_gameObject);
    RegisterInternalCall("VantleEngine.Component::get_transform", &Component_get_transform);
    RegisterInternalCall("VantleEngine.Component::get_rigidbody", &Component_get_rigidbody);
    RegisterInternalCall("VantleEngine.Component::get_camera", &Component_get_camera);
    RegisterInternalCall("VantleEngine.Component::get_animation", &Component_get_animation);
    RegisterInternalCall("VantleEngine.Component::get_renderer", &Component_get_renderer);
    RegisterInternalCall("VantleEngine.Component::get_collider", &Component_get_collider);
    RegisterInternalCall("VantleEngine.Component::get_tag", &Component_get_tag);
    RegisterInternalCall("VantleEngine.Component::GetComponent", &Component_GetComponent);
    RegisterInternalCall("VantleEngine.Component::set_tag", &Component_set_tag);
    RegisterInternalCall("VantleEngine.Component::SendMessage", &Component_SendMessage);
    RegisterInternalCall("VantleEngine.Component::BroadcastMessage", &Component_BroadcastMessage);
    RegisterInternalCall("VantleEngine.Component::SomeScriptHasMethodNamed",
                         &Component_SomeScriptHasMethodNamed);
}
