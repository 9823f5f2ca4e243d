/*
 * Builds and edits a system's mixing network: channel groups in a tree below the master group,
 * DSPs listed in groups, and reverbs. Links are kept on both sides, a group's parent with the
 * parent's children and a DSP's group with the group's list, so the two must change together.
 * Calls on groups, DSPs and reverbs check the object against the registry and then hold the
 * system's dspLock. Releasing an object unlinks it, unregisters it and deletes it, in that order.
 */
#include "Platform/AudioKit/AudioKitInternal.h"
#include "Platform/AudioKit/AudioObjectRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace FMOD;

namespace
{
// Keeps the order of the other entries and does nothing if the item is absent. The item itself is
// not deleted.
template <class T> void EraseAudioEntry(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A group counts as below itself, which is how addGroup also refuses to add a group to itself.
bool GroupIsBelow(const ChannelGroupImpl* group, const ChannelGroupImpl* ancestor)
{
    for (const ChannelGroupImpl* g = group; g; g = g->parent)
        if (g == ancestor)
            return true;
    return false;
}
} // namespace

int System::getMasterChannelGroup(ChannelGroup** group)
{
    AUDIO_SYSTEM_CALL();
    if (int r = AudioCreateCheck(s, group))
        return r;
    *group = s.master;
    return kAudioKitOK;
}

int System::createChannelGroup(const char* name, ChannelGroup** group)
{
    AUDIO_SYSTEM_CALL();
    if (int r = AudioCreateCheck(s, group))
        return r;
    ChannelGroupImpl* g = new ChannelGroupImpl;
    g->system = &s;
    g->name = name ? name : "";
    // A new group is heard through the master group until it is added elsewhere.
    g->parent = s.master;
    s.master->children.push_back(g);
    // Besides its parent's list, the group is entered in the system's own list, so release has to
    // clear both.
    s.groups.push_back(g);
    AudioRegisterObject(g);
    *group = g;
    return kAudioKitOK;
}

// The object must be known to be live before the lock is taken, because the lock is reached
// through it. The lock belongs to the system, so it stays valid even when release deletes the
// group.
#define AUDIO_GROUP_CALL()                                                                                   \
    if (!AudioIsLiveObject(this))                                                                            \
        return kAudioKitErrInvalidHandle;                                                                    \
    ChannelGroupImpl& g = *static_cast<ChannelGroupImpl*>(this);                                             \
    SystemImpl& s = *g.system;                                                                               \
    Mutex::AutoLock audioLock(s.dspLock)

int ChannelGroup::setVolume(float volume)
{
    AUDIO_GROUP_CALL();
    if (std::isnan(volume))
        return kAudioKitErrInvalidArgument;
    // There is no upper limit, so a group can amplify, unlike a channel, whose volume stops at 1.
    g.volume = std::max(volume, 0.0f);
    return kAudioKitOK;
}

int ChannelGroup::addGroup(ChannelGroup* child)
{
    AUDIO_GROUP_CALL();
    if (!AudioIsLiveObject(child))
        return kAudioKitErrInvalidHandle;
    // With B below A and C below B, adding A to C is refused, because the walk up from C reaches
    // A. Such a loop would keep GroupIsBelow from ever ending.
    ChannelGroupImpl* c = static_cast<ChannelGroupImpl*>(child);
    // The master group has no parent, and a group never hangs below itself.
    if (c->system != &s || c == s.master || GroupIsBelow(&g, c))
        return kAudioKitErrInvalidArgument;
    // A child stands in one parent's list at a time. Adding it again to the same parent moves it
    // to the end.
    if (c->parent)
        EraseAudioEntry(c->parent->children, c);
    c->parent = &g;
    g.children.push_back(c);
    return kAudioKitOK;
}

int ChannelGroup::getParentGroup(ChannelGroup** parent)
{
    AUDIO_GROUP_CALL();
    // The master group answers null here with an OK result.
    if (!parent)
        return kAudioKitErrInvalidArgument;
    *parent = g.parent;
    return kAudioKitOK;
}

int ChannelGroup::addDSP(DSP* dsp)
{
    AUDIO_GROUP_CALL();
    if (!AudioIsLiveObject(dsp))
        return kAudioKitErrInvalidHandle;
    DSPImpl* d = static_cast<DSPImpl*>(dsp);
    if (d->system != &s)
        return kAudioKitErrInvalidArgument;
    // A DSP sits in at most one group, so it leaves the old one first. Adding it again to the same
    // group moves it to the end of the list.
    s.DetachDSP(d);
    d->group = &g;
    g.dsps.push_back(d);
    return kAudioKitOK;
}

int ChannelGroup::release()
{
    AUDIO_GROUP_CALL();
    // The master group lives as long as the system.
    if (&g == s.master)
        return kAudioKitOK;
    // Its channels and groups move to the master group; its DSPs leave the network.
    for (AudioVoice& v : s.voices)
        if (v.active && v.group == &g)
            v.group = s.master;
    // This appends to the master's list while walking the group's own. They are different lists,
    // since the master group has already returned above.
    for (ChannelGroupImpl* c : g.children)
    {
        c->parent = s.master;
        s.master->children.push_back(c);
    }
    // The DSPs stay alive and can be added to another group.
    for (DSPImpl* d : g.dsps)
        d->group = nullptr;
    // The group must be gone from its parent, the system's list and the registry before it is
    // deleted, or they would keep a dangling pointer.
    if (g.parent)
        EraseAudioEntry(g.parent->children, &g);
    EraseAudioEntry(s.groups, &g);
    AudioUnregisterObject(&g);
    delete &g;
    return kAudioKitOK;
}

// Does nothing for a DSP outside any group, and does not stop a voice that plays it. The caller
// holds dspLock.
void SystemImpl::DetachDSP(DSPImpl* dsp)
{
    if (dsp->group)
        EraseAudioEntry(dsp->group->dsps, dsp);
    dsp->group = nullptr;
}

namespace
{
DSPImpl* NewAudioDSP(SystemImpl& s, int type, const FMOD_DSP_DESCRIPTION& description)
{
    DSPImpl* d = new DSPImpl;
    d->system = &s;
    d->type = type;
    d->description = description;
    // The caller's name may fill the whole array without a terminator, so the last byte of the
    // copy is forced to zero.
    d->description.name[sizeof(d->description.name) - 1] = 0;
    // The callback receives only the state, and this lets it find its DSP.
    d->state.instance = d;
    if (type == kAudioDSPTypeSFXReverb)
        d->reverb.Prepare(s.sampleRate);
    s.dsps.push_back(d);
    AudioRegisterObject(d);
    return d;
}
} // namespace

int System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp)
{
    AUDIO_SYSTEM_CALL();
    // Zero channels is accepted; only negative counts and those above the kit's maximum are
    // refused.
    if (!description || description->channels < 0 || description->channels > kAudioMaxChannels)
        return kAudioKitErrInvalidArgument;
    if (int r = AudioCreateCheck(s, dsp))
        return r;
    *dsp = NewAudioDSP(s, 0, *description);
    return kAudioKitOK;
}

