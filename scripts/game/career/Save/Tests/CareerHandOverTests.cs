using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using NUnit.Framework;

namespace GameCareerSave.Tests
{
    // One engine host makes a career, buys a car and wins an event, and saves it through the manager; a second
    // one loads it with the same garage, counters and events. vantle-save-dump finds the save's digest good;
    // with one byte changed the next load refuses it, makes a new career and leaves the refused copy beside
    // the new save, whose digest the tool then finds wrong.
    [TestFixture, Property("Label", "career-save")]
    public class CareerHandOverTests
    {
        private const string Id = "handover";
        private const string DoneMarker = "career-saved";

        [DllImport("libc", SetLastError = true)]
        private static extern long readlink(string path, byte[] buffer, long size);

        [DllImport("libc", SetLastError = true)]
        private static extern int symlink(string target, string path);

        [TestFixtureTearDown]
        public void RemoveSandbox()
        {
            SaveWorld.Remove();
        }

        [Test, Explicit("run by ASavedCareerLoadsInASecondProcess in a child engine host")]
        public void MakesACareerWithABoughtCarAndAWonEvent()
        {
            using (var world = new ManagerWorld(Id, false))
            {
                world.Profiles.LoadCurrent();
                PlayerProfile profile = world.Profiles.Current;
                profile.AddCarToGarage("coupe", 3);
                RaceSetup.GetInstance().SkipKindTest = true;
                profile.RecordEventCompleted(101);
                profile.Data.RacesRun += 1;
                profile.Data.RacesWon += 1;
                profile.Data.PrimaryEarned += 250;
                world.Profiles.RequestSave();
                ManagerWorld.Frame();
                Assert.AreEqual(1, world.Count("saved the career of '" + Id + "'"));
                File.WriteAllText(Path.Combine(SaveWorld.Sandbox, DoneMarker), "");
            }
        }

        private static string EngineHost()
        {
            var buffer = new byte[4096];
            long n = readlink("/proc/self/exe", buffer, buffer.Length);
            Assert.Greater(n, 0);
            return Encoding.UTF8.GetString(buffer, 0, (int)n);
        }

        private static void RunChild()
        {
            string tests = typeof(CareerHandOverTests).Assembly.Location;
            string runner = Path.Combine(Path.GetDirectoryName(tests), "vantle-nunit-runner.exe");
            string managed = Path.GetDirectoryName(typeof(ProfileSaveStore).Assembly.Location);
            string command = "exec '" + EngineHost() + "' '" + runner + "' --lib '" + managed + "' '" + tests + "' --fixture " +
                             typeof(CareerHandOverTests).FullName + ".MakesACareerWithABoughtCarAndAWonEvent >/dev/null 2>&1";
            var start = new ProcessStartInfo("/bin/sh") { UseShellExecute = false, Arguments = "-c \"" + command + "\"" };
            start.EnvironmentVariables[SaveWorld.SandboxVariable] = SaveWorld.Sandbox;
            using (Process child = Process.Start(start))
            {
                Assert.IsTrue(child.WaitForExit(120000), "the first process ends");
                Assert.AreEqual(0, child.ExitCode, "the first process saved its career");
            }
        }

        // vantle-save-dump over a bundle of the test's own that holds the tests' signing key.
        private static string Dump(string save, out int status)
        {
            string managed = Path.GetDirectoryName(typeof(ProfileSaveStore).Assembly.Location);
            string tool = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CareerHandOverTests).Assembly.Location), "..", "tools",
                                                        "vantle-save-dump"));
            string bundle = Path.Combine(SaveWorld.Sandbox, "dump-bundle");
            Directory.CreateDirectory(bundle);
            if (!Directory.Exists(Path.Combine(bundle, "Data")))
                Assert.AreEqual(0, symlink(Path.GetDirectoryName(managed), Path.Combine(bundle, "Data")));
            File.WriteAllText(Path.Combine(bundle, "BuildConfiguration.txt"), "AccountSigningKey = " + SaveWorld.SigningKey + "\n");
            var start = new ProcessStartInfo(tool, "--bundle '" + bundle + "' '" + save + "'")
            {
                UseShellExecute = false, RedirectStandardOutput = true, RedirectStandardError = true,
            };
            using (Process dump = Process.Start(start))
            {
                string output = dump.StandardOutput.ReadToEnd();
                dump.StandardError.ReadToEnd();
                dump.WaitForExit();
                status = dump.ExitCode;
                Assert.IsFalse(output.Contains(SaveWorld.SigningKey), "the key is never printed");
                return output;
            }
        }

        [Test]
        public void ASavedCareerLoadsInASecondProcess()
        {
            SaveWorld.Start();
            SaveWorld.Clear();
            RunChild();
            Assert.IsTrue(File.Exists(Path.Combine(SaveWorld.Sandbox, DoneMarker)));
            string save = SaveWorld.PathOf(Id);
            using (var world = new ManagerWorld(Id, false))
            {
                world.Profiles.LoadCurrent();
                Assert.AreEqual(1, world.Count("loaded the career of '" + Id + "'"));
                PlayerProfileData data = world.Profiles.Current.Data;
                Assert.AreEqual(new[] { "coupe" }, data.Garage.ConvertAll(car => car.CarKey).ToArray());
                Assert.AreEqual(3, data.Garage[0].AcquireValue);
                Assert.IsTrue(data.HasBoughtCar);
                Assert.AreEqual(new[] { 101 }, data.CompletedEventIds.ToArray());
                Assert.AreEqual(1, data.RacesRun);
                Assert.AreEqual(1, data.RacesWon);
                Assert.AreEqual(250, data.PrimaryEarned);
            }

            int status;
            string report = Dump(save, out status);
            StringAssert.StartsWith("digest ok\ncompressed\n", report);
            Assert.AreEqual(0, status);
            StringAssert.Contains("\nRacesWon = 1\n", report);
            StringAssert.Contains("\nCompletedEventIds = [101]\n", report);

            // One byte changed: refused, set aside, a new career saved beside it.
            string text;
            Assert.IsTrue(ProfileSaveStore.Load(Id, out text));
            ProfileSaveStore.Compressed = false;
            Assert.IsTrue(ProfileSaveStore.Save(Id, text));
            FileUtils.FinishWrites();
            byte[] bytes = File.ReadAllBytes(save);
            int at = Encoding.UTF8.GetString(bytes).IndexOf("\"rw\":1", StringComparison.Ordinal) + 5;
            bytes[at] = (byte)'7';
            File.WriteAllBytes(save, bytes);
            using (var world = new ManagerWorld(Id, false))
            {
                ProfileSaveStore.Compressed = false;
                world.Profiles.LoadCurrent();
                ManagerWorld.Frame();
                Assert.AreEqual(1, world.Count("made a new career for '" + Id + "' because its save could not be loaded"));
                Assert.AreEqual(0, world.Profiles.Current.Data.RacesWon);
                string[] rejected = ManagerWorld.Rejected(Id);
                Assert.AreEqual(1, rejected.Length);
                CollectionAssert.AreEqual(bytes, File.ReadAllBytes(rejected[0]), "the refused save is kept byte for byte");
                Assert.IsTrue(File.Exists(save), "the new career is saved beside it");
                Assert.AreEqual(0, Dump(rejected[0], out status).IndexOf("digest mismatch\nplain\n", StringComparison.Ordinal));
                Assert.AreEqual(1, status);
                StringAssert.StartsWith("digest ok\n", Dump(save, out status));
            }
        }
    }
}
