using System;
using System.IO;
using NUnit.Framework;

namespace GameCareerSave.Tests
{
    // The profile's load on real save files: a record kept, a record of another id or of an older writer
    // replaced (reported, the file set aside byte for byte), and a save of an old build repaired.
    [TestFixture, Property("Label", "career-save")]
    public class ProfileLoadTests
    {
        private ManagerWorld world;

        [SetUp]
        public void Start()
        {
            world = new ManagerWorld("loader");
        }

        [TearDown]
        public void Stop()
        {
            world.Dispose();
            Environment.SetEnvironmentVariable("TZ", null);
            TimeZoneInfo.ClearCachedData();
        }

        [TestFixtureTearDown]
        public void RemoveSandbox()
        {
            SaveWorld.Remove();
        }

        [Test]
        public void SavingThenLoadingKeepsTheRecord()
        {
            var profile = new PlayerProfile("keeper");
            profile.Data = CareerFixture.FullRecord();
            Assert.IsTrue(profile.Save());
            string saved = PlayerProfileSerializer.ToText(profile.Data);

            var again = new PlayerProfile("keeper");
            Assert.IsTrue(again.Load());
            Assert.AreEqual(saved, PlayerProfileSerializer.ToText(again.Data));
            Assert.AreEqual(new string[0], ManagerWorld.Rejected("keeper"));
        }

        [Test]
        public void ARecordOfAnotherIdOrAnOlderWriterComesBackFreshAndItsFileIsSetAside()
        {
            PlayerProfileData other = CareerFixture.FullRecord();
            other.ProfileId = "someone-else";
            string olderWriter = PlayerProfileSerializer.ToText(CareerFixture.FullRecord()).Replace("\"ok\":true", "\"ok\":false");
            var cases = new[]
            {
                new { id = "moved", text = PlayerProfileSerializer.ToText(other), report = "someone-else" },
                new { id = "older", text = olderWriter, report = PlayerProfile.NotCurrentFormatReport },
            };
            foreach (var c in cases)
            {
                Assert.IsTrue(ProfileSaveStore.Save(c.id, c.text), c.id);
                byte[] stored = File.ReadAllBytes(SaveWorld.PathOf(c.id));
                var profile = new PlayerProfile(c.id);
                Assert.IsTrue(profile.Load(), c.id + " counts as loaded");
                Assert.AreEqual(c.id, profile.Data.ProfileId, c.id);
                Assert.AreEqual(0, profile.Data.Garage.Count, c.id + " is a fresh record");
                Assert.AreEqual(0, profile.Data.RacesRun, c.id);
                StringAssert.Contains(c.report, world.LastReport(), c.id);
                string[] rejected = ManagerWorld.Rejected(c.id);
                Assert.AreEqual(1, rejected.Length, c.id);
                CollectionAssert.AreEqual(stored, File.ReadAllBytes(rejected[0]), c.id + " set aside byte for byte");
            }
        }

        private static string OldSave(DateTime old)
        {
            PlayerProfileData data = CareerFixture.FullRecord();
            data.ProfileId = "veteran";
            data.SaveVersion = "1.1.0";
            data.LoadCheckDateB = old;
            data.SavedDateB = old;
            foreach (Arrival arrival in data.PendingArrivals)
                arrival.ArrivalTime = old.AddDays(300);
            return PlayerProfileSerializer.ToText(data);
        }

        [Test]
        public void AnOldBuildsSaveHasItsTimersDueSinceYesterdayAndItsLoadDateMovedLaterByTheZoneOffset()
        {
            Assert.IsTrue(VantleHost.AccountProbe.UseDevice("sandbox = " + SaveWorld.Sandbox + "\nbundleVersion = 1.3.0\n"));
            try
            {
                var old = new DateTime(2020, 3, 4, 5, 6, 7);
                foreach (string zone in new[] { "Etc/GMT+5", "Etc/GMT-3" })
                {
                    Environment.SetEnvironmentVariable("TZ", zone);
                    TimeZoneInfo.ClearCachedData();
                    Assert.IsTrue(ProfileSaveStore.Save("veteran", OldSave(old)));
                    var profile = new PlayerProfile("veteran");
                    DateTime before = DateTime.UtcNow.AddDays(-1).AddSeconds(-1);
                    Assert.IsTrue(profile.Load(), zone);
                    DateTime after = DateTime.UtcNow.AddDays(-1).AddSeconds(1);
                    PlayerProfileData data = profile.Data;
                    DateTime[] repaired =
                    {
                        data.AllowanceWindowStartA, data.AllowanceWindowStartB, data.AllowanceWindowStartC, data.AllowanceWindowStartD,
                        data.AllowanceWindowStartE, data.LoadCheckDateA, data.LoadCheckDateC, data.SpecialOfferTime,
                        data.EnergyStampedAt, data.StoreDate,
                    };
                    foreach (DateTime t in repaired)
                        Assert.That(t >= before && t <= after, zone + ": yesterday in UTC, not " + t);
                    foreach (Arrival arrival in data.PendingArrivals)
                        Assert.That(arrival.ArrivalTime >= before && arrival.ArrivalTime <= after, zone + ": deliveries due at once");
                    TimeSpan offset = TimeSpan.FromHours(zone == "Etc/GMT+5" ? 5 : 3);
                    Assert.AreEqual(old.Add(offset).Ticks, data.LoadCheckDateB.Ticks, TimeSpan.TicksPerSecond, zone + ": moved later by the offset's size");
                    Assert.AreEqual(old, data.SavedDateB, zone + ": other times stay");
                    Assert.AreEqual("veteran", data.ProfileId);
                }
            }
            finally
            {
                VantleHost.AccountProbe.UseDevice("sandbox = " + SaveWorld.Sandbox + "\n");
            }
        }
    }
}
