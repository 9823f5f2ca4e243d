#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

constexpr int CLASS_TestAsset = 200;
constexpr int CLASS_ImageAsset = 201;
constexpr int CLASS_TestTransform = 4;
constexpr int CLASS_TestRigidbody = 54;
constexpr int CLASS_TestScript = 114;

// What the test objects saw: (instance ID, finish mode), in order. A test asset's consistency check is
// recorded with the mode kConsistencyCheckRecord.
constexpr int kConsistencyCheckRecord = -1;
struct FinishRecord
{
    int instanceID;
    int mode;
    bool onLoadThread;
};
std::vector<FinishRecord>& FinishRecords();
// Runs inside FinishLoadingOnLoadThread of test assets when set.
extern std::function<void(Object&)> g_OnLoadThreadHook;

class TestAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TestAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TestAsset)

    TestAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;
    void CheckConsistency() override;

    SInt32 m_Value = 0;
    std::vector<float> m_Data;
    PPtr<Object> m_Ref;
    PPtr<Object> m_Strong;

protected:
    ~TestAsset() override {}
};

template <class TransferFunction> void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Data);
    TRANSFER(m_Ref);
    transfer.Transfer(m_Strong, "m_Strong", kStrongPPtrMask);
}

// Keeps its samples in the file's resource image when there is one.
class ImageAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(ImageAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(ImageAsset)
    ImageAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    std::vector<float> m_Samples;
    SInt32 m_After = 0;

protected:
    ~ImageAsset() override {}
};

template <class TransferFunction> void ImageAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.HasResourceImage(kResourceImage))
        transfer.EnableResourceImage(kResourceImage);
    TRANSFER(m_Samples);
    TRANSFER(m_After);
}

// Components that only record how they are finished.
#define DECLARE_TEST_COMPONENT(NAME)                                                                         \
    class NAME : public Component                                                                            \
    {                                                                                                        \
        REGISTER_DERIVED_CLASS(NAME, Component)                                                              \
        NAME(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}                          \
        void FinishLoading(int mode) override;                                                               \
                                                                                                             \
    protected:                                                                                               \
        ~NAME() override {}                                                                                  \
    };
DECLARE_TEST_COMPONENT(TestTransform)
DECLARE_TEST_COMPONENT(TestRigidbody)
DECLARE_TEST_COMPONENT(TestScript)
#undef DECLARE_TEST_COMPONENT

// Registers the object model's base classes and the test classes once per process.
void RegisterSerializeTestClasses();

// Registers the classes, clears the records and destroys the objects a test made.
class ObjectTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        FinishRecords().clear();
    }
    void TearDown() override
    {
        for (Object* o : m_Objects)
            DestroySingleObject(o);
    }
    template <class T> T* Make()
    {
        T* object = Object::Produce<T>();
        m_Objects.push_back(object);
        return object;
    }
    std::vector<Object*> m_Objects;
};
