using System.Collections.Generic;
using VantleEngine;

// A curve: time since the cycle began, start value, change, duration.
public delegate float EasingFunction(float t, float b, float c, float d);

// Stored by transition elements: the values are fixed.
public enum EASING_TYPE
{
    Linear,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
    CircularIn,
    CircularOut,
    CircularInOut,
    CircularOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ExponentialOutIn,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuadraticOutIn,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuarticOutIn,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    QuinticOutIn,
    SinusoidalIn,
    SinusoidalOut,
    SinusoidalInOut,
    SinusoidalOutIn,
    Spring
}

// The easing curves: stateless, no allocation.
public abstract partial class YQAnimation
{
    private const float kPi = 3.1415927f;
    protected const float kTwoPi = 6.2831855f;
    private const float kBackOvershoot = 1.70158f;

    // The curves by kind, each made once: a tween's delegate equal to one of them calls that curve.
    private static Dictionary<EasingFunction, EASING_TYPE> s_Curves;

    // The kind of the curve the delegate calls, or -1 for any other function.
    private static int CurveOf(EasingFunction f)
    {
        if (f == null)
            return -1;
        if (s_Curves == null)
        {
            var curves = new Dictionary<EasingFunction, EASING_TYPE>();
            for (EASING_TYPE kind = EASING_TYPE.Linear; kind <= EASING_TYPE.Spring; ++kind)
                curves[GetEasing(kind)] = kind;
            s_Curves = curves;
        }
        EASING_TYPE found;
        return s_Curves.TryGetValue(f, out found) ? (int)found : -1;
    }

    // The tween's curve, found once for each delegate it is given.
    private EasingFunction m_CurveFor;
    private int m_Curve = -1;

    // The kind of the tween's curve, or -1 when its delegate calls another function.
    protected int Curve
    {
        get
        {
            if (!ReferenceEquals(easing, m_CurveFor))
            {
                m_Curve = CurveOf(easing);
                m_CurveFor = easing;
            }
            return m_Curve;
        }
    }

    // The tween's curve at a time: one of the curves here is called directly, any other function through the
    // delegate.
    protected float Ease(float t, float b, float c, float d)
    {
        return EaseBy(Curve, t, b, c, d);
    }

