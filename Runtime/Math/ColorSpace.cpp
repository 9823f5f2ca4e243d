/*
 * Keeps one atomic integer, gamma until set; relaxed access keeps it untorn but orders no other
 * memory.
 */
#include "Runtime/Math/ColorSpace.h"
#include <atomic>

static std::atomic<int> s_ActiveColorSpace{kGammaColorSpace};

void SetActiveColorSpace(int colorSpace)
{
    s_ActiveColorSpace.store(colorSpace, std::memory_order_relaxed);
}

int GetActiveColorSpace()
{
    return s_ActiveColorSpace.load(std::memory_order_relaxed);
}
