using VantleEngine;

namespace Sonority
{
    // What a component hands its children each frame: volume, pitch and the 3D settings.
    public class PlaybackContext
    {
        public float volume = 1f;
        public float pitch = 1f;
        public int priority = 128;
        public float panLevel = 1f;
        public float spread;
        public float dopplerLevel = 1f;
        public float pan;
        public float minDistance = 1f;
        public float maxDistance = 500f;
        public int depth;
        public float reserved0;
        public float reserved1;
        public float reserved2;
        public int rolloffMode;

        public void Reset()
        {
            volume = 1f;
            pitch = 1f;
            priority = 128;
            minDistance = 1f;
            maxDistance = 500f;
            depth = 0;
        }

        public void CopyFrom(PlaybackContext other)
        {
            volume = other.volume;
            pitch = other.pitch;
            priority = other.priority;
            panLevel = other.panLevel;
            spread = other.spread;
            dopplerLevel = other.dopplerLevel;
            pan = other.pan;
            minDistance = other.minDistance;
            maxDistance = other.maxDistance;
            depth = other.depth;
            rolloffMode = other.rolloffMode;
        }
    }

    // A value moving towards a target over a duration along a curve whose factor bends it.
    public class Fader
    {
        public float startTime;
        public float duration;
        public float curve = 0.05f;
        public float target;
        public float startValue;
        public float current;

        public void Reset(float value)
        {
            target = startValue = current = value;
            startTime = 0f;
            duration = 0f;
            curve = 0.5f;
        }

        public void Start(float now, float newTarget, float newDuration, float curveArgument)
        {
            if (newTarget == target)
                return;
            if (newDuration == 0f || curveArgument >= 1f)
            {
                target = newTarget;
                return;
            }
            startValue = Evaluate(now);
            duration = newDuration;
            target = newTarget;
            if (curveArgument <= 0.00001f)
                curveArgument = 0.00001f;
            curve = 1f - 1f / curveArgument;
            startTime = now;
        }

        public float Evaluate(float now)
        {
            if (current == target && now - startTime >= duration)
                return current;
            float elapsed = now - startTime;
            if (elapsed < duration)
            {
                float u = elapsed / duration;
                current = startValue + (target - startValue) * u / (u + curve * (u - 1f));
            }
            else
            {
                current = target;
            }
            return current;
        }

        public bool IsDone()
        {
            return current == target;
        }
    }

    public interface ITimeSource
    {
        float GetTime();
    }

    // The middleware's clock: the engine's game time unless a time source is installed.
    public static class AudioClock
    {
        public static ITimeSource timeSource;

        // While the trees update the clock cannot move, so it is read once for all of them.
        private static bool held;
        private static float heldTime;

        public static float GetTime()
        {
            if (held)
                return heldTime;
            return timeSource != null ? timeSource.GetTime() : Time.time;
        }

        public static void Hold()
        {
            heldTime = GetTime();
            held = true;
        }

        public static void Release()
        {
            held = false;
        }
    }

    public static class VolumeConversion
    {
        public static readonly float DecibelLimit;

        static VolumeConversion()
        {
            DecibelLimit = 96f;
        }

        public static void Clamp(ref float value, float minimum, float maximum)
        {
            if (value < minimum)
                value = minimum;
            if (value > maximum)
                value = maximum;
        }

        public static float DecibelsToLinear(float decibels)
        {
            Clamp(ref decibels, -DecibelLimit, DecibelLimit);
            return (float)System.Math.Pow(10.0, decibels / 20.0);
        }
    }

    // One voice of a component: the target it plays for and the component that plays it.
    public class ComponentInstance
    {
        public GameObject target;
        public GameObject instanceObject;
        public SoundComponent owner;
        public SoundComponent component;
        public float startTime;
    }
}
