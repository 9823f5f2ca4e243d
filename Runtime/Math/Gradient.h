#pragma once

#include "Runtime/Math/Color.h"
#include <cstdint>

// Up to 8 keys; colour keys use a key's r, g, b and alpha keys its a. Times are 0..65535 for 0..1.
class GradientNEW
{
public:
    static constexpr int kMaxNumKeys = 8;

    // Two white opaque keys of each kind at times 0 and 65535.
    GradientNEW();

    ColorRGBA32 Evaluate(float t) const;

    ColorRGBA32& GetKey(int i) { return m_Keys[i]; }
    const ColorRGBA32& GetKey(int i) const { return m_Keys[i]; }
    uint16_t& GetColorTime(int i) { return m_ColorTimes[i]; }
    uint16_t& GetAlphaTime(int i) { return m_AlphaTimes[i]; }
    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }
    // Counts are kept within 0..8.
    void SetNumColorKeys(int count);
    void SetNumAlphaKeys(int count);

private:
    ColorRGBA32 m_Keys[kMaxNumKeys];
    uint16_t m_ColorTimes[kMaxNumKeys];
    uint16_t m_AlphaTimes[kMaxNumKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};
