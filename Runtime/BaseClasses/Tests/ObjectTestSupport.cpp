/*
 * Boots the engine's class registry once per test process, then gives each test fake objects, an
 * event list and captured logs to check against. A global test environment registers the real
 * object-model classes and a fake for each listed engine class, then wires message callbacks that
 * append text to one shared event list. The order in that setup matters: class registration comes
 * first, then message identifiers, then callbacks, then the message handler's own initialisation.
 * Fixture code resets the shared list, hook, hierarchy map and manager slots around each test,
 * since they are process-wide. Small stream helpers write objects to bytes and read them back.
 */
#include "Runtime/BaseClasses/Tests/ObjectTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include <algorithm>
#include <cstdio>
#include <utility>

std::vector<std::string>& Events()
{
    // A function-local static is built on first use, so the list is ready even if code running
    // before main asks for it.
    static std::vector<std::string> events;
    return events;
}

std::function<void(FakeComponent&, const std::string&)>& EventHook()
{
    static std::function<void(FakeComponent&, const std::string&)> hook;
    return hook;
}

// Appends one line in the form tag, what, value: if Tag() gives "a", Record("Reset", 2) adds "a
// Reset 2". The hook runs after the append, so it can already see its own event at the end of
// Events().
void FakeComponent::Record(const char* what, int value)
{
    Events().push_back(Tag() + " " + what + " " + std::to_string(value));
    if (EventHook())
        EventHook()(*this, what);
}

// ---------------------------------------------------------------------------------------------------
// Logs

namespace
{
// Filled once, at the end of the environment's SetUp, because the live record list is cleared when
// the next outermost recorder starts.
std::vector<LogRecord> gStartupLogs;
int gFirstRuntimeID = 0;
// Number of live recorders. Only the change from 0 to 1 installs the capture and only the change
// from 1 to 0 removes it.
int gRecorderDepth = 0;

void RecordLog(const char* message, std::string&, std::string&, int, std::string& file, int& line,
               unsigned mode, int instanceID)
{
    // A null message becomes an empty string, as building a std::string from a null pointer is
    // undefined.
    LogRecorder::Records().push_back(LogRecord{message ? message : "", file, line, mode, instanceID});
}
} // namespace

// Recorders must nest like scopes. The console writes to the handle opened by the outermost one,
// so that recorder has to outlive the inner ones. An inner recorder opens its own handle but
// neither clears the records nor touches the console, so it also sees what was logged before it
// started.
LogRecorder::LogRecorder()
{
    m_Null = fopen("/dev/null", "w");
    if (gRecorderDepth++ == 0)
    {
        Records().clear();
        SetConsoleStream(m_Null);
        SetLogPreprocessCallback(RecordLog);
    }
}

LogRecorder::~LogRecorder()
{
    if (--gRecorderDepth == 0)
    {
        SetLogPreprocessCallback(nullptr);
        // Detach the console before closing the handle below, or later output would go to a closed
        // FILE.
        SetConsoleStream(nullptr);
    }
    fclose(m_Null);
}

std::vector<LogRecord>& LogRecorder::Records()
{
    static std::vector<LogRecord> records;
    return records;
}

// Counts matching records, not occurrences: a message that holds the text twice adds 1.
size_t LogRecorder::CountContaining(const std::string& text) const
{
    size_t n = 0;
    for (const LogRecord& r : Records())
        n += r.message.find(text) != std::string::npos;
    return n;
}

// Returns the earliest match, or null if there is none. The pointer refers into the shared vector,
// so another logged message or a clear can invalidate it; read what you need at once.
const LogRecord* LogRecorder::Find(const std::string& text) const
{
    for (const LogRecord& r : Records())
        if (r.message.find(text) != std::string::npos)
            return &r;
    return nullptr;
}

const std::vector<LogRecord>& StartupLogs()
{
    return gStartupLogs;
}

