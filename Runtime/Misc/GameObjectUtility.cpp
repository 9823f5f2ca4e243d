/*
 * Adds, removes, destroys and looks up components and game objects, with script knowledge supplied
 * through one installable scripting interface. Adding runs refusal checks, then pulls in required
 * components by recursion, and only then produces and attaches the new one. Destruction first runs
 * callbacks, which may destroy things themselves, so instance IDs are saved beforehand and looked
 * up again before a pointer is used further. Refusals travel back as text through an optional
 * error string, while failures inside nested or destructive work go to the log. The scripting
 * interface and the destroy hook are shared by the whole program and may be null.
 */
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdarg>
#include <cstring>
#include <set>
#include <strings.h>

namespace
{
const char* const kGameObjectUtilitySource = "Runtime/Misc/GameObjectUtility";
const char* const kDestroyedTwice = "Destroying object multiple times. Don't use DestroyImmediate on the "
                                    "same object in OnDisable or OnDestroy.";

// Not owned here: nothing in this code deletes it, so the installer must keep it alive while it is
// set. While it is null, script behaviours can't be added and script lookups find nothing.
GameObjectUtilityScripting* gUtilityScripting = nullptr;
DestroyGameObjectHookFunction* gDestroyHook = nullptr;

// The line is a number chosen by the caller and logged as given, so it doesn't follow the position
// of the call in this source.
void LogUtilityError(const std::string& message, int line, int instanceID)
{
    LogMessage(message, 0, kGameObjectUtilitySource, line, kLogModeError, instanceID);
}

// Returns false so that a bool check can refuse and report in a single return statement; callers
// that return a pointer ignore the result and return null themselves. A null error drops the text.
bool Refuse(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
    return false;
}

const char* ClassName(int classID)
{
    return Object::ClassIDToString(classID).c_str();
}

bool IsScriptBehaviourClass(int classID)
{
    return classID == ClassID(MonoBehaviour);
}

// A non-null result proves that the scripting interface is installed, which is why callers use
// gUtilityScripting without another test once they hold a script. Engine components give null.
Object* ScriptOf(Component& component)
{
    if (gUtilityScripting == nullptr || !IsScriptBehaviourClass(component.GetClassID()))
        return nullptr;
    return gUtilityScripting->GetBehaviourScript(component);
}

ScriptClassHandle ScriptClassOf(Component& behaviour)
{
    Object* script = ScriptOf(behaviour);
    return script != nullptr ? gUtilityScripting->GetScriptClass(*script) : nullptr;
}

// The tests run in this order so that a negative ID, such as the -1 used for no class, stops
// before the registry is asked about it.
bool IsComponentClass(int classID)
{
    return classID >= 0 && Object::IsClassRegistered(classID) &&
           Object::IsDerivedFromClassID(classID, ClassID(Component));
}

// Goes through ComponentIsOfScriptClass, so engine components can satisfy the class through their
// managed counterpart, not just script behaviours.
bool HasComponentSatisfying(GameObject& go, ScriptClassHandle klass)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* component = go.GetComponentPtrAtIndex(i))
            if (ComponentIsOfScriptClass(*component, klass))
                return true;
    return false;
}

// Expects that the class is a component class, is not abstract and, for a script behaviour, that
// its script has passed the checks; AddComponent establishes all of this before calling. The
// remaining failure is that production itself yields null, and then the game object is left
// untouched.
Component* AddComponentUnchecked(GameObject& go, int classID, Object* script, std::string* error)
{
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        Refuse(error, FormatString("Can't add component because the component '%s' can't be produced.",
                                   ClassName(classID)));
        return nullptr;
    }
    // The static cast relies on the IsComponentClass test at the top of AddComponent.
    Component* component = static_cast<Component*>(produced);
    component->Reset();
    go.AddComponentInternal(component);
    if (IsScriptBehaviourClass(classID) && gUtilityScripting != nullptr)
        gUtilityScripting->SetBehaviourScript(*component, script);
    // Unlike the first Reset, this one runs with the component attached to its game object and its
    // script set. FinishLoading stays last so that it sees the defaults already in place.
    component->Reset();
    component->ResetFromContext();
    component->FinishLoading(kInstantiateOrCreateFromCode);
    return component;
}

