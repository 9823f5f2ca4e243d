/*
 * Tracks which of webcam and microphone access is granted and handles one authorization request at
 * a time. A request stores its mode and returns an operation that polls the manager, so the
 * request counts as open for as long as the mode is non-zero. The reply merges the mode into the
 * granted bits, destroys the dialog and resumes the waiting coroutine.
 */
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

bool UserAuthorizationManagerOperation::IsDone()
{
    return GetUserAuthorizationManager().GetRequestedMode() == 0;
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}

void UserAuthorizationManager::Reset()
{
    // The granted bits start at 3 and only grow, so modes 1, 2 and 3 get the operation that is
    // done at once; mode 4 would open a request, as 3 & 4 is 0.
    m_AuthorizedModes = kWebCam | kMicrophone;
    m_RequestedModes = 0;
    m_PendingOperation = nullptr;
    m_Dialog = PPtr<GameObject>();
}

AsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int mode)
{
    if (m_RequestedModes != 0)
    {
        LogMessage("A RequestUserAuthorization is already pending.", 0,
                   "Runtime/Misc/UserAuthorizationManager", __LINE__, kLogModeError);
        return new UserAuthorizationManagerErrorOperation();
    }
    if (HasUserAuthorization(mode))
        return new UserAuthorizationManagerErrorOperation();

    m_RequestedModes = mode;
    m_PendingOperation = new UserAuthorizationManagerOperation();
    // One reference for the caller, one kept by the manager until the reply.
    m_PendingOperation->Retain();
    return m_PendingOperation;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(bool reply, bool)
{
    if (reply)
        m_AuthorizedModes |= m_RequestedModes;
    // The operation's IsDone reads this mode, so it must be zero before the callback runs.
    m_RequestedModes = 0;

    if (GameObject* dialog = m_Dialog)
        DestroyObjectHighLevel(dialog);
    m_Dialog = PPtr<GameObject>();

    if (UserAuthorizationManagerOperation* operation = m_PendingOperation)
    {
        // Cleared before the callback, so that a request made from inside it keeps its own
        // operation.
        m_PendingOperation = nullptr;
        operation->InvokeCoroutineCallback();
        operation->Release();
    }
}

Component* UserAuthorizationManager::GetDialogBehaviour()
{
    if (m_RequestedModes == 0)
        return nullptr;
    GameObject* dialog = m_Dialog;
    if (dialog == nullptr)
    {
        dialog = CreateGameObjectWithComponents("", "Transform", "UserAuthorizationDialog", nullptr);
        if (dialog == nullptr)
            return nullptr;
        m_Dialog = dialog;
        dialog->SetHideFlags(1);
    }
    return dialog->QueryComponentDerivedFrom(ClassID(MonoBehaviour));
}
