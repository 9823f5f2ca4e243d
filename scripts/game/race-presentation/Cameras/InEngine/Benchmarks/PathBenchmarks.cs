// Baking a 1 km spline of ten control points through their transforms against the same bisection on
// positions copied once (goal: within 2x), and the tracker's windowed nearest-sample search against a full
// pass over 1,000 samples (goal: at least 50x faster), and the particle trail's sweep over the 200-sample test
// path of Content/tests/routines: its worst frame against instantiating its 91 copies directly (goal: within
// 2x). Run by hand:
// build/benchmarks/managed-game-race-presentation-Cameras-InEngine [--benchmark_repetitions=N]; each figure
// is the best of N rounds (default 5).
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using VantleEngine;

namespace RaceCameras.Benchmarks
{
    public static class PathBenchmarks
    {
        private const int kBakes = 5;
        private const int kSearches = 2000;

        private static double Best(int rounds, int calls, Action call)
        {
            double best = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                Stopwatch watch = Stopwatch.StartNew();
                for (int i = 0; i < calls; i++)
                    call();
                watch.Stop();
                best = Math.Min(best, watch.Elapsed.TotalSeconds / calls);
            }
            return best;
        }

        // Ten points over about a kilometre, winding gently across the strip.
        private static Spline KilometreSpline()
        {
            GameObject root = new GameObject("Bench Spline");
            Spline spline = root.AddComponent<Spline>();
            for (int i = 0; i < 10; i++)
            {
                GameObject point = new GameObject("Point " + i);
                point.transform.parent = root.transform;
                point.transform.position = new Vector3(i % 2 == 0 ? 0f : 6f, 1f, i * 111f);
                spline.Points.Add(point.AddComponent<SplinePoint>());
            }
            return spline;
        }

