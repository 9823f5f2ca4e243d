/*
 * Runs the global and level manager checks against small main data files written by the tests, and
 * against managers made directly in memory. WriteMainData serializes default objects by class ID,
 * so each case decides which slot holds which class. The checks leave their results in the manager
 * context, and CollectSlots gathers those pointers into m_Loaded for TearDown to destroy. A case
 * that loads managers therefore calls CollectSlots after each load, before another load could
 * replace the slots.
 */
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class ManagerCheckTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // The process ID in the name keeps test processes running side by side out of each other's
        // folder.
        m_Folder = fs::temp_directory_path() / ("vantle-managers-" + std::to_string(::getpid()));
        fs::create_directories(m_Folder);
        m_PersistentManager = VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
        // The checks find managers among the live objects: start with none.
        Destroy(m_Time);
        Destroy(m_Calls);
        // Destroy has also taken both objects out of m_Made, so PlayerTest::TearDown does not
        // destroy them again.
        m_Time = nullptr;
        m_Calls = nullptr;
    }
    void TearDown() override
    {
        // Loaded managers first, while the persistent manager still knows them.
        for (Object* o : m_Loaded)
            DestroySingleObject(o);
        // Besides destroying m_Made, this sets every context slot to null, including those that
        // pointed to the managers destroyed above.
        PlayerTest::TearDown();
        VANTLE_DELETE(m_PersistentManager, kMemDefault);
        fs::remove_all(m_Folder);
    }

    // A main data file holding a default object of classID at each slot's local ID (slot + 1).
    std::string WriteMainData(const std::vector<std::pair<int, int>>& slotsAndClasses)
    {
        SerializedFileWriter writer("mainData");
        std::vector<Object*> objects;
        for (const auto& [slot, classID] : slotsAndClasses)
        {
            Object* o = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
            o->Reset();
            writer.AddObject(slot + 1, *o);
            objects.push_back(o);
        }
        // The counter gives each call its own file: a case's second call writes mainData1 and
        // leaves mainData0 as it was.
        const std::string path = (m_Folder / ("mainData" + std::to_string(m_Files++))).string();
        EXPECT_TRUE(writer.WriteToFile(path));
        // The originals must be gone before a check runs, or it would find them among the live
        // objects.
        for (Object* o : objects)
            DestroySingleObject(o);
        return path;
    }
    // Remembers what the checks put into the slots, for destruction.
    void CollectSlots()
    {
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        {
            Object* o = GetManagerPtrFromContext(slot);
            // Objects in m_Made are destroyed by PlayerTest::TearDown, so taking them here too
            // would destroy them twice. The second search lets a case collect repeatedly.
            if (o && std::find(m_Made.begin(), m_Made.end(), o) == m_Made.end() &&
                std::find(m_Loaded.begin(), m_Loaded.end(), o) == m_Loaded.end())
                m_Loaded.push_back(o);
        }
    }

    fs::path m_Folder;
    int m_Files = 0;
    PersistentManager* m_PersistentManager = nullptr;
    std::vector<Object*> m_Loaded;
};

TEST_F(ManagerCheckTest, PreloadRefusesAManagerOfTheWrongClass)
{
    // Slots 0, 1, 11 and 13 become local IDs 1, 2, 12 and 14. An empty string from the preload
    // means success.
    const std::string good = WriteMainData({{0, ClassID(PlayerSettings)},
                                            {1, ClassID(InputManager)},
                                            {11, ClassID(BuildSettings)},
                                            {13, ClassID(QualitySettings)}});
    EXPECT_EQ(PreloadGlobalManagers(good), "");
    CollectSlots();
    EXPECT_NE(GetInputManagerPtr(), nullptr);

    // Slot 1 belongs to the input manager. The error names the slot, 1, and not the local ID, 2.
    const std::string wrong = WriteMainData({{0, ClassID(PlayerSettings)}, {1, ClassID(TimeManager)}});
    EXPECT_EQ(PreloadGlobalManagers(wrong), "Could not preload global game manager #1");
    CollectSlots();
}

TEST_F(ManagerCheckTest, LoadCreatesTheManagersTheFileLacks)
{
    const std::string path = WriteMainData({{0, ClassID(PlayerSettings)}, {1, ClassID(InputManager)}});
    EXPECT_EQ(PlayerLoadGlobalManagers(path), "");
    CollectSlots();
    // A slot must be filled exactly when the context has a class ID for it; a slot with -1 must
    // stay empty.
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        EXPECT_EQ(GetManagerPtrFromContext(slot) != nullptr,
                  GetManagerContext().m_ManagerClassIDs[slot] != -1)
            << slot;
    // The input manager was read from the file and is persistent; the time manager was made in
    // memory and is not.
    EXPECT_TRUE(GetInputManager().IsPersistent());
    EXPECT_FALSE(GetTimeManager().IsPersistent());
    EXPECT_EQ(GetQualitySettings().GetLevels().size(), 6u); // a made manager has its defaults
}

TEST_F(ManagerCheckTest, VerifyReportsDoublesAndGaps)
{
    Make<TimeManager>();
    Make<TimeManager>();
    // One call reports both problems, so the text is searched for each part instead of being
    // compared whole.
    const std::string error = VerifyGlobalManagers();
    EXPECT_NE(error.find(" Too many instances of TimeManager"), std::string::npos) << error;
    EXPECT_NE(error.find(" Missing InputManager"), std::string::npos) << error;
    // With two candidates, neither is chosen.
    EXPECT_EQ(GetTimeManagerPtr(), nullptr);
}

TEST_F(ManagerCheckTest, LevelManagerCheckRepairs)
{
    ScopedLogCapture log;
    TimeManager* first = Make<TimeManager>();
    TimeManager* second = Make<TimeManager>();
    // Its instance ID resolves to an object that is no manager, which leads to the "manager ==
    // NULL" message.
    GameObject* notAManager = MakeGameObject();
    CheckLevelManagers({notAManager->GetInstanceID()});
    CollectSlots();
    EXPECT_TRUE(log.Contains("manager == NULL"));
    EXPECT_TRUE(log.Contains("Multiple managers are loaded of type: TimeManager"));
    EXPECT_TRUE(GetTimeManagerPtr() == first || GetTimeManagerPtr() == second); // the first enumerated
    EXPECT_NE(GetInputManagerPtr(), nullptr); // none was loaded: a default one
}
} // namespace
