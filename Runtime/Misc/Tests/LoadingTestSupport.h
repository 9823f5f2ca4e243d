#pragma once

#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Misc/PreloadManager.h"
#include <atomic>
#include <string>
#include <vector>

// An asset with a value and a reference, whose finishing after a threaded read can be made slow.
class LoadingTestAsset : public NamedObject
{
public:
    static constexpr int kClassID = 219;
    typedef NamedObject Super;
    LoadingTestAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    static const char* GetClassStringStatic() { return "LoadingTestAsset"; }
    static constexpr int GetClassIDStatic() { return kClassID; }
    static void RegisterTestClass();

    void FinishLoading(int mode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(ref, "m_Ref");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(StreamReadTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "Test"); }

    int value = 0;
    PPtr<Object> ref;

    // Busy time of each finish after a threaded read, and the count of those finishes.
    static double& FinishSeconds();
    static std::atomic<int>& ThreadedFinishCount();
};

// A scratch data folder as the relative-path root, a persistent manager and the preload manager; the
// preload manager is deleted and the loading hooks reset at the end.
class LoadingTest : public HierarchyTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string File(const std::string& name) const { return m_Folder + "/" + name; }
    LoadingTestAsset* MakeAsset(int value, Object* ref = nullptr);
    // Writes the objects under local IDs 1, 2, ... in order.
    void WriteFile(const std::string& name, const std::vector<Object*>& objects);
    // Steps the preload manager until the operation is done (at most a few seconds).
    bool RunUntilDone(AsyncOperation& operation);
    bool Alive(int instanceID) const { return FindLoadedObjectByInstanceID(instanceID) != nullptr; }

    std::string m_Folder;
};