int FirstRuntimeInstanceID()
{
    return gFirstRuntimeID;
}

// ---------------------------------------------------------------------------------------------------
// Stand-in classes for the engine table

namespace
{
const EngineClassEntry* FindTableEntry(int classID)
{
    for (int i = 0; i < kEngineClassCount; ++i)
        if (kEngineClassTable[i].classID == classID)
            return &kEngineClassTable[i];
    return nullptr;
}

// Climbs the table from classID through each baseClassID. A class counts as derived from itself,
// and the climb ends with false once an ID has no row, which is also the answer for an unknown
// classID.
bool TableDerivesFrom(int classID, int baseClassID)
{
    for (const EngineClassEntry* e = FindTableEntry(classID); e; e = FindTableEntry(e->baseClassID))
        if (e->classID == baseClassID)
            return true;
    return false;
}

// The factory signature carries no class ID, so each ID gets its own instantiation with the number
// built in. The first matching ancestor picks the fake type; a class under none of the four yields
// null.
template <int kClassID> Object* ProduceStandIn(MemLabelId label, ObjectCreationMode mode)
{
    if (TableDerivesFrom(kClassID, ClassID(Component)))
        return VANTLE_NEW(FakeComponent, label)(label, mode, kClassID);
    if (TableDerivesFrom(kClassID, ClassID(GlobalGameManager)))
        return VANTLE_NEW(FakeGlobalManager, label)(label, mode, kClassID);
    if (TableDerivesFrom(kClassID, ClassID(LevelGameManager)))
        return VANTLE_NEW(FakeLevelManager, label)(label, mode, kClassID);
    if (TableDerivesFrom(kClassID, ClassID(NamedObject)))
        return VANTLE_NEW(FakeNamedObject, label)(label, mode, kClassID);
    return nullptr;
}

// Every table class but the object model's own ones.
constexpr int kStandInIDs[] = {4,   5,   8,   11,  12,  13,  15,  20,  21,  23,  25,  26,  27,  28,  29,
                               30,  33,  43,  47,  48,  49,  54,  55,  56,  57,  59,  64,  65,  71,  74,
                               75,  81,  82,  83,  84,  88,  89,  92,  94,  98,  104, 108, 109, 111, 114,
                               115, 116, 126, 127, 128, 129, 131, 132, 133, 135, 136, 137, 141, 142, 143,
                               147, 148, 149, 150, 155, 157, 180, 196, 198, 199, 205};
constexpr size_t kStandInCount = sizeof(kStandInIDs) / sizeof(kStandInIDs[0]);

template <size_t... I> constexpr auto MakeFactories(std::index_sequence<I...>)
{
    return std::array<ObjectFactoryFunction*, sizeof...(I)>{&ProduceStandIn<kStandInIDs[I]>...};
}
const auto kStandInFactories = MakeFactories(std::make_index_sequence<kStandInCount>());

void RegisterRealClass(int classID)
{
    switch (classID)
    {
    case ClassID(Object):
        Object::RegisterClass();
        break;
    case ClassID(GameObject):
        GameObject::RegisterClass();
        break;
    case ClassID(Component):
        Component::RegisterClass();
        break;
    case ClassID(LevelGameManager):
        LevelGameManager::RegisterClass();
        break;
    case ClassID(GlobalGameManager):
        GlobalGameManager::RegisterClass();
        break;
    case ClassID(GameManager):
        GameManager::RegisterClass();
        break;
    case ClassID(EditorExtension):
        EditorExtension::RegisterClass();
        break;
    case ClassID(NotificationManager):
        NotificationManager::RegisterClass();
        break;
    case ClassID(TagManager):
        TagManager::RegisterClass();
        break;
    case ClassID(NamedObject):
        NamedObject::RegisterClass();
        break;
    // IsRealClass is true for any ID outside the fake list, so unknown IDs can arrive here and are
    // ignored.
    default:
        break;
    }
}

bool IsRealClass(int classID)
{
    return std::find(std::begin(kStandInIDs), std::end(kStandInIDs), classID) == std::end(kStandInIDs);
}

// Registers a class after its bases, whatever order the callbacks run in. The early return is
// needed because a derived class may already have pulled this one in through the recursion below.
// Every ID in kStandInIDs needs a row in kEngineClassTable, since the entry is used without a null
// check.
void RegisterStandIn(int classID)
{
    if (Object::GetClassInfo(classID) != nullptr)
        return;
    if (IsRealClass(classID))
    {
        RegisterRealClass(classID);
        return;
    }
    const EngineClassEntry* entry = FindTableEntry(classID);
    // A negative base ID marks a root and ends the recursion.
    if (entry->baseClassID >= 0 && Object::GetClassInfo(entry->baseClassID) == nullptr)
        RegisterStandIn(entry->baseClassID);
    // The search always succeeds here, as IDs outside the list returned above. Its position
    // selects the matching factory.
    size_t index =
        std::find(std::begin(kStandInIDs), std::end(kStandInIDs), classID) - std::begin(kStandInIDs);
    Object::RegisterClassInfo(classID, entry->baseClassID, entry->name, sizeof(FakeComponent),
                              entry->isAbstract ? nullptr : kStandInFactories[index], entry->isAbstract);
}

// Class callbacks take no arguments, so the ID travels as a template parameter, as with the
// factories.
template <int kClassID> void RegisterStandInCallback()
{
    RegisterStandIn(kClassID);
}

template <size_t... I> constexpr auto MakeRegistrations(std::index_sequence<I...>)
{
    return std::array<ClassCallbackFunction*, sizeof...(I)>{&RegisterStandInCallback<kStandInIDs[I]>...};
}
const auto kStandInRegistrations = MakeRegistrations(std::make_index_sequence<kStandInCount>());

// A native callback of the class kClassID: records "<receiver tag> cb<kClassID> <message>".
template <int kClassID> void RecordingCallback(Component* receiver, int messageIndex, MessageData& data)
{
    // Unchecked cast: these callbacks may only be registered for classes whose instances are
    // FakeComponent, which ProduceStandIn ensures for table classes under Component.
    FakeComponent* fake = static_cast<FakeComponent*>(receiver);
    const std::string message = GetMessageHandler().MessageIDToName(messageIndex);
    // The cb number comes from the registration, not from the receiver, so a test can tell which
    // registered callback ran. One registered as RecordingCallback<56> logs "cb56" followed by the
    // message name and the data type.
    Events().push_back(fake->Tag() + " cb" + std::to_string(kClassID) + " " + message + " " +
                       std::to_string(data.type));
    if (EventHook())
        EventHook()(*fake, message);
}

void RegisterTestMessageCallbacks()
{
    MessageHandler& h = GetMessageHandler();
    h.RegisterMessageCallback(ClassID(AudioListener), kOnDidAddComponent, RecordingCallback<81>, 0);
    h.RegisterMessageCallback(ClassID(AudioSource), kOnDidAddComponent, RecordingCallback<82>, 0);
    h.RegisterMessageCallback(ClassID(Camera), kOnTransformChanged, RecordingCallback<20>, 0);
    h.RegisterMessageCallback(ClassID(Light), kOnTransformChanged, RecordingCallback<108>, 0);
    h.RegisterMessageCallback(ClassID(LODGroup), kOnTransformChanged, RecordingCallback<205>,
                              kIntMessageParameter);
    h.RegisterMessageCallback(ClassID(Collider), kOnLayersChanged, RecordingCallback<56>, 0);
    h.RegisterMessageCallback(ClassID(Collider), kForceRecreateCollider, RecordingCallback<56>, 0);
    h.RegisterMessageCallback(ClassID(Collider), kOnTransformChanged, RecordingCallback<56>,
                              kIntMessageParameter);
    h.RegisterMessageCallback(ClassID(MeshCollider), kOnDidModifyMeshDelete, RecordingCallback<64>, 0);
    h.RegisterMessageCallback(ClassID(Rigidbody), kOnTransformChanged, RecordingCallback<54>,
                              kIntMessageParameter);
    h.RegisterMessageCallback(ClassID(MeshFilter), kOnDidAddComponent, RecordingCallback<33>, 0);
    h.RegisterMessageCallback(ClassID(MeshRenderer), kOnTransformChanged, RecordingCallback<23>,
                              kIntMessageParameter);
    h.RegisterMessageCallback(ClassID(MeshRenderer), kOnDidModifyMeshBounds, RecordingCallback<23>, 0);
    h.RegisterMessageCallback(ClassID(Renderer), kOnTransformChanged, RecordingCallback<25>, 0);
    h.RegisterMessageCallback(ClassID(Renderer), kOnLayersChanged, RecordingCallback<25>, 0);
    // A registration whose parameter type differs from the message's: refused at Initialize.
    h.RegisterMessageCallback(ClassID(ParticleAnimator), kOnTransformChanged, RecordingCallback<12>,
                              kBoolMessageParameter);
    h.RegisterScriptMessageCallbacks(ClassID(MonoBehaviour), FakeScriptDispatch, FakeScriptWillHandle);
}

std::map<GameObject*, std::vector<GameObject*>> gHierarchy;

// Replaces the output only when the parent has an entry; otherwise the caller's vector is left as
// it was.
void TestChildren(GameObject& parent, std::vector<GameObject*>& children)
{
    auto it = gHierarchy.find(&parent);
    if (it != gHierarchy.end())
        children = it->second;
}

class ObjectTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Declared first so that everything logged during startup is captured.
        LogRecorder log;
        // Engine start without graphics.
        RegisterMaximumClassID(CLASS_MaximumClassID);
        RegisterClass_GameObject();
        RegisterClass_Component();
        RegisterClass_LevelGameManager();
        RegisterClass_GameManager();
        RegisterClass_EditorExtension();
        RegisterClass_NotificationManager();
        RegisterClass_TagManager();
        RegisterClass_NamedObject();
        // Hands over one registration function per fake class, pairing both arrays by index,
        // before InitializeAllClasses is called.
        for (size_t i = 0; i < kStandInCount; ++i)
            Object::RegisterClassCallbacks(kStandInIDs[i], kStandInRegistrations[i], nullptr, nullptr);
        Object::InitializeAllClasses();
        GetMessageHandler().InitializeMessageIdentifiers();
        GetManagerContext().InitializeClassIDs();
        TagManager::RegisterDefaultTagsAndLayers();
        // Graphics initialisation.
        Object::CallInitializeClassCallbacks();
        // Callbacks go in after the message identifiers are set up and before Initialize, which is
        // where mismatched registrations are refused.
        RegisterTestMessageCallbacks();
        GetMessageHandler().Initialize();

