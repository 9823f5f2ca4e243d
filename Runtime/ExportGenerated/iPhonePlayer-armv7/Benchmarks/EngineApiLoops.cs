using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Managed ends of the script API benchmarks: each loop makes n calls of one kind.
    public static class EngineApiLoops
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptyGetVector(Transform self, out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptySetVector(Transform self, ref Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool EmptyCompare(Object a, Object b);

        public static float PositionGetSet(Transform t, int n)
        {
            float sum = 0f;
            for (int i = 0; i < n; i++)
            {
                Vector3 p = t.position;
                sum += p.x;
                t.position = p;
            }
            return sum;
        }

        public static float EmptyGetSet(Transform t, int n)
        {
            float sum = 0f;
            for (int i = 0; i < n; i++)
            {
                Vector3 p;
                EmptyGetVector(t, out p);
                sum += p.x;
                EmptySetVector(t, ref p);
            }
            return sum;
        }

        public static int ObjectEquality(Object a, Object b, int n)
        {
            int equal = 0;
            for (int i = 0; i < n; i++)
                if (a == b)
                    equal++;
            return equal;
        }

        public static int EmptyEquality(Object a, Object b, int n)
        {
            int equal = 0;
            for (int i = 0; i < n; i++)
                if (EmptyCompare(a, b))
                    equal++;
            return equal;
        }

        public static float VectorArithmetic(int n)
        {
            Vector3 acc = new Vector3(0f, 0f, 0f);
            Vector3 v = new Vector3(1f, 2f, 3f), w = new Vector3(0.5f, 0.25f, 0.125f);
            for (int i = 0; i < n; i++)
                acc = acc * 0.5f + v - w;
            return acc.x + acc.y + acc.z;
        }

        public static float FloatArithmetic(int n)
        {
            float ax = 0f, ay = 0f, az = 0f;
            float vx = 1f, vy = 2f, vz = 3f, wx = 0.5f, wy = 0.25f, wz = 0.125f;
            for (int i = 0; i < n; i++)
            {
                ax = ax * 0.5f + vx - wx;
                ay = ay * 0.5f + vy - wy;
                az = az * 0.5f + vz - wz;
            }
            return ax + ay + az;
        }
    }
}
