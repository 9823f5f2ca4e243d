/*
 * Implements components and the game objects that hold them: attaching, activation, message
 * dispatch and the repair of references after loading. A game object stores pairs of class ID and
 * lazy pointer, and each component refers back to it; the two sides have to agree, and the
 * CheckConsistency methods mend them where they do not. Adding or removing a component ends in
 * UpdateActiveState, which refreshes the mask of supported messages. Active game objects outside
 * asset files are linked, through a node inside each, into one of two global lists, chosen by
 * whether they have a tag.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>

IMPLEMENT_CLASS(Component)
IMPLEMENT_CLASS(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(Component)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)

namespace
{
const char* const kGameObjectSource = "Runtime/BaseClasses/GameObject";

// Set from outside, because the hierarchy is not known here. While it is null, the recursive
// functions treat a game object as having no children.
GameObjectChildrenFunction* gChildrenFunction = nullptr;

void LogGameObjectError(const std::string& message, int line, const GameObject& go)
{
    LogMessage(message, 0, kGameObjectSource, line, kLogModeError, go.GetInstanceID());
}

// Components recorded by Component::CheckConsistency, with the reason.
struct InconsistentObjects
{
    std::map<int, std::string> entries;
    // One token per recorded ID, the user data of its "OnDestroyedComponent" observer.
    std::map<int, int> tokens;
};

InconsistentObjects& GetInconsistentObjectList()
{
    // Allocated once and never deleted, so the list still exists for components that are destroyed
    // during process exit.
    static InconsistentObjects* list = new InconsistentObjects();
    return *list;
}

// Runs when a recorded component is destroyed: forgets both entries of its ID, then removes the
// observer, which is found by the token address it was registered with.
void InconsistentObjectDestroyed(Object* target, void* userData)
{
    InconsistentObjects& list = GetInconsistentObjectList();
    if (target != nullptr)
    {
        list.entries.erase(target->GetInstanceID());
        list.tokens.erase(target->GetInstanceID());
    }
    if (NotificationManager* manager = GetNotificationManagerPtr())
        manager->RemoveObserversWithUserData(kOnDestroyedComponent, userData);
}

void RecordInconsistentObject(Object& object, const char* reason)
{
    InconsistentObjects& list = GetInconsistentObjectList();
    const int id = object.GetInstanceID();
    // The first reason recorded for an ID stays. Returning here also prevents a second observer
    // for the same component.
    if (!list.entries.emplace(id, reason).second)
        return;
    // Elements of a std::map keep their address while others are added or erased, so the address
    // of the token can identify this observer for as long as the entry exists.
    int& token = list.tokens[id];
    if (NotificationManager* manager = GetNotificationManagerPtr())
        manager->AddObserver(kOnDestroyedComponent, InconsistentObjectDestroyed, &token, &object);
}

bool ComponentReferencesGameObject(const Component& component, const GameObject& go)
{
    return component.GetGameObjectPtr() == &go;
}
} // namespace

const std::map<int, std::string>& GetInconsistentObjects()
{
    return GetInconsistentObjectList().entries;
}

void SetGameObjectChildrenFunction(GameObjectChildrenFunction* function)
{
    gChildrenFunction = function;
}

// ---------------------------------------------------------------------------------------------------
// Active lists

void GameObjectListNode::RemoveFromList()
{
    // Callers such as push_back and the GameObject destructor also pass nodes that are in no list.
    if (!IsInList())
        return;
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

// An empty list is a head linked to itself. In this ring each linked node has two neighbours, so
// inserting and removing need no null tests at the ends.
GameObjectList::GameObjectList()
{
    m_Head.prev = &m_Head;
    m_Head.next = &m_Head;
}

void GameObjectList::push_back(GameObjectListNode& node)
{
    // A node can be in one list at a time. Without unlinking first, its neighbours in the old list
    // would go on pointing at it.
    node.RemoveFromList();
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

// Counts by walking the ring, so the cost grows with the number of nodes.
size_t GameObjectList::size() const
{
    size_t count = 0;
    for (const GameObjectListNode* n = m_Head.next; n != &m_Head; n = n->next)
        ++count;
    return count;
}

GameObjectList& GetActiveTaggedGameObjects()
{
    // Never deleted, since a game object destroyed late in the process still unlinks itself from
    // its neighbours, the list head among them.
    static GameObjectList* list = new GameObjectList();
    return *list;
}

GameObjectList& GetActiveGameObjects()
{
    static GameObjectList* list = new GameObjectList();
    return *list;
}

// ---------------------------------------------------------------------------------------------------
// Component

Component::~Component()
{
    // The destructors of derived classes have already run here, so observers may use the object as
    // a Component and no more.
    if (NotificationManager* manager = GetNotificationManagerPtr())
        manager->PostNotification(kOnDestroyedComponent, this);
}

// Sets the back reference alone. The component list of the game object is not touched, so the
// caller has to keep both sides in step.
void Component::SetGameObjectInternal(GameObject* go)
{
    m_GameObject = LazyObjectPtr(go);
}

GameObject* Component::GetGameObjectPtr() const
{
    // The type is checked once, when the ID is resolved below; later calls take this short way.
    if (m_GameObject.IsResolved())
        return static_cast<GameObject*>(m_GameObject.GetResolvedPointer());
    const int id = m_GameObject.GetInstanceID();
    Object* object = m_GameObject.Resolve();
    if (object != nullptr && !object->IsDerivedFrom<GameObject>())
    {
        ErrorStringObject(FormatString("The game object reference of a %s names a %s (instance ID %d); "
                                       "the reference is cleared",
                                       GetClassName().c_str(), object->GetClassName().c_str(), id),
                          GetInstanceID());
        m_GameObject.SetObject(nullptr);
        return nullptr;
    }
    return static_cast<GameObject*>(object);
}

bool Component::IsActive() const
{
    // A game object stored in an asset file (a loaded prefab) is never part of the scene: its components
    // do not wake or join their managers; only its instances do.
    GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->IsActive() && !go->IsPersistent();
}

void Component::FinishLoading(int) {}

// A component has no name of its own. It shows that of its game object, so SetName on one
// component renames the game object and all its siblings; without a game object the class name is
// returned.
const char* Component::GetName() const
{
    if (GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return GetClassName().c_str();
}

void Component::SetName(const char* name)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SetName(name);
}

void Component::ClearObjectData()
{
    Super::ClearObjectData();
    m_GameObject.SetObject(nullptr);
}

void Component::SendMessage(const MessageIdentifier& message, MessageData data)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessage(message, data);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    if (GameObject* go = GetGameObjectPtr())
    {
        if (go->GetComponentIndex(this) != -1)
            return;
        LogMessage(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                GetClassName().c_str()),
                   0, kGameObjectSource, 912, kLogModeError, go->GetInstanceID());
        // Adding also sets the hide flags, calls FinishLoading and sends the "did add" message, so
        // the repair has the same effects as an ordinary attachment.
        go->AddComponentInternal(this);
    }
    if (IsDerivedFrom(ClassID(Behaviour)))
        return;
    // A component re-added above arrives here with a valid game object and is not recorded; this
    // is for detached ones.
    if (GetGameObjectPtr() == nullptr)
        RecordInconsistentObject(*this, "GameObject pointer is invalid");
}

// ---------------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(kMemBaseObject), m_Layer(0), m_Tag(0), m_IsActive(0),
      m_IsDestroying(0), m_SupportedMessages(0), m_Name(STLAllocator<char>(kMemSTL))
{
    // The node is a member of the game object; this pointer leads code that walks a list back to
    // the owner.
    m_ActiveGONode.owner = this;
}

GameObject::~GameObject()
{
    // Otherwise the neighbours in an active list would keep pointers into freed memory.
    m_ActiveGONode.RemoveFromList();
}

int GameObject::GetComponentClassIDAtIndex(int index) const
{
    if (index < 0 || index >= GetComponentCount())
        return -1;
    return m_Component[index].classID;
}

// Resolves the entry on demand. Null means a bad index, a component that could not be resolved or
// one of the wrong class, so every caller has to test the result.
Component* GameObject::GetComponentPtrAtIndex(int index) const
{
    if (index < 0 || index >= GetComponentCount())
        return nullptr;
    ComponentPair& entry = m_Component[index];
    if (entry.component.IsResolved())
        return static_cast<Component*>(entry.component.GetResolvedPointer());
    const int id = entry.component.GetInstanceID();
    Object* object = entry.component.Resolve();
    if (object == nullptr)
        return nullptr;
    // The class must equal the stored ID; even a derived class is refused. SendMessage picks
    // handlers by the stored ID, so a mismatch would hand a component to the callback of another
    // class.
    if (object->GetClassID() != entry.classID || !object->IsDerivedFrom<Component>())
    {
        ErrorStringObject(
            FormatString("The component (instance ID %d) stored as %s (class ID %d) is a %s (class "
                         "ID %d); it is not used",
                         id, Object::ClassIDToString(entry.classID).c_str(), entry.classID,
                         object->GetClassName().c_str(), object->GetClassID()),
            GetInstanceID());
        // The pointer is cleared but the entry stays, so the indices of loops that are running do
        // not shift.
        entry.component.SetObject(nullptr);
        return nullptr;
    }
    return static_cast<Component*>(object);
}

int GameObject::GetComponentIndex(const Component* component) const
{
    if (component == nullptr)
        return -1;
    const int id = component->GetInstanceID();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const LazyObjectPtr& slot = m_Component[i].component;
        // Unresolved slots are compared by instance ID, so the search loads nothing. ID 0 is
        // excluded, or a component without an ID would match an empty slot.
        if (slot.IsResolved() ? slot.GetResolvedPointer() == component
                              : (id != 0 && slot.GetInstanceID() == id))
            return i;
    }
    return -1;
}

// Stops at the first entry of the class. If that one can not be resolved the result is null, even
// if a later entry has the same class.
Component* GameObject::QueryComponentExactClass(int classID) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (m_Component[i].classID == classID)
            return GetComponentPtrAtIndex(i);
    return nullptr;
}

Component* GameObject::QueryComponentDerivedFrom(int classID) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(m_Component[i].classID, classID))
            return GetComponentPtrAtIndex(i);
    return nullptr;
}

// Counts by the stored IDs without resolving, so an entry whose component fails to load is counted
// too.
int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            ++count;
    return count;
}

void GameObject::AddComponentInternal(Component* component)
{
    if (component == nullptr)
    {
        ErrorStringObject("A null component can not be added to a game object", GetInstanceID());
        return;
    }
    // The entry and the back reference are set before FinishLoading and the message, so code
    // called from there finds both sides linked. Duplicates are not filtered here;
    // CheckConsistency asks GetComponentIndex before it adds.
    m_Component.push_back(ComponentPair{component->GetClassID(), LazyObjectPtr(component)});
    component->SetHideFlags(GetHideFlags());
    component->m_GameObject.SetObject(this);
    component->FinishLoading(IsActive() ? kActivateFinishLoading : kDefaultFinishLoading);
    // The new component is already in the list, so it receives this message too if its class
    // handles it.
    SendMessage(kOnDidAddComponent, MessageData::ObjectOfClass(component, ClassID(Component)));
    UpdateActiveState();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || index >= GetComponentCount())
    {
        ErrorStringObject(FormatString("Component index %d is out of range", index), GetInstanceID());
        return;
    }
    // Fetched before the erase, after which the index no longer belongs to this component. The
    // component is detached, not destroyed.
    Component* component = GetComponentPtrAtIndex(index);
    EraseComponentEntry(index);
    if (component != nullptr)
        component->m_GameObject.SetObject(nullptr);
    UpdateActiveState();
}

void GameObject::SetLayer(int layer)
{
    // The unsigned cast covers both ends of the range in one test: -1 turns into a huge value and
    // fails just as 32 does.
    if (static_cast<unsigned>(layer) >= 32)
    {
        LogMessage("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0,
                   kGameObjectSource, 528, kLogModeError, GetInstanceID());
        return;
    }
    m_Layer = static_cast<UInt32>(layer);
    SendMessage(kOnLayersChanged);
}

void GameObject::SetTag(int tag)
{
    m_Tag = static_cast<UInt16>(tag);
    // The tag selects the list, so the node may have to move: going from tag 0 to 5 takes an
    // active game object from the untagged list to the tagged one.
    RelinkIntoActiveLists();
    SendMessage(kOnLayersChanged);
}

void GameObject::SetName(const char* name)
{
    m_Name = name ? name : "";
}

// Unlinks first in every case, so a game object that is inactive or stored in an asset ends up in
// neither list.
void GameObject::RelinkIntoActiveLists()
{
    m_ActiveGONode.RemoveFromList();
    if (IsActive() && !IsPersistent())
        (m_Tag != 0 ? GetActiveTaggedGameObjects() : GetActiveGameObjects()).push_back(m_ActiveGONode);
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    if (IsPersistent())
    {
        LogGameObjectError(
            FormatString("GameObjects stored in assets can not be made active! (%s)", GetName()), 376, *this);
        return;
    }
    // Set before the loop, because Component::IsActive reads this flag and components may ask for
    // it while they wake.
    m_IsActive = 1;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentPtrAtIndex(i))
        {
            component->m_GameObject.SetObject(this);
            component->FinishLoading(kActivateFinishLoading);
        }
    }
    RelinkIntoActiveLists();
}

void GameObject::Deactivate(int mode)
{
    if (!IsActive())
        return;
    // Cleared first, so components already see an inactive game object while they shut down.
    m_IsActive = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentPtrAtIndex(i))
            component->Deactivate(mode);
    m_ActiveGONode.RemoveFromList();
}

namespace
{
std::vector<GameObject*> ChildrenOf(GameObject& go)
{
    std::vector<GameObject*> children;
    if (gChildrenFunction)
        gChildrenFunction(go, children);
    // The recursive callers dereference each child without a test, so nulls are dropped here.
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
    return children;
}
} // namespace

void GameObject::SetActiveFlagsRecursive(GameObject& go, bool active)
{
    for (GameObject* child : ChildrenOf(go))
        SetActiveFlagsRecursive(*child, active);
    go.m_IsActive = active ? 1 : 0;
}

// Wakes or stops the children before the game object itself. It relies on SetActiveFlagsRecursive
// having set the flags, since RelinkIntoActiveLists reads them.
void GameObject::NotifyActiveRecursive(GameObject& go, bool active)
{
    for (GameObject* child : ChildrenOf(go))
        NotifyActiveRecursive(*child, active);
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Component* component = go.GetComponentPtrAtIndex(i);
        if (component == nullptr)
            continue;
        if (active)
        {
            component->m_GameObject.SetObject(&go);
            component->FinishLoading(kActivateFinishLoading);
        }
        else
            component->Deactivate(kNormalDeactivate);
    }
    if (active)
        go.RelinkIntoActiveLists();
    else
        go.m_ActiveGONode.RemoveFromList();
}

void GameObject::SetActiveAndNotify(bool active)
{
    // Two passes over the whole tree: flags first, then notifications. Children are notified
    // before their parent, so with a single pass a waking child would still find its parent
    // inactive. Unlike Activate, this does not return early if the state is already the wanted
    // one.
    SetActiveFlagsRecursive(*this, active);
    NotifyActiveRecursive(*this, active);
}

// Combines the masks of the components with OR: masks 1 and 4 give 5.
int GameObject::UpdateSupportedMessages()
{
    m_SupportedMessages = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentPtrAtIndex(i))
            m_SupportedMessages |= component->GetSupportedMessages();
    return m_SupportedMessages;
}

void GameObject::UpdateActiveState()
{
    const int previous = m_SupportedMessages;
    // With all bits set, an inactive or dying game object counts as supporting every message. The
    // old mask was saved above, so a change from 5 to 7 is reported to the components, while 5 to
    // 5 is not.
    m_SupportedMessages = -1;
    if (IsDestroying() || !IsActive())
        return;
    const int mask = UpdateSupportedMessages();
    if (mask == previous)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentPtrAtIndex(i))
            component->SupportedMessagesDidChange(mask);
}

void GameObject::WillDestroyGameObject()
{
    m_IsDestroying = 1;
    // Does nothing if the game object is already inactive; its components then get WillDestroy
    // alone.
    Deactivate(kWillDestroyGameObjectDeactivate);
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentPtrAtIndex(i))
            component->WillDestroy();
}

void GameObject::SendMessage(const MessageIdentifier& message, MessageData data)
{
    const MessageHandler& handler = GetMessageHandler();
    const int messageIndex = message.messageID;
    // The count is read again after each entry: components added during dispatch are reached too.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const int classID = m_Component[i].classID;
        // Tested with the stored class ID before the pointer is resolved, so a component that does
        // not handle the message is neither loaded nor touched.
        if (!handler.HasMessageCallback(classID, messageIndex))
            continue;
        if (Component* component = GetComponentPtrAtIndex(i))
            handler.HandleMessage(component, classID, messageIndex, data);
    }
}

// Goes by the class ID of the component itself, so it needs no entry in the list of this game
// object.
void GameObject::SendMessageToComponent(Component& component, const MessageIdentifier& message,
                                        MessageData data)
{
    const MessageHandler& handler = GetMessageHandler();
    const int classID = component.GetClassID();
    if (handler.HasMessageCallback(classID, message.messageID))
        handler.HandleMessage(&component, classID, message.messageID, data);
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message) const
{
    const MessageHandler& handler = GetMessageHandler();
    const int messageIndex = message.messageID;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const int classID = m_Component[i].classID;
        if (!handler.HasMessageCallback(classID, messageIndex))
            continue;
        // A native callback settles the answer for the whole class without resolving the
        // component. A script class depends on the instance, so that one is resolved and asked,
        // and only if the message may go to scripts.
        if (handler.HasNativeCallback(classID, messageIndex))
            return true;
        if (handler.HasScriptDispatch(classID) && (message.options & MessageIdentifier::kSendToScripts))
        {
            Component* component = GetComponentPtrAtIndex(i);
            if (component && handler.ScriptWillHandleMessage(component, classID, messageIndex))
                return true;
        }
    }
    return false;
}

void GameObject::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateActiveState();
    RelinkIntoActiveLists();
}

void GameObject::Reset()
{
    Super::Reset();
    m_Tag = 0;
    m_Layer = 0;
}

void GameObject::ClearObjectData()
{
    Super::ClearObjectData();
    m_Component.clear();
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    // New components get the same flags in AddComponentInternal, so the game object and its
    // components stay alike.
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentPtrAtIndex(i))
            component->SetHideFlags(flags);
}

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();

    // Entries whose component can be neither found nor loaded.
    for (int i = 0; i < GetComponentCount();)
    {
        if (IsObjectAvailable(m_Component[i].component.GetInstanceID()))
        {
            // The index moves on only when an entry is kept; after an erase the next entry has
            // slid into this position.
            ++i;
            continue;
        }
        LogGameObjectError(
            FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                         Object::ClassIDToString(m_Component[i].classID).c_str()),
            450, *this);
        EraseComponentEntry(i);
    }

    // Called for its side effect: an entry whose object has the wrong class is reported and loses
    // its pointer, so the next pass finds null there and removes it.
    for (int i = 0; i < GetComponentCount(); ++i)
        GetComponentPtrAtIndex(i);

    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = GetComponentPtrAtIndex(i);
        if (component == nullptr)
        {
            LogGameObjectError(std::string("Failed to load component (") +
                                   Object::ClassIDToString(m_Component[i].classID) + ")! Removing it!",
                               495, *this);
            EraseComponentEntry(i);
            continue;
        }
        if (ComponentReferencesGameObject(*component, *this))
        {
            ++i;
            continue;
        }
        // The component refers to no game object, so this one adopts it.
        if (component->GetGameObjectPtr() == nullptr)
        {
            component->m_GameObject.SetObject(this);
            LogGameObjectError(std::string("Component (") + component->GetClassName() +
                                   ") has a broken GameObject reference. Fixing!",
                               484, *this);
            ++i;
            continue;
        }
        LogGameObjectError(std::string("Failed to load component (") + component->GetClassName() +
                               ")! Removing it!",
                           489, *this);
        // Reached when the component refers to a different game object. The entry here goes, and
        // the component keeps its own reference.
        component->SetHideFlags(kHideAndDontSave);
        EraseComponentEntry(i);
    }

    bool hasTransform = false;
    // Compares the stored IDs with Transform itself; a derived class would not count.
    for (const ComponentPair& entry : m_Component)
        hasTransform |= entry.classID == ClassID(Transform);
    if (!hasTransform)
    {
        LogGameObjectError("Transform component could not be found on game object. Adding one!", 512, *this);
        Object* produced = Object::Produce(ClassID(Transform), 0, kMemBaseObject, kCreateObjectDefault);
        if (produced == nullptr || !produced->IsDerivedFrom<Component>())
        {
            // A product that is not a component can not be attached, and nothing else would
            // destroy it.
            if (produced)
                DestroySingleObject(produced);
            ErrorStringObject("A Transform could not be created", GetInstanceID());
        }
        else
        {
            Component* transform = static_cast<Component*>(produced);
            // Gives the Transform its default values before AddComponentInternal calls
            // FinishLoading on it.
            transform->Reset();
            AddComponentInternal(transform);
            // FinishLoading and the message handlers have run on the Transform by now, so it goes
            // back to its defaults, this time with its game object set.
            transform->Reset();
            transform->ResetFromContext();
            transform->FinishLoading(kInstantiateOrCreateFromCode);
        }
    }

    // One refresh at the end covers all entries erased above.
    UpdateActiveState();
}
