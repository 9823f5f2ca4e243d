/*
 * Connects the networking code to script components: it finds a remote call's method by name,
 * calls it with decoded values, and lets an observed script exchange its state through a packer.
 * LookupScriptRPC reports the parameter kinds of a method, and the argument list given to
 * InvokeScriptRPC has to agree with them in number and order. What a method's attribute and
 * signature say is kept in one table for the current Mono domain. InstallMonoNetworkCalls hands
 * the functions over as pointers, through which the networking reaches them.
 */
#include "Runtime/Mono/MonoNetworkCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"

#include <cstring>
#include <unordered_map>

namespace
{
// The managed records of the networking's value types.
struct ManagedViewID
{
    // The runtime copies these fields as raw memory into the managed struct, so order and widths
    // must equal its own: three 32-bit integers, 12 bytes.
    int32_t levelPrefix;
    int32_t id;
    int32_t type;
};
struct ManagedMessageInfo
{
    // The double comes first, the sender follows at byte 8 and the view ID at byte 12, 24 bytes
    // without padding; moving a field would shift what the script reads.
    double timestamp;
    int32_t sender;
    ManagedViewID viewID;
};

// Built-in types are told apart by type code, the engine's structs by comparing class pointers
// with the common classes. An enum parameter has the value-type code but equals none of those
// classes, so it is unsupported.
int RPCKindOf(MonoType* type, const CommonScriptingClasses& common)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_BOOLEAN:
        return kRPCBool;
    case MONO_TYPE_I4:
        return kRPCInt;
    case MONO_TYPE_R4:
        return kRPCFloat;
    case MONO_TYPE_STRING:
        return kRPCString;
    case MONO_TYPE_SZARRAY:
        return kRPCByteArray;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* klass = mono_class_from_mono_type(type);
        // This test has to come before the comparisons, because a common class pointer that is
        // null would compare equal to a null class.
        if (klass == nullptr)
            return kRPCUnsupported;
        if (klass == common.vector3)
            return kRPCVector3;
        if (klass == common.quaternion)
            return kRPCQuaternion;
        if (klass == common.networkPlayer)
            return kRPCPlayer;
        if (klass == common.networkViewID)
            return kRPCViewID;
        if (klass == common.networkMessageInfo)
            return kRPCMessageInfo;
        return kRPCUnsupported;
    }
    default:
        return kRPCUnsupported;
    }
}

// What a method's attribute and signature say, kept per method for the domain it was read in (domain IDs
// are never reused, so a reload empties the table).
struct RPCMethodFacts
{
    bool marked = false;
    std::vector<int> kinds;
};

// The reference points into the table and lasts until a call made in another domain clears it, so
// callers copy what they want to keep. Later insertions do not move it.
const RPCMethodFacts& FactsOf(MonoMethod* method, const CommonScriptingClasses& common)
{
    static std::unordered_map<MonoMethod*, RPCMethodFacts> facts;
    static int32_t domainID = -1;
    const int32_t current = mono_domain_get_id(mono_domain_get());
    if (current != domainID)
    {
        facts.clear();
        domainID = current;
    }
    auto found = facts.find(method);
    if (found != facts.end())
        return found->second;
    RPCMethodFacts& made = facts[method];
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
    // Without the common RPC class no method counts as marked; the signature is still read below.
    made.marked = attributes && common.rpc && mono_custom_attrs_has_attr(attributes, common.rpc);
    if (attributes)
        mono_custom_attrs_free(attributes);
    MonoMethodSignature* signature = mono_method_signature(method);
    void* iter = nullptr;
    while (MonoType* parameter = mono_signature_get_params(signature, &iter))
        made.kinds.push_back(RPCKindOf(parameter, common));
    return made;
}

MonoBehaviour* BehaviourOf(Component& script)
{
    return script.GetClassID() == ClassID(MonoBehaviour) ? static_cast<MonoBehaviour*>(&script) : nullptr;
}

