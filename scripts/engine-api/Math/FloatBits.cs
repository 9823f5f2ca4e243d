using System.Runtime.InteropServices;

namespace VantleEngine
{
    // The 32 bits of a float read as a signed integer, without allocating.
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] private float m_Float;
        [FieldOffset(0)] private int m_Int;

        public static int Of(float value)
        {
            FloatBits bits = new FloatBits();
            bits.m_Float = value;
            return bits.m_Int;
        }

        public static float FromInt(int value)
        {
            FloatBits bits = new FloatBits();
            bits.m_Int = value;
            return bits.m_Float;
        }
    }
}
