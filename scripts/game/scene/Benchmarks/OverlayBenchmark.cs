// The showroom overlay's per-frame update (viewport, gesture detectors, idle timer and fader check, the game
// marked ready, one touch held in the view) against an empty script Update, each as the engine's frames call
// them (400 behaviours, less a frame without them), with the bytes they allocate. Runs in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.scene.Benchmarks.exe,
// after the bundle slot's benchmark in the same executable; each figure is the best of 5 rounds.
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace Showroom.Benchmarks
{
    public class EmptyUpdate : MonoBehaviour
    {
        public void Update()
        {
        }
    }

    public static class OverlayBenchmark
    {
        private const int kBehaviours = 400;
        private const int kFrames = 100;

        // Nanoseconds a frame of the engine takes, and the bytes the frames allocate.
        private static double TimeFrames(out long allocated)
        {
            VantleHost.Probe.RunFrames(2, 1f / 60f);
            long before = GC.GetTotalMemory(false);
            Stopwatch watch = Stopwatch.StartNew();
            VantleHost.Probe.RunFrames(kFrames, 1f / 60f);
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds * 1e9 / kFrames;
        }

        private static void Enable(GameObject[] objects, bool on)
        {
            foreach (GameObject go in objects)
                go.active = on;
        }

        private static GameObject[] Make(Type script)
        {
            var objects = new GameObject[kBehaviours];
            for (int i = 0; i < kBehaviours; ++i)
            {
                objects[i] = new GameObject(script.Name);
                VantleEngine.Object.DontDestroyOnLoad(objects[i]);
                objects[i].AddComponent(script);
                objects[i].active = false;
            }
            return objects;
        }

        // Run after the bundle slot's benchmark, in the same executable.
        public static void Run(int rounds)
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            // The shipped start level's splash would load the menus in the middle of the figures.
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
            foreach (Camera camera in VantleEngine.Object.FindObjectsOfType(typeof(Camera)))
                camera.gameObject.tag = "Untagged";
            GameObject eye = new GameObject("Showroom Camera");
            VantleEngine.Object.DontDestroyOnLoad(eye);
            eye.tag = "MainCamera";
            eye.AddComponent(typeof(Camera));
            new GameObject("Dimmer").AddComponent(typeof(ScreenDimmer));
            GameReset.Ready = true;
            GameObject[] overlays = Make(typeof(ShowroomOverlay));
            GameObject[] empties = Make(typeof(EmptyUpdate));
            foreach (GameObject go in overlays)
                ((ShowroomOverlay)go.GetComponent(typeof(ShowroomOverlay))).IdleSuspended = true;
            // One finger held on the view: the detectors track it every frame.
            VantleHost.Probe.FeedInput("touch-began 0 " + Screen.width / 2 + " " + Screen.height / 2);
            VantleHost.Probe.AdvanceInputFrame();

            double bestBase = double.MaxValue, bestEmpty = double.MaxValue, bestOverlay = double.MaxValue;
            long emptyBytes = 0, overlayBytes = 0, bytes;
            for (int r = 0; r < rounds; ++r)
            {
                bestBase = Math.Min(bestBase, TimeFrames(out bytes));
                Enable(empties, true);
                double t = TimeFrames(out bytes);
                if (t < bestEmpty)
                {
                    bestEmpty = t;
                    emptyBytes = bytes;
                }
                Enable(empties, false);
                Enable(overlays, true);
                t = TimeFrames(out bytes);
                if (t < bestOverlay)
                {
                    bestOverlay = t;
                    overlayBytes = bytes;
                }
                Enable(overlays, false);
            }
            double empty = (bestEmpty - bestBase) / kBehaviours, overlay = (bestOverlay - bestBase) / kBehaviours;
            Console.WriteLine("ShowroomOverlay.Update   {0,10:F1} ns a call, {1} bytes over {2} frames of {3}",
                              overlay, overlayBytes, kFrames, kBehaviours);
            Console.WriteLine("empty script Update      {0,10:F1} ns a call, {1} bytes", empty, emptyBytes);
            Console.WriteLine("overlay / empty          {0,10:F2} (goal within 10, no allocation)", overlay / empty);
        }
    }
}
