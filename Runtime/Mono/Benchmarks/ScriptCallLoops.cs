using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Managed ends of the script-call benchmarks.
    public static class ScriptCallLoops
    {
        public static int Identity(int value)
        {
            return value;
        }

        // An internal call that does nothing: the cost of the transition alone.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Nothing();

        // n empty internal calls.
        public static int CallNothing(int n)
        {
            for (int i = 0; i < n; i++)
                Nothing();
            return n;
        }

        // n internal calls (Object equality asks the engine).
        public static int CompareObjects(Object a, Object b, int n)
        {
            int equal = 0;
            for (int i = 0; i < n; i++)
            {
                if (a == b)
                    equal++;
            }
            return equal;
        }
    }
}
