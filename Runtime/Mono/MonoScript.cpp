/*
 * Binds a script asset to its managed class and works out which engine callbacks and messages that
 * class can receive. Rebuild looks the class up by name, namespace and assembly; Init then sorts
 * it into a kind, collects its instance methods by name and ends with BuildMethodCache, which
 * checks signatures and fills a table indexed by callback or message. A process-wide set of
 * behaviour method names, guarded by a mutex, answers whether a message can reach a script at all.
 * The last part searches the scripting manager's script set and creates scripts for classes that
 * are given directly.
 */
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>
#include <mutex>
#include <set>
#include <unordered_set>

IMPLEMENT_CLASS(MonoScript)
IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

static const char* const kMonoScriptPath = "Runtime/Mono/MonoScript";

namespace
{
// Every method name a behaviour script has had, never shrinking: a message of any other name reaches no
// script. Scripts may be made on the loading thread. Each new name changes the version, which the engine
// assembly's Component keeps in a static field, so that a name's answer kept there is asked again.
std::mutex gMethodNamesMutex;
// The transparent comparison lets a string_view be looked up without building a string. This set,
// the version and the class set are touched only under the mutex.
std::set<std::string, std::less<>> gMethodNames;
int gMethodNamesVersion = 0;
// The classes whose names are in: a script of one is made again at every load of its level.
std::unordered_set<MonoClass*> gClassesWithNames;

// Called with the mutex held. Without the Component class, the root domain or the static field,
// nothing is written, though the caller's count has already gone up.
void PublishMethodNamesVersion(int version)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* component = manager ? manager->GetCommonClasses().component : nullptr;
    MonoDomain* domain = mono_get_root_domain();
    if (component == nullptr || domain == nullptr)
        return;
    MonoClassField* field = mono_class_get_field_from_name(component, "s_ScriptMethodNamesVersion");
    MonoVTable* vtable = field ? mono_class_vtable(domain, component) : nullptr;
    if (vtable != nullptr)
        mono_field_static_set_value(vtable, field, &version);
}

void AddMethodNames(MonoClass* klass, const MonoScript::MethodNameMap& names)
{
    std::lock_guard<std::mutex> lock(gMethodNamesMutex);
    // A class seen before has added its names already, so its map is not walked again.
    if (!gClassesWithNames.insert(klass).second)
        return;
    bool added = false;
    // The insertion runs for every name, whatever was added before it. A class bringing three new
    // names still raises the version by one, and a class bringing none leaves it alone.
    for (const auto& entry : names)
        added |= gMethodNames.insert(entry.first).second;
    if (added)
        PublishMethodNamesVersion(++gMethodNamesVersion);
}
} // namespace

// After a reload a new class may sit at the address of an old one and would be taken for already
// handled. Only the class pointers are dropped; the names stay.
void ForgetClassesWithMethodNames()
{
    std::lock_guard<std::mutex> lock(gMethodNamesMutex);
    gClassesWithNames.clear();
}

bool SomeScriptHasMethodNamed(std::string_view name)
{
    std::lock_guard<std::mutex> lock(gMethodNamesMutex);
    return gMethodNames.find(name) != gMethodNames.end();
}

// The order must follow the entry numbers of ScriptMethodCache, since the index is the entry.
// Start and Main are listed twice because each has a plain entry and a coroutine entry, which
// BuildMethodCache fills by different rules.
static const char* const kEntryNames[ScriptMethodCache::kFixedEntryCount] = {"Update",
                                                                             "LateUpdate",
                                                                             "FixedUpdate",
                                                                             "Awake",
                                                                             "Start",
                                                                             "Main",
                                                                             "OnRenderObject",
                                                                             "OnEnable",
                                                                             "OnDisable",
                                                                             "OnDisableINTERNAL",
                                                                             "Start",
                                                                             "Main",
                                                                             "OnRenderImage",
                                                                             "OnDrawGizmos",
                                                                             "OnGUI",
                                                                             "OnValidate",
                                                                             "OnSerializeNetworkView",
                                                                             "OnNetworkInstantiate",
                                                                             "OnDestroy",
                                                                             "OnAudioFilterRead"};

static bool gDirectCalls = false;

const char* GetScriptMethodCacheEntryName(int entry)
{
    return entry >= 0 && entry < ScriptMethodCache::kFixedEntryCount ? kEntryNames[entry] : nullptr;
}

