// The guided prompts' refresh pass over the 32 steps on a career with 500 completed race events, against the
// 32 status calls alone. Run by hand in the engine host:
// build/tests/vantle-engine-host --data build/test-bundles/guided-prompts/Data
//     build/managed-benchmarks/game.prompts.InEngine.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the median of 200 samples of 50 passes, best of N rounds (default 5); the goal is within 2x.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using VantleEngine;

namespace GamePrompts.Benchmarks
{
    public static class RefreshBenchmark
    {
        private const int Samples = 200;
        private const int PassesPerSample = 50;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        private static double Time(Action pass)
        {
            var times = new List<double>();
            for (int i = 0; i < Samples; i++)
            {
                var watch = Stopwatch.StartNew();
                for (int k = 0; k < PassesPerSample; k++)
                    pass();
                watch.Stop();
                times.Add(watch.Elapsed.TotalMilliseconds / PassesPerSample);
            }
            return Median(times);
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            var host = new GameObject("Bench");
            var profiles = host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            var profile = new PlayerProfile("bench");
            profile.CreateNewData();
            for (int i = 0; i < 500; i++)
                profile.Data.CompletedEventIds.Add(1000 + i);
            profiles.Current = profile;
            var controller = host.AddComponent<GuidedPromptController>();
            List<GuidedPrompt> prompts = controller.prompts;
            int sink = 0;
            Action statuses = () => {
                for (int i = 0; i < prompts.Count; i++)
                    sink += (int)prompts[i].GetStatus();
            };
            Action refresh = () => controller.RefreshCompletion();
            double bestRefresh = double.MaxValue, bestStatuses = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                bestStatuses = Math.Min(bestStatuses, Time(statuses));
                bestRefresh = Math.Min(bestRefresh, Time(refresh));
            }
            Console.WriteLine("Refresh pass over 32 steps, 500 completed events: {0:F4} ms", bestRefresh);
            Console.WriteLine("The 32 status calls alone: {0:F4} ms", bestStatuses);
            Console.WriteLine("Ratio: {0:F2}x (goal: within 2x) [{1}]", bestRefresh / bestStatuses, sink & 1);
            VantleEngine.Object.DestroyImmediate(host);
            return 0;
        }
    }
}
