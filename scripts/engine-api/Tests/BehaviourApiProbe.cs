using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's test calls for behaviours, cameras, touches and stack traces
    // (Runtime/Mono/Host/BehaviourApiProbes.cpp).
    internal static class BehaviourApiProbe
    {
        // The value size, then each instance field's offset in declaration order.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] ValueTypeLayout(Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCurrentCamera(Camera camera);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern RenderTexture CreateRenderTexture();
        // fieldOfView, near, far, aspect, orthographicSize, depth.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] CameraFloats(Camera camera);
        // orthographic, cullingMask, clearFlags, renderingPath, depthTextureMode, useOcclusionCulling,
        // target texture instance ID, number of target-texture sets.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] CameraInts(Camera camera);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CameraColor(Camera camera, out Color color);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCameraRect(Camera camera, ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LastRender(out int cameraID, out int mode, out int shaderID, out int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartConsoleCapture();
        // What the engine printed on its console since the start.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StopConsoleCapture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool TouchFromBytes(byte[] bytes, out Touch touch);
    }
}
