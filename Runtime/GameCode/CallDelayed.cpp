/*
 * Runs callbacks on objects once their time has come, in the passes their mode bits select.
 * CallDelayed hands a request to Schedule, which files it in a multimap sorted by due time; Update
 * walks that map from the front and stops at the first entry not yet due. Insert and Erase keep a
 * second index by object ID in step with the map, and the cancel functions search that index.
 * Callbacks and clean-ups may schedule, cancel or start a nested pass, so Erase moves every
 * running walk off the entry it removes.
 */
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>

IMPLEMENT_CLASS(DelayedCallManager)
IMPLEMENT_OBJECT_SERIALIZE(DelayedCallManager)

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NodePool("mempoolalloc", 32768, label),
      m_CallObjects(std::less<float>(), NodePoolAllocator<Entry>(&m_NodePool))
{
}

DelayedCallManager::~DelayedCallManager()
{
    // Calls still pending are not run, but their user data is cleaned up.
    for (Entry& entry : m_CallObjects)
        if (entry.second.cleanup && entry.second.userData)
            entry.second.cleanup(entry.second.userData);
    m_CallObjects.clear();
    m_ByObject.clear();
}

void DelayedCallManager::Insert(float dueTime, Callback cb)
{
    // Unique per entry: it orders calls of equal time and lets CancelMatching find an entry again
    // without keeping an iterator.
    cb.sequence = m_Sequence++;
    // A multimap inserts after the entries of equal time.
    Container::iterator it = m_CallObjects.insert(Entry(dueTime, cb));
    // Multimap iterators stay valid until their own entry is erased, so they can be stored here.
    m_ByObject[cb.objectInstanceID].push_back(it);
}

void DelayedCallManager::Schedule(DelayedCall* callback, int objectInstanceID, float delay, void* userData,
                                  float repeatRate, CleanupUserData* cleanup, int mode)
{
    // A zero delay becomes due one second in the past. Scheduled at 5.0 it is filed under 4.0,
    // ahead of calls due at 5.0.
    if (delay == 0.0f)
        delay = -1.0f;
    TimeManager& time = GetTimeManager();
    const float dueTime = static_cast<float>(static_cast<double>(delay) + time.GetCurTime());
    Callback cb;
    // With the flag set in frame 10 this is 11, and passes in frame 10 skip the call; -1 sets no
    // limit.
    cb.frame = (mode & kDelayedCallNotThisFrame) ? time.GetFrameCount() + 1 : -1;
    cb.repeatRate = repeatRate;
    cb.repeat = repeatRate != 0.0f;
    cb.call = callback;
    cb.userData = userData;
    cb.cleanup = cleanup;
    cb.objectInstanceID = objectInstanceID;
    cb.mode = mode;
    cb.timeStamp = m_TimeStamp;
    Insert(dueTime, cb);
}

void DelayedCallManager::Erase(Container::iterator it)
{
    // Must precede the erase below, which would leave a walk standing on this entry with an
    // invalid iterator.
    for (Walk* walk = m_Walks; walk; walk = walk->outer)
        if (walk->next == it)
            ++walk->next;
    auto found = m_ByObject.find(it->second.objectInstanceID);
    if (found != m_ByObject.end())
    {
        std::vector<Container::iterator>& entries = found->second;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == it)
            {
                // Fills the gap with the last element, so the index keeps no order; CancelMatching
                // sorts for that reason.
                entries[i] = entries.back();
                entries.pop_back();
                break;
            }
        if (entries.empty())
            m_ByObject.erase(found);
    }
    m_CallObjects.erase(it);
}

void DelayedCallManager::RemoveWithCleanup(Container::iterator it)
{
    // Read out first, because Erase destroys the entry. The clean-up runs last, when both
    // containers are consistent again and it may change them.
    CleanupUserData* cleanup = it->second.cleanup;
    void* userData = it->second.userData;
    Erase(it);
    if (cleanup && userData)
        cleanup(userData);
}

