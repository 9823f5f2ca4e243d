/*
 * Passes the listener's position, velocity and orientation to the kit and puts the filters of its
 * game object on the master channel group. While enabled it is linked into the manager's list, and
 * the manager calls both its frame and its fixed update; m_UpdateMode decides which of them does
 * the work. Filters are attached on enabling, when a component is added and after the manager
 * reinitialises, so AttachFilters has to cope with DSPs that are already in the chain.
 */
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_ABSTRACT_CLASS_FULL(AudioBehaviour, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(AudioBehaviour)
IMPLEMENT_CLASS_FULL(AudioListener, &AudioListener::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(AudioListener)

AudioListener::AudioListener(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_LastPosition(0, 0, 0), m_Node(this)
{
}

AudioListener::~AudioListener()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
    // Unlinks the node even when there is no manager, so no list keeps pointing at a destroyed
    // listener.
    m_Node.RemoveFromList();
}

void AudioListener::InitializeClass()
{
    // The added component may be a filter, so the whole set is attached again.
    REGISTER_MESSAGE_VOID(AudioListener, kOnDidAddComponent, AttachFilters);
}

void AudioListener::AddToManager()
{
    // Without this the first Update3D would measure movement from an old position and report a
    // false burst of speed, heard as a Doppler jump.
    if (const Transform* transform = QueryComponent<Transform>())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddListener(*this);
    AttachFilters();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveListener(*this);
    m_Node.RemoveFromList();
}

void AudioListener::FrameUpdate()
{
    // Zero means not chosen yet. The answer is then kept, so a Rigidbody added later does not
    // change the mode.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == AudioManager::kUpdateFrame)
        Update3D();
}

void AudioListener::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == AudioManager::kUpdateFixed)
        Update3D();
}

void AudioListener::Update3D()
{
    const Transform* transform = QueryComponent<Transform>();
    if (!transform)
        return;
    const Vector3f position = transform->GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // Moving 0.5 units with an inverse delta time of 50 gives 25 units per second. Without a time
    // manager the plain displacement is used.
    const Vector3f velocity = (position - m_LastPosition) * (time ? time->GetInvDeltaTime() : 1.0f);
    // The kit expects both direction vectors to have unit length.
    const Vector3f forward = NormalizeSafe(transform->TransformDirection(Vector3f(0, 0, 1)));
    const Vector3f up = NormalizeSafe(transform->TransformDirection(Vector3f(0, 1, 0)));
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerAttributes(position, velocity, forward, up);
    // Stored last, because the velocity above needs the previous position.
    m_LastPosition = position;
}

void AudioListener::AttachFilters()
{
    GameObject* go = GetGameObjectPtr();
    AudioManager* manager = GetAudioManagerPtr();
    if (!go || !manager || !manager->GetMasterGroup())
        return;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Component* component = go->GetComponentPtrAtIndex(i);
        if (!component)
            continue;
        FMOD::DSP* dsp = nullptr;
        if (component->IsDerivedFrom(ClassID(AudioFilter)))
            dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP();
        else if (component->IsDerivedFrom(ClassID(MonoBehaviour)))
            dsp = GetScriptFilterDSP(*component, true);
        if (!dsp)
            continue;
        // Detaching first moves a DSP that is already in the chain instead of adding it twice. A
        // failure is logged, but the DSP is still added.
        if (const int result = dsp->remove(); result != kAudioKitOK)
            LogMessage(AudioKitErrorString(result), 0, AUDIO_LOG_SOURCE("AudioListener"), __LINE__,
                       kLogModeError, GetInstanceID());
        manager->GetMasterGroup()->addDSP(dsp);
    }
}

void AudioListener::ReleaseFilterDSPs()
{
    if (GameObject* go = GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (Component* component = go->GetComponentPtrAtIndex(i);
                component && component->IsDerivedFrom(ClassID(AudioFilter)))
                static_cast<AudioFilter*>(component)->ReleaseDSP();
}