// The results are tested from the outside in: no script, class or instance absent, no such method,
// no attribute. The kinds are written only for kFound.
int LookupScriptRPC(Component& component, const char* name, std::vector<int>& kinds, std::string& className)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoBehaviour* behaviour = BehaviourOf(component);
    MonoScript* script = behaviour ? behaviour->GetScript() : nullptr;
    if (manager == nullptr || script == nullptr)
        return NetworkScriptCalls::kNoScript;
    // Set before the next test, so the caller has the class name for every result except
    // kNoScript.
    className = script->GetScriptClassName();
    if (script->GetScriptClass() == nullptr || behaviour->GetInstance() == nullptr)
        return NetworkScriptCalls::kNotLoaded;
    MonoMethod* method = script->FindMethod(name);
    if (method == nullptr)
        return NetworkScriptCalls::kMissing;
    const RPCMethodFacts& facts = FactsOf(method, manager->GetCommonClasses());
    // The instantiation message is called without the attribute.
    if (!facts.marked && std::strcmp(name, "OnNetworkInstantiate") != 0)
        return NetworkScriptCalls::kNoAttribute;
    kinds = facts.kinds;
    return NetworkScriptCalls::kFound;
}

// The argument list must fit the method's parameters, since the runtime reads one pointer per
// parameter and no count is compared here. Returns false when there is nothing to call, a kind is
// unknown or the script throws.
bool InvokeScriptRPC(Component& component, const char* name, const std::vector<RPCArgument>& arguments)
{
    MonoBehaviour* behaviour = BehaviourOf(component);
    MonoObject* instance = behaviour ? behaviour->GetInstance() : nullptr;
    MonoMethod* method = behaviour ? behaviour->FindMethodByName(name) : nullptr;
    if (instance == nullptr || method == nullptr)
        return false;
    MonoDomain* domain = mono_domain_get();
    // Value arguments live in these records for the call (on the stack for the usual few).
    struct ValueRecord
    {
        int32_t integer;
        MonoBoolean flag;
        ManagedViewID viewID;
        ManagedMessageInfo info;
    };
    const size_t kInline = 8;
    ValueRecord inlineRecords[kInline];
    void* inlinePassed[kInline];
    std::vector<ValueRecord> heapRecords;
    std::vector<void*> heapPassed;
    // Both vectors get their full size before an address is taken, as growing them later would
    // leave the stored pointers dangling. Eight arguments still fit the stack arrays; nine go to
    // the heap.
    if (arguments.size() > kInline)
    {
        heapRecords.resize(arguments.size());
        heapPassed.resize(arguments.size());
    }
    ValueRecord* records = arguments.size() > kInline ? heapRecords.data() : inlineRecords;
    void** passed = arguments.size() > kInline ? heapPassed.data() : inlinePassed;
    for (size_t i = 0; i < arguments.size(); i++)
    {
        const RPCArgument& a = arguments[i];
        // The runtime's calling rule decides each case: a value type is passed as the address of
        // its data, a string or array as the object reference itself.
        switch (a.kind)
        {
        case kRPCBool:
            records[i].flag = a.boolValue;
            passed[i] = &records[i].flag;
            break;
        case kRPCInt:
        case kRPCPlayer:
            records[i].integer = a.intValue;
            passed[i] = &records[i].integer;
            break;
        case kRPCFloat:
            // Floats, vectors and rotations are passed straight from the caller's argument list,
            // which therefore has to outlive the call.
            passed[i] = const_cast<float*>(&a.floatValue);
            break;
        case kRPCString:
            passed[i] = mono_string_new_len(domain, a.text.data(), unsigned(a.text.size()));
            break;
        case kRPCByteArray:
        {
            MonoArray* array = mono_array_new(domain, mono_get_byte_class(), a.bytes.size());
            if (!a.bytes.empty())
                std::memcpy(mono_array_addr_with_size(array, 1, 0), a.bytes.data(), a.bytes.size());
            passed[i] = array;
            break;
        }
        case kRPCViewID:
            records[i].viewID = {int32_t(a.viewID.m_LevelPrefix), int32_t(a.viewID.m_ID),
                                 int32_t(a.viewID.m_Type)};
            passed[i] = &records[i].viewID;
            break;
        case kRPCVector3:
            passed[i] = const_cast<Vector3f*>(&a.vector);
            break;
        case kRPCQuaternion:
            passed[i] = const_cast<Quaternionf*>(&a.rotation);
            break;
        case kRPCMessageInfo:
            records[i].info = {a.info.timestamp,
                               a.info.sender,
                               {int32_t(a.info.viewID.m_LevelPrefix), int32_t(a.info.viewID.m_ID),
                                int32_t(a.info.viewID.m_Type)}};
            passed[i] = &records[i].info;
            break;
        default:
            return false;
        }
    }
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, instance, arguments.empty() ? nullptr : passed, &exception);
    if (exception)
    {
        LogScriptException(exception, component.GetInstanceID());
        return false;
    }
    // A void method gives a null result. Anything else goes to the behaviour together with its
    // method, so that a returned enumerator can run as a coroutine.
    if (result)
        behaviour->TryStartCoroutine(method, result);
    return true;
}

