#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <utility>

std::vector<std::string>& HierarchyEvents()
{
    static std::vector<std::string> events;
    return events;
}

void TestComponent::Record(const char* what, int v)
{
    // A component may be recorded while it has no game object; its line then starts with "-" in
    // place of the name.
    GameObject* go = GetGameObjectPtr();
    HierarchyEvents().push_back(std::string(go ? go->GetName() : "-") + ":" + GetClassName() + " " + what +
                                " " + std::to_string(v));
}

void TestComponent::FinishLoading(int mode)
{
    Record("FinishLoading", mode);
}
void TestComponent::Deactivate(int mode)
{
    Record("Deactivate", mode);
}
void TestComponent::WillDestroy()
{
    Record("WillDestroy", 0);
    if (onWillDestroy)
        onWillDestroy(*this);
}

std::vector<void (*)()>& ExtraTestClassRegistrations()
{
    // Built at the first call, so static initialisers in other source files can add to it whatever
    // order they run in.
    static std::vector<void (*)()> registrations;
    return registrations;
}

int& FailProduceClassID()
{
    // No factory is made for a negative ID, so -1 matches none of them.
    static int classID = -1;
    return classID;
}

std::function<void(Component&)>& TransformChangedHook()
{
    static std::function<void(Component&)> hook;
    return hook;
}

// ---------------------------------------------------------------------------------------------------
// Logs

std::vector<LoggedLine>& LoggedLines()
{
    static std::vector<LoggedLine> lines;
    return lines;
}

// Answers the first match or null. The pointer goes into the list itself, so it holds only until
// another line is logged or the list is cleared.
const LoggedLine* FindLogged(const std::string& text)
{
    for (const LoggedLine& l : LoggedLines())
        if (l.message.find(text) != std::string::npos)
            return &l;
    return nullptr;
}

size_t CountLogged(const std::string& text)
{
    size_t n = 0;
    // The comparison adds 0 or 1, so a line counts once even if the text occurs in it several
    // times.
    for (const LoggedLine& l : LoggedLines())
        n += l.message.find(text) != std::string::npos;
    return n;
}

namespace
{
void RecordLogLine(const char* message, std::string&, std::string&, int, std::string& file, int& line,
                   unsigned mode, int instanceID)
{
    // A null message is stored as an empty string, since a std::string cannot be built from null.
    LoggedLines().push_back(LoggedLine{message ? message : "", file, line, mode, instanceID});
}

// ---------------------------------------------------------------------------------------------------
// Class registration

const EngineClassEntry* TableEntry(int classID)
{
    for (int i = 0; i < kEngineClassCount; ++i)
        if (kEngineClassTable[i].classID == classID)
            return &kEngineClassTable[i];
    return nullptr;
}

bool TableDerives(int classID, int baseClassID)
{
    // Starts with the class itself, so a class counts as derived from itself. The walk up ends at
    // a base ID that has no entry in the table.
    for (const EngineClassEntry* e = TableEntry(classID); e; e = TableEntry(e->baseClassID))
        if (e->classID == baseClassID)
            return true;
    return false;
}

// A factory is not told which class it is to make, so the ID is a template argument and each ID
// has its own function. The failure test runs at each production, so a test can switch it on and
// off after registration.
template <int kClassID> Object* ProduceStandIn(MemLabelId label, ObjectCreationMode mode)
{
    if (FailProduceClassID() == kClassID)
        return nullptr;
    if (TableDerives(kClassID, ClassID(Component)))
        return VANTLE_NEW(TestComponent, label)(label, mode, kClassID);
    return VANTLE_NEW(TestAsset, label)(label, mode, kClassID);
}

constexpr int kMaxStandInID = CLASS_MaximumClassID;
template <size_t... I> constexpr auto MakeFactories(std::index_sequence<I...>)
{
    // Expands to one factory per ID, in order from 0, so that the element at index 5 is
    // ProduceStandIn<5>. An ID can therefore be used directly as the index.
    return std::array<ObjectFactoryFunction*, sizeof...(I)>{&ProduceStandIn<int(I)>...};
}
const auto kFactories = MakeFactories(std::make_index_sequence<kMaxStandInID>());

// These classes are registered by their own RegisterClass functions, so the loop over the table
// has to pass them by.
bool IsRealClass(int classID)
{
    switch (classID)
    {
    case ClassID(Object):
    case ClassID(GameObject):
    case ClassID(Component):
    case ClassID(EditorExtension):
    case ClassID(NamedObject):
    case ClassID(Transform):
        return true;
    default:
        return false;
    }
}

void RegisterTableClass(int classID)
{
    // Ends the recursion at a base that is already registered. It also covers classes that were
    // reached earlier as the base of another, and real classes from the extra registrations, which
    // keep their own factories.
    if (Object::GetClassInfo(classID) != nullptr)
        return;
    // Used without a test, so each base named in the table needs an entry of its own unless it is
    // already registered.
    const EngineClassEntry* entry = TableEntry(classID);
    // The base is registered first, whatever the order of the table. A negative base ID marks a
    // class without a base.
    if (entry->baseClassID >= 0)
        RegisterTableClass(entry->baseClassID);
    const bool standIn =
        TableDerives(classID, ClassID(Component)) || TableDerives(classID, ClassID(NamedObject));
    ObjectFactoryFunction* factory = entry->isAbstract || !standIn ? nullptr : kFactories[classID];
    Object::RegisterClassInfo(classID, entry->baseClassID, entry->name, sizeof(TestComponent), factory,
                              entry->isAbstract || !standIn);
}

void RegisterAllTestClasses()
{
    for (void (*registration)() : ExtraTestClassRegistrations())
        registration();
    Object::RegisterClass();
    EditorExtension::RegisterClass();
    NamedObject::RegisterClass();
    Component::RegisterClass();
    GameObject::RegisterClass();
    Transform::RegisterClass();
    for (int i = 0; i < kEngineClassCount; ++i)
        if (!IsRealClass(kEngineClassTable[i].classID))
            RegisterTableClass(kEngineClassTable[i].classID);
}

// Records the change before running the hook, so events caused by the hook come later in the list.
void RecordTransformChanged(Component* receiver, int, MessageData& data)
{
    GameObject* go = receiver->GetGameObjectPtr();
    HierarchyEvents().push_back(std::string(go ? go->GetName() : "-") + " changed " +
                                std::to_string(data.GetData<int>()));
    if (TransformChangedHook())
        TransformChangedHook()(*receiver);
}

class HierarchyTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterMaximumClassID(CLASS_MaximumClassID);
        RegisterClass_Transform(); // its initialisation callback installs the children function
        Object::RegisterClassCallbacks(ClassID(Object), RegisterAllTestClasses, nullptr, nullptr);
        Object::InitializeAllClasses();
        GetMessageHandler().InitializeMessageIdentifiers();
        Object::CallInitializeClassCallbacks();
        // Cameras stand for the components that follow their transform.
        GetMessageHandler().RegisterMessageCallback(ClassID(Camera), kOnTransformChanged,
                                                    RecordTransformChanged, kIntMessageParameter);
        GetMessageHandler().Initialize();
    }
};