// The switch is read while a method cache is built, so scripts initialised earlier keep the direct
// calls they have, or lack, until their next Init.
void SetScriptDirectCallsEnabled(bool enabled)
{
    gDirectCalls = enabled;
}

bool AreScriptDirectCallsEnabled()
{
    return gDirectCalls;
}

MonoScript::MonoScript(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

MonoScript::~MonoScript()
{
    // The callback runs in the destructor's body, while the script's own members are still intact.
    if (ScriptHostServices& services = GetScriptHostServices(); services.releaseBehavioursOfScript)
        services.releaseBehavioursOfScript(this);
}

void MonoScript::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // When bit 2 of the mode is set the class is not looked up here; FinishLoadingOnLoadThread
    // does it without regard to the mode.
    if ((mode & 2) == 0)
        Rebuild();
}

void MonoScript::FinishLoadingOnLoadThread(int)
{
    Rebuild();
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    // A missing manager and an unknown class both give null, which Init records as kClassNotFound.
    // The stored names are untouched, so a later Rebuild can still succeed.
    Init(manager ? manager->FindClassInAssembly(m_ClassName, m_Namespace, m_AssemblyName) : nullptr);
}

// Finds inherited methods too, as the map holds those of the base classes. The name alone decides:
// overloads cannot be told apart here, and the name must not be null.
MonoMethod* MonoScript::FindMethod(const char* name) const
{
    if (m_MethodNames.empty())
        return nullptr;
    MethodNameMap::const_iterator it = m_MethodNames.find(std::string_view(name));
    return it == m_MethodNames.end() ? nullptr : it->second;
}

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

// Copies only the identity of the class; the class pointer and the methods are set by Init. The
// assembly name keeps its former value if the image yields none.
void MonoScript::InitFromClass(MonoClass* klass)
{
    m_ClassName = mono_class_get_name(klass);
    m_Namespace = mono_class_get_namespace(klass);
    m_PropertiesHash = 0;
    if (MonoAssembly* assembly = mono_image_get_assembly(mono_class_get_image(klass)))
        if (MonoAssemblyName* name = mono_assembly_get_name(assembly))
            if (const char* text = mono_assembly_name_get_name(name))
                m_AssemblyName = text;
    m_IsEditorScript = false;
}

// Returns true only for a concrete behaviour or scriptable object class, the two kinds that get a
// method cache. May be called again for the same script, so the former cache and class go first.
bool MonoScript::Init(MonoClass* klass)
{
    m_MethodCache.methods.clear();
    m_MethodCache.directCalls.clear();
    m_ScriptClass = nullptr;
    if (klass == nullptr)
    {
        m_ScriptKind = kClassNotFound;
        return false;
    }
    // Set before the kind is known, so abstract and other classes can still be found through
    // FindScriptByClass although Init returns false for them.
    m_ScriptClass = klass;
    // Interfaces and C# static classes carry the abstract flag as well and end here.
    if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0)
    {
        m_ScriptKind = kAbstractClass;
        return false;
    }
    MonoManager* manager = GetMonoManagerPtr();
    const CommonScriptingClasses* common = manager ? &manager->GetCommonClasses() : nullptr;
    MonoClass* behaviour = common ? common->monoBehaviour : nullptr;
    MonoClass* scriptable = common ? common->scriptableObject : nullptr;
    // With no manager, or with neither base class known, both tests fail and the script becomes
    // kOtherScript.
    if (behaviour && mono_class_is_subclass_of(klass, behaviour, true))
        m_ScriptKind = kBehaviourScript;
    else if (scriptable && mono_class_is_subclass_of(klass, scriptable, true))
        m_ScriptKind = kScriptableObjectScript;
    else
    {
        m_ScriptKind = kOtherScript;
        return false;
    }

    // Nearest class first: a derived method hides a base method, the first overload wins.
    m_MethodNames.clear();
    // A behaviour's walk stops below MonoBehaviour, so the engine's own methods stay out. A
    // scriptable object never meets that class and is walked up to System.Object.
    for (MonoClass* current = klass; current != nullptr && current != behaviour;
         current = mono_class_get_parent(current))
    {
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iter))
        {
            if ((mono_method_get_flags(method, nullptr) & MONO_METHOD_ATTR_STATIC) != 0)
                continue;
            // An existing entry is not replaced by emplace. If B derives from A and both declare
            // Update, B is visited first and its method stays.
            m_MethodNames.emplace(mono_method_get_name(method), method);
        }
    }

    if (m_ScriptKind == kBehaviourScript)
        AddMethodNames(klass, m_MethodNames);

    ScriptHostServices& services = GetScriptHostServices();
    if (services.registerRPCName && common && common->rpc)
    {
        // Going through the collected map leaves out base methods hidden by a derived one. The
        // attribute data is null for a method without attributes, and otherwise must be freed each
        // time.
        for (const auto& entry : m_MethodNames)
        {
            MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(entry.second);
            if (attributes == nullptr)
                continue;
            if (mono_custom_attrs_has_attr(attributes, common->rpc))
                services.registerRPCName(entry.first.c_str());
            mono_custom_attrs_free(attributes);
        }
    }

    // Has to follow the collection above, because the cache finds its methods through FindMethod.
    BuildMethodCache();
    return true;
}