// A script observed by a network view: its OnSerializeNetworkView gets a managed BitStream on the packer
// (and the message info when it takes two parameters); the stream lets go of the packer afterwards.
bool SerializeScriptState(Component& component, StatePacker& packer, const NetworkMessageInfo& info)
{
    MonoBehaviour* behaviour = BehaviourOf(component);
    MonoManager* manager = GetMonoManagerPtr();
    GameObject* go = component.GetGameObjectPtr();
    if (behaviour == nullptr || manager == nullptr || go == nullptr || !go->IsActive())
        return false;
    MonoObject* instance = behaviour->GetInstance();
    MonoMethod* method = behaviour->GetMethod(ScriptMethodCache::kSerializeNetView);
    MonoClass* bitStream = manager->GetCommonClasses().bitStream;
    if (instance == nullptr || method == nullptr || bitStream == nullptr)
        return false;
    MonoClassField* pointer = mono_class_get_field_from_name(bitStream, "m_Ptr");
    MonoObject* stream = mono_object_new(mono_domain_get(), bitStream);
    if (pointer == nullptr || stream == nullptr)
        return false;
    // Setting a field takes the address of the new value, hence a pointer to the variable holding
    // the packer's address.
    void* packerAddress = &packer;
    mono_field_set_value(stream, pointer, &packerAddress);
    ManagedMessageInfo managedInfo = {
        info.timestamp,
        info.sender,
        {int32_t(info.viewID.m_LevelPrefix), int32_t(info.viewID.m_ID), int32_t(info.viewID.m_Type)}};
    // Both arguments are passed even to a method with one parameter, since the runtime reads only
    // as many as the signature has. MonoScript's method cache has already checked the types.
    void* arguments[] = {stream, &managedInfo};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, instance, arguments, &exception);
    // A script may keep the stream object after the call, while the packer belongs to the caller.
    // Clearing the pointer also happens when the script threw, as the exception was caught into
    // the variable.
    void* none = nullptr;
    mono_field_set_value(stream, pointer, &none);
    if (exception)
        LogScriptException(exception, component.GetInstanceID());
    return packer.IsChanged();
}
} // namespace

// MonoScript::Init reads registerRPCName while it sets up a class, so scripts initialised before
// this call do not register their remote-call names.
void InstallMonoNetworkCalls()
{
    SetScriptStateSerializer(&SerializeScriptState);
    GetScriptHostServices().registerRPCName = &RegisterRPCName;
    NetworkScriptCalls& calls = GetNetworkScriptCalls();
    calls.lookup = &LookupScriptRPC;
    calls.invoke = &InvokeScriptRPC;
}
