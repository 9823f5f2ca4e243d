#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Threads/Mutex.h"

class GameObject;
class Component;
class Object;

// The reference-counted operation a script holds for a permission request, with the continuation
// through which a coroutine that yielded it resumes on completion. It keeps the contract of the
// engine's asynchronous operations (retain, release, continuation), which the request uses without
// entering any loading queue.
class UserAuthorizationOperationBase
{
public:
    typedef void ResumeFunction(Object* behaviour, void* userData);
    typedef void ReleaseFunction(void* userData);

    UserAuthorizationOperationBase() = default;
    UserAuthorizationOperationBase(const UserAuthorizationOperationBase&) = delete;
    UserAuthorizationOperationBase& operator=(const UserAuthorizationOperationBase&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;

    void Retain();
    void Release();
    int GetReferenceCount() const { return m_RefCount; }

    // Four nulls clear the continuation.
    void SetCoroutineCallback(ResumeFunction* resume, Object* behaviour, void* userData,
                              ReleaseFunction* release);
    bool HasCoroutineCallback() const { return m_Resume != nullptr; }
    // Resumes the waiting coroutine (when its behaviour still exists) and releases it.
    void InvokeCoroutineCallback();

protected:
    virtual ~UserAuthorizationOperationBase() {}

private:
    Mutex m_Mutex;
    int m_RefCount = 1;
    ResumeFunction* m_Resume = nullptr;
    ReleaseFunction* m_ReleaseUserData = nullptr;
    int m_BehaviourID = 0;
    void* m_UserData = nullptr;
};

// The pending request: done once the request is answered.
class UserAuthorizationManagerOperation : public UserAuthorizationOperationBase
{
public:
    bool IsDone() override;
    float GetProgress() override { return 0.0f; }
};

// The answer to a request that needs no dialog, or that came while another was pending: done at once.
class UserAuthorizationManagerErrorOperation : public UserAuthorizationOperationBase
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
    UserAuthorizationOperationBase* RequestUserAuthorization(int mode);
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
