using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The sprite toolkit's host calls (Runtime/Mono/Host/SpriteProbes.cpp).
    internal static class SpriteProbe
    {
        // The real-time clock reads the test's own clock from now on.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseClock();
        // Player-loop frames, each after the clock advanced by the seconds.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Frames(int count, double seconds);
        // The clock advances without a frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PassTime(double seconds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetPause(int pause);
        // Application.isPlaying answers false while editing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEditing(bool editing);
        // The script component's stored bytes: the engine's fields, then the script's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
        // A text asset holding the text, as the builder makes one.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset TextAssetWith(string name, string text);
    }

    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour AddScript(GameObject gameObject, System.Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }

    internal static class GraphicsProbe
    {
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetTexturePixels(Texture2D texture, byte[] rgba);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}
