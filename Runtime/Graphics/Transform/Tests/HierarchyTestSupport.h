#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The test programs register the object model's classes and Transform for real and every other class of
// the engine table as a stand-in: components as TestComponent, named assets as TestAsset. Both carry a
// value and an object reference in their serialized form, so copies and reference remapping show.

// What happened, in order: "<name> <event> <value>".
std::vector<std::string>& HierarchyEvents();

// Registrations of real classes run before the stand-ins are registered (add them at static
// initialisation).
std::vector<void (*)()>& ExtraTestClassRegistrations();

// Stand-ins of this class ID cannot be produced while it is set (-1: none; reset by the fixture).
int& FailProduceClassID();

// Cameras record "<name> changed <mask>" for "OnTransformChanged", then run this (cleared by the fixture).
std::function<void(Component&)>& TransformChangedHook();

class TestComponent : public Component
{
public:
    typedef Component Super;
    TestComponent(MemLabelId label, ObjectCreationMode mode, int classID)
        : Component(label, mode), m_StandInClassID(classID)
    {
    }
    int GetClassID() const override { return m_StandInClassID; }

    void FinishLoading(int mode) override;
    void Deactivate(int mode) override;
    void WillDestroy() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(target, "m_Target");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(StreamReadTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }

    int value = 0;
    PPtr<Object> target;
    // Run by WillDestroy after it is recorded.
    std::function<void(TestComponent&)> onWillDestroy;

private:
    void Record(const char* what, int value);
    int m_StandInClassID;
};

class TestAsset : public NamedObject
{
public:
    typedef NamedObject Super;
    TestAsset(MemLabelId label, ObjectCreationMode mode, int classID)
        : NamedObject(label, mode), m_StandInClassID(classID)
    {
    }
    int GetClassID() const override { return m_StandInClassID; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(StreamReadTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }

    int value = 0;

private:
    int m_StandInClassID;
};

struct LoggedLine
{
    std::string message;
    std::string file;
    int line;
    unsigned mode;
    int instanceID;
};

// Every line logged since the fixture started (the console output is dropped).
std::vector<LoggedLine>& LoggedLines();
const LoggedLine* FindLogged(const std::string& text);
size_t CountLogged(const std::string& text);

// A fixture that records events and logs and destroys every object it made (and every object made
// since it started) at the end.
class HierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a Transform, active unless told otherwise.
    GameObject* MakeGameObject(const char* name, bool active = true);
    // A stand-in component attached to the game object.
    TestComponent* AddTestComponent(GameObject& go, int classID);
    Transform* TransformOf(GameObject& go) { return go.QueryComponent<Transform>(); }
    // A chain of game objects named "<prefix>0" (the root) ... "<prefix>n-1"; answers the transforms.
    std::vector<Transform*> MakeChain(int count, const char* prefix = "t");

private:
    FILE* m_Null = nullptr;
};