// The refusals of a script behaviour's script; true when it may be added.
bool CheckScriptCanBeAdded(Object* script, std::string* error)
{
    if (script == nullptr || gUtilityScripting == nullptr)
        return Refuse(error, "Can't add script behaviour because the script couldn't be found.");
    const std::string name = gUtilityScripting->GetScriptName(*script);
    const int state = gUtilityScripting->GetScriptClassState(*script);
    ScriptClassHandle klass = gUtilityScripting->GetScriptClass(*script);
    // This state is tested before the editor-script test, so an editor script in state 4 gets the
    // file-name message and not the one about the 'Editor' folder.
    if (state == 4)
        return Refuse(error,
                      FormatString("Can't add script behaviour %s. The scripts file name does not match "
                                   "the name of the class defined in the script!",
                                   name.c_str()));
    // From here every path refuses; the inner tests only choose the message. The editor test comes
    // first, so an editor script in state -1 is reported as an editor script and not as still
    // compiling.
    if (state != 0)
    {
        if (gUtilityScripting->IsEditorScript(*script))
            return Refuse(error,
                          FormatString("Can't add script behaviour %s because it is an editor script. To "
                                       "attach a script it needs to be outside the 'Editor' folder.",
                                       name.c_str()));
        if (state == -1)
            return Refuse(error, FormatString("Script %s has not finished compilation yet. Please wait until "
                                              "compilation of the script has finished and try again.",
                                              name.c_str()));
        if (state == 5)
        {
            // State 5 covers both interfaces and abstract classes, so the class handle is needed
            // to tell them apart. With a null handle the abstract message is used.
            if (klass != nullptr && gUtilityScripting->IsInterface(klass))
                return Refuse(error,
                              FormatString("Can't add script behaviour %s. The script can't be an interface!",
                                           name.c_str()));
            return Refuse(error,
                          FormatString("Can't add script behaviour %s. The script class can't be abstract!",
                                       name.c_str()));
        }
        return Refuse(error, FormatString("Can't add script behaviour %s. The script needs to derive from "
                                          "MonoBehaviour!",
                                          name.c_str()));
    }
    // A state of 0 does not replace this test: IsGeneric below needs a real class handle.
    if (klass == nullptr)
        return Refuse(error, FormatString("Can't add script behaviour '%s'. The script needs to derive from "
                                          "MonoBehaviour!",
                                          name.c_str()));
    if (gUtilityScripting->IsGeneric(klass))
        return Refuse(error, FormatString("Can't add script behaviour '%s'. Generic MonoBehaviours are not "
                                          "supported.",
                                          name.c_str()));
    return true;
}

// The components named by the script class's required-component attributes.
void AddComponentsRequiredByScript(GameObject& go, Object& script)
{
    ScriptClassHandle klass = gUtilityScripting->GetScriptClass(script);
    for (const RequiredScriptType& type : gUtilityScripting->GetRequiredComponentTypes(klass))
    {
        // Checked afresh for each requirement, because an earlier turn of this loop may have added
        // a component that also satisfies this one. A type without a class handle skips the test
        // and is resolved by name below.
        if (type.klass != nullptr && HasComponentSatisfying(go, type.klass))
            continue;
        int classID = -1;
        Object* requiredScript = nullptr;
        const int engineClassID = Object::StringToClassIDFromString(type.name);
        // The namespace is compared without regard to case, and the name must also resolve to a
        // component class. A type failing either test is looked up as a script, and is skipped
        // silently if no script is found.
        if (strcasecmp(type.nameSpace.c_str(), "VantleEngine") == 0 && IsComponentClass(engineClassID))
            classID = engineClassID;
        else
        {
            requiredScript =
                type.klass != nullptr ? gUtilityScripting->FindScriptByClass(type.klass) : nullptr;
            if (requiredScript == nullptr)
                continue;
            classID = ClassID(MonoBehaviour);
        }
        std::string text;
        // A failed requirement is logged and the loop goes on, so the script itself is still
        // added. This differs from the engine requirements in AddComponent, where one failure
        // cancels the whole addition.
        if (!CanAddRequiredComponent(go, classID, text) ||
            AddComponent(go, classID, requiredScript, &text) == nullptr)
            LogUtilityError(text, 312, go.GetInstanceID());
    }
}