int System::createDSPByType(int type, DSP** dsp)
{
    AUDIO_SYSTEM_CALL();
    if (int r = AudioCreateCheck(s, dsp))
        return r;
    if (type != kAudioDSPTypeSFXReverb)
        return kAudioKitErrUnsupported;
    // Process runs the reverb before it looks at the read callback, so only the name is filled in.
    FMOD_DSP_DESCRIPTION description;
    std::strcpy(description.name, "SFX Reverb");
    *dsp = NewAudioDSP(s, type, description);
    return kAudioKitOK;
}

void DSPImpl::Process(float* block, unsigned frames, int channels)
{
    if (type == kAudioDSPTypeSFXReverb)
    {
        // The block serves as both input and output here, so the reverb works in place.
        reverb.Process(block, block, (int)frames, channels, false);
        return;
    }
    // Without a callback the block passes through unchanged.
    if (!description.read)
        return;
    // The callback gets separate input and output buffers of this many floats, for example 512 for
    // 256 frames in stereo. They are members, so their memory is reused from block to block. Input
    // and output channel counts are the same, so the result fits back into the block.
    const size_t count = (size_t)frames * channels;
    input.assign(block, block + count);
    output.assign(block,
                  block + count); // already holding its input: a callback that writes nothing passes it
    description.read(&state, input.data(), output.data(), frames, channels, channels);
    std::copy(output.begin(), output.begin() + count, block);
}

