using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's graphics test calls that the GUI's drawing tests read the frame with
    // (Runtime/Mono/Host/HostGraphics.cpp).
    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetTexturePixels(Texture2D texture, byte[] rgba);
        // The bound framebuffer's pixels, RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearTarget(ref Color color);
    }
}
