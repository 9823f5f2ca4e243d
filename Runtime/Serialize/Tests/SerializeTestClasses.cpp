/*
 * Collects the finish calls of the test assets and components in one process-wide list that the
 * tests read back in order. A test asset adds an entry from each of its three callbacks, and on
 * the load thread it then runs the optional hook. The classes must be registered before such
 * objects are produced, which both fixtures do in SetUp.
 */
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Threads/Thread.h"

#include <mutex>

std::vector<FinishRecord>& FinishRecords()
{
    static std::vector<FinishRecord> records;
    return records;
}

std::function<void(Object&)> g_OnLoadThreadHook;

IMPLEMENT_CLASS(ImageAsset)
IMPLEMENT_OBJECT_SERIALIZE(ImageAsset)
IMPLEMENT_CLASS(TestAsset)
IMPLEMENT_OBJECT_SERIALIZE(TestAsset)

void TestAsset::FinishLoading(int mode)
{
    FinishRecords().push_back({GetInstanceID(), mode, false});
}

void TestAsset::FinishLoadingOnLoadThread(int mode)
{
    // The record goes in before the hook runs, so it is already there while a hook blocks.
    FinishRecords().push_back({GetInstanceID(), mode, true});
    if (g_OnLoadThreadHook)
        g_OnLoadThreadHook(*this);
}

void TestAsset::CheckConsistency()
{
    FinishRecords().push_back({GetInstanceID(), kConsistencyCheckRecord, false});
}

#define IMPLEMENT_TEST_COMPONENT(NAME)                                                                       \
    IMPLEMENT_CLASS(NAME)                                                                                    \
    void NAME::FinishLoading(int mode)                                                                       \
    {                                                                                                        \
        FinishRecords().push_back({GetInstanceID(), mode, false});                                           \
    }
IMPLEMENT_TEST_COMPONENT(TestTransform)
IMPLEMENT_TEST_COMPONENT(TestRigidbody)
IMPLEMENT_TEST_COMPONENT(TestScript)

void RegisterSerializeTestClasses()
{
    static std::once_flag once;
    // SetUp runs for every test, but the class registry lasts for the whole process.
    std::call_once(once,
                   []
                   {
                       RegisterMaximumClassID(221);
                       RegisterClass_EditorExtension();
                       RegisterClass_Component();
                       RegisterClass_GameObject();
                       RegisterClass_NamedObject();
                       RegisterClass_TestAsset();
                       RegisterClass_ImageAsset();
                       RegisterClass_TestTransform();
                       RegisterClass_TestRigidbody();
                       RegisterClass_TestScript();
                       // Comes last, after every class has been registered.
                       Object::InitializeAllClasses();
                   });
}