// Runs the pass on the game objects of the transform's children, as they are once the pass reaches them.
void ForEachChildGameObject(GameObject& go, void (*pass)(GameObject&))
{
    Transform* transform = go.QueryComponent<Transform>();
    if (transform == nullptr)
        return;
    std::vector<int> children;
    // Collects IDs instead of pointers because the pass may destroy or detach children, which
    // would upset both the indices and the pointers. Children attached after this loop are not
    // visited.
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            children.push_back(child->GetGameObjectInstanceID());
    for (int id : children)
    {
        // A child destroyed by an earlier pass is no longer found under its ID and is skipped.
        Object* child = FindLoadedObjectByInstanceID(id);
        if (child != nullptr && child->IsDerivedFrom(ClassID(GameObject)))
            pass(*static_cast<GameObject*>(child));
    }
}

// Works from the top down: the hook and the notification run for a parent before its children. The
// children are listed only after the parent's notification, so changes that its callbacks make to
// the hierarchy are respected.
void NotifyHierarchyOfDestruction(GameObject& go)
{
    if (gDestroyHook != nullptr)
        gDestroyHook(go);
    go.WillDestroyGameObject();
    ForEachChildGameObject(go, NotifyHierarchyOfDestruction);
}

// Works from the bottom up: child hierarchies go first, then the components, then the game object,
// so the Transform that leads to the children still exists while they are being visited.
void DestroyHierarchyObjects(GameObject& go)
{
    ForEachChildGameObject(go, DestroyHierarchyObjects);
    std::vector<Component*> components;
    // The pointers are copied first so that the game object's own list isn't indexed while its
    // components are being destroyed.
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* component = go.GetComponentPtrAtIndex(i))
            components.push_back(component);
    for (Component* component : components)
        DestroySingleObject(component);
    DestroySingleObject(&go);
}

// Refusals come first, then deactivation, WillDestroy, detaching and the actual destruction.
// Without a game object there is nothing to deactivate, detach or check for dependents, so that
// case ends early.
void DestroyComponentHighLevel(Component& component, bool force)
{
    // Read up front because the component may be gone after the callbacks, when its ID can no
    // longer be asked for.
    const int id = component.GetInstanceID();
    if (IsScriptBehaviourClass(component.GetClassID()) && gUtilityScripting != nullptr &&
        gUtilityScripting->IsBehaviourBeingDestroyed(component))
    {
        LogUtilityError(kDestroyedTwice, 955, id);
        return;
    }
    GameObject* go = component.GetGameObjectPtr();
    if (go == nullptr)
    {
        component.WillDestroy();
        DestroySingleObject(&component);
        return;
    }
    if (go->IsDestroying())
    {
        LogUtilityError(kDestroyedTwice, 965, id);
        return;
    }
    if (!force)
    {
        std::string text;
        if (!CanRemoveComponent(component, &text))
        {
            // CanRemoveComponent leaves the text empty when the component isn't in its game
            // object's list; that refusal passes without a log entry.
            if (!text.empty())
                LogUtilityError(text, 972, id);
            return;
        }
    }
    if (go->IsActive())
    {
        component.Deactivate(2);
        // Deactivation can run code that destroys this component. Only the address is compared, so
        // nothing is read from an object that may no longer exist; on a mismatch the work has
        // already been done.
        if (FindLoadedObjectByInstanceID(id) != &component)
            return;
    }
    component.WillDestroy();
    if (FindLoadedObjectByInstanceID(id) != &component)
        return;
    // Fetched again along with the index, because the callbacks above may have changed the owner
    // or the order of its components.
    go = component.GetGameObjectPtr();
    const int index = go != nullptr ? go->GetComponentIndex(&component) : -1;
    if (index == -1)
        LogUtilityError("Component Removing internal failure", 1010, id);
    else
        go->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}
} // namespace