        SetGameObjectChildrenFunction(TestChildren);

        // Made only to learn which instance ID the first object created at run time gets. The ID
        // is read before the object is destroyed.
        Object* first = Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault);
        gFirstRuntimeID = first->GetInstanceID();
        DestroySingleObject(first);
        gStartupLogs = LogRecorder::Records();
    }
};

// The comma expression registers the environment during static initialisation, before main runs
// the tests, and leaves true as the value. The test framework takes ownership of the environment
// and deletes it.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new ObjectTestEnvironment), true);
} // namespace

std::map<GameObject*, std::vector<GameObject*>>& TestHierarchy()
{
    return gHierarchy;
}

// ---------------------------------------------------------------------------------------------------
// Script stand-in

void FakeScriptDispatch(Component* receiver, int messageIndex, MessageData&)
{
    FakeComponent* fake = static_cast<FakeComponent*>(receiver);
    // Unlike the native callbacks, this logs no data type and does not call the event hook.
    Events().push_back(fake->Tag() + " script " + GetMessageHandler().MessageIDToName(messageIndex));
}

bool FakeScriptWillHandle(Component* receiver, int messageIndex)
{
    FakeComponent* fake = static_cast<FakeComponent*>(receiver);
    // A fake script handles exactly the messages whose names a test has put in scriptMethods.
    return fake->scriptMethods.count(GetMessageHandler().MessageIDToName(messageIndex)) != 0;
}

