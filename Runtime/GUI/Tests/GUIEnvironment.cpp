#include "Runtime/GUI/Tests/GUIEnvironment.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <gtest/gtest.h>

namespace
{
Object* ProduceGUITestBehaviour(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(GUITestBehaviour, label)(label, mode);
}

// A script asset stand-in (class MonoScript).
class GUITestScript : public NamedObject
{
public:
    GUITestScript(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return ClassID(MonoScript); }

protected:
    ~GUITestScript() override {}
};

Object* ProduceGUITestScript(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(GUITestScript, label)(label, mode);
}

void RegisterGUITestScript()
{
    Object::RegisterClassInfo(ClassID(MonoScript), ClassID(NamedObject), "MonoScript", sizeof(GUITestScript),
                              ProduceGUITestScript, false);
}

class GUITestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterGUITestClasses(); }
};

// The comma expression exists to run the call before main; the bool is just something to
// initialize. gtest takes ownership of the environment, so it must not be deleted here.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new GUITestEnvironment), true);
} // namespace

void GUITestBehaviour::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "MonoBehaviour", sizeof(GUITestBehaviour),
                              ProduceGUITestBehaviour, false);
}

void RegisterGUITestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a nested call returns at once.
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            Object::RegisterClassCallbacks(GUITestBehaviour::kClassID, &GUITestBehaviour::RegisterTestClass,
                                           nullptr, nullptr);
            Object::RegisterClassCallbacks(ClassID(MonoScript), &RegisterGUITestScript, nullptr, nullptr);
        });
}
