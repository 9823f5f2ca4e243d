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
    m_NumColorKeys = (uint8_t)Clamp(count, 0, kMaxNumKeys);
}

void GradientNEW::SetNumAlphaKeys(int count)
{
    m_NumAlphaKeys = (uint8_t)Clamp(count, 0, kMaxNumKeys);
}

ColorRGBA32 GradientNEW::Evaluate(float t) const
{
    const unsigned t16 = (unsigned)(Clamp01(t) * 65535.0f + 0.5f);
    const int numColor = m_NumColorKeys < kMaxNumKeys ? m_NumColorKeys : kMaxNumKeys;
    const int numAlpha = m_NumAlphaKeys < kMaxNumKeys ? m_NumAlphaKeys : kMaxNumKeys;

    ColorRGBAf color(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < numColor; ++i)
    {
        if (t16 < m_ColorTimes[i])
        {
            int j = i - 1 > 0 ? i - 1 : 0;
            float tj = m_ColorTimes[j] / 65535.0f;
            float ti = m_ColorTimes[i] / 65535.0f;
            float span = ti - tj > 0.0001f ? ti - tj : 0.0001f;
            float f = Clamp01(t - tj) / span;
            ColorRGBAf from = m_Keys[j].ToColorRGBAf();
            ColorRGBAf to = m_Keys[i].ToColorRGBAf();
            color.r = Lerp(from.r, to.r, f);
            color.g = Lerp(from.g, to.g, f);
            color.b = Lerp(from.b, to.b, f);
            break;
        }
        ColorRGBAf key = m_Keys[i].ToColorRGBAf();
        color.r = key.r;
        color.g = key.g;
        color.b = key.b;
    }

    float alpha = 1.0f;
    for (int i = 0; i < numAlpha; ++i)
    {
        if (t16 < m_AlphaTimes[i])
        {
            int j = i - 1 > 0 ? i - 1 : 0;
            float tj = m_AlphaTimes[j] / 65535.0f;
            float ti = m_AlphaTimes[i] / 65535.0f;
            float span = ti - tj > 0.0001f ? ti - tj : 0.0001f;
            float f = Clamp01(t - tj) / span;
            alpha = Lerp(m_Keys[j].a / 255.0f, m_Keys[i].a / 255.0f, f);
            break;
        }
        alpha = m_Keys[i].a / 255.0f;
    }
    color.a = alpha;
    return ColorRGBA32(color);
}
