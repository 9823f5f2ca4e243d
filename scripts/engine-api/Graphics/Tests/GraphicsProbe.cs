using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's graphics test calls (Runtime/Mono/Host/HostGraphics.cpp).
    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int Renderer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ContextAPILevel();
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TexturePixels(Texture2D texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TextureLevelPixels(Texture2D texture, int level);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetTexturePixels(Texture2D texture, byte[] rgba);
        // The bound framebuffer's pixels, RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
        // Clears colour, depth and stencil of the active render target.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearTarget(ref Color color);
        // World, view and projection become the identity: vertices are given in clip space.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetIdentityMatrices();
        // Pixels of a width x height target with y growing downwards, as the immediate-mode GUI draws.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGUIMatrices(int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CountObjectsOfClass(int classID);
        // Format, mip maps, readable, colour space, filter mode, wrap mode.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] TextureFacts(Texture texture);
        // Width, height, colour format, depth format, sRGB, created, discard hint.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] RenderTextureFacts(RenderTexture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool RenderTextureMadeByScript(RenderTexture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int QualityAntiAliasing();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LightmapsMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] LightmapInstanceIDs();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GraphicsRecordLayoutsMatch();
    }

    // The log calls of the host's general probe (Runtime/Mono/Host/HostProbes.cpp).
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogFileAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogModeAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogLineAt(int index);
        // Bit 0 playing, bit 1 stopped, bit 2 in the playing list (Runtime/Mono/Host/ParticleProbes.cpp).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ParticleState(ParticleSystem system);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StepParticles(float deltaTime);
    }
}