// Added during static initialisation, so it is in place before the tests run. The test framework
// takes ownership of the environment and deletes it.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new HierarchyTestEnvironment), true);

std::set<int>& LiveBeforeTest()
{
    static std::set<int> ids;
    return ids;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Fixture

void HierarchyTest::SetUp()
{
    HierarchyEvents().clear();
    TransformChangedHook() = nullptr;
    FailProduceClassID() = -1;
    LoggedLines().clear();
    m_Null = fopen("/dev/null", "w");
    SetConsoleStream(m_Null);
    SetLogPreprocessCallback(RecordLogLine);
    // The IDs alive now are the baseline against which TearDown picks the objects to destroy.
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(Object), &ids, false);
    LiveBeforeTest() = std::set<int>(ids.begin(), ids.end());
}

void HierarchyTest::TearDown()
{
    // Cleared before the objects go, so that a message sent during the clean-up cannot run a
    // test's function whose captured locals no longer exist.
    TransformChangedHook() = nullptr;
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(Object), &ids, false);
    for (int id : ids)
        if (LiveBeforeTest().count(id) == 0)
            DestroySingleObject(FindLoadedObjectByInstanceID(id));
    // The callback and the stream are taken out before the file is closed, so that no later log
    // line is written to a closed file.
    SetLogPreprocessCallback(nullptr);
    SetConsoleStream(nullptr);
    fclose(m_Null);
}

GameObject* HierarchyTest::MakeGameObject(const char* name, bool active)
{
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    go->SetName(name);
    Transform* transform = Object::Produce<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    // An inactive object still has its Transform attached; only the activation is left out.
    if (active)
        go->Activate();
    return go;
}

TestComponent* HierarchyTest::AddTestComponent(GameObject& go, int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_NE(object, nullptr) << classID;
    TestComponent* component = static_cast<TestComponent*>(object);
    go.AddComponentInternal(component);
    return component;
}

std::vector<Transform*> HierarchyTest::MakeChain(int count, const char* prefix)
{
    std::vector<Transform*> chain;
    for (int i = 0; i < count; ++i)
    {
        GameObject* go = MakeGameObject((std::string(prefix) + std::to_string(i)).c_str());
        Transform* t = TransformOf(*go);
        // Each object goes under the one made before it, so the index in the result is also the
        // depth: with a count of 3, "t2" lies under "t1" and "t1" under "t0". A count of 0 gives
        // an empty list.
        if (!chain.empty())
            t->SetParent(chain.back(), kKeepLocalValues);
        chain.push_back(t);
    }
    return chain;
}
