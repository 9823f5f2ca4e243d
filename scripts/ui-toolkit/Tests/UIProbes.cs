using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's calls these tests use (Runtime/Mono/Host: HostProbes, InputProbes, SpriteProbes,
    // UIProbes).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool KeyboardVisible();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string KeyboardFieldText();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetKeyState(int key, bool down);
    }

    internal static class SpriteProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseClock();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Frames(int count, double seconds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEditing(bool editing);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset TextAssetWith(string name, string text);
    }

    internal static class UIProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEditor(bool editor);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void TypeText(string text);
    }

    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetTexturePixels(Texture2D texture, byte[] rgba);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}