void MonoScript::LogScriptError(const std::string& message)
{
    MonoManager* manager = GetMonoManagerPtr();
    LogMessage(message, 0, kMonoScriptPath, 0, kLogModeScriptMethodError, GetInstanceID(),
               manager ? manager->GetInstanceID() : 0);
}

static MonoType* FirstParameter(MonoMethod* method)
{
    void* iter = nullptr;
    return mono_signature_get_params(mono_method_signature(method), &iter);
}

// Checks the count first, then each parameter in order, and logs one error at the first mismatch.
// A false result leaves the cache entry null, so the method is not called through it.
bool MonoScript::CheckMethodParameters(MonoMethod* method, MonoClass* const* expected, int count)
{
    const std::string head = FormatString("Script error: %s.\n", mono_method_get_name(method));
    const char* tail = "The function will be ignored.";
    if (GetMethodParameterCount(method) != count)
    {
        LogScriptError(
            FormatString("%sThe function must have exactly %i parameters.\n%s", head.c_str(), count, tail));
        return false;
    }
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* systemObject = manager ? manager->GetCommonClasses().systemObject : nullptr;
    void* iter = nullptr;
    for (int i = 0; i < count; ++i)
    {
        MonoClass* parameter =
            mono_class_from_mono_type(mono_signature_get_params(mono_method_signature(method), &iter));
        // System.Object is accepted in any position, even where the expected class is null.
        if (parameter == systemObject)
            continue;
        // The value passed must be assignable to the parameter, so a base class of the expected
        // type is accepted and a class derived from it is not.
        if (expected[i] != nullptr && mono_class_is_subclass_of(expected[i], parameter, true))
            continue;
        std::string names;
        for (int j = 0; j < count; ++j)
        {
            if (j > 0)
                names += " and ";
            names += ::GetClassName(expected[j]);
        }
        LogScriptError(head + "The function parameters have to be of type: " + names + "." + "\n" + tail);
        return false;
    }
    return true;
}