// ---------------------------------------------------------------------------------------------------
// Fixture

void ObjectTest::SetUp()
{
    Events().clear();
    EventHook() = nullptr;
    m_Log.Clear();
}

void ObjectTest::TearDown()
{
    // Drop the hook before destroying anything: it may capture locals of the test body, which has
    // already ended, and events recorded during destruction would call it.
    EventHook() = nullptr;
    // The map is keyed by object address, so it is emptied while those objects still exist.
    TestHierarchy().clear();
    // Components first: their destructors may post notifications.
    std::stable_partition(m_Made.begin(), m_Made.end(),
                          [](Object* o) { return o->IsDerivedFrom(ClassID(Component)); });
    // After the partition the components sit at the front, each group keeping its creation order.
    for (Object* object : m_Made)
        DestroySingleObject(object);
    m_Made.clear();
    // Empty every manager slot so that no manager set by this test is visible to the next.
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
        SetManagerInContext(i, nullptr);
}

GameObject* ObjectTest::MakeGameObject(const char* name)
{
    GameObject* go = Make<GameObject>(ClassID(GameObject));
    go->Reset();
    // The name is set after Reset so that Reset cannot overwrite it.
    go->SetName(name);
    return go;
}

FakeComponent* ObjectTest::MakeComponent(int classID, const char* tag)
{
    FakeComponent* component = Make<FakeComponent>(classID);
    component->tag = tag;
    return component;
}

