#pragma once

#include "Tools/ContentBuilder/ContentJson.h"
#include <string>
#include <vector>

class GameObject;
class Scene;

// A level's occlusion bake, from its source's "occlusion" entry:
//   "occlusion": {"cells": {"min": [x, y, z], "max": [x, y, z], "size": [x, y, z]},
//                 "static": ["#Scenery"], "occluders": [{"min": [x, y, z], "max": [x, y, z]}]}
// The cells cover where the level's cameras go; every mesh renderer under the static roots (whose mesh
// has bounds) becomes a static object of the data; the occluders are world boxes that block sight. The
// Scene gets the data ("m_PVSData") and the renderer table ("m_PVSObjectsArray").
struct ContentOcclusionError
{
    std::string field;
    std::string message;
};

bool BakeContentOcclusion(const ContentJson& entry, const std::vector<GameObject*>& staticRoots, Scene& scene,
                          ContentOcclusionError& error);
