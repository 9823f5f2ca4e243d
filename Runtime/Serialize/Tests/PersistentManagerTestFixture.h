#pragma once

#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// A persistent manager over a scratch folder, with the test classes registered; everything loaded goes
// before the manager at the end.
class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSerializeTestClasses();
        FinishRecords().clear();
        g_OnLoadThreadHook = nullptr;
        SetRelativePathRoot(m_Folder.Path());
        m_Manager = new PathNamePersistentManager(0, 2);
    }
    void TearDown() override
    {
        g_OnLoadThreadHook = nullptr;
        // Loaded file objects and the test's own objects go before the manager.
        std::vector<int> ids;
        Object::FindObjectsOfClass(CLASS_EditorExtension, &ids, false);
        for (int id : ids)
            DestroySingleObject(FindLoadedObjectByInstanceID(id));
        delete m_Manager;
        SetRelativePathRoot("");
    }

    TestAsset* MakeAsset(SInt32 value)
    {
        TestAsset* asset = Object::Produce<TestAsset>();
        asset->m_Value = value;
        return asset;
    }
    // Writes name with assets of the given local IDs (value = 10 x local ID).
    void WriteAssets(const std::string& name, std::initializer_list<SInt32> localIDs)
    {
        SerializedFileWriter writer(name);
        for (SInt32 id : localIDs)
            writer.AddObject(id, *MakeAsset(10 * id));
        ASSERT_TRUE(writer.WriteToFile(m_Folder.File(name)));
    }
    TestAsset* Load(const std::string& path, SInt32 localID)
    {
        return dynamic_cast<TestAsset*>(LoadAny(path, localID));
    }
    Object* LoadAny(const std::string& path, SInt32 localID)
    {
        return m_Manager->LoadObject(m_Manager->PathLocalIDToInstanceID(path, localID));
    }
    size_t CountFinished(int mode, bool onLoadThread = false)
    {
        size_t n = 0;
        for (const FinishRecord& r : FinishRecords())
            n += r.mode == mode && r.onLoadThread == onLoadThread;
        return n;
    }

    ScratchFolder m_Folder;
    PathNamePersistentManager* m_Manager = nullptr;
};
