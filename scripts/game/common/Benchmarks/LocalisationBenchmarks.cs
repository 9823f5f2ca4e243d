// The localisation lookup's cost, run by hand in the engine host: build/benchmarks/managed-game-common
// [--benchmark_repetitions=N]. GetString hits on a table of 2,000 keys next to Dictionary.TryGetValue on the
// same table (best of N rounds of CPU time per lookup), and the bytes ten million hits allocate.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Reflection;

namespace GameCommon.Benchmarks
{
    internal static class Program
    {
        private const int Lookups = 10000000;

        private static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
            {
                const string prefix = "--benchmark_repetitions=";
                if (arg.StartsWith(prefix, StringComparison.Ordinal))
                    rounds = Math.Max(1, int.Parse(arg.Substring(prefix.Length)));
            }
            var json = new System.Text.StringBuilder("{\"table\": {");
            var keys = new string[2000];
            for (int i = 0; i < keys.Length; ++i)
            {
                keys[i] = "MENU_ITEM_" + i;
                json.Append(i == 0 ? "" : ", ").Append("\"").Append(keys[i]).Append("\": \"Text number ").Append(i).Append("\"");
            }
            json.Append("}}");
            string problem;
            Dictionary<string, string> table = LocalisationManager.ParseTable(json.ToString(), out problem);
            if (table == null)
            {
                Console.Error.WriteLine("the table did not parse: " + problem);
                return 1;
            }
            typeof(LocalisationManager).GetField("currentTable", BindingFlags.NonPublic | BindingFlags.Instance)
                .SetValue(LocalisationManager.Instance, table);

            int sink = 0;
            double lookup = BestSeconds(rounds, () =>
            {
                for (int i = 0; i < Lookups; ++i)
                    sink += LocalisationManager.GetString(keys[i % keys.Length]).Length;
            });
            double dictionary = BestSeconds(rounds, () =>
            {
                string text;
                for (int i = 0; i < Lookups; ++i)
                    if (table.TryGetValue(keys[i % keys.Length], out text))
                        sink += text.Length;
            });
            Console.WriteLine("{0,-44} {1,10:F1} ns {2,10:F1} ns {3,7:F2}x", "GetString hit / Dictionary.TryGetValue",
                              lookup / Lookups * 1e9, dictionary / Lookups * 1e9, lookup / dictionary);

            long before = GC.GetTotalMemory(true);
            int collections = GC.CollectionCount(0);
            for (int i = 0; i < Lookups; ++i)
                sink += LocalisationManager.GetString(keys[i % keys.Length]).Length;
            long after = GC.GetTotalMemory(false);
            Console.WriteLine("{0,-44} {1,10:F3} bytes per hit, {2} collections ({3})", "GetString allocation",
                              (after - before) / (double)Lookups, GC.CollectionCount(0) - collections, sink % 10);
            return 0;
        }

        private static double BestSeconds(int rounds, Action run)
        {
            double best = double.MaxValue;
            Process self = Process.GetCurrentProcess();
            for (int r = 0; r < rounds; ++r)
            {
                self.Refresh();
                TimeSpan start = self.TotalProcessorTime;
                run();
                self.Refresh();
                best = Math.Min(best, (self.TotalProcessorTime - start).TotalSeconds);
            }
            return best;
        }
    }
}