void SetGameObjectUtilityScripting(GameObjectUtilityScripting* scripting)
{
    gUtilityScripting = scripting;
}

GameObjectUtilityScripting* GetGameObjectUtilityScripting()
{
    return gUtilityScripting;
}

// A null hook turns the notification off. There is a single slot, so a new hook replaces the
// previous one.
void SetDestroyGameObjectHook(DestroyGameObjectHookFunction* hook)
{
    gDestroyHook = hook;
}

// ---------------------------------------------------------------------------------------------------
// Adding and removing

bool CanAddRequiredComponent(GameObject& go, int classID, std::string& error)
{
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info != nullptr && !info->isAbstract)
        return true;
    // Builds the choices for the message: derived classes A and B give "'A' or 'B'", telling the
    // user what to add by hand in place of the abstract class.
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(classID, concrete, true);
    std::string classes;
    for (int id : concrete)
    {
        if (!classes.empty())
            classes += " or ";
        classes += "'" + Object::ClassIDToString(id) + "'";
    }
    error = FormatString(
        "Adding component failed. Add required component of type %s to the game object '%s' first.",
        classes.c_str(), go.GetName());
    return false;
}

// The checks run from cheap to costly, and the class itself is produced last. Required components
// call back into this method, so they pass the same checks and bring their own requirements. Those
// added before a later refusal stay on the game object.
Component* AddComponent(GameObject& go, int classID, Object* script, std::string* error)
{
    if (!IsComponentClass(classID))
    {
        Refuse(error, FormatString("Can't add component because '%s' is not derived from Component.",
                                   ClassName(classID)));
        return nullptr;
    }
    if (go.CountDerivedComponents(classID) > 0 && !ComponentAllowsMultipleInstances(classID))
    {
        Refuse(error,
               FormatString("Can't add component '%s' to %s because such a component is already added to "
                            "the game object!",
                            ClassName(classID), go.GetName()));
        return nullptr;
    }
    // Both conditions must hold: a game object that is not editable but also not persistent still
    // accepts components.
    if (go.TestHideFlag(kNotEditable) && go.IsPersistent())
    {
        Refuse(error,
               FormatString("Can't add component '%s' to %s because the game object is a generated prefab "
                            "and can only be modified through an AssetPostprocessor.",
                            ClassName(classID), go.GetName()));
        return nullptr;
    }

    // A copy: the recursive additions may build the tables.
    const ComponentRequirementSet required = GetRequiredComponents(classID);
    for (int requiredID : required)
    {
        // Tested at each turn and not once in advance, since adding one requirement may have
        // brought in the next.
        if (go.CountDerivedComponents(requiredID) > 0)
            continue;
        std::string text;
        if (!CanAddRequiredComponent(go, requiredID, text) ||
            AddComponent(go, requiredID, nullptr, &text) == nullptr)
        {
            LogUtilityError(text, 176, go.GetInstanceID());
            return nullptr;
        }
    }

    if (IsScriptBehaviourClass(classID))
    {
        // Must precede the next call, which dereferences the script and uses the scripting
        // interface without testing either.
        if (!CheckScriptCanBeAdded(script, error))
            return nullptr;
        AddComponentsRequiredByScript(go, *script);
    }

    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info == nullptr || info->isAbstract)
    {
        Refuse(error,
               FormatString("Cannot add component of type '%s' because it is abstract. Add component of type "
                            "that is derived from '%s' instead.",
                            ClassName(classID), ClassName(classID)));
        return nullptr;
    }
    return AddComponentUnchecked(go, classID, script, error);
}

