#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/BaseClasses/PPtr.h"

AsyncOperation::AsyncOperation()
    : m_RefCount(1), m_CoroutineResume(nullptr), m_CoroutineRelease(nullptr), m_CoroutineUserData(nullptr),
      m_CoroutineBehaviour(0)
{
}

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain()
{
    Mutex::AutoLock lock(m_Mutex);
    m_RefCount++;
}

void AsyncOperation::Release()
{
    bool last;
    {
        Mutex::AutoLock lock(m_Mutex);
        last = --m_RefCount == 0;
    }
    if (last)
        delete this;
}

int AsyncOperation::GetRefCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_RefCount;
}

void AsyncOperation::SetCoroutineCallback(CoroutineResume* resume, Object* behaviour, void* userData,
                                          CoroutineRelease* release)
{
    m_CoroutineResume = resume;
    m_CoroutineBehaviour = behaviour ? behaviour->GetInstanceID() : 0;
    m_CoroutineUserData = userData;
    m_CoroutineRelease = release;
}

void AsyncOperation::InvokeCoroutineCallback()
{
    if (m_CoroutineResume == nullptr)
        return;
    CoroutineResume* resume = m_CoroutineResume;
    m_CoroutineResume = nullptr;
    if (Object* behaviour = PPtrBase::Dereference(m_CoroutineBehaviour))
        resume(behaviour, m_CoroutineUserData);
    if (m_CoroutineRelease)
        m_CoroutineRelease(m_CoroutineUserData);
}

void AsyncOperation::CleanupCoroutineCallback()
{
    if (m_CoroutineResume == nullptr)
        return;
    m_CoroutineResume = nullptr;
    if (m_CoroutineRelease)
        m_CoroutineRelease(m_CoroutineUserData);
}
