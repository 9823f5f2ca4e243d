// The per-frame update of the sample engine tree (a parameterised event whose timeline cross-fades three
// loops by rpm, with a pitch binding) scaled to 50 events of 8 voices, against a plain loop doing the same
// context arithmetic over arrays. Run by hand: build/benchmarks/managed-audio-events-InEngine
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using Sonority;
using VantleEngine;

namespace Sonority.Benchmarks
{
    public static class TreeUpdateBenchmark
    {
        private const int kEvents = 50;
        private const int kVoices = 8;
        private const int kFrames = 200;

        private sealed class FixedClock : ITimeSource
        {
            public float now = 10f;
            public float GetTime() { return now; }
        }

        private static GameObject Child(string name, GameObject parent)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            return go;
        }

        // The tree under a new component manager, every voice of every event playing at rpm 0.35 (two
        // regions inside).
        private static AudioComponentManager BuildTree(out int components)
        {
            var root = new GameObject("Audio");
            AudioComponentManager manager = root.AddComponent<AudioComponentManager>();
            root.AddComponent<AudioLog>();
            AudioEventManager events = root.AddComponent<AudioEventManager>();
            events.processImmediately = true;
            for (int e = 0; e < kEvents; e++)
            {
                GameObject engineObject = Child("Engine" + e, root);
                ParameterizedComponent engine = engineObject.AddComponent<ParameterizedComponent>();
                engine.maxInstances = kVoices;
                engineObject.AddComponent<EventListener>().eventName = "engine" + e;
                ParameterComponent rpm = engine.AddParameter("rpm");
                rpm.drivesPitch = true;
                TimelineComponent timeline = engine.AddTimeline();
                timeline.SetParameter(rpm);
                ParameterEnvelope pitch = timeline.AddBinding();
                pitch.parameter = rpm;
                pitch.target = 1;
                float[] starts = { -0.1f, 0.3f, 0.6f };
                float[] lengths = { 0.5f, 0.4f, 0.5f };
                for (int r = 0; r < 3; r++)
                {
                    TimelineRegion region = timeline.AddRegion("Region" + r);
                    region.start = starts[r];
                    region.length = lengths[r];
                    region.pitchFollowsPosition = r == 2;
                    region.referencePosition = 0.8f;
                    Child("Loop", region.gameObject).AddComponent<SoundComponent>();
                }
                timeline.ArrangeRegions();
            }
            manager.Startup();
            components = 0;
            for (int e = 0; e < kEvents; e++)
                for (int v = 0; v < kVoices; v++)
                {
                    var target = new GameObject("Car" + e + "." + v);
                    events.PostEvent("engine" + e, target);
                    events.PostParameterEvent("engine" + e, "rpm", 0.35f, target);
                }
            manager.UpdateAll();
            // Per voice: the event, its timeline, three regions and their loops.
            components = kEvents * kVoices * 8;
            return manager;
        }

        // The same arithmetic over arrays: each node's context from its parent's, in tree order.
        private sealed class FlatTree
        {
            public int[] parent;
            public float[] volume, pitch, offsetVolume, offsetPitch, fade, scale, pan, panLevel, spread, doppler,
                minDistance, maxDistance;
            public int[] priority, depth, rolloff;
            public float[] cVolume, cPitch, cPan, cPanLevel, cSpread, cDoppler, cMin, cMax;
            public int[] cPriority, cDepth, cRolloff;