// Engine classes win over scripts of the same name. A name that matches an engine class which is
// not a component still gets a script lookup before it is refused.
Component* AddComponentByName(GameObject& go, const char* name, std::string* error)
{
    std::string className = name != nullptr ? name : "";
    const std::string prefix = "VantleEngine.";
    // Only a leading prefix with exact case is removed: "VantleEngine.Camera" becomes "Camera",
    // while "vantleengine.Camera" is looked up unchanged.
    if (className.compare(0, prefix.size(), prefix) == 0)
        className.erase(0, prefix.size());
    const int classID = Object::StringToClassIDFromString(className);
    if (IsComponentClass(classID))
        return AddComponent(go, classID, nullptr, error);
    if (gUtilityScripting != nullptr)
    {
        if (Object* script = gUtilityScripting->FindScriptByName(className))
            return AddComponent(go, ClassID(MonoBehaviour), script, error);
        // The engine's own scripts (the authorization dialog) live in the built-in resource file.
        if (GetResourceManager().GetResourceInstanceID(ClassID(MonoScript), className) != 0)
            if (Object* script = GetBuiltinScript(className))
                return AddComponent(go, ClassID(MonoBehaviour), script, error);
    }
    // A negative ID means that the name matched no engine class, so the message says the class
    // doesn't exist; otherwise it exists but isn't a component.
    if (classID < 0)
        Refuse(error,
               FormatString("Can't add component because class '%s' doesn't exist!", className.c_str()));
    else
        Refuse(error, FormatString("Can't add component because '%s' is not derived from Component.",
                                   className.c_str()));
    return nullptr;
}

// The names must be passed as const char* and end with a null pointer. A bare 0 would travel
// through the ellipsis as an int, which va_arg can't read as a pointer. A name that can't be added
// is logged and the others are still tried, so the result may lack some components.
GameObject* CreateGameObjectWithComponents(const char* name, const char* firstClassName, ...)
{
    GameObject* go = Object::Produce<GameObject>(0, kMemBaseObject, kCreateObjectDefault);
    go->Reset();
    go->SetName(name);
    go->FinishLoading(kInstantiateOrCreateFromCode);
    // Activated before the loop, so the components are added to a game object that is already
    // active.
    go->Activate();

    va_list names;
    va_start(names, firstClassName);
    int line = 375;
    for (const char* className = firstClassName; className != nullptr; className = va_arg(names, const char*))
    {
        std::string text;
        if (AddComponentByName(*go, className, &text) == nullptr)
            LogUtilityError(text, line, go->GetInstanceID());
        line = 383;
    }
    va_end(names);
    return go;
}

// Walks the siblings once, collecting the names of those that require this component and counting
// those of its own kind. A component that is not in its game object's list is refused without
// touching the error text.
bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* go = component.GetGameObjectPtr();
    if (go == nullptr || go->GetComponentIndex(&component) == -1)
        return false;
    // Refused whatever the dependents are. Only a forced destruction of a component gets past
    // this, since it skips the method.
    if (component.IsDerivedFrom(ClassID(Transform)))
        return Refuse(error,
                      "Can't destroy Transform component. If you want to destroy the game object please call "
                      "'Destroy' on the game object instead. Destroying the transform component is not "
                      "allowed.");

    const int classID = component.GetClassID();
    const bool isScript = IsScriptBehaviourClass(classID);
    ScriptClassHandle scriptClass = isScript ? ScriptClassOf(component) : nullptr;
    std::string dependents;
    auto addDependent = [&dependents](const std::string& name)
    {
        if (!dependents.empty())
            dependents += ", ";
        dependents += name;
    };
    // The count includes the component itself, so 1 means it is the only one of its kind.
    int sameKind = 0;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Component* other = go->GetComponentPtrAtIndex(i);
        if (other == nullptr)
            continue;
        const int otherClassID = other->GetClassID();
        if (GetRequiredComponents(otherClassID).count(classID) != 0)
            addDependent(other->GetClassName());
        if (IsScriptBehaviourClass(otherClassID))
        {
            if (Object* otherScript = ScriptOf(*other))
            {
                ScriptClassHandle otherClass = gUtilityScripting->GetScriptClass(*otherScript);
                if (otherClass != nullptr)
                    for (const RequiredScriptType& type :
                         gUtilityScripting->GetRequiredComponentTypes(otherClass))
                        if (type.klass != nullptr && ComponentIsOfScriptClass(component, type.klass))
                            addDependent(gUtilityScripting->GetScriptName(*otherScript) + " (Script)");
            }
            // Script behaviours share one engine class ID, so their script classes are compared
            // instead.
            if (isScript && ScriptClassOf(*other) == scriptClass)
                ++sameKind;
        }
        else if (!isScript && otherClassID == classID)
            ++sameKind;
    }

    // With one component of the kind and a dependent script Mover, the count is 1 and removal is
    // refused, naming "Mover (Script)". With two of the kind the count is 2, so the other one
    // still serves Mover and removal is allowed.
    if (dependents.empty() || sameKind > 1)
    {
        if (error != nullptr)
            error->clear();
        return true;
    }
    return Refuse(error, FormatString("Can't remove %s because %s depends on it",
                                      GetComponentTypeName(component).c_str(), dependents.c_str()));
}

