#pragma once

// Animation clips from glTF 2.0 files: {"class": "AnimationClip", "name": "Turn", "file":
// "animations/windmill.gltf", "animation": "Turn" (name or index, default the first), "root": "Windmill"
// (the node the clip animates; paths are taken below it, default the scene's root), "m_SampleRate": 30, ...}.
// The clip's other fields (float curves, events, wrap mode, bounds, compression) come from the entry;
// events are sorted by time.
void RegisterClipContentKinds();
