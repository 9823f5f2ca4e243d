#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/NodePoolAllocator.h"
#include <map>
#include <unordered_map>
#include <vector>

// Passes in which a delayed call may run, plus kDelayedCallNotThisFrame.
enum
{
    kDelayedCallFixedStep = 1 << 0,
    kDelayedCallFramePhase = 1 << 1,
    kDelayedCallFrameStart = 1 << 2,
    kDelayedCallNotThisFrame = 1 << 3,
    kDelayedCallAfterLevelLoad = 1 << 4,
    kDelayedCallEndOfFrame = 1 << 5,
};

typedef void DelayedCall(Object* object, void* userData);
typedef void CleanupUserData(void* userData);
typedef bool ShouldCancelCall(void* userData, void* cancelData);

// Callbacks for objects at a later game time, once or repeatedly, in chosen passes of the frame. Calls
// die with their object. Main thread only.
class DelayedCallManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(DelayedCallManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(DelayedCallManager)

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);

    // One pass: runs the due calls whose mode has a bit of mask.
    virtual void Update(int mask);

    void CancelCallDelayed(int objectInstanceID, DelayedCall* callback, ShouldCancelCall* match,
                           void* matchData);
    void CancelCallDelayedOfCallback(int objectInstanceID, DelayedCall* callbackA, DelayedCall* callbackB);
    void CancelAllCallDelayed(int objectInstanceID);

    void Schedule(DelayedCall* callback, int objectInstanceID, float delay, void* userData, float repeatRate,
                  CleanupUserData* cleanup, int mode);
    size_t GetCallCount() const { return m_CallObjects.size(); }
    int GetPassCounter() const { return m_TimeStamp; }

protected:
    ~DelayedCallManager() override;

private:
    struct Callback
    {
        int frame;
        float repeatRate;
        bool repeat;
        DelayedCall* call;
        void* userData;
        CleanupUserData* cleanup;
        int objectInstanceID;
        int mode;
        int timeStamp;
        unsigned sequence;
    };
    typedef std::pair<const float, Callback> Entry;
    typedef std::multimap<float, Callback, std::less<float>, NodePoolAllocator<Entry>> Container;

    // The walk position of one running pass or cancel; nested walks form a chain, innermost first, and
    // a removal moves every walk that stands on the removed entry.
    struct Walk
    {
        Container::iterator next;
        Walk* outer;
    };

    void Insert(float dueTime, Callback cb);
    void Erase(Container::iterator it);
    void RemoveWithCleanup(Container::iterator it);
    template <class Match> void CancelMatching(int objectInstanceID, Match match);

    ContainerNodePool m_NodePool;
    Container m_CallObjects;
    // The entries of each object, so that a cancel does not walk every call.
    std::unordered_map<int, std::vector<Container::iterator>> m_ByObject;
    unsigned m_Sequence = 0;
    Walk* m_Walks = nullptr;
    int m_TimeStamp = 0;
};

template <class TransferFunction> void DelayedCallManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

DelayedCallManager& GetDelayedCallManager();
DelayedCallManager* GetDelayedCallManagerPtr();

// Schedules callback(object, userData) delay seconds from now (a delay of 0 is due at once).
void CallDelayed(DelayedCall* callback, Object* object, float delay = 0.0f, void* userData = nullptr,
                 float repeatRate = 0.0f, CleanupUserData* cleanup = nullptr,
                 int mode = kDelayedCallFramePhase | kDelayedCallNotThisFrame);
// The pass after rendering.
void CallDelayedEndOfFrame();

void RegisterClass_DelayedCallManager();