void DelayedCallManager::Update(int mask)
{
    const float now = static_cast<float>(GetTimeManager().GetCurTime());
    const int frame = GetTimeManager().GetFrameCount();
    const int stamp = ++m_TimeStamp;

    // Lives on the stack and is linked into m_Walks, so that Erase can reach it; a nested pass
    // links its own in front.
    Walk walk{m_CallObjects.begin(), m_Walks};
    m_Walks = &walk;
    while (walk.next != m_CallObjects.end())
    {
        Container::iterator it = walk.next;
        if (!(it->first <= now))
            break;
        // Moves on before anything runs, since the current entry may be erased below.
        ++walk.next;

        const Callback& cb = it->second;
        // Calls scheduled during this pass (or a pass nested in it) wait for a later one.
        const bool scheduledInPass = static_cast<int>(static_cast<unsigned>(cb.timeStamp) - stamp) >= 0;
        if ((cb.mode & mask) == 0 || scheduledInPass || frame < cb.frame)
            continue;

        Object* object = FindLoadedObjectByInstanceID(cb.objectInstanceID);
        if (object == nullptr)
        {
            RemoveWithCleanup(it);
            continue;
        }

        if (!cb.repeat)
        {
            // A copy, because cb refers into the entry that Erase destroys. The entry goes before
            // the call, so a cancel made inside the callback can't find it and clean up the user
            // data a second time.
            const Callback call = cb;
            Erase(it);
            call.call(object, call.userData);
            if (call.cleanup && call.userData)
                call.cleanup(call.userData);
        }
        else
        {
            Callback call = cb;
            if (call.mode & kDelayedCallNotThisFrame)
                call.frame = GetTimeManager().GetFrameCount() + 1;
            // Counted from the due time, not from now, so lateness doesn't add up: due at 1.0 with
            // a rate of 0.5 and run at 1.1, it is next due at 1.5.
            const float nextTime = it->first + call.repeatRate;
            // The next round is filed before the callback runs, so the callback can cancel its own
            // repetition. The user data passes to the new entry, hence no clean-up here.
            Insert(nextTime, call);
            Erase(it);
            call.call(object, call.userData);
        }
    }
    m_Walks = walk.outer;
}

template <class Match> void DelayedCallManager::CancelMatching(int objectInstanceID, Match match)
{
    auto found = m_ByObject.find(objectInstanceID);
    if (found == m_ByObject.end())
        return;
    // The matching calls in the order of the call list (time, then scheduling). A clean-up may cancel or
    // schedule calls itself, so each is looked up again before it goes.
    std::vector<std::pair<float, unsigned>> doomed;
    for (Container::iterator it : found->second)
        if (match(it->second))
            doomed.emplace_back(it->first, it->second.sequence);
    std::sort(doomed.begin(), doomed.end());
    for (const std::pair<float, unsigned>& call : doomed)
    {
        found = m_ByObject.find(objectInstanceID);
        if (found == m_ByObject.end())
            return;
        for (Container::iterator it : found->second)
            if (it->second.sequence == call.second)
            {
                RemoveWithCleanup(it);
                // The removal has changed the vector being looped over, and may have deleted it,
                // so the loop can't go on.
                break;
            }
    }
}

void DelayedCallManager::CancelCallDelayed(int objectInstanceID, DelayedCall* callback,
                                           ShouldCancelCall* shouldCancel, void* matchData)
{
    // Without a shouldCancel function, all of the object's calls to this callback match.
    CancelMatching(
        objectInstanceID, [&](const Callback& cb)
        { return cb.call == callback && (shouldCancel == nullptr || shouldCancel(cb.userData, matchData)); });
}

void DelayedCallManager::CancelCallDelayedOfCallback(int objectInstanceID, DelayedCall* callbackA,
                                                     DelayedCall* callbackB)
{
    CancelMatching(objectInstanceID,
                   [&](const Callback& cb) { return cb.call == callbackA || cb.call == callbackB; });
}

void DelayedCallManager::CancelAllCallDelayed(int objectInstanceID)
{
    CancelMatching(objectInstanceID, [](const Callback&) { return true; });
}

DelayedCallManager& GetDelayedCallManager()
{
    return *static_cast<DelayedCallManager*>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}

void CallDelayed(DelayedCall* callback, Object* object, float delay, void* userData, float repeatRate,
                 CleanupUserData* cleanup, int mode)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
    {
        // Before the managers exist (or after they are gone) nothing can run later: the call is dropped.
        ErrorString("CallDelayed: there is no delayed-call manager; the call is dropped");
        if (cleanup && userData)
            cleanup(userData);
        return;
    }
    // The object is kept as an ID, not a pointer, so Update can tell when it no longer exists.
    manager->Schedule(callback, object ? object->GetInstanceID() : 0, delay, userData, repeatRate, cleanup, mode);
}

void CallDelayedEndOfFrame()
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->Update(kDelayedCallEndOfFrame);
}
