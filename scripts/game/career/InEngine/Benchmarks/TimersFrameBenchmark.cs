using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GameCareer.Benchmarks
{
    public class EmptyUpdate : MonoBehaviour
    {
        public void Update()
        {
        }
    }

    // A frame of the timed behaviours (the delivery scheduler with 100 deliveries, none due; the energy
    // regeneration below its maximum; the challenge's expiry check) against a frame of one empty script
    // Update, both less a frame with no script: the time of each and the managed bytes they allocate.
    public static class TimersFrameBenchmark
    {
        private const int kFrames = 2000;

        private static double FrameSeconds(int rounds)
        {
            double best = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                Stopwatch watch = Stopwatch.StartNew();
                VantleHost.Probe.RunFrames(kFrames, 0.02f);
                watch.Stop();
                best = Math.Min(best, watch.Elapsed.TotalSeconds / kFrames);
            }
            return best;
        }

        private static long FrameBytes()
        {
            long before = GC.GetTotalMemory(false);
            VantleHost.Probe.RunFrames(kFrames, 0.02f);
            return GC.GetTotalMemory(false) - before;
        }

        public static void Run(int rounds, PlayerProfile profile)
        {
            VantleHost.Probe.SetUpFrames();
            GameClock.Fix(new DateTime(2026, 3, 29, 0, 30, 0, DateTimeKind.Utc), TimeSpan.FromHours(1), 1000);
            var holder = new GameObject("timers");
            CarDatabase.Instance = holder.AddComponent<CarDatabase>();
            CarDatabase.Instance.IsLoaded = true;
            GameDataStore.Instance = new GameDataStore { Data = new GameDataRoot { ChallengeHours = 24 }, IsLoaded = true };
            BalanceSettings.Instance.Catalog.EventValues.EnergyMax = 10;
            profile.Data.Energy = 3;
            profile.Data.EnergyStampedAt = GameClock.UtcNow;
            for (int i = 0; i < 100; i++)
                profile.Data.PendingArrivals.Add(new Arrival { Kind = Arrival.CarKind, CarId = "car" + i,
                                                               ArrivalTime = GameClock.UtcNow.AddHours(1 + i) });

            FrameSeconds(1);
            double nothing = FrameSeconds(rounds);
            long nothingBytes = FrameBytes();

            var empty = new GameObject("empty");
            empty.AddComponent<EmptyUpdate>();
            FrameSeconds(1);
            double oneEmpty = FrameSeconds(rounds) - nothing;
            Destroy(empty);

            ArrivalScheduler.Instance = null;
            holder.AddComponent<ArrivalScheduler>();
            holder.AddComponent<EnergyManager>();
            holder.AddComponent<ChallengeManager>();
            FrameSeconds(1);
            double timers = FrameSeconds(rounds) - nothing;
            long timerBytes = FrameBytes() - nothingBytes;
            if (profile.Data.PendingArrivals.Count != 100)
                throw new InvalidOperationException("a delivery arrived");
            Console.WriteLine("Timed behaviours' frame with 100 queued deliveries, none due: {0:F2} us, one empty Update {1:F2} us, " +
                              "ratio {2:F1}; {3} managed bytes over {4} frames (best of {5})", timers * 1e6, oneEmpty * 1e6,
                              timers / oneEmpty, timerBytes, kFrames, rounds);
            Destroy(holder);
            GameClock.Release();
        }

        private static void Destroy(GameObject gameObject)
        {
            VantleEngine.Object.DestroyImmediate(gameObject);
        }
    }
}
