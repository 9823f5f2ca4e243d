using System.Runtime.CompilerServices;
using VantleEngine;

// A curve sampled once into a fixed number of floats over its key range, read back by normalised
// position with a linear blend of two neighbouring samples.
public class SampledCurve
{
    protected float[] samples;
    protected int sampleCount;
    protected float startTime;
    protected float endTime;

    public SampledCurve(int sampleCount)
    {
        this.sampleCount = sampleCount;
        samples = new float[sampleCount];
    }

    public float StartTime
    {
        get { return startTime; }
    }

    public float EndTime
    {
        get { return endTime; }
    }

    public int SampleCount
    {
        get { return sampleCount; }
    }

    // The samples of a curve as its keys were when last sampled, by sample count and scale.
    private sealed class Sampling
    {
        public Keyframe[] keys;
        public int count;
        public float scale;
        public float[] samples;
    }

    private static readonly ConditionalWeakTable<AnimationCurve, Sampling> samplings =
        new ConditionalWeakTable<AnimationCurve, Sampling>();

    private static bool SameKeys(Keyframe[] a, Keyframe[] b)
    {
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; i++)
            if (!a[i].Equals(b[i]))
                return false;
        return true;
    }

    // A curve sampled before with the same keys, count and scale is copied, not evaluated again.
    public void Build(AnimationCurve curve, float scale)
    {
        samples = new float[sampleCount];
        Keyframe[] keys = curve.keys;
        startTime = keys[0].time;
        endTime = keys[keys.Length - 1].time;
        Sampling known;
        if (samplings.TryGetValue(curve, out known) && known.count == sampleCount && known.scale == scale &&
            SameKeys(known.keys, keys))
        {
            System.Array.Copy(known.samples, samples, sampleCount);
            return;
        }
        for (int i = 0; i < sampleCount; i++)
        {
            float t = (endTime - startTime) / (sampleCount - 1) * i + startTime;
            samples[i] = curve.Evaluate(t) * scale;
        }
        samplings.Remove(curve);
        samplings.Add(curve, new Sampling { keys = keys, count = sampleCount, scale = scale, samples = (float[])samples.Clone() });
    }

    public float Evaluate(float x)
    {
        float step = 1f / (sampleCount - 1);
        int i0 = Mathf.Clamp(Mathf.FloorToInt(x / step), 0, sampleCount - 1);
        int i1 = Mathf.Clamp(i0 + 1, 0, sampleCount - 1);
        float f = (x - step * i0) / step;
        return samples[i0] * (1f - f) + samples[i1] * f;
    }

    public void Add(SampledCurve other)
    {
        for (int i = 0; i < sampleCount && i < other.sampleCount; i++)
            samples[i] += other.samples[i];
    }

    public void Subtract(SampledCurve other)
    {
        for (int i = 0; i < sampleCount && i < other.sampleCount; i++)
            samples[i] -= other.samples[i];
    }

    public float GetSample(int i)
    {
        return samples[i];
    }
}

public class EngineTorqueCurve : SampledCurve
{
    public EngineTorqueCurve() : base(200)
    {
    }
}

public class WheelspinCurve : SampledCurve
{
    public WheelspinCurve() : base(100)
    {
    }
}

public class TractionCurve : SampledCurve
{
    public TractionCurve() : base(100)
    {
    }
}