// ---------------------------------------------------------------------------------------------------
// Destruction

void DestroyGameObjectHierarchy(GameObject& go)
{
    // Saved before the callbacks so that the check below can look the object up without reading
    // from it.
    const int id = go.GetInstanceID();
    NotifyHierarchyOfDestruction(go);
    // A destroy callback may have destroyed the game object already.
    if (FindLoadedObjectByInstanceID(id) != &go)
        return;
    // Only the root is detached, because its parent survives and must not keep it as a child. The
    // links below it disappear together with the hierarchy.
    if (Transform* transform = go.QueryComponent<Transform>())
        transform->RemoveFromParent();
    DestroyHierarchyObjects(go);
}

void DestroyObjectHighLevel(Object* object, bool force)
{
    // Comes before the null test, so even a null object is reported during such callbacks, with
    // instance ID 0.
    if (IsImmediateDestructionDisallowed())
    {
        LogUtilityError("Destroying object immediately is not permitted during physics trigger and contact "
                        "callbacks. You must use Destroy instead.",
                        940, object != nullptr ? object->GetInstanceID() : 0);
        return;
    }
    if (object == nullptr)
        return;
    if (object->IsDerivedFrom(ClassID(Component)))
    {
        // The only path that uses force; for other kinds of object it has no effect.
        DestroyComponentHighLevel(*static_cast<Component*>(object), force);
        return;
    }
    if (object->IsDerivedFrom(ClassID(GameObject)))
    {
        GameObject& go = *static_cast<GameObject*>(object);
        // Stops a callback that runs during the destruction of this game object from starting the
        // same destruction again.
        if (go.IsDestroying())
            LogUtilityError(kDestroyedTwice, 1029, go.GetInstanceID());
        else
            DestroyGameObjectHierarchy(go);
        return;
    }
    if (object->IsDerivedFrom(ClassID(AssetBundle)))
    {
        LogUtilityError(
            "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy "
            "an asset bundle.",
            1041, object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    if (object == nullptr)
        return;
    // Goes through DestroyObjectHighLevel without force, so the dependency and repeat checks apply
    // to the state at the time of the call, not at the time of scheduling.
    CallDelayed([](Object* o, void*) { DestroyObjectHighLevel(o, false); }, object, delay, nullptr, 0.0f,
                nullptr, kDelayedCallFixedStep | kDelayedCallFramePhase);
}

// ---------------------------------------------------------------------------------------------------
// Queries

GameObject* FindGameObjectWithTag(int tag)
{
    for (GameObject* go : GetActiveTaggedGameObjects())
        if (go->GetTag() == tag)
            return go;
    return nullptr;
}

// Appends to out without clearing it, so results of several tags can be gathered in one vector.
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out)
{
    for (GameObject* go : GetActiveTaggedGameObjects())
        if (go->GetTag() == tag)
            out.push_back(go);
}

// A tagged game object without a camera, or with a disabled one, doesn't end the search; the next
// tagged one is tried.
Component* FindMainCamera()
{
    for (GameObject* go : GetActiveTaggedGameObjects())
    {
        if (go->GetTag() != kMainCameraTag)
            continue;
        Component* camera = go->QueryComponentDerivedFrom(ClassID(Camera));
        if (camera == nullptr)
            continue;
        // Cameras are behaviours; anything else standing in for one counts as enabled.
        const Behaviour* behaviour = dynamic_cast<const Behaviour*>(camera);
        if (behaviour == nullptr || behaviour->GetEnabled())
            return camera;
    }
    return nullptr;
}

void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData data)
{
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(GameObject), &ids, false);
    // Fixes the recipients before the first message is sent, in ascending order of ID. If 10, 20
    // and 30 exist but 20 is inactive, the set is 10 and 30; should the handler of 10 activate 20,
    // it still gets nothing.
    std::set<int> active;
    for (int id : ids)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object != nullptr && static_cast<GameObject*>(object)->IsActive())
            active.insert(id);
    }
    for (int id : active)
    {
        // Each ID is resolved and tested again because handlers of earlier messages may have
        // destroyed or deactivated this recipient.
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(GameObject)))
            continue;
        GameObject* go = static_cast<GameObject*>(object);
        if (go->IsActive())
            go->SendMessage(message, data);
    }
}