            public FlatTree(int count)
            {
                parent = new int[count];
                volume = Fill(count, 1f); pitch = Fill(count, 1f); offsetVolume = new float[count];
                offsetPitch = new float[count]; fade = Fill(count, 1f); scale = Fill(count, 1f);
                pan = new float[count]; panLevel = Fill(count, 1f); spread = new float[count];
                doppler = Fill(count, 1f); minDistance = Fill(count, 1f); maxDistance = Fill(count, 500f);
                priority = new int[count]; depth = new int[count]; rolloff = new int[count];
                cVolume = new float[count]; cPitch = new float[count]; cPan = new float[count];
                cPanLevel = new float[count]; cSpread = new float[count]; cDoppler = new float[count];
                cMin = new float[count]; cMax = new float[count]; cPriority = new int[count];
                cDepth = new int[count]; cRolloff = new int[count];
                // Voices of eight nodes: event, timeline, three regions, three loops.
                for (int i = 0; i < count; i++)
                {
                    int inVoice = i % 8;
                    int voice = i - inVoice;
                    parent[i] = inVoice == 0 ? -1 : inVoice == 1 ? voice : inVoice < 5 ? voice + 1 : i - 3;
                }
            }

            private static float[] Fill(int count, float value)
            {
                var a = new float[count];
                for (int i = 0; i < count; i++)
                    a[i] = value;
                return a;
            }

            public void Update()
            {
                for (int i = 0; i < parent.Length; i++)
                {
                    int p = parent[i];
                    float pv = p < 0 ? 1f : cVolume[p], pp = p < 0 ? 1f : cPitch[p];
                    cVolume[i] = (pv * volume[i] - offsetVolume[i]) * fade[i] * scale[i];
                    cPitch[i] = pp * pitch[i] + offsetPitch[i];
                    cPriority[i] = p < 0 ? 128 : cPriority[p];
                    cPan[i] = p < 0 ? 0f : cPan[p];
                    cPanLevel[i] = p < 0 ? panLevel[i] : cPanLevel[p];
                    cSpread[i] = p < 0 ? spread[i] : cSpread[p];
                    cDoppler[i] = p < 0 ? doppler[i] : cDoppler[p];
                    cMin[i] = p < 0 ? minDistance[i] : cMin[p];
                    cMax[i] = p < 0 ? maxDistance[i] : cMax[p];
                    cRolloff[i] = p < 0 ? rolloff[i] : cRolloff[p];
                    cDepth[i] = p < 0 ? 1 : cDepth[p] + 1;
                }
            }
        }

        private static double TimeTree(AudioComponentManager manager)
        {
            var watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; f++)
                manager.UpdateAll();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        private static double TimeFlat(FlatTree flat)
        {
            var watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; f++)
                flat.Update();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        private static long BytesPerFrame(AudioComponentManager manager)
        {
            manager.UpdateAll();
            long before = GC.GetTotalMemory(false);
            int collections = GC.CollectionCount(0);
            for (int f = 0; f < kFrames; f++)
                manager.UpdateAll();
            long after = GC.GetTotalMemory(false);
            return GC.CollectionCount(0) != collections ? -1 : (after - before) / kFrames;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            var clock = new FixedClock();
            AudioClock.timeSource = clock;
            int components;
            AudioComponentManager manager = BuildTree(out components);
            var flat = new FlatTree(components);
            TimeTree(manager);
            TimeFlat(flat);
            double tree = double.MaxValue, plain = double.MaxValue, engineClock = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                tree = Math.Min(tree, TimeTree(manager));
                plain = Math.Min(plain, TimeFlat(flat));
            }
            long bytes = BytesPerFrame(manager);
            // The same tree on the engine's game time: one clock read (an engine call) per update.
            AudioClock.timeSource = null;
            for (int r = 0; r < rounds; r++)
                engineClock = Math.Min(engineClock, TimeTree(manager));
            long engineBytes = BytesPerFrame(manager);
            Console.WriteLine("{0} events x {1} voices ({2} components): tree update {3:F1} us per frame, plain loop " +
                                  "{4:F1} us, ratio {5:F2}; managed bytes per frame {6} (-1: a collection ran)",
                              kEvents, kVoices, components, tree * 1e6, plain * 1e6, tree / plain, bytes);
            Console.WriteLine("on the engine's clock: tree update {0:F1} us per frame, ratio {1:F2}, managed bytes " +
                                  "per frame {2} (best of {3})",
                              engineClock * 1e6, engineClock / plain, engineBytes, rounds);
            return 0;
        }
    }
}
