/*
 * Connects the audio classes to the player by queuing their class registration and filling the
 * fixed-step, frame and pause hooks with calls to the audio manager. Each hook looks the manager
 * up when it runs, so it does nothing while there is none.
 */
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterAudioClasses()
{
    // The effect filter, the reverb filter and the reverb zone are built but not registered.
    RegisterClass_AudioManager();
    RegisterClass_AudioBehaviour();
    RegisterClass_AudioListener();
    RegisterClass_AudioSource();
    RegisterClass_AudioClip();
}

void InstallAudioPlayerHooks()
{
    // A second call would queue the registration again, so only the first one has an effect.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AddClassRegistration(&RegisterAudioClasses);
    AudioHooks& hooks = GetPlayerHooks().audio;
    hooks.fixedUpdate = []
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->FixedUpdate();
    };
    hooks.update = []
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->Update();
    };
    hooks.setPause = [](bool paused)
    {
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->SetPause(paused);
    };
}
