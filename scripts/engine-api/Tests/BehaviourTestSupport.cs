using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    // What the test scripts did, in order.
    public static class Calls
    {
        public static readonly List<string> Log = new List<string>();

        public static void Add(string entry)
        {
            Log.Add(entry);
        }

        public static List<string> Take()
        {
            var taken = new List<string>(Log);
            Log.Clear();
            return taken;
        }
    }

    // A fixture that runs player-loop frames; the game objects it made are destroyed after each test.
    public class FrameFixture
    {
        protected const float kFrame = 0.1f;
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void StartFrames()
        {
            Probe.SetUpFrames();
            Probe.RunFrames(1, kFrame);
            Calls.Log.Clear();
            Probe.ClearLog();
            Probe.TakeLoggedExceptions();
        }

        [TearDown]
        public void DestroyMade()
        {
            DestroyMadeNow();
            Probe.RunFrames(1, kFrame);
            Calls.Log.Clear();
        }

        protected void DestroyMadeNow()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Probe.DestroyImmediate(go);
            made.Clear();
        }

        protected GameObject Make(string name, bool active = true)
        {
            GameObject go = Probe.CreateGameObject(name, active);
            made.Add(go);
            return go;
        }

        protected static void Frames(int count)
        {
            Probe.RunFrames(count, kFrame);
        }
    }
}
