/*
 * Evaluates a gradient whose colour and alpha keys have separate times and counts but share one
 * key array. Evaluate turns its position into 16 bits, has FindKeys pick two neighbouring keys
 * once for colour and once for alpha, and blends the two parts independently. The counts limit how
 * far each search looks.
 */
#include "Runtime/Math/Gradient.h"

GradientNEW::GradientNEW()
{
    for (int i = 0; i < kMaxNumKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void GradientNEW::SetNumColorKeys(int count)
{
    // Clamping comes before the narrowing cast: 300 becomes 8, where a bare cast to uint8_t would
    // give 44.
    m_NumColorKeys = (uint8_t)Clamp(count, 0, kMaxNumKeys);
}

void GradientNEW::SetNumAlphaKeys(int count)
{
    m_NumAlphaKeys = (uint8_t)Clamp(count, 0, kMaxNumKeys);
}

namespace
{
// For the keys' times: the key whose time t16 first falls below, interpolated from the key before it
// (index j and factor f); or, past all keys, the last key with factor 0. False without keys.
bool FindKeys(const uint16_t* times, int count, unsigned t16, float t, int& j, int& i, float& f)
{
    for (int k = 0; k < count; ++k)
    {
        if (t16 < times[k])
        {
            i = k;
            // Before the first key both indices are 0, so that key's value holds.
            j = k - 1 > 0 ? k - 1 : 0;
            float tj = times[j] / 65535.0f;
            float ti = times[k] / 65535.0f;
            // The floor on the divisor keeps the division finite when both indices are the same
            // key.
            f = Clamp01(t - tj) / (ti - tj > 0.0001f ? ti - tj : 0.0001f);
            return true;
        }
    }
    if (count <= 0)
        return false;
    i = j = count - 1;
    f = 0.0f;
    return true;
}
} // namespace

ColorRGBA32 GradientNEW::Evaluate(float t) const
{
    const unsigned t16 = (unsigned)(Clamp01(t) * 65535.0f + 0.5f);
    const int numColor = m_NumColorKeys < kMaxNumKeys ? m_NumColorKeys : kMaxNumKeys;
    const int numAlpha = m_NumAlphaKeys < kMaxNumKeys ? m_NumAlphaKeys : kMaxNumKeys;

    // White and opaque remain for a part that has no keys.
    ColorRGBAf color(1.0f, 1.0f, 1.0f, 1.0f);
    int j, i;
    float f;
    if (FindKeys(m_ColorTimes, numColor, t16, t, j, i, f))
    {
        ColorRGBAf from = m_Keys[j].ToColorRGBAf();
        ColorRGBAf to = m_Keys[i].ToColorRGBAf();
        color.r = Lerp(from.r, to.r, f);
        color.g = Lerp(from.g, to.g, f);
        color.b = Lerp(from.b, to.b, f);
    }
    if (FindKeys(m_AlphaTimes, numAlpha, t16, t, j, i, f))
        color.a = Lerp(m_Keys[j].a / 255.0f, m_Keys[i].a / 255.0f, f);
    return ColorRGBA32(color);
}