        // One resume of the sweep is one frame of its work: each round sweeps six frames with every sample near
        // (copies made) and six with every sample far (copies removed); the figure is the best round's worst frame.
        private static int StreamFrames(int rounds)
        {
            VantleEngine.Object pathPrefab = Resources.Load("tests/routines/stream-path");
            GameObject prop = Resources.Load("tests/routines/stream-prop") as GameObject;
            if (pathPrefab == null || prop == null)
            {
                Console.WriteLine("the bundle holds no stream test path");
                return 1;
            }
            GameObject pathObject = (GameObject)VantleEngine.Object.Instantiate(pathPrefab);
            Spline path = pathObject.GetComponent<Spline>();
            List<BakedSpline.Point> points = path.GetBaked().Points;
            double worstFrame = double.MaxValue, direct = double.MaxValue;
            int spawnedAtMost = 0;
            for (int r = 0; r < rounds; r++)
            {
                GameObject owner = new GameObject("Bench Streamer");
                owner.transform.position = new Vector3(100f, 0f, 0f);
                SplineTracker tracker = owner.AddComponent<SplineTracker>();
                tracker.Spline = path;
                SplineParticleTrail trail = owner.AddComponent<SplineParticleTrail>();
                trail.enabled = false;
                trail.Prefab = prop;
                trail.SpawnRadius = 150f;
                IEnumerator sweep = trail.Sweep();
                double roundWorst = 0;
                for (int frame = 0; frame < 12; frame++)
                {
                    if (frame == 6)
                        owner.transform.position = new Vector3(10000f, 0f, 0f);
                    Stopwatch watch = Stopwatch.StartNew();
                    sweep.MoveNext();
                    watch.Stop();
                    roundWorst = Math.Max(roundWorst, watch.Elapsed.TotalSeconds);
                    spawnedAtMost = Math.Max(spawnedAtMost, trail.Spawned.Count);
                }
                worstFrame = Math.Min(worstFrame, roundWorst);
                foreach (Transform copy in trail.Spawned.Values)
                    if (copy != null)
                        VantleEngine.Object.DestroyImmediate(copy.gameObject);
                VantleEngine.Object.DestroyImmediate(owner);

                var made = new List<GameObject>();
                Stopwatch directWatch = Stopwatch.StartNew();
                BakedSpline.Point previous = points[points.Count - 1];
                for (int i = 0; i < 91; i++)
                {
                    BakedSpline.Point point = points[i];
                    var copy = (GameObject)VantleEngine.Object.Instantiate(prop, point.Position,
                                                                            Quaternion.LookRotation(previous.Position - point.Position));
                    copy.transform.localScale = new Vector3(point.InnerRadius, point.InnerRadius, point.InnerRadius) * 1.2f;
                    made.Add(copy);
                    previous = point;
                }
                directWatch.Stop();
                direct = Math.Min(direct, directWatch.Elapsed.TotalSeconds);
                foreach (GameObject copy in made)
                    VantleEngine.Object.DestroyImmediate(copy);
            }
            VantleEngine.Object.DestroyImmediate(pathObject);
            if (points.Count != 200 || spawnedAtMost != 200)
            {
                Console.WriteLine("the sweep ran over " + points.Count + " samples and made " + spawnedAtMost + " copies");
                return 1;
            }
            Console.WriteLine("Trail sweep over {0} samples: worst frame {1:F3} ms; 91 copies made directly {2:F3} ms; ratio {3:F2} " +
                              "(goal within 2x; best of {4})", points.Count, worstFrame * 1e3, direct * 1e3, worstFrame / direct, rounds);
            return 0;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions=", StringComparison.Ordinal))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            Spline spline = KilometreSpline();
            SplinePathCache cached = SplinePathCache.Of(spline);
            BakedSpline fromSpline = null, fromCache = null;
            BakedSpline.Builder throughTransforms = null;
            double splineSeconds = Best(rounds, kBakes, () => fromSpline = new BakedSpline(spline));
            double cacheSeconds = Best(rounds, kBakes, () => fromCache = new BakedSpline(cached));
            double transformSeconds = Best(rounds, kBakes, () => throughTransforms = new BakedSpline.Builder(spline, 0.1f));
            if (fromSpline.Points.Count != fromCache.Points.Count || throughTransforms.Points.Count != fromCache.Points.Count)
            {
                Console.WriteLine("the bakes disagree: " + fromSpline.Points.Count + ", " + fromCache.Points.Count + " and " +
                                  throughTransforms.Points.Count);
                return 1;
            }
            Console.WriteLine("Baking {0:F0} m in {1} samples: a spline {2:F2} ms; on cached positions {3:F2} ms; ratio {4:F2}; " +
                              "the bisection reading the transforms at every step {5:F2} ms (best of {6})", fromSpline.Length,
                              fromSpline.Points.Count, splineSeconds * 1e3, cacheSeconds * 1e3, splineSeconds / cacheSeconds,
                              transformSeconds * 1e3, rounds);

            Vector3[] straight = { Vector3.zero, new Vector3(0f, 0f, 333.6f), new Vector3(0f, 0f, 667.2f), new Vector3(0f, 0f, 1000.8f) };
            BakedSpline baked = new BakedSpline(new SplinePathCache(straight, false));
            int count = baked.Points.Count;
            var random = new System.Random(3);
            Vector3[] probes = new Vector3[kSearches];
            int[] near = new int[kSearches];
            for (int i = 0; i < kSearches; i++)
            {
                near[i] = random.Next(2, count - 6);
                probes[i] = baked.Points[near[i]].Position + new Vector3(0.5f, 0f, 0.4f);
            }
            int n = 0, index;
            float fraction;
            bool agree = true;
            double windowSeconds = Best(rounds, kSearches, () =>
            {
                int k = n++ % kSearches;
                baked.FindNearest(probes[k], near[k] - 2, near[k] + 5, out index, out fraction);
                agree &= index == near[k];
            });
            double fullSeconds = Best(rounds, kSearches, () =>
            {
                int k = n++ % kSearches;
                baked.FindNearest(probes[k], 0, 0, out index, out fraction);
                agree &= index == near[k];
            });
            if (!agree)
            {
                Console.WriteLine("a search found another sample than the one beside its position");
                return 1;
            }
            Console.WriteLine("Nearest sample among {0}: windowed (2 behind, 5 ahead) {1:F3} us; full pass {2:F1} us; " +
                              "{3:F0}x faster (best of {4})", count, windowSeconds * 1e6, fullSeconds * 1e6,
                              fullSeconds / windowSeconds, rounds);
            return StreamFrames(rounds);
        }
    }
}
