using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Loops of script calls: AnimationCurve.Evaluate against an internal call that does nothing.
    public static class CurveLoops
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Empty(float time);

        private static AnimationCurve curve;

        public static void Prepare()
        {
            Keyframe[] keys = new Keyframe[64];
            for (int i = 0; i < keys.Length; i++)
                keys[i] = new Keyframe(i * 0.25f, (i % 7) * 0.5f, 1, -1);
            curve = new AnimationCurve(keys);
        }

        public static float Evaluate(int calls)
        {
            float sum = 0, t = 3.0f;
            for (int i = 0; i < calls; i++)
            {
                sum += curve.Evaluate(t);
                t = t < 3.2f ? t + 0.0001f : 3.0f;
            }
            return sum;
        }

        public static float EmptyCall(int calls)
        {
            float sum = 0, t = 3.0f;
            for (int i = 0; i < calls; i++)
            {
                sum += Empty(t);
                t = t < 3.2f ? t + 0.0001f : 3.0f;
            }
            return sum;
        }
    }
}
