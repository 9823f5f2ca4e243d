#pragma once

// An object {"soundDescription": "race/Engines.sounds", "parent": "#Engines", "library": "Engine Clips",
// "resourceFolder": "race"} of a source file becomes the sound trees its description document describes: the
// clip library (a Sonority.ClipLibraryComponent with a random group of looping clips per group, the clips
// found among the project's resources) and an event component per event (parameters, timelines, regions
// taking their sounds from the library), each under the given parent, in the units the audio-event
// middleware's description readers convert to.
void RegisterSoundDescriptionContentSteps();
