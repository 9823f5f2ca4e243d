using System.Globalization;
using System.Text;
using VantleEngine;

// The data model's assets holding one animation curve each.
public class TorqueCurveAsset : ScriptableObject
{
    public AnimationCurve Curve;

    public TorqueCurveAsset()
    {
    }

    // The default: 25 keys of an inverted parabola over 0-7500 rpm with its peak of 350 lb-ft.
    public void Initialise()
    {
        const float start = 0f, end = 7500f, peak = 350f;
        const int count = 25;
        float step = (end - start) / (count - 1);
        float half = (end - start) / 2f;
        Keyframe[] keys = new Keyframe[count];
        for (int i = 0; i < count; i++)
        {
            float x = start + i * step;
            float t = (x - half) / half;
            keys[i] = new Keyframe(x, peak - t * t * peak);
        }
        Curve = new AnimationCurve(keys);
    }

    public override string ToString()
    {
        return CurveText.Of(Curve, true);
    }
}

public class TractionCurveAsset : ScriptableObject
{
    public AnimationCurve Curve;

    public TractionCurveAsset()
    {
    }

    // The default: traction 1 at every excess.
    public void Initialise()
    {
        Curve = new AnimationCurve(new Keyframe[] {
            new Keyframe(0f, 1f), new Keyframe(0.2f, 1f), new Keyframe(0.4f, 1f),
            new Keyframe(0.6f, 1f), new Keyframe(0.8f, 1f), new Keyframe(1f, 1f)
        });
    }

    public override string ToString()
    {
        return CurveText.Of(Curve, false);
    }
}

public class WheelspinCurveAsset : ScriptableObject
{
    public AnimationCurve Curve;

    public WheelspinCurveAsset()
    {
    }

    public void Initialise()
    {
        Curve = new AnimationCurve(new Keyframe[] {
            new Keyframe(0f, 0f), new Keyframe(0.1f, 0f), new Keyframe(0.2767f, 0.027f),
            new Keyframe(0.4555f, 0.0388f), new Keyframe(0.7316f, 0.061f), new Keyframe(0.9196f, 0.0813f),
            new Keyframe(1f, 0.1161f)
        });
    }

    public override string ToString()
    {
        return CurveText.Of(Curve, true);
    }
}

internal static class CurveText
{
    // One line per key; whole-number times print truncated.
    public static string Of(AnimationCurve curve, bool truncateTimes)
    {
        StringBuilder sb = new StringBuilder();
        if (curve == null)
            return string.Empty;
        foreach (Keyframe key in curve.keys)
        {
            sb.Append("Key time: ");
            if (truncateTimes)
                sb.Append(((int)key.time).ToString(CultureInfo.InvariantCulture));
            else
                sb.Append(key.time.ToString("0.000", CultureInfo.InvariantCulture));
            sb.Append(" value: ").Append(key.value.ToString(CultureInfo.InvariantCulture)).Append('\n');
        }
        return sb.ToString();
    }
}