    protected float EaseBy(int curve, float t, float b, float c, float d)
    {
        switch ((EASING_TYPE)curve)
        {
            case EASING_TYPE.Linear: return Linear(t, b, c, d);
            case EASING_TYPE.BackIn: return BackIn(t, b, c, d);
            case EASING_TYPE.BackOut: return BackOut(t, b, c, d);
            case EASING_TYPE.BackInOut: return BackInOut(t, b, c, d);
            case EASING_TYPE.BackOutIn: return BackOutIn(t, b, c, d);
            case EASING_TYPE.BounceIn: return BounceIn(t, b, c, d);
            case EASING_TYPE.BounceOut: return BounceOut(t, b, c, d);
            case EASING_TYPE.BounceInOut: return BounceInOut(t, b, c, d);
            case EASING_TYPE.BounceOutIn: return BounceOutIn(t, b, c, d);
            case EASING_TYPE.CircularIn: return CircularIn(t, b, c, d);
            case EASING_TYPE.CircularOut: return CircularOut(t, b, c, d);
            case EASING_TYPE.CircularInOut: return CircularInOut(t, b, c, d);
            case EASING_TYPE.CircularOutIn: return CircularOutIn(t, b, c, d);
            case EASING_TYPE.CubicIn: return CubicIn(t, b, c, d);
            case EASING_TYPE.CubicOut: return CubicOut(t, b, c, d);
            case EASING_TYPE.CubicInOut: return CubicInOut(t, b, c, d);
            case EASING_TYPE.CubicOutIn: return CubicOutIn(t, b, c, d);
            case EASING_TYPE.ElasticIn: return ElasticIn(t, b, c, d);
            case EASING_TYPE.ElasticOut: return ElasticOut(t, b, c, d);
            case EASING_TYPE.ElasticInOut: return ElasticInOut(t, b, c, d);
            case EASING_TYPE.ElasticOutIn: return ElasticOutIn(t, b, c, d);
            case EASING_TYPE.ExponentialIn: return ExponentialIn(t, b, c, d);
            case EASING_TYPE.ExponentialOut: return ExponentialOut(t, b, c, d);
            case EASING_TYPE.ExponentialInOut: return ExponentialInOut(t, b, c, d);
            case EASING_TYPE.ExponentialOutIn: return ExponentialOutIn(t, b, c, d);
            case EASING_TYPE.QuadraticIn: return QuadraticIn(t, b, c, d);
            case EASING_TYPE.QuadraticOut: return QuadraticOut(t, b, c, d);
            case EASING_TYPE.QuadraticInOut: return QuadraticInOut(t, b, c, d);
            case EASING_TYPE.QuadraticOutIn: return QuadraticOutIn(t, b, c, d);
            case EASING_TYPE.QuarticIn: return QuarticIn(t, b, c, d);
            case EASING_TYPE.QuarticOut: return QuarticOut(t, b, c, d);
            case EASING_TYPE.QuarticInOut: return QuarticInOut(t, b, c, d);
            case EASING_TYPE.QuarticOutIn: return QuarticOutIn(t, b, c, d);
            case EASING_TYPE.QuinticIn: return QuinticIn(t, b, c, d);
            case EASING_TYPE.QuinticOut: return QuinticOut(t, b, c, d);
            case EASING_TYPE.QuinticInOut: return QuinticInOut(t, b, c, d);
            case EASING_TYPE.QuinticOutIn: return QuinticOutIn(t, b, c, d);
            case EASING_TYPE.SinusoidalIn: return SinusoidalIn(t, b, c, d);
            case EASING_TYPE.SinusoidalOut: return SinusoidalOut(t, b, c, d);
            case EASING_TYPE.SinusoidalInOut: return SinusoidalInOut(t, b, c, d);
            case EASING_TYPE.SinusoidalOutIn: return SinusoidalOutIn(t, b, c, d);
            case EASING_TYPE.Spring: return Spring(t, b, c, d);
            default: return easing(t, b, c, d);
        }
    }

