#pragma once

enum ColorSpace
{
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// The process-wide colour space the graphics device was created with.
void SetActiveColorSpace(int colorSpace);
int GetActiveColorSpace();
