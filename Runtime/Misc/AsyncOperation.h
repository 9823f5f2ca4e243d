#pragma once

#include "Runtime/Threads/Mutex.h"

class Object;

// The reference-counted base of asynchronous operations that scripts hold or wait for. The creator
// owns one reference; the last Release deletes the operation. A coroutine that waits for it installs a
// continuation, which is invoked once the operation is done.
class AsyncOperation
{
public:
    typedef void CoroutineResume(Object* behaviour, void* userData);
    typedef void CoroutineRelease(void* userData);

    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain();
    void Release();
    int GetRefCount();

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}

    // Four nulls clear the continuation.
    void SetCoroutineCallback(CoroutineResume* resume, Object* behaviour, void* userData,
                              CoroutineRelease* release);
    bool HasCoroutineCallback() const { return m_CoroutineResume != nullptr; }
    // Resumes the waiting behaviour when it still exists, then releases the user data.
    void InvokeCoroutineCallback();
    // Releases the user data without resuming.
    void CleanupCoroutineCallback();

protected:
    virtual ~AsyncOperation();

private:
    int m_RefCount;
    Mutex m_Mutex;
    CoroutineResume* m_CoroutineResume;
    CoroutineRelease* m_CoroutineRelease;
    void* m_CoroutineUserData;
    int m_CoroutineBehaviour;
};
