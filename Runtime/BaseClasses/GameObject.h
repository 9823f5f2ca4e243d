#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class GameObject;

// Modes of Component::Deactivate used by the object model.
enum DeactivateOperation
{
    kNormalDeactivate = 0,                // from a script, or of a hierarchy
    kWillDestroyGameObjectDeactivate = 3, // the game object is being destroyed
};

// Bits of a game object's supported-message mask.
enum SupportedMessagesMask
{
    kHasCollisionStay = 1,
    kHasCollisionEnterExit = 2,
    kHasOnTransformChanged = 8,
    kHasOnWillRenderObject = 16,
};

class ReferenceRemapTransfer;

// Meta flags of the hierarchy links in transfers.
constexpr TransferMetaFlags kHierarchyLinkMetaFlags = 0x10041;

// The base of everything attached to a game object.
class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(Component)

    Component(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // The owning game object, resolved on first use; null while detached. A reference that resolves to
    // anything but a game object is refused (logged) and cleared.
    GameObject* GetGameObjectPtr() const;
    GameObject& GetGameObject() const { return *GetGameObjectPtr(); }
    int GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    // Sets the owner link only, without telling the game object (cloning links a fresh component to its
    // fresh game object before either is read).
    void SetGameObjectInternal(GameObject* go);
    // True when attached to an active game object of the scene (not one stored in an asset file).
    bool IsActive() const;

    // The first component of the game object derived from T.
    template <class T> T* QueryComponent() const;

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    void ClearObjectData() override;

    virtual int GetSupportedMessages() { return 0; }
    virtual void SupportedMessagesDidChange(int mask) { (void)mask; }
    virtual void WillDestroy() {}
    virtual void Deactivate(int mode) { (void)mode; }

    // Nothing while detached; otherwise GameObject::SendMessage on the game object.
    void SendMessage(const MessageIdentifier& message, MessageData data = MessageData());

protected:
    // Posts "OnDestroyedComponent" for this component.
    ~Component() override;

private:
    friend class GameObject;
    mutable LazyObjectPtr m_GameObject;
};

// Intrusive link of a game object in one of the two active lists.
struct GameObjectListNode
{
    GameObjectListNode* prev = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsInList() const { return next != nullptr; }
    void RemoveFromList();
};

// A list of game objects through their embedded nodes, in insertion order.
class GameObjectList
{
public:
    GameObjectList();
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;

    void push_back(GameObjectListNode& node);
    bool empty() const { return m_Head.next == &m_Head; }
    size_t size() const;

    class iterator
    {
    public:
        explicit iterator(GameObjectListNode* node) : m_Node(node) {}
        GameObject* operator*() const { return m_Node->owner; }
        iterator& operator++()
        {
            m_Node = m_Node->next;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_Node != o.m_Node; }
        bool operator==(const iterator& o) const { return m_Node == o.m_Node; }

    private:
        GameObjectListNode* m_Node;
    };
    iterator begin() const { return iterator(m_Head.next); }
    iterator end() const { return iterator(const_cast<GameObjectListNode*>(&m_Head)); }

private:
    GameObjectListNode m_Head;
};

// Active game objects with a nonzero tag, and with tag 0 (created on first use).
GameObjectList& GetActiveTaggedGameObjects();
GameObjectList& GetActiveGameObjects();

// The children of a game object in the transform hierarchy, in order. The transform code installs it;
// without it game objects have no children.
typedef void GameObjectChildrenFunction(GameObject& parent, std::vector<GameObject*>& children);
void SetGameObjectChildrenFunction(GameObjectChildrenFunction* function);

// A named container of components with a layer, a tag and an active flag.
class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(GameObject)

    struct ComponentPair
    {
        int classID;
        LazyObjectPtr component;
    };
    typedef dynamic_array<ComponentPair> Container;

    GameObject(MemLabelId label, ObjectCreationMode mode);

    // Component list.
    void AddComponentInternal(Component* component);
    void RemoveComponentAtIndex(int index);
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    // The entry's stored class ID, or -1 out of range.
    int GetComponentClassIDAtIndex(int index) const;
    // The entry's component, resolved on first use. A component whose real class differs from the
    // stored class ID is refused (logged) and the entry becomes null.
    Component* GetComponentPtrAtIndex(int index) const;
    int GetComponentIndex(const Component* component) const;
    Component* QueryComponentExactClass(int classID) const;
    Component* QueryComponentExactClassForward(int classID) const
    {
        return QueryComponentExactClass(classID);
    }
    Component* QueryComponentDerivedFrom(int classID) const;
    int CountDerivedComponents(int classID) const;
    template <class T> T* QueryComponent() const
    {
        return static_cast<T*>(QueryComponentDerivedFrom(T::GetClassIDStatic()));
    }
    const Container& GetComponentContainer() const { return m_Component; }

    // State.
    unsigned GetLayer() const { return m_Layer; }
    int GetLayerMask() const { return 1 << m_Layer; }
    void SetLayer(int layer);
    int GetTag() const { return m_Tag; }
    void SetTag(int tag);
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    bool IsActive() const { return m_IsActive != 0; }
    // Sets the stored flag only, without activating anything (cloning marks every clone active before it
    // awakes).
    void SetActiveFlagRaw(bool active) { m_IsActive = active ? 1 : 0; }
    bool IsDestroying() const { return m_IsDestroying != 0; }
    bool IsStatic() const { return false; }
    bool IsStaticBatchable() const { return false; }
    void SetIsStatic(bool) {}

    void Activate();
    void Deactivate(int mode);
    // Activation over the whole transform hierarchy: all flags first, then the notifications, children
    // before their parents.
    void SetActiveAndNotify(bool active);

    int GetSupportedMessages() const { return m_SupportedMessages; }
    int UpdateSupportedMessages();
    void UpdateActiveState();
    void WillDestroyGameObject();

    // Messages.
    void SendMessage(const MessageIdentifier& message, MessageData data = MessageData());
    void SendMessageToComponent(Component& component, const MessageIdentifier& message,
                                MessageData data = MessageData());
    bool WillHandleMessage(const MessageIdentifier& message) const;

    // Object overrides.
    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ClearObjectData() override;
    void SetHideFlags(int flags) override;

