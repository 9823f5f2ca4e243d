// The profile save store's costs, run by hand in the engine host: build/benchmarks/managed-game-career-Save
// [--benchmark_repetitions=N]. Save of a 100 KB text (digest, compression or not, the write road with its
// flushes) next to a plain write of the same bytes (best of N rounds, wall time); and the digest alone next
// to libcrypto's HMAC-SHA1 of the same UTF-8 bytes (best of 20 N rounds of 20 calls, taken in turns), which
// it must stay within 1.2 times of (the exit status says whether it does); and a 60-car career's save and load
// (CareerSaveBenchmarks.cs).
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace VantleHost
{
    internal static class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
    }
}

namespace GameCareerSave.Benchmarks
{
    internal static class Program
    {
        private const string Key = "benchmark-key";
        private const double DigestLimit = 1.2;

        [DllImport("libcrypto.so.3")]
        private static extern IntPtr EVP_sha1();
        [DllImport("libcrypto.so.3")]
        private static extern IntPtr HMAC(IntPtr md, byte[] key, int keyLength, byte[] data, UIntPtr length, byte[] digest, ref uint digestLength);

        private static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
            {
                const string prefix = "--benchmark_repetitions=";
                if (arg.StartsWith(prefix, StringComparison.Ordinal))
                    rounds = Math.Max(1, int.Parse(arg.Substring(prefix.Length)));
            }
            // On a memory file system where there is one, so that the disk's flushes do not hide the work.
            string temporary = Directory.Exists("/dev/shm") ? "/dev/shm" : Path.GetTempPath();
            string root = Path.Combine(temporary, "vantle-save-benchmark-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(root);
            try
            {
                UseSandbox(root);
                return Run(rounds);
            }
            finally
            {
                Directory.Delete(root, true);
            }
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void UseSandbox(string root)
        {
            VantleHost.AccountProbe.UseDevice("sandbox = " + Path.Combine(root, "Sandbox") + "\n");
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static int Run(int rounds)
        {
            AccountRequestBuilder.SigningKey = Key;
            // A career-like text: JSON members with varied numbers, about 100 KB.
            var text = new StringBuilder("{");
            var random = new System.Random(7);
            for (int i = 0; text.Length < 100 * 1024; ++i)
                text.Append("\"field").Append(i).Append("\":").Append(random.Next(1000000)).Append(',');
            text.Append("\"end\":true}");
            string career = text.ToString();
            byte[] content = Encoding.UTF8.GetBytes(AccountRequestBuilder.Sign(career) + "\n" + career);
            string plainPath = FileUtils.GetPath("plain-write");

            // A save's whole write road: its write is done on the writer thread, waited for here.
            ProfileSaveStore.Compressed = true;
            double compressed = BestWallSeconds(rounds, () =>
            {
                ProfileSaveStore.Save("career", career);
                FileUtils.FinishWrites();
            });
            ProfileSaveStore.Compressed = false;
            double plain = BestWallSeconds(rounds, () =>
            {
                ProfileSaveStore.Save("career", career);
                FileUtils.FinishWrites();
            });
            double write = BestWallSeconds(rounds, () => File.WriteAllBytes(plainPath, content));
            Console.WriteLine("{0,-52} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Save compressed (100 KB) / plain write", compressed * 1e6,
                              write * 1e6, compressed / write);
            Console.WriteLine("{0,-52} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Save plain (100 KB) / plain write", plain * 1e6, write * 1e6,
                              plain / write);

            byte[] key = Encoding.UTF8.GetBytes(Key);
            byte[] bytes = Encoding.UTF8.GetBytes(career);
            var digest = new byte[20];
            IntPtr sha1 = EVP_sha1();
            Action signing = () => AccountRequestBuilder.Sign(career);
            Action library = () =>
            {
                uint length = 20;
                HMAC(sha1, key, key.Length, bytes, (UIntPtr)bytes.Length, digest, ref length);
            };
            double sign, reference;
            BestOfInterleaved(rounds * 20, signing, library, out sign, out reference);
            double ratio = sign / reference;
            Console.WriteLine("{0,-52} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Sign (100 KB) / libcrypto HMAC-SHA1", sign * 1e6, reference * 1e6,
                              ratio);
            bool careerWithin = CareerSaveBenchmarks.Run(rounds, BestWallSeconds);
            if (ratio > DigestLimit)
            {
                Console.WriteLine("the digest takes more than {0:F1} times libcrypto's HMAC-SHA1", DigestLimit);
                return 1;
            }
            return careerWithin ? 0 : 1;
        }

        private static double BestWallSeconds(int rounds, Action action)
        {
            for (int i = 0; i < 5; ++i)
                action();
            double best = double.MaxValue;
            for (int round = 0; round < rounds; ++round)
            {
                var watch = Stopwatch.StartNew();
                int calls = 0;
                do
                {
                    action();
                    ++calls;
                } while (watch.Elapsed.TotalSeconds < 0.3);
                best = Math.Min(best, watch.Elapsed.TotalSeconds / calls);
            }
            return best;
        }

        // Seconds per call of two actions, each the best of short rounds run in turns (20 calls a round), so that
        // both meet the same load of the machine.
        private static void BestOfInterleaved(int rounds, Action first, Action second, out double bestFirst, out double bestSecond)
        {
            for (int i = 0; i < 20; ++i)
            {
                first();
                second();
            }
            bestFirst = double.MaxValue;
            bestSecond = double.MaxValue;
            for (int round = 0; round < rounds; ++round)
            {
                bestFirst = Math.Min(bestFirst, Round(first));
                bestSecond = Math.Min(bestSecond, Round(second));
            }
        }

        private static double Round(Action action)
        {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < 20; ++i)
                action();
            return watch.Elapsed.TotalSeconds / 20;
        }
    }
}
