using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // Animation components and clips (Runtime/Mono/Host/AnimationProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpAnimation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Animation AddAnimation(GameObject gameObject);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AnimationClip CreateClip(string name, float length, WrapMode wrapMode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AddClipEvent(AnimationClip clip, float time, string function, string data,
                                               float floatParameter, int intParameter, VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AddScriptFieldCurve(AnimationClip clip, MonoBehaviour behaviour, string field,
                                                      float from, float to);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AttachClip(Animation animation, AnimationClip clip, bool isDefault);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float LocalX(GameObject gameObject);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CopyCurveField(MonoBehaviour source, MonoBehaviour target, string field);
    }
}