#define AUDIO_DSP_CALL()                                                                                     \
    if (!AudioIsLiveObject(this))                                                                            \
        return kAudioKitErrInvalidHandle;                                                                    \
    DSPImpl& d = *static_cast<DSPImpl*>(this);                                                               \
    SystemImpl& s = *d.system;                                                                               \
    Mutex::AutoLock audioLock(s.dspLock)

int DSP::setParameter(int index, float value)
{
    AUDIO_DSP_CALL();
    // Only the built-in reverb takes parameters; a DSP made from a description reports
    // unsupported.
    if (d.type != kAudioDSPTypeSFXReverb)
        return kAudioKitErrUnsupported;
    return d.reverb.SetParameter(index, value) ? kAudioKitOK : kAudioKitErrInvalidArgument;
}

int DSP::setBypass(bool bypass)
{
    AUDIO_DSP_CALL();
    d.bypass = bypass;
    return kAudioKitOK;
}

int DSP::remove()
{
    AUDIO_DSP_CALL();
    // The DSP itself lives on and can be added again, and a voice that plays it carries on.
    s.DetachDSP(&d);
    return kAudioKitOK;
}

int DSP::release()
{
    AUDIO_DSP_CALL();
    s.DetachDSP(&d);
    // Voices hold a plain pointer to the DSP, so those playing it are freed before it is deleted.
    // Their channel handles go stale.
    for (AudioVoice& v : s.voices)
        if (v.active && v.dsp == &d)
            s.FreeVoice(v);
    EraseAudioEntry(s.dsps, &d);
    AudioUnregisterObject(&d);
    delete &d;
    return kAudioKitOK;
}

int DSP::getUserData(void** data)
{
    AUDIO_DSP_CALL();
    if (!data)
        return kAudioKitErrInvalidArgument;
    *data = d.description.userData;
    return kAudioKitOK;
}

int System::createReverb(Reverb** reverb)
{
    AUDIO_SYSTEM_CALL();
    if (int r = AudioCreateCheck(s, reverb))
        return r;
    ReverbImpl* r = new ReverbImpl;
    r->system = &s;
    s.reverbs.push_back(r);
    AudioRegisterObject(r);
    *reverb = r;
    return kAudioKitOK;
}

// As with groups, the lock belongs to the system and so outlives a reverb deleted under it.
#define AUDIO_REVERB_CALL()                                                                                  \
    if (!AudioIsLiveObject(this))                                                                            \
        return kAudioKitErrInvalidHandle;                                                                    \
    ReverbImpl& r = *static_cast<ReverbImpl*>(this);                                                         \
    Mutex::AutoLock audioLock(r.system->dspLock)

int Reverb::setActive(bool active)
{
    AUDIO_REVERB_CALL();
    r.active = active;
    return kAudioKitOK;
}

int Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    AUDIO_REVERB_CALL();
    // Negated comparisons refuse NaN as well. Everything is checked before anything is stored, so
    // a refused call changes nothing.
    if (!(minDistance >= 0) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance) ||
        (position &&
         !(std::isfinite(position->x) && std::isfinite(position->y) && std::isfinite(position->z))))
        return kAudioKitErrInvalidArgument;
    // Without a position the earlier one stays, but the distances are still replaced and the
    // reverb is marked as positioned.
    if (position)
        r.position = *position;
    r.minDistance = minDistance;
    r.maxDistance = maxDistance;
    r.positioned = true;
    return kAudioKitOK;
}

int Reverb::setProperties(const FMOD_REVERB_PROPERTIES* properties)
{
    AUDIO_REVERB_CALL();
    if (!properties)
        return kAudioKitErrInvalidArgument;
    // Copied whole, without range checks, so the caller's structure is not needed afterwards.
    r.properties = *properties;
    return kAudioKitOK;
}

int Reverb::release()
{
    AUDIO_REVERB_CALL();
    EraseAudioEntry(r.system->reverbs, &r);
    AudioUnregisterObject(&r);
    delete &r;
    return kAudioKitOK;
}