// The table holds the fixed entries first, then one per message: with the 20 names above, message
// 3 is at index 23. An entry stays null when the script lacks the method or its signature was
// refused. Messages registered after this runs have no entry here.
void MonoScript::BuildMethodCache()
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    MessageHandler& handler = GetMessageHandler();
    const int messageCount = handler.GetMessageCount();
    const size_t size = ScriptMethodCache::kFixedEntryCount + static_cast<size_t>(messageCount);
    m_MethodCache.methods.assign(size, nullptr);
    m_MethodCache.directCalls.assign(size, nullptr);

    // Writes both tables at the same index. The direct call stays null when the method has none
    // requested, so it must be tested before use.
    auto store = [this](size_t entry, MonoMethod* method)
    {
        m_MethodCache.methods[entry] = method;
        m_MethodCache.directCalls[entry] =
            method && AreScriptDirectCallsEnabled() ? mono_method_get_unmanaged_thunk(method) : nullptr;
    };

    for (int i = 0; i < ScriptMethodCache::kFixedEntryCount; ++i)
    {
        MonoMethod* method = FindMethod(kEntryNames[i]);
        if (method == nullptr)
            continue;
        bool accepted = true;
        switch (i)
        {
        case ScriptMethodCache::kSerializeNetView:
            // Both signatures are valid, with or without the message info. Any other count, zero
            // included, goes to the second check and is reported as needing two parameters.
            if (GetMethodParameterCount(method) == 1)
            {
                MonoClass* expected[] = {common.bitStream};
                accepted = CheckMethodParameters(method, expected, 1);
            }
            else
            {
                MonoClass* expected[] = {common.bitStream, common.networkMessageInfo};
                accepted = CheckMethodParameters(method, expected, 2);
            }
            break;
        case ScriptMethodCache::kNetworkInstantiate:
        {
            MonoClass* expected[] = {common.networkMessageInfo};
            accepted = CheckMethodParameters(method, expected, 1);
            break;
        }
        case ScriptMethodCache::kRenderImage:
        {
            MonoClass* expected[] = {common.renderTexture, common.renderTexture};
            accepted = CheckMethodParameters(method, expected, 2);
            break;
        }
        case ScriptMethodCache::kAudioFilterRead:
        {
            MonoClass* expected[] = {common.floatSingleArray, common.int32};
            accepted = CheckMethodParameters(method, expected, 2);
            break;
        }
        default:
            if (GetMethodParameterCount(method) != 0)
            {
                LogScriptError(std::string("Script error: ") + kEntryNames[i] +
                               "() can not take parameters.");
                accepted = false;
            }
            else if (common.iEnumerator != nullptr && GetMethodReturnClass(method) == common.iEnumerator)
            {
                // The plain entry refuses an enumerator without an error, because the coroutine
                // entry takes it. So IEnumerator Start() fills only the coroutine entry, while
                // void Start() fills both.
                if (i == ScriptMethodCache::kStart || i == ScriptMethodCache::kMain)
                    accepted = false;
                else if (i != ScriptMethodCache::kCoroutineStart && i != ScriptMethodCache::kCoroutineMain)
                {
                    LogScriptError(std::string("Script error: ") + kEntryNames[i] +
                                   "() can not be a coroutine.");
                    accepted = false;
                }
            }
            break;
        }
        if (accepted)
            store(i, method);
    }

    MonoImage* engineImage = manager->GetAssemblyImage(MonoManager::kEngineAssembly);
    for (int j = 0; j < messageCount; ++j)
    {
        const MessageIdentifier* message = handler.GetMessageForID(j);
        if (message == nullptr || (message->options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        MonoMethod* method = FindMethod(message->messageName);
        if (method == nullptr)
            continue;
        const std::string prefix = std::string("Script error: ") + message->messageName + "\n";
        const char* suffix = "The message will be ignored.";
        const int count = GetMethodParameterCount(method);
        const int kind = message->parameterClassId;
        // A method without parameters suits every message and passes straight to the store below;
        // the value sent is then simply not received.
        if (count >= 2)
        {
            LogScriptError(prefix + "The message must have 0 or 1 parameters.\n" + suffix);
            continue;
        }
        if (count == 1 && kind == kNoMessageParameter)
        {
            LogScriptError(prefix + "The message may not have any parameters.\n" + suffix);
            continue;
        }
        if (count == 1)
        {
            MonoType* type = FirstParameter(method);
            MonoClass* parameter = mono_class_from_mono_type(type);
            std::string expected = message->scriptParamName ? message->scriptParamName : "";
            bool accepted = false;
            bool primitiveCheck = true;
            // The message may name its parameter type itself; that exact engine class is tried
            // before the rules based on the parameter kind.
            if (message->scriptParamName && engineImage &&
                parameter == mono_class_from_name(engineImage, "VantleEngine", message->scriptParamName))
                accepted = true;
            else if (kind != -1)
            {
                if (parameter == common.systemObject)
                    accepted = true;
                else if (kind == kCollisionMessageParameter)
                {
                    if (common.collision && parameter == common.collision)
                        accepted = true;
                    else
                        expected = "Collision";
                }
                else
                {
                    // Resolves the parameter to its nearest engine class and accepts it if the
                    // class sent is that one or derives from it. A parameter narrower than the
                    // class sent is refused, since the object need not be of that type.
                    const int classID = GetEngineClassIDOfScriptingClass(parameter);
                    if (classID != -1 && Object::IsDerivedFromClassID(kind, classID))
                        accepted = true;
                    else
                    {
                        expected = Object::ClassIDToString(kind);
                        // A message carrying a script object is accepted whatever the parameter's
                        // class, so the expected name set above goes unused for it.
                        if (kind == kScriptObjectMessageParameter)
                            accepted = true;
                    }
                }
            }
            if (!accepted && primitiveCheck)
            {
                // Primitive values need the exact type: an int message is refused by a long
                // parameter, and a float message by a double.
                const int typeCode = mono_type_get_type(type);
                accepted = (typeCode == MONO_TYPE_BOOLEAN && kind == kBoolMessageParameter) ||
                           (typeCode == MONO_TYPE_I4 && kind == kIntMessageParameter) ||
                           (typeCode == MONO_TYPE_R4 && kind == kFloatMessageParameter);
            }
            if (!accepted)
            {
                LogScriptError(prefix + "This message parameter has to be of type: " + expected + "\n" +
                               suffix);
                continue;
            }
        }
        store(ScriptMethodCache::kFixedEntryCount + j, method);
    }
}

uint32_t GetScriptPropertiesHash(MonoScript* script)
{
    return script ? script->GetPropertiesHash() : 0;
}

// Climbs from the class to the nearest base in the engine namespace whose name is a known class
// ID. A game class Enemy deriving from MonoBehaviour gives MonoBehaviour's ID; a class with no
// such base gives -1.
int GetEngineClassIDOfScriptingClass(MonoClass* klass)
{
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (std::strcmp(mono_class_get_namespace(klass), "VantleEngine") != 0)
            continue;
        const char* name = mono_class_get_name(klass);
        // Scriptable objects share the class ID of MonoBehaviour, so the name is swapped before
        // the lookup.
        if (std::strcmp(name, "ScriptableObject") == 0)
            name = "MonoBehaviour";
        const int classID = Object::StringToClassID(name);
        if (classID != -1)
            return classID;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// The scripting manager's script set

void ScriptingManager::AddScript(MonoScript* script)
{
    // The set keeps one entry per script, so adding the same script again changes nothing.
    if (script != nullptr)
        m_Scripts.insert(PPtr<MonoScript>(script));
}

// The order matters: the set is sorted by instance ID, so the ID comes before AddScript, and the
// names must be written before FinishLoading, whose Rebuild looks the class up by them. The script
// is returned even if that lookup fails.
MonoScript* ScriptingManager::CreateScriptForClass(MonoClass* klass)
{
    MonoScript* script = VANTLE_NEW(MonoScript, kMemBaseObject)(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(script);
    script->Reset();
    script->InitFromClass(klass);
    AddScript(script);
    script->FinishLoading(kInstantiateOrCreateFromCode);
    return script;
}

// Walks the set in instance ID order and returns the first match, so among several the lowest ID
// wins. A search can shrink the set, but only up to the match, where it stops.
template <class Predicate>
static MonoScript* FindScript(ScriptingManager::ScriptSet& scripts, Predicate matches)
{
    for (ScriptingManager::ScriptSet::iterator it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = it->Get();
        if (script == nullptr)
        {
            // Erasing invalidates the iterator, so the walk goes on from the one that erase
            // returns.
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

// Compares class pointers, so a script matches only once Init has resolved it. Pass a real class:
// null equals the pointer of a script whose class was not found.
MonoScript* ScriptingManager::FindScriptByClass(MonoClass* klass)
{
    return FindScript(m_Scripts, [klass](MonoScript& s) { return s.GetScriptClass() == klass; });
}

// The namespace is not compared. Of two scripts named Boss in different namespaces, the one with
// the lower instance ID is returned.
MonoScript* ScriptingManager::FindScriptByClassName(const std::string& name)
{
    return FindScript(m_Scripts, [&name](MonoScript& s) { return s.GetScriptClassName() == name; });
}

MonoScript* ScriptingManager::FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                                   const std::string& assemblyName)
{
    // All three parts must be equal, which tells apart classes of the same name in different
    // namespaces or assemblies. The stored names are compared, so a script whose class was not
    // found can match too.
    return FindScript(m_Scripts,
                      [&](MonoScript& s)
                      {
                          return s.GetScriptClassName() == className && s.GetNameSpace() == nameSpace &&
                                 s.GetAssemblyName() == assemblyName;
                      });
}