FakeComponent* ObjectTest::AddComponent(GameObject& go, int classID, const char* tag)
{
    // The tag is set before the component is attached, so events recorded during attachment can
    // already carry it.
    FakeComponent* component = MakeComponent(classID, tag);
    go.AddComponentInternal(component);
    return component;
}

// Removes the object from m_Made first, so TearDown does not destroy it a second time. Tests that
// end an object early should come through here; an object not in the list is still destroyed.
void ObjectTest::Destroy(Object* object)
{
    auto it = std::find(m_Made.begin(), m_Made.end(), object);
    if (it != m_Made.end())
        m_Made.erase(it);
    DestroySingleObject(object);
}

// ---------------------------------------------------------------------------------------------------
// Stream forms

dynamic_array<UInt8> WriteObject(Object& object, TransferInstructionFlags flags)
{
    return StreamBytesOf(object, flags);
}

// Returns the position where reading ended. Comparing it with bytes.size() shows whether the
// object consumed the whole stream.
size_t ReadObject(Object& object, const dynamic_array<UInt8>& bytes, TransferInstructionFlags flags)
{
    MemoryCacheReader source(bytes);
    StreamReadTransfer read;
    read.SetupRead(source, 0, bytes.size(), flags);
    object.VirtualTransfer(read);
    return read.End();
}

// Builds a reference by hand, an instance ID followed by a zero path, and feeds it to the
// component's own transfer. The final check requires the component to consume exactly those two
// values, so it suits only components that read nothing beyond the reference.
void ReadGameObjectReference(Component& component, int instanceID)
{
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer write;
        write.SetupWrite(sink, 0);
        SInt32 id = instanceID, path = 0;
        write.TransferBasicData(id);
        write.TransferBasicData(path);
        EXPECT_TRUE(write.CompleteWriting());
    }
    EXPECT_EQ(ReadObject(component, bytes), bytes.size());
}
