using VantleEngine;

// The colour programs of a bubble's colour layer: keys blended in turn at a rate of keys per second,
// looping or holding the last key.
public static class BubbleColours
{
    public static readonly Color[] Flash = { new Color(0.6039f, 0.9961f, 1f, 1f), new Color(0f, 0f, 0f, 0f) };
    public static readonly Color[] Test = { new Color(1f, 0f, 0f, 1f), new Color(0f, 1f, 0f, 1f),
                                            new Color(0f, 0f, 1f, 1f) };
    public static readonly Color[] Pulse = { new Color(0.6039f, 0.9961f, 1f, 0.2f), new Color(0.6039f, 0.9961f, 1f, 1f),
                                             new Color(0.6039f, 0.9961f, 1f, 1f), new Color(0f, 0f, 0f, 0.5f) };
    public static readonly Color[] Steady = { new Color(0.6039f, 0.9961f, 1f, 1f) };

    public const bool FlashLoops = true;
    public const bool TestLoops = true;
    public const bool PulseLoops = false;
    public const bool SteadyLoops = false;

    // The colour at a position in keys.
    public static Color At(Color[] keys, float position)
    {
        if (keys == null || keys.Length == 0)
            return new Color(0f, 0f, 0f, 0f);
        int n = keys.Length;
        int lower = (int)System.Math.Floor(position);
        int upper = (int)System.Math.Ceiling(position);
        float f = position - lower;
        lower = ((lower % n) + n) % n;
        upper = ((upper % n) + n) % n;
        return Color.Lerp(keys[lower], keys[upper], f);
    }

    // Advances a program by a frame and answers its colour; a program that does not loop stops on its last key.
    public static Color Step(Color[] keys, ref float position, ref bool playing, float rate, bool loop, float delta)
    {
        int n = keys != null ? keys.Length : 0;
        if (n == 0)
        {
            playing = false;
            return new Color(0f, 0f, 0f, 0f);
        }
        position += delta * rate;
        if (loop)
        {
            position %= n;
            if (position < 0f)
                position += n;
        }
        else if (position >= n - 1)
        {
            position = n - 1;
            playing = false;
        }
        return At(keys, position);
    }
}
