using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    public static class InputLoops
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Touch EmptyTouch(int index);

        public static float GetTouch(int calls)
        {
            float sum = 0;
            for (int i = 0; i < calls; ++i)
                sum += Input.GetTouch(0).position.x;
            return sum;
        }

        public static float EmptyGetTouch(int calls)
        {
            float sum = 0;
            for (int i = 0; i < calls; ++i)
                sum += EmptyTouch(0).position.x;
            return sum;
        }

        // calls / 5 reads of all five touches, both ways.
        public static float TouchesGetter(int calls)
        {
            float sum = 0;
            for (int i = 0; i < calls / 5; ++i)
            {
                Touch[] touches = Input.touches;
                sum += touches[4].position.x;
            }
            return sum;
        }

        public static float FiveGetTouch(int calls)
        {
            float sum = 0;
            for (int i = 0; i < calls / 5; ++i)
                for (int j = 0; j < 5; ++j)
                    sum += Input.GetTouch(j).position.x;
            return sum;
        }
    }
}
