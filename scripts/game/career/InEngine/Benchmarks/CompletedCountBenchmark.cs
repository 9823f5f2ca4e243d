// Counting completed events over all tiers of a full event tree, with 500 completed ids: a List.Contains
// test per event against the groups' own count, a binary search of the same ascending list (the game
// switched to it for being more than twice as fast). Run by hand:
// build/benchmarks/managed-game-career-InEngine [--benchmark_repetitions=N]; each figure is the best of N
// rounds (default 5). Then the timed behaviours' frame (TimersFrameBenchmark).
using System;
using System.Collections.Generic;
using System.Diagnostics;
using VantleEngine;

namespace GameCareer.Benchmarks
{
    public static class CompletedCountBenchmark
    {
        private const int kCompleted = 500;
        private const int kCounts = 200;

        // Five tiers of eight kinds, four groups of ten events each: 1600 events, ids 1 to 1600.
        private static RaceEventTiers Tree()
        {
            var tiers = new RaceEventTiers {
                TierSet0 = new Tier0EventSet(), TierSet1 = new Tier1EventSet(), TierSet2 = new Tier2EventSet(),
                TierSet3 = new Tier3EventSet(), TierSet4 = new Tier4EventSet()
            };
            int id = 1;
            foreach (TierEventSet set in tiers.GetSets())
            {
                foreach (RaceKind kind in set.GetKinds())
                {
                    for (int g = 0; g < 4; g++)
                    {
                        var group = new RaceEventGroup();
                        for (int e = 0; e < 10; e++)
                            group.Events.Add(new RaceEventData { Id = id++ });
                        kind.Groups.Add(group);
                    }
                }
            }
            return tiers;
        }

        private static int CountAll(RaceEventTiers tiers)
        {
            int count = 0;
            foreach (TierEventSet set in tiers.GetSets())
                foreach (RaceKind kind in set.GetKinds())
                    count += kind.CountCompleted();
            return count;
        }

        private static int CountAllContained(RaceEventTiers tiers, List<int> completed)
        {
            int count = 0;
            foreach (TierEventSet set in tiers.GetSets())
                foreach (RaceKind kind in set.GetKinds())
                    foreach (RaceEventGroup group in kind.Groups)
                        foreach (RaceEventData e in group.Events)
                            if (completed.Contains(e.Id))
                                count++;
            return count;
        }

        private static double Best(int rounds, Func<int> count, out int answer)
        {
            double best = double.MaxValue;
            answer = 0;
            for (int r = 0; r < rounds; r++)
            {
                Stopwatch watch = Stopwatch.StartNew();
                for (int i = 0; i < kCounts; i++)
                    answer = count();
                watch.Stop();
                best = Math.Min(best, watch.Elapsed.TotalSeconds / kCounts);
            }
            return best;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions=", StringComparison.Ordinal))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            RaceEventTiers tiers = Tree();
            var host = new GameObject("profiles");
            PlayerProfileManager.Instance = host.AddComponent<PlayerProfileManager>();
            var profile = new PlayerProfile("bench");
            profile.CreateNewData();
            PlayerProfileManager.Instance.Current = profile;
            var random = new System.Random(7);
            var ids = new SortedSet<int>();
            while (ids.Count < kCompleted)
                ids.Add(random.Next(1, 1601));
            profile.Data.CompletedEventIds.AddRange(ids);

            int contained, own;
            double containedSeconds = Best(rounds, () => CountAllContained(tiers, profile.Data.CompletedEventIds), out contained);
            double ownSeconds = Best(rounds, () => CountAll(tiers), out own);
            if (own != contained || own != kCompleted)
            {
                Console.WriteLine("the two counts disagree: " + contained + " and " + own);
                return 1;
            }
            Console.WriteLine("Completed events over 1600 events at {0} ids: List.Contains {1:F1} us; CountCompleted (binary search) {2:F1} us; " +
                              "ratio {3:F2} (best of {4})", kCompleted, containedSeconds * 1e6, ownSeconds * 1e6, containedSeconds / ownSeconds, rounds);
            TimersFrameBenchmark.Run(rounds, profile);
            return 0;
        }
    }
}