    // A new delegate each call; anything outside the enumeration eases linearly.
    public static EasingFunction GetEasing(EASING_TYPE type)
    {
        switch (type)
        {
            case EASING_TYPE.BackIn: return new EasingFunction(BackIn);
            case EASING_TYPE.BackOut: return new EasingFunction(BackOut);
            case EASING_TYPE.BackInOut: return new EasingFunction(BackInOut);
            case EASING_TYPE.BackOutIn: return new EasingFunction(BackOutIn);
            case EASING_TYPE.BounceIn: return new EasingFunction(BounceIn);
            case EASING_TYPE.BounceOut: return new EasingFunction(BounceOut);
            case EASING_TYPE.BounceInOut: return new EasingFunction(BounceInOut);
            case EASING_TYPE.BounceOutIn: return new EasingFunction(BounceOutIn);
            case EASING_TYPE.CircularIn: return new EasingFunction(CircularIn);
            case EASING_TYPE.CircularOut: return new EasingFunction(CircularOut);
            case EASING_TYPE.CircularInOut: return new EasingFunction(CircularInOut);
            case EASING_TYPE.CircularOutIn: return new EasingFunction(CircularOutIn);
            case EASING_TYPE.CubicIn: return new EasingFunction(CubicIn);
            case EASING_TYPE.CubicOut: return new EasingFunction(CubicOut);
            case EASING_TYPE.CubicInOut: return new EasingFunction(CubicInOut);
            case EASING_TYPE.CubicOutIn: return new EasingFunction(CubicOutIn);
            case EASING_TYPE.ElasticIn: return new EasingFunction(ElasticIn);
            case EASING_TYPE.ElasticOut: return new EasingFunction(ElasticOut);
            case EASING_TYPE.ElasticInOut: return new EasingFunction(ElasticInOut);
            case EASING_TYPE.ElasticOutIn: return new EasingFunction(ElasticOutIn);
            case EASING_TYPE.ExponentialIn: return new EasingFunction(ExponentialIn);
            case EASING_TYPE.ExponentialOut: return new EasingFunction(ExponentialOut);
            case EASING_TYPE.ExponentialInOut: return new EasingFunction(ExponentialInOut);
            case EASING_TYPE.ExponentialOutIn: return new EasingFunction(ExponentialOutIn);
            case EASING_TYPE.QuadraticIn: return new EasingFunction(QuadraticIn);
            case EASING_TYPE.QuadraticOut: return new EasingFunction(QuadraticOut);
            case EASING_TYPE.QuadraticInOut: return new EasingFunction(QuadraticInOut);
            case EASING_TYPE.QuadraticOutIn: return new EasingFunction(QuadraticOutIn);
            case EASING_TYPE.QuarticIn: return new EasingFunction(QuarticIn);
            case EASING_TYPE.QuarticOut: return new EasingFunction(QuarticOut);
            case EASING_TYPE.QuarticInOut: return new EasingFunction(QuarticInOut);
            case EASING_TYPE.QuarticOutIn: return new EasingFunction(QuarticOutIn);
            case EASING_TYPE.QuinticIn: return new EasingFunction(QuinticIn);
            case EASING_TYPE.QuinticOut: return new EasingFunction(QuinticOut);
            case EASING_TYPE.QuinticInOut: return new EasingFunction(QuinticInOut);
            case EASING_TYPE.QuinticOutIn: return new EasingFunction(QuinticOutIn);
            case EASING_TYPE.SinusoidalIn: return new EasingFunction(SinusoidalIn);
            case EASING_TYPE.SinusoidalOut: return new EasingFunction(SinusoidalOut);
            case EASING_TYPE.SinusoidalInOut: return new EasingFunction(SinusoidalInOut);
            case EASING_TYPE.SinusoidalOutIn: return new EasingFunction(SinusoidalOutIn);
            case EASING_TYPE.Spring: return new EasingFunction(Spring);
            default: return new EasingFunction(Linear);
        }
    }

    public static float Linear(float t, float b, float c, float d)
    {
        return c * t / d + b;
    }

    // Back

    public static float BackIn(float t, float b, float c, float d) { return BackInWith(t, b, c, d, kBackOvershoot); }
    public static float BackOut(float t, float b, float c, float d) { return BackOutWith(t, b, c, d, kBackOvershoot); }
    public static float BackInOut(float t, float b, float c, float d) { return BackInOutWith(t, b, c, d, kBackOvershoot); }
    public static float BackOutIn(float t, float b, float c, float d) { return BackOutInWith(t, b, c, d, kBackOvershoot); }

    public static float BackInWith(float t, float b, float c, float d, float s)
    {
        float u = t / d;
        return c * u * u * ((s + 1f) * u - s) + b;
    }

    public static float BackOutWith(float t, float b, float c, float d, float s)
    {
        float u = t / d - 1f;
        return c * (u * u * ((s + 1f) * u + s) + 1f) + b;
    }

    public static float BackInOutWith(float t, float b, float c, float d, float s)
    {
        s *= 1.525f;
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * (w * w * ((s + 1f) * w - s)) + b;
        w -= 2f;
        return c / 2f * (w * w * ((s + 1f) * w + s) + 2f) + b;
    }

    public static float BackOutInWith(float t, float b, float c, float d, float s)
    {
        if (t < d / 2f)
            return BackOutWith(t * 2f, b, c / 2f, d, s);
        return BackInWith(t * 2f - d, b + c / 2f, c / 2f, d, s);
    }

    // Bounce

    public static float BounceOut(float t, float b, float c, float d)
    {
        float u = t / d;
        if (u < 1f / 2.75f)
            return c * (7.5625f * u * u) + b;
        if (u < 2f / 2.75f)
        {
            u -= 1.5f / 2.75f;
            return c * (7.5625f * u * u + 0.75f) + b;
        }
        if (u < 2.5f / 2.75f)
        {
            u -= 2.25f / 2.75f;
            return c * (7.5625f * u * u + 0.9375f) + b;
        }
        u -= 2.625f / 2.75f;
        return c * (7.5625f * u * u + 0.984375f) + b;
    }

