using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public class GUIUtility
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetKeyboardControl();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_SetKeyboardControl(int value);
    }
}
