#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"

void RegisterPlayerRuntimeClasses()
{
    RegisterClass_EditorExtension();
    RegisterClass_GameObject();
    RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_GameManager();
    RegisterClass_GlobalGameManager();
    RegisterClass_LevelGameManager();
    RegisterClass_NamedObject();
    RegisterClass_NotificationManager();
    RegisterClass_TagManager();
    RegisterClass_Behaviour();
    RegisterClass_TimeManager();
    RegisterClass_InputManager();
    RegisterClass_PlayerSettings();
    RegisterClass_BuildSettings();
    RegisterClass_QualitySettings();
    RegisterClass_DelayedCallManager();
    RegisterClass_AssetBundle();
}

void InitializeClassesWithoutEngine(void (*extra)())
{
    RegisterMaximumClassID(CLASS_MaximumClassID);
    RegisterPlayerRuntimeClasses();
    if (extra)
        extra();
    Object::InitializeAllClasses();
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClassIDs();
    Object::CallInitializeClassCallbacks();
    GetMessageHandler().Initialize();
}
