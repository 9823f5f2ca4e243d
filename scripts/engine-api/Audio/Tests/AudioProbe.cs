using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine host's audio calls (Runtime/Mono/Host/AudioProbes.cpp) and the behaviour calls the audio
    // tests share with the behaviour tests (Runtime/Mono/Host/BehaviourProbes.cpp).
    internal static class AudioProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool StartAudio(int rate, int bufferLength, string wavFile);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] UpdateAndMix(int frames);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopAudio();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string DocumentsPath(string name);
    }

    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject CreateGameObject(string name, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour AddScript(GameObject gameObject, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetActive(GameObject gameObject, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HasAudioFilterDSP(MonoBehaviour behaviour, bool create);
    }
}
