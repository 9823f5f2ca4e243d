// The account services' costs, run by hand in the engine host: build/benchmarks/managed-game-services
// [--benchmark_repetitions=N]. Sign of a 50 KB text next to the class library's HMACSHA1.ComputeHash of the
// same bytes (best of N rounds of CPU time), AssetDatabase.Load of 5,000 entries next to one token pass of a
// JsonReader over the same text, and the bytes an empty queue's frames allocate behind a
// synchronised account (10,000 frames of the player loop against the service simulator).
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using System.Security.Cryptography;
using System.Text;
using System.Threading;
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

    internal static class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PumpRunLoop();
    }
}

namespace GameServices.Benchmarks
{
    internal static class Program
    {
        private const string Key = "benchmark-key";

        private static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
            {
                const string prefix = "--benchmark_repetitions=";
                if (arg.StartsWith(prefix, StringComparison.Ordinal))
                    rounds = Math.Max(1, int.Parse(arg.Substring(prefix.Length)));
            }
            AccountRequestBuilder.SigningKey = Key;
            var text = new StringBuilder();
            var random = new System.Random(7);
            while (text.Length < 50 * 1024)
                text.Append((char)('a' + random.Next(26)));
            string body = text.ToString();
            byte[] bytes = Encoding.UTF8.GetBytes(body);
            var hmac = new HMACSHA1(Encoding.UTF8.GetBytes(Key));
            double sign = BestSeconds(rounds, () => AccountRequestBuilder.Sign(body));
            double compute = BestSeconds(rounds, () => hmac.ComputeHash(bytes));
            Console.WriteLine("{0,-44} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Sign (50 KB) / HMACSHA1.ComputeHash", sign * 1e6,
                              compute * 1e6, sign / compute);
            MiniJsonBenchmark.Run(rounds, BestSeconds);
            AssetBenchmarks.Run(rounds);
            return QueueFrames();
        }

        // Seconds of CPU time per call, the best of the rounds; each round runs for at least 0.3 s.
        internal static double BestSeconds(int rounds, Action action)
        {
            for (int i = 0; i < 20; ++i)
                action();
            double best = double.MaxValue;
            for (int round = 0; round < rounds; ++round)
            {
                Process process = Process.GetCurrentProcess();
                TimeSpan start = process.TotalProcessorTime;
                int calls = 0;
                TimeSpan spent;
                do
                {
                    for (int i = 0; i < 50; ++i)
                        action();
                    calls += 50;
                    process.Refresh();
                    spent = process.TotalProcessorTime - start;
                } while (spent.TotalSeconds < 0.3);
                best = Math.Min(best, spent.TotalSeconds / calls);
            }
            return best;
        }

        private static int QueueFrames()
        {
            string root = Path.Combine(Path.GetTempPath(), "vantle-account-benchmark-" + Guid.NewGuid().ToString("N"));
            string folder = Path.Combine(root, "simulator");
            Directory.CreateDirectory(folder);
            File.WriteAllText(Path.Combine(folder, "accounts.txt"), "signingKey = " + Key + "\n");
            string program = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(Program).Assembly.Location), "..", "tools",
                                                           "vantle-service-simulator"));
            Process simulator = Process.Start(new ProcessStartInfo("/bin/sh", "-c \"exec '" + program + "' '" + folder + "' >/dev/null 2>&1\"")
            {
                UseShellExecute = false,
            });
            try
            {
                string portFile = Path.Combine(folder, "port");
                for (int i = 0; i < 3000 && !File.Exists(portFile); ++i)
                    Thread.Sleep(20);
                Thread.Sleep(50);
                int port = int.Parse(File.ReadAllText(portFile).Trim());
                VantleHost.AccountProbe.UseDevice("sandbox = " + Path.Combine(root, "Sandbox") + "\nkeychain = " + Path.Combine(root, "Keychain") +
                                                  "\ntrustedCertificates = " + Path.Combine(folder, "ca.pem") + "\n");
                ReachabilityMonitor.Refresh();
                VantleHost.Probe.SetUpFrames();
                Endpoint.ServiceServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + port;
                var holder = new GameObject("accounts");
                holder.AddComponent<AccountRequestBuilder>();
                AccountManager manager = holder.AddComponent<AccountManager>();
                holder.AddComponent<ServerRequestQueue>();
                var watch = Stopwatch.StartNew();
                while (!manager.IsSynchronised && watch.Elapsed.TotalSeconds < 10)
                {
                    VantleHost.Probe.RunFrames(1, 0.02f);
                    VantleHost.AccountProbe.PumpRunLoop();
                }
                if (!manager.IsSynchronised)
                {
                    Console.WriteLine("the account did not synchronise: " + manager.StatusMessage);
                    return 1;
                }
                VantleHost.Probe.RunFrames(100, 0.02f);
                long before = GC.GetAllocatedBytesForCurrentThread();
                VantleHost.Probe.RunFrames(10000, 0.02f);
                long allocated = GC.GetAllocatedBytesForCurrentThread() - before;
                Console.WriteLine("{0,-44} {1,10} bytes", "empty queue, 10,000 frames: allocated", allocated);
                VantleEngine.Object.DestroyImmediate(holder);
                return 0;
            }
            finally
            {
                simulator.Kill();
                simulator.WaitForExit(5000);
                Directory.Delete(root, true);
            }
        }
    }
}
