#include "Runtime/GUI/Tests/GUIEnvironment.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <gtest/gtest.h>

namespace
{
Object* ProduceGUITestBehaviour(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(GUITestBehaviour, label)(label, mode);
}

class GUITestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterGUITestClasses(); }
};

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
    registered = true;
    RegisterMaximumClassID(CLASS_MaximumClassID);
    RegisterPlayerRuntimeClasses();
    RegisterClass_Transform();
    Object::RegisterClassCallbacks(GUITestBehaviour::kClassID, &GUITestBehaviour::RegisterTestClass, nullptr,
                                   nullptr);
    Object::InitializeAllClasses();
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClassIDs();
    Object::CallInitializeClassCallbacks();
    GetMessageHandler().Initialize();
}
