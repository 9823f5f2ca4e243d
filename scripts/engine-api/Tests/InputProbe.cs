using System.Runtime.CompilerServices;

namespace VantleHost
{
    // Input-script lines into the platform's touch table, keyboard, motion and notification code
    // (Runtime/Mono/Host/InputProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetKeyState(int key, bool down);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EndInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int MotionManagerCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool MotionSetupFailed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool KeyboardVisible();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string KeyboardFieldText();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ActiveTouchCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeliverDeviceToken(byte[] token);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool KeyboardIsMultiline();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool InputRecordLayoutsMatch();
    }
}
