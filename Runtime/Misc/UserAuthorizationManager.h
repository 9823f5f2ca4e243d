#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/AsyncOperation.h"

class GameObject;
class Component;

// The pending request: done once the request is answered.
class UserAuthorizationManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override;
    float GetProgress() override { return 0.0f; }
};

// The answer to a request that needs no dialog, or that came while another was pending: done at once.
class UserAuthorizationManagerErrorOperation : public AsyncOperation
{
public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 0.0f; }
};

// Which capabilities the user granted, the one pending request and the hidden dialog object the GUI
// asks the user through. Main thread only.
class UserAuthorizationManager
{
public:
    enum Mode
    {
        kWebCam = 1,
        kMicrophone = 2,
    };

    UserAuthorizationManager() { Reset(); }

    void Reset();
    // A new operation with one reference for the caller.
    AsyncOperation* RequestUserAuthorization(int mode);
    bool HasUserAuthorization(int mode) const { return (m_AuthorizedModes & mode) == mode; }
    // remember has no effect.
    void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    int GetRequestedMode() const { return m_RequestedModes; }
    int GetAuthorizedModes() const { return m_AuthorizedModes; }
    // The dialog's script behaviour while a request is pending (the dialog is made on first need).
    Component* GetDialogBehaviour();
    GameObject* GetDialogGameObject() const { return m_Dialog; }

private:
    int m_AuthorizedModes;
    int m_RequestedModes;
    UserAuthorizationManagerOperation* m_PendingOperation;
    PPtr<GameObject> m_Dialog;
};

UserAuthorizationManager& GetUserAuthorizationManager();
