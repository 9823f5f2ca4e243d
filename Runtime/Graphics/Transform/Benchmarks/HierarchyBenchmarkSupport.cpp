/*
 * Provides a small object model for benchmarks, with functions that make game objects and join
 * them into trees. RegisterHierarchyBenchmarkClasses has to run before anything is made, because
 * objects come from the factories it registers. MakeBenchmarkGameObject gives each object a
 * Transform, and the tree functions rely on finding it there.
 */
#include "Runtime/Graphics/Transform/Benchmarks/HierarchyBenchmarkSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdio>
#include <deque>

namespace
{
class BenchComponent : public Component
{
public:
    typedef Component Super;
    BenchComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // The same ID under which the factory is registered, so an instance and its registry entry
    // agree.
    int GetClassID() const override { return ClassID(BoxCollider); }

    // One template serves writing, reading, remapping and the type tree, so the fields have the
    // same order in all of them. A new field has to be added only here.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(target, "m_Target");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BoxCollider");
    }
    void VirtualTransfer(StreamReadTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BoxCollider");
    }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BoxCollider");
    }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "BoxCollider"); }

    int value = 0;
    PPtr<Object> target;
};

Object* ProduceBenchComponent(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(BenchComponent, label)(label, mode);
}

void RegisterClasses()
{
    Object::RegisterClass();
    EditorExtension::RegisterClass();
    Component::RegisterClass();
    GameObject::RegisterClass();
    Transform::RegisterClass();
    // Abstract and without a factory: it is registered only to stand between Component and
    // BoxCollider.
    Object::RegisterClassInfo(ClassID(Collider), ClassID(Component), "Collider", sizeof(Component), nullptr,
                              true);
    Object::RegisterClassInfo(ClassID(BoxCollider), ClassID(Collider), "BoxCollider", sizeof(BenchComponent),
                              ProduceBenchComponent, false);
}
} // namespace

void RegisterHierarchyBenchmarkClasses()
{
    SetConsoleStream(fopen("/dev/null", "w"));
    RegisterMaximumClassID(CLASS_MaximumClassID);
    RegisterClass_Transform();
    Object::RegisterClassCallbacks(ClassID(Object), RegisterClasses, nullptr, nullptr);
    Object::InitializeAllClasses();
    GetMessageHandler().InitializeMessageIdentifiers();
    Object::CallInitializeClassCallbacks();
    GetMessageHandler().Initialize();
}

GameObject* MakeBenchmarkGameObject(const char* name)
{
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    go->SetName(name);
    Transform* transform = Object::Produce<Transform>();
    transform->Reset();
    // Attached before Activate, so the object is already complete when it becomes active.
    go->AddComponentInternal(transform);
    go->Activate();
    return go;
}

void AddBenchmarkComponent(GameObject& go, Object* target)
{
    Object* produced = Object::Produce(ClassID(BoxCollider), 0, kMemBaseObject, kCreateObjectDefault);
    // The cast holds because BoxCollider is registered with ProduceBenchComponent. A null target
    // is stored as instance ID 0.
    static_cast<BenchComponent*>(produced)->target = PPtr<Object>(target ? target->GetInstanceID() : 0);
    go.AddComponentInternal(static_cast<Component*>(produced));
}

Transform* MakeBenchmarkTree(int count, int fanOut)
{
    Transform* root = MakeBenchmarkGameObject("root")->QueryComponent<Transform>();
    std::deque<Transform*> open{root};
    int made = 1;
    // Fills the tree level by level from a queue of nodes that have no children yet. With count 6
    // and fanOut 2 the root gets two children, the first of them two and the second one. fanOut
    // must be at least 1, or the queue runs empty before count is reached.
    while (made < count)
    {
        Transform* parent = open.front();
        open.pop_front();
        for (int i = 0; i < fanOut && made < count; ++i, ++made)
        {
            Transform* child = MakeBenchmarkGameObject("node")->QueryComponent<Transform>();
            child->SetParent(parent, kKeepLocalValues);
            open.push_back(child);
        }
    }
    return root;
}

void DestroyBenchmarkTree(GameObject& root)
{
    Transform* transform = root.QueryComponent<Transform>();
    if (transform != nullptr)
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                DestroyBenchmarkTree(child->GetGameObject());
        transform->RemoveFromParent();
    }
    std::vector<Component*> components;
    // The pointers are copied first, so that the destroying loop does not index the game object's
    // own list while components go away.
    for (int i = 0; i < root.GetComponentCount(); ++i)
        components.push_back(root.GetComponentPtrAtIndex(i));
    for (Component* component : components)
        DestroySingleObject(component);
    DestroySingleObject(&root);
}
