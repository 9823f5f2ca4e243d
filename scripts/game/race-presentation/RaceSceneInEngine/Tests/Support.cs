using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    // The engine host's calls these tests use (Runtime/Mono/Host).
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();

        public static int LogLinesWith(string text)
        {
            int count = 0;
            for (int i = 0; i < LogCount(); i++)
                if (LogMessageAt(i).Contains(text))
                    count++;
            return count;
        }
    }

    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }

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
}

namespace RaceScene.EngineTests
{
    using VantleHost;

    // The race-scene level in the player's start: the objects a test makes are destroyed after it.
    public class SceneFixture
    {
        protected const float Frame = 0.02f;
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void StartFrames()
        {
            Probe.SetUpFrames();
            Frames(1);
            Probe.TakeLoggedExceptions();
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Probe.DestroyImmediate(go);
            made.Clear();
            Time.timeScale = 1f;
        }

        protected GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        protected GameObject Make(string name, GameObject parent)
        {
            GameObject go = Make(name);
            go.transform.parent = parent.transform;
            return go;
        }

        protected static void Frames(int count, float delta = Frame)
        {
            Probe.RunFrames(count, delta);
        }

        protected static void NoExceptions(string what)
        {
            string[] thrown = Probe.TakeLoggedExceptions();
            Assert.AreEqual(0, thrown.Length, what + ": " + string.Join("\n", thrown));
        }

        protected static T Find<T>(string name) where T : Component
        {
            GameObject go = GameObject.Find(name);
            Assert.IsNotNull(go, "the level's " + name);
            var found = go.GetComponent(typeof(T)) as T;
            Assert.IsNotNull(found, name + "'s " + typeof(T).Name);
            return found;
        }

        protected static void Near(Vector3 expected, Vector3 actual, string what, float within = 1e-4f)
        {
            Assert.AreEqual(0f, (expected - actual).magnitude, within, what + ": " + actual + " for " + expected);
        }
    }

    // Always answers the same draw (clamped into the range asked for).
    public class FixedRandom : IRandomSource
    {
        private readonly int value;

        public FixedRandom(int value)
        {
            this.value = value;
        }

        public int Range(int min, int max)
        {
            return Math.Max(min, Math.Min(value, max - 1));
        }

        public float Range(float min, float max)
        {
            return min;
        }
    }

    // The engine's generator, counting the draws of the flashes' timer (between 0.01 and 0.02).
    public class CountingRandom : IRandomSource
    {
        public int FloatDraws;

        public int Range(int min, int max)
        {
            return EngineRandomSource.Instance.Range(min, max);
        }

        public float Range(float min, float max)
        {
            if (min == 0.01f && max == 0.02f)
                ++FloatDraws;
            return EngineRandomSource.Instance.Range(min, max);
        }
    }

    public static class Director
    {
        // Raises the camera director's sequence-finished event as the director does when a sequence ends.
        public static void RaiseSequenceFinished(SequenceManager director, string sequence)
        {
            FieldInfo field = typeof(SequenceManager).GetField("SequenceFinished", BindingFlags.Instance | BindingFlags.NonPublic);
            if (field != null && field.FieldType == typeof(Action<string>))
            {
                var handlers = (Action<string>)field.GetValue(director);
                if (handlers != null)
                    handlers(sequence);
                return;
            }
            Assert.Fail("the director has no sequence-finished handlers");
        }
    }
}
