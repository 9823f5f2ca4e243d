using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameCareerSave.Tests
{
    // An engine host saving two texts in turn is killed at random moments; the save it leaves loads as one
    // of the two, and nothing is set aside.
    [TestFixture, Property("Label", "save-store")]
    public class SaveKillTests
    {
        private const string CompressedVariable = "VANTLE_SAVE_TEST_COMPRESSED";
        private const string StartedMarker = "saving";
        private const string Name = "career";
        private const int Rounds = 4;

        [DllImport("libc", SetLastError = true)]
        private static extern long readlink(string path, byte[] buffer, long size);

        private static string Text(int seed)
        {
            var random = new Random(seed);
            var text = new StringBuilder();
            while (text.Length < 40000)
                text.Append((char)('a' + random.Next(26)));
            return text.ToString();
        }

        private static readonly string TextA = Text(1);
        private static readonly string TextB = Text(2);

        [TestFixtureSetUp]
        public void StartWorld()
        {
            SaveWorld.Start();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            SaveWorld.Remove();
        }

        // The child's loop, run on its own by the test below.
        [Test, Explicit("run by EveryReloadAfterAKillGivesTheOldOrTheNewText in a child engine host")]
        public void SavesTwoTextsUntilKilled()
        {
            ProfileSaveStore.Compressed = Environment.GetEnvironmentVariable(CompressedVariable) == "1";
            for (long i = 0;; ++i)
            {
                Assert.IsTrue(ProfileSaveStore.Save(Name, i % 2 == 0 ? TextA : TextB));
                if (i == 0)
                {
                    // The saves are written behind the caller: the first is on the disk before the kills start.
                    FileUtils.FinishWrites();
                    File.WriteAllText(Path.Combine(SaveWorld.Sandbox, StartedMarker), "");
                }
            }
        }

        private static string EngineHost()
        {
            var buffer = new byte[4096];
            long n = readlink("/proc/self/exe", buffer, buffer.Length);
            Assert.Greater(n, 0);
            return Encoding.UTF8.GetString(buffer, 0, (int)n);
        }

        private static Process StartSaver(bool compressed)
        {
            string tests = typeof(SaveKillTests).Assembly.Location;
            string runner = Path.Combine(Path.GetDirectoryName(tests), "vantle-nunit-runner.exe");
            string managed = Path.GetDirectoryName(typeof(ProfileSaveStore).Assembly.Location);
            string command = "exec '" + EngineHost() + "' '" + runner + "' --lib '" + managed + "' '" + tests + "' --fixture " +
                             typeof(SaveKillTests).FullName + ".SavesTwoTextsUntilKilled >/dev/null 2>&1";
            var start = new ProcessStartInfo("/bin/sh") { UseShellExecute = false };
            start.Arguments = "-c \"" + command + "\"";
            start.EnvironmentVariables[SaveWorld.SandboxVariable] = SaveWorld.Sandbox;
            start.EnvironmentVariables[CompressedVariable] = compressed ? "1" : "0";
            return Process.Start(start);
        }

        private static string Ended(Process saver)
        {
            return saver.HasExited ? " (it ended with status " + saver.ExitCode + ")" : "";
        }

        // The save folder's files and their sizes, for a failure's message.
        private static string Listing()
        {
            var files = new StringBuilder();
            foreach (string file in Directory.GetFiles(Path.GetDirectoryName(SaveWorld.PathOf(Name))))
                files.Append(Path.GetFileName(file)).Append(' ').Append(new FileInfo(file).Length).Append("; ");
            return files.ToString();
        }

        [Test]
        public void EveryReloadAfterAKillGivesTheOldOrTheNewText()
        {
            int seed = Environment.TickCount;
            var random = new Random(seed);
            string marker = Path.Combine(SaveWorld.Sandbox, StartedMarker);
            for (int round = 0; round < Rounds; ++round)
            {
                bool compressed = round % 2 == 0;
                string label = "round " + round + " (seed " + seed + ", " + (compressed ? "compressed" : "plain") + ")";
                SaveWorld.Clear();
                File.Delete(marker);
                ProfileSaveStore.Compressed = compressed;
                using (Process saver = StartSaver(compressed))
                {
                    var watch = Stopwatch.StartNew();
                    while (!File.Exists(marker) && !saver.HasExited && watch.Elapsed.TotalSeconds < 60)
                        Thread.Sleep(5);
                    Assert.IsTrue(File.Exists(marker), "the saver did not start: " + label + Ended(saver));
                    Thread.Sleep(random.Next(0, 150));
                    Assert.IsFalse(saver.HasExited, "the saver stopped by itself: " + label + Ended(saver));
                    saver.Kill();
                    saver.WaitForExit();
                }
                string back;
                Assert.IsTrue(ProfileSaveStore.Load(Name, out back), label + ": " + Listing());
                Assert.IsTrue(back == TextA || back == TextB, label);
                Assert.AreEqual(new string[0], SaveWorld.Rejected(Name), label);
                Assert.AreEqual(new string[0], SaveWorld.Errors.ToArray(), label);
            }
        }
    }
}
