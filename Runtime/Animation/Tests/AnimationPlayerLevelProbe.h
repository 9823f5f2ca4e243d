#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include <vector>

// What the level's animated object showed after each player loop, beside its clip's value.
struct LevelFrame
{
    double gameTime;
    double stateTime;
    Vector3f position, expectedPosition;
    Quaternionf rotation, expectedRotation;
};
extern std::vector<LevelFrame> gLevelFrames;
extern bool gLevelManagerPresent;
void CheckLevelAnimation();