// For script behaviours the class ID alone says too little, so the script's class decides. The
// first match in component order wins, and subclasses count: asking for Base finds a behaviour
// whose instance class derives from Base.
Component* GetComponentOfClassOrScript(GameObject& go, int classID, Object* script)
{
    if (!IsScriptBehaviourClass(classID))
        return go.QueryComponentDerivedFrom(classID);
    if (script == nullptr || gUtilityScripting == nullptr)
        return nullptr;
    ScriptClassHandle klass = gUtilityScripting->GetScriptClass(*script);
    if (klass == nullptr)
        return nullptr;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (!IsScriptBehaviourClass(go.GetComponentClassIDAtIndex(i)))
            continue;
        Component* behaviour = go.GetComponentPtrAtIndex(i);
        if (behaviour == nullptr)
            continue;
        ScriptClassHandle instanceClass = gUtilityScripting->GetBehaviourInstanceClass(*behaviour);
        if (instanceClass != nullptr && gUtilityScripting->IsSubclassOf(instanceClass, klass))
            return behaviour;
    }
    return nullptr;
}

// Engine components are compared through their managed class, which lets a script requirement name
// an engine type. Without scripting, or with a null class on either side, the answer is false.
bool ComponentIsOfScriptClass(Component& component, ScriptClassHandle klass)
{
    if (gUtilityScripting == nullptr || klass == nullptr)
        return false;
    ScriptClassHandle componentClass =
        IsScriptBehaviourClass(component.GetClassID())
            ? ScriptClassOf(component)
            : gUtilityScripting->GetManagedClassForClassID(component.GetClassID());
    return componentClass != nullptr && gUtilityScripting->IsSubclassOf(componentClass, klass);
}

// Uses the same closing order as adding a component, defaults before FinishLoading, but with the
// default loading mode, since the object already exists.
void ResetObjectToDefaults(Object& object)
{
    object.Reset();
    object.ResetFromContext();
    object.FinishLoading(kDefaultFinishLoading);
}

std::string GetObjectDescription(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string typeName;
    Object* script =
        object->IsDerivedFrom(ClassID(Component)) ? ScriptOf(*static_cast<Component*>(object)) : nullptr;
    // A script's full class name is used as it is; the engine prefix is put only before engine
    // classes. A game object named Cube gives "Cube (VantleEngine.GameObject)".
    if (script != nullptr)
        typeName = gUtilityScripting->GetScriptFullClassName(*script);
    else
        typeName = "VantleEngine." + object->GetClassName();
    return FormatString("%s (%s)", object->GetName(), typeName.c_str());
}

// The same " (Script)" ending is put on dependents in CanRemoveComponent, so both names in its
// refusal message read alike.
std::string GetComponentTypeName(Component& component)
{
    if (Object* script = ScriptOf(component))
        return gUtilityScripting->GetScriptName(*script) + " (Script)";
    return component.GetClassName();
}
