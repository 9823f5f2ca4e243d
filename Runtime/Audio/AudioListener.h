/*
 * Declares the listener component, which AudioManager drives in both its frame and its fixed pass,
 * though only the pass matching m_UpdateMode moves it.
 */
#pragma once

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioManager.h"

// The ear: gives the kit its position, velocity and orientation, and hangs its game object's filters over
// the whole mix.
class AudioListener : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioListener)

public:
    AudioListener(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override { FrameUpdate(); }
    void FixedUpdate() override;
    void FrameUpdate();
    void AttachFilters();
    void ReleaseFilterDSPs();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    AudioListenerNode& GetNode() { return m_Node; }

protected:
    ~AudioListener() override;

private:
    void Update3D();
    // Position at the last Update3D, or on enabling; the next velocity is measured from it.
    Vector3f m_LastPosition;
    // Zero until the first update chooses between frame and fixed.
    int m_UpdateMode = 0;
    // Links the listener into the manager's list.
    AudioListenerNode m_Node;
};

template <class TransferFunction> void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterClass_AudioListener();
