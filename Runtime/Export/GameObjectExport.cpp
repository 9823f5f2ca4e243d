/*
 * Creates game objects and adds components on behalf of scripts, and turns the native result into
 * a managed object. A component can be asked for by managed type, where engine classes go through
 * a class ID and other classes through a MonoScript, or by name. Both ways end in one helper that
 * returns the component's wrapper or logs the error text and returns null.
 */
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kGameObjectExportSource = "Runtime/Export/GameObjectExport";

// A class of the engine's script API: from the engine assembly and derived from its object class.
bool IsEngineScriptClass(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (klass == nullptr || manager == nullptr)
        return false;
    // A user's script class also derives from the engine's object class, so ancestry alone is not
    // enough: the class must come from the engine assembly's image too. The base class is tested
    // for null before mono_class_is_subclass_of uses it.
    MonoClass* engineObject = manager->GetCommonClasses().engineObject;
    return mono_class_get_image(klass) == manager->GetAssemblyImage(MonoManager::kEngineAssembly) &&
           engineObject != nullptr && mono_class_is_subclass_of(klass, engineObject, false);
}

// A null component means failure, and error must then hold the reason. The line number is the one
// shown with the logged message, and the object's ID ties the message to the object.
MonoObject* WrapperOrLogged(Component* component, const std::string& error, int line, GameObject& gameObject)
{
    if (component != nullptr)
        return GetOrCreateManagedWrapper(component);
    LogMessage(error.c_str(), 0, kGameObjectExportSource, line, kLogModeLog, gameObject.GetInstanceID());
    return nullptr;
}
} // namespace

GameObject* CreateGameObjectForScript(const char* name, MonoObject* managedGameObject)
{
    // The component names form a variable-length list, and the nullptr ends it.
    GameObject* go = CreateGameObjectWithComponents(name ? name : "New Game Object", "Transform", nullptr);
    // Binding needs both objects and a running script runtime. Otherwise the native object is
    // still returned, just without this wrapper.
    if (go != nullptr && managedGameObject != nullptr && IsScriptingRuntimeInitialized())
        BindManagedWrapper(managedGameObject, go);
    return go;
}

MonoObject* AddComponentWithScriptType(GameObject& gameObject, MonoReflectionType* type)
{
    MonoClass* klass = GetClassFromReflectionType(type);
    MonoManager* manager = GetMonoManagerPtr();
    if (klass == nullptr || manager == nullptr)
        return nullptr;

    std::string error;
    Component* component = nullptr;
    if (IsEngineScriptClass(klass))
    {
        // An engine class is found by its name, and -1 means no native class has that name.
        // component then stays null and the error text reaches the log below.
        const int classID = Object::StringToClassIDFromString(GetClassName(klass));
        if (classID == -1)
            error = FormatString("Can't add component because class '%s' doesn't exist!",
                                 GetClassName(klass).c_str());
        else
            component = AddComponent(gameObject, classID, nullptr, &error);
    }
    else
    {
        // An existing MonoScript for the class is reused, and one is made just when none is found.
        // Every script component is a MonoBehaviour, so the script is what tells AddComponent
        // which class to run.
        MonoScript* script = manager->FindScriptByClass(klass);
        if (script == nullptr)
            script = manager->CreateScriptForClass(klass);
        component = AddComponent(gameObject, ClassID(MonoBehaviour), script, &error);
    }
    return WrapperOrLogged(component, error, 69, gameObject);
}

MonoObject* AddComponentByClassNameForScript(GameObject& gameObject, const std::string& className)
{
    std::string error;
    Component* component = AddComponentByName(gameObject, className.c_str(), &error);
    return WrapperOrLogged(component, error, 29, gameObject);
}
