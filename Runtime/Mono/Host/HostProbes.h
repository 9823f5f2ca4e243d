#pragma once

// Internal calls of the engine host's own, under "VantleHost.Probe::", for managed tests of the script
// host itself: making and destroying engine objects, raising exceptions from native code, string
// conversions, the last log entry, and the method table of a script class.
void RegisterHostProbes();

// Script behaviours, player-loop frames and the plug-in message queue, under the same class.
void RegisterBehaviourProbes();

// Animation components, clips and their events.
void RegisterAnimationProbes();
// Particle systems: their playback state, their particle count and the particle pass.
void RegisterParticleProbes();

// Behaviours' enabled state, cameras, the touch record and script stack traces.
void RegisterBehaviourApiProbes();

// A script's state sent and received as a network view observing it does, under "VantleHost.NetworkProbe::".
void RegisterNetworkProbes();

// The engine's light and the render manager's OnRenderObject list.
void RegisterRenderProbes();

// Input-script lines into the platform's touch table, keyboard, motion and notification code.
void RegisterInputProbes();

// Materials, renderers, meshes and legacy particle animators behind the graphics script API, under
// "VantleHost.MeshApiProbe::".
void RegisterMeshApiProbes();

// Game services on a device of the test's own: completions settled, one frame's callback, the reports
// file and the textures handed over (also installs the game services into the script host).
void RegisterGameCenterProbes();

// The immediate-mode GUI: control-ID lists, events through the GUI event manager and the native records
// of the GUI bindings, under "VantleHost.GUIProbe::".
void RegisterGUIProbes();

// The physics records' layout check and whether the physics manager runs, under "VantleHost.PhysicsProbe::".
void RegisterPhysicsProbes();

// The sprite toolkit: a clock of the test's own, the player's pause and the edit-time switch of
// Application.isPlaying, under "VantleHost.SpriteProbe::".
void RegisterSpriteProbes();

// The UI toolkit: the edit-time switch of Application.isEditor, under "VantleHost.UIProbe::".
void RegisterUIProbes();

// Audio: a manually mixed audio manager (AudioProbes.cpp).
void RegisterAudioProbes();

// The scheduled start of an audio source's play call, under "VantleHost.AudioEventsProbe::".
void RegisterAudioEventsProbes();
