#pragma once

// The art step: objects of a source file of the form {"art": "car", "source": "art/models.json", "model":
// "starter", ...} or {"art": "scenery", "source": "art/strip.json"} become the game objects, meshes and
// materials their source describes (Tools/ContentBuilder/README.md, "Art").
void RegisterArtContentSteps();