    public static float BounceIn(float t, float b, float c, float d)
    {
        return c - BounceOut(d - t, 0f, c, d) + b;
    }

    public static float BounceInOut(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return BounceIn(t * 2f, 0f, c, d) * 0.5f + b;
        return BounceOut(t * 2f - d, 0f, c, d) * 0.5f + c * 0.5f + b;
    }

    public static float BounceOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return BounceOut(t * 2f, b, c / 2f, d);
        return BounceIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Circular

    public static float CircularIn(float t, float b, float c, float d)
    {
        float u = t / d;
        return -c * (Mathf.Sqrt(1f - u * u) - 1f) + b;
    }

    public static float CircularOut(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * Mathf.Sqrt(1f - u * u) + b;
    }

    public static float CircularInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return -c / 2f * (Mathf.Sqrt(1f - w * w) - 1f) + b;
        w -= 2f;
        return c / 2f * (Mathf.Sqrt(1f - w * w) + 1f) + b;
    }

    public static float CircularOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return CircularOut(t * 2f, b, c / 2f, d);
        return CircularIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Cubic

    public static float CubicIn(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u + b;
    }

    public static float CubicOut(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * (u * u * u + 1f) + b;
    }

    public static float CubicInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * w * w * w + b;
        w -= 2f;
        return c / 2f * (w * w * w + 2f) + b;
    }

    public static float CubicOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return CubicOut(t * 2f, b, c / 2f, d);
        return CubicIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Elastic

    public static float ElasticIn(float t, float b, float c, float d) { return ElasticInWith(t, b, c, d, 0f, d * 0.3f); }
    public static float ElasticOut(float t, float b, float c, float d) { return ElasticOutWith(t, b, c, d, 0f, d * 0.3f); }
    public static float ElasticInOut(float t, float b, float c, float d) { return ElasticInOutWith(t, b, c, d, 0f, d * 0.3f * 1.5f); }
    public static float ElasticOutIn(float t, float b, float c, float d) { return ElasticOutInWith(t, b, c, d, 0f, d * 0.3f); }

    // The phase, widening the amplitude to the change when it is smaller.
    private static float ElasticPhase(float c, ref float a, float p)
    {
        if (a == 0f || a < Mathf.Abs(c))
        {
            a = c;
            return p / 4f;
        }
        return p / kTwoPi * Mathf.Asin(c / a);
    }

    public static float ElasticInWith(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f)
            return b;
        float u = t / d;
        if (u == 1f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        u -= 1f;
        return -(a * Mathf.Pow(2f, 10f * u) * Mathf.Sin((u * d - s) * kTwoPi / p)) + b;
    }

    public static float ElasticOutWith(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f)
            return b;
        float u = t / d;
        if (u == 1f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        return a * Mathf.Pow(2f, -10f * u) * Mathf.Sin((u * d - s) * kTwoPi / p) + c + b;
    }

    public static float ElasticInOutWith(float t, float b, float c, float d, float a, float p)
    {
        if (t == 0f)
            return b;
        float w = t / (d / 2f);
        if (w == 2f)
            return b + c;
        float s = ElasticPhase(c, ref a, p);
        w -= 1f;
        if (w < 0f)
            return -0.5f * (a * Mathf.Pow(2f, 10f * w) * Mathf.Sin((w * d - s) * kTwoPi / p)) + b;
        return a * Mathf.Pow(2f, -10f * w) * Mathf.Sin((w * d - s) * kTwoPi / p) * 0.5f + c + b;
    }

    public static float ElasticOutInWith(float t, float b, float c, float d, float a, float p)
    {
        if (t < d / 2f)
            return ElasticOutWith(t * 2f, b, c / 2f, d, a, p);
        return ElasticInWith(t * 2f - d, b + c / 2f, c / 2f, d, a, p);
    }

    // Exponential: no special ends, so t = 0 and t = d miss b and b + c by c / 1024.

    public static float ExponentialIn(float t, float b, float c, float d)
    {
        return c * Mathf.Pow(2f, 10f * (t / d - 1f)) + b;
    }

    public static float ExponentialOut(float t, float b, float c, float d)
    {
        return c * (1f - Mathf.Pow(2f, -10f * t / d)) + b;
    }

    public static float ExponentialInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * Mathf.Pow(2f, 10f * (w - 1f)) + b;
        return c / 2f * (2f - Mathf.Pow(2f, -10f * (w - 1f))) + b;
    }

    public static float ExponentialOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return ExponentialOut(t * 2f, b, c / 2f, d);
        return ExponentialIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quadratic

    public static float QuadraticIn(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u + b;
    }

    public static float QuadraticOut(float t, float b, float c, float d)
    {
        float u = t / d;
        return -c * u * (u - 2f) + b;
    }

    public static float QuadraticInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * w * w + b;
        w -= 1f;
        return -c / 2f * (w * (w - 2f) - 1f) + b;
    }

    public static float QuadraticOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return QuadraticOut(t * 2f, b, c / 2f, d);
        return QuadraticIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quartic

    public static float QuarticIn(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u * u + b;
    }

    public static float QuarticOut(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return -c * (u * u * u * u - 1f) + b;
    }

    public static float QuarticInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * w * w * w * w + b;
        w -= 2f;
        return -c / 2f * (w * w * w * w - 2f) + b;
    }

    public static float QuarticOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return QuarticOut(t * 2f, b, c / 2f, d);
        return QuarticIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Quintic

    public static float QuinticIn(float t, float b, float c, float d)
    {
        float u = t / d;
        return c * u * u * u * u * u + b;
    }

    public static float QuinticOut(float t, float b, float c, float d)
    {
        float u = t / d - 1f;
        return c * (u * u * u * u * u + 1f) + b;
    }

    public static float QuinticInOut(float t, float b, float c, float d)
    {
        float w = t / (d / 2f);
        if (w < 1f)
            return c / 2f * w * w * w * w * w + b;
        w -= 2f;
        return c / 2f * (w * w * w * w * w + 2f) + b;
    }

    public static float QuinticOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return QuinticOut(t * 2f, b, c / 2f, d);
        return QuinticIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Sinusoidal

    public static float SinusoidalIn(float t, float b, float c, float d)
    {
        return -c * Mathf.Cos(t / d * (kPi / 2f)) + c + b;
    }

    public static float SinusoidalOut(float t, float b, float c, float d)
    {
        return c * Mathf.Sin(t / d * (kPi / 2f)) + b;
    }

    public static float SinusoidalInOut(float t, float b, float c, float d)
    {
        return -c / 2f * (Mathf.Cos(kPi * t / d) - 1f) + b;
    }

    public static float SinusoidalOutIn(float t, float b, float c, float d)
    {
        if (t < d / 2f)
            return SinusoidalOut(t * 2f, b, c / 2f, d);
        return SinusoidalIn(t * 2f - d, b + c / 2f, c / 2f, d);
    }

    // Spring: the only curve that clamps its time.
    public static float Spring(float t, float b, float c, float d)
    {
        float v = Mathf.Clamp01(t / d);
        v = (Mathf.Sin(v * kPi * (0.2f + 2.5f * v * v * v)) * Mathf.Pow(1f - v, 2.2f) + v) * (1f + 1.2f * (1f - v));
        return b + c * v;
    }

    // The pulse kinds' decaying kick over progress v: zero at both ends.
    public static float PulseCurve(float amplitude, float v)
    {
        if (v == 0f || v == 1f)
            return 0f;
        float s = 0.3f / kTwoPi * Mathf.Asin(0f);
        return amplitude * Mathf.Pow(2f, -10f * v) * Mathf.Sin(kTwoPi * (v - s) / 0.3f);
    }
}
