using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's physics calls (Runtime/Mono/Host/PhysicsProbes.cpp) and the frame calls the
    // physics tests share with the behaviour tests (Runtime/Mono/Host/BehaviourProbes.cpp).
    internal static class PhysicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool LayoutsMatch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool EnsurePhysicsManager();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int RaycastHitSize();
    }

    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject CreateGameObject(string name, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour AddScript(GameObject gameObject, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);
    }
}