protected:
    ~GameObject() override;

private:
    // One entry of "m_Component" in transfers.
    struct ComponentPairTransfer
    {
        SInt32 classID = 0;
        PPtr<Component> component;
        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.TransferWithTypeString(classID, "first", "SInt32");
            transfer.Transfer(component, "second");
        }
    };
    template <class TransferFunction> void TransferComponents(TransferFunction& transfer);

    void RelinkIntoActiveLists();
    void EraseComponentEntry(int index) { m_Component.erase(m_Component.begin() + index); }
    static void SetActiveFlagsRecursive(GameObject& go, bool active);
    static void NotifyActiveRecursive(GameObject& go, bool active);

    mutable Container m_Component;
    UInt32 m_Layer;
    UInt16 m_Tag;
    UInt8 m_IsActive;
    UInt8 m_IsDestroying;
    int m_SupportedMessages;
    LabeledString m_Name;
    GameObjectListNode m_ActiveGONode;
};

template <class T> T* Component::QueryComponent() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? go->QueryComponent<T>() : nullptr;
}

template <class TransferFunction> void Component::Transfer(TransferFunction& transfer)
{
    if (transfer.GetFlags() & kIgnoreHierarchyLinks)
        return;
    PPtr<GameObject> gameObject(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kHierarchyLinkMetaFlags);
    if constexpr (TransferFunction::IsReading())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (gameObject.GetInstanceID() != m_GameObject.GetInstanceID())
            m_GameObject.SetInstanceID(gameObject.GetInstanceID());
    }
}

template <class TransferFunction> void GameObject::TransferComponents(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        // The reference walk over the same entries as below, held on the stack for the usual few.
        constexpr size_t kInPlace = 16;
        const size_t count = m_Component.size();
        ComponentPairTransfer inPlace[kInPlace];
        std::vector<ComponentPairTransfer> onHeap;
        ComponentPairTransfer* entries = inPlace;
        if (count > kInPlace)
        {
            onHeap.resize(count);
            entries = onHeap.data();
        }
        for (size_t i = 0; i < count; ++i)
        {
            entries[i].classID = m_Component[i].classID;
            entries[i].component.SetInstanceID(m_Component[i].component.GetInstanceID());
        }
        transfer.PushMetaFlag(kHierarchyLinkMetaFlags);
        for (size_t i = 0; i < count; ++i)
            transfer.Transfer(entries[i], "data");
        transfer.PopMetaFlag();
        for (size_t i = 0; i < count && i < m_Component.size(); ++i)
            if (entries[i].component.GetInstanceID() != m_Component[i].component.GetInstanceID())
                m_Component[i].component.SetInstanceID(entries[i].component.GetInstanceID());
        return;
    }
    std::vector<ComponentPairTransfer> entries(m_Component.size());
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        entries[i].classID = m_Component[i].classID;
        entries[i].component.SetInstanceID(m_Component[i].component.GetInstanceID());
    }
    transfer.Transfer(entries, "m_Component", kHierarchyLinkMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        m_Component.clear();
        m_Component.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            m_Component[i].classID = entries[i].classID;
            m_Component[i].component.SetInstanceID(entries[i].component.GetInstanceID());
        }
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        for (size_t i = 0; i < entries.size() && i < m_Component.size(); ++i)
            if (entries[i].component.GetInstanceID() != m_Component[i].component.GetInstanceID())
                m_Component[i].component.SetInstanceID(entries[i].component.GetInstanceID());
    }
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    if (!(transfer.GetFlags() & kIgnoreHierarchyLinks))
        TransferComponents(transfer);
    transfer.TransferWithTypeString(m_Layer, "m_Layer", "UInt32");
    TRANSFER(m_Name);
    TRANSFER(m_Tag);
    TRANSFER(m_IsActive);
}

// Components recorded by the consistency check as inconsistent, by instance ID, with the reason.
const std::map<int, std::string>& GetInconsistentObjects();

void RegisterClass_Component();
void RegisterClass_GameObject();
