// Loading a 1 MB signed game-data payload (digest, mapping, shape check, distribution) against
// JsonMapper.ReadValue of the same payload text, and the digest alone against libcrypto's HMAC of the same
// bytes. Run by hand: build/benchmarks/managed-game-gamedata [--benchmark_repetitions=N]; each figure is
// the best of N rounds (default 5). The host's build configuration gets a benchmark key for the run.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using JsonTree;

namespace GameData.Benchmarks
{
    public static class GameDataBenchmark
    {
        private const string Key = "benchmark-game-data-key";
        private const int kDigests = 20;

        [DllImport("libcrypto.so.3")]
        private static extern IntPtr EVP_sha256();

        [DllImport("libcrypto.so.3")]
        private static extern IntPtr HMAC(IntPtr md, byte[] key, int keyLength, byte[] data, UIntPtr length, byte[] digest,
                                          out uint digestLength);

        // A payload of about a megabyte: the shipped one with tier 0's ladder repeated under new ids.
        private static string Payload(string shipped)
        {
            JsonDict root = (JsonDict)JsonMapper.ReadValue(shipped);
            JsonDict tiers = root.GetDict("EventTiers");
            JsonDict tier0 = tiers.GetDict("TierSet0");
            JsonList groups = tier0.GetDict("KindA").GetList("Groups");
            string group = groups.GetDict(0).ToString();
            var sb = new StringBuilder();
            int id = 100000;
            while (sb.Length < 1 << 20)
            {
                string copy = group;
                for (int i = 0; i < 7; i++)
                    copy = ReplaceId(copy, ref id);
                sb.Append(',').Append(copy);
            }
            string text = root.ToString();
            string marker = "\"Groups\":[" + group;
            int at = text.IndexOf(marker, StringComparison.Ordinal);
            if (at < 0)
                throw new InvalidOperationException("the ladder group is not found in the payload text");
            return text.Insert(at + marker.Length, sb.ToString());
        }

        private static string ReplaceId(string group, ref int id)
        {
            int at = group.IndexOf("\"Id\":", StringComparison.Ordinal);
            var sb = new StringBuilder();
            int start = 0;
            while (at >= 0)
            {
                int end = at + 5;
                while (end < group.Length && (char.IsDigit(group[end]) || group[end] == ' '))
                    end++;
                sb.Append(group, start, at + 5 - start).Append(id++);
                start = end;
                at = group.IndexOf("\"Id\":", end, StringComparison.Ordinal);
            }
            sb.Append(group, start, group.Length - start);
            return sb.ToString();
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
            {
                if (arg.StartsWith("--benchmark_repetitions=", StringComparison.Ordinal))
                    rounds = Math.Max(1, int.Parse(arg.Substring("--benchmark_repetitions=".Length)));
            }
            // The launcher names the checkout's content folder, wherever the build folder lies.
            string content = Environment.GetEnvironmentVariable("VANTLE_CONTENT_DIR");
            if (string.IsNullOrEmpty(content) || !Directory.Exists(content))
            {
                Console.Error.WriteLine("VANTLE_CONTENT_DIR names no content folder: run the benchmark through its launcher");
                return 1;
            }
            string program = Process.GetCurrentProcess().MainModule.FileName;
            string configuration = Path.Combine(Path.GetDirectoryName(program), "BuildConfiguration.txt");
            string saved = File.Exists(configuration) ? File.ReadAllText(configuration) : null;
            File.WriteAllText(configuration, GameDataStore.KeySetting + " = " + Key + "\n");
            try
            {
                string shipped = File.ReadAllText(Path.Combine(content, "gamedata", "payload.json"));
                return Run(Payload(shipped), rounds);
            }
            finally
            {
                if (saved == null)
                    File.Delete(configuration);
                else
                    File.WriteAllText(configuration, saved);
            }
        }

        private static int Run(string payload, int rounds)
        {
            string signed = JsonMapper.ToJson(new List<string> { "{\"Digest\":\"" + GameDataStore.ComputeDataDigest(payload) + "\"}", payload });
            RaceEventRegistry.Instance.Init();
            GameDataStore store = GameDataStore.GetInstance();
            if (!store.ImportText(signed, "benchmark"))
            {
                Console.WriteLine("the benchmark payload is refused");
                return 1;
            }
            byte[] key = Encoding.UTF8.GetBytes(Key);
            byte[] bytes = Encoding.UTF8.GetBytes(payload);
            byte[] digest = new byte[64];
            double load = double.MaxValue, read = double.MaxValue, ours = double.MaxValue, crypto = double.MaxValue;
            double fromText = double.MaxValue;
            for (int r = 0; r < rounds; r++)
            {
                Stopwatch watch = Stopwatch.StartNew();
                store.ImportText(signed, "benchmark");
                load = Math.Min(load, watch.Elapsed.TotalSeconds);
                watch = Stopwatch.StartNew();
                JsonMapper.ReadValue(payload);
                read = Math.Min(read, watch.Elapsed.TotalSeconds);
                watch = Stopwatch.StartNew();
                for (int i = 0; i < kDigests; i++)
                    GameDataStore.ComputeDataDigest(bytes);
                ours = Math.Min(ours, watch.Elapsed.TotalSeconds / kDigests);
                watch = Stopwatch.StartNew();
                for (int i = 0; i < kDigests; i++)
                    GameDataStore.ComputeDataDigest(payload);
                fromText = Math.Min(fromText, watch.Elapsed.TotalSeconds / kDigests);
                watch = Stopwatch.StartNew();
                for (int i = 0; i < kDigests; i++)
                {
                    uint length;
                    HMAC(EVP_sha256(), key, key.Length, bytes, (UIntPtr)bytes.Length, digest, out length);
                }
                crypto = Math.Min(crypto, watch.Elapsed.TotalSeconds / kDigests);
            }
            Console.WriteLine("Game data load of {0:F2} MB ({1} events): {2:F1} ms, JsonMapper.ReadValue of the payload: {3:F1} ms, ratio {4:F2} (best of {5})",
                              payload.Length / 1048576.0, RaceEventRegistry.Instance.Events.Count, load * 1e3, read * 1e3, load / read, rounds);
            Console.WriteLine("Digest of the payload's bytes: {0:F2} ms, libcrypto HMAC of the same bytes: {1:F2} ms, ratio {2:F2}; " +
                              "from the payload text (with its UTF-8 encoding): {3:F2} ms (best of {4})",
                              ours * 1e3, crypto * 1e3, ours / crypto, fromText * 1e3, rounds);
            return 0;
        }
    }
}
