using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // Animation components and clips, for the clip tween (Runtime/Mono/Host/AnimationProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Animation AddAnimation(GameObject gameObject);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AnimationClip CreateClip(string name, float length, WrapMode wrapMode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AttachClip(Animation animation, AnimationClip clip, bool isDefault);
    }
}
