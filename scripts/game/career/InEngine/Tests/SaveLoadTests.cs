using System;
using System.IO;
using NUnit.Framework;

namespace GameCareer.Tests
{
    // Saves and loads through the profile save store on real files of the test's own sandbox.
    [TestFixture, Property("Label", "career-record")]
    public class SaveLoadTests
    {
        private CareerWorld world;
        private PlayerProfile profile;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
        }

        [TearDown]
        public void Stop()
        {
            VantleHost.Probe.DeliverDeviceToken(null);
            world.Dispose();
        }

        [Test]
        public void SaveStampsTheRecordAndHandsThePushTokenToTheAccount()
        {
            VantleHost.Probe.DeliverDeviceToken(new byte[] { 1, 2, 250 });
            PlayerProfile.reportedNoText = false;
            DateTime before = DateTime.Now;
            DateTime due = profile.Data.ComebackDueDate;
            // Before the game data are read the due date stays; with data that allow no reward it goes out of reach.
            profile.Save();
            Assert.AreEqual(due, profile.Data.ComebackDueDate, "no data read yet");
            HighestTierData saved = HighestTierSettings.Table;
            bool wasLoaded = HighestTierSettings.Loaded;
            HighestTierSettings.Table = new HighestTierData();
            try
            {
                profile.Save();
            }
            finally
            {
                HighestTierSettings.Table = wasLoaded ? saved : null;
            }
            Assert.AreEqual("career", profile.Data.ProfileId);
            Assert.That(profile.Data.LastSavedAt >= before && profile.Data.LastSavedAt <= DateTime.Now, "local time of the save");
            Assert.IsNotNull(profile.Data.SaveVersion);
            Assert.AreEqual(iOS.GetApplicationVersion(), profile.Data.SaveVersion);
            Assert.AreEqual("01-02-FA", world.Account.LocalValue1);
            Assert.That(profile.Data.ComebackDueDate > DateTime.UtcNow.AddYears(60), "no comeback reward is possible yet");

            // The record is stored under its id; a new id saves it there too.
            Assert.IsTrue(File.Exists(world.SavePath("career")));
            profile.SetStorageId("career2");
            Assert.AreEqual("career2", profile.Data.ProfileId);
            Assert.IsTrue(File.Exists(world.SavePath("career2")));
            Assert.IsTrue(new PlayerProfile("career2").Load());
            Assert.AreEqual(0, world.Errors.Count, string.Join("\n", world.Errors));
        }

        [Test]
        public void LoadWithoutAFileAnswersFalseAndKeepsTheRecord()
        {
            PlayerProfileData data = profile.Data;
            Assert.IsFalse(profile.Load());
            Assert.AreSame(data, profile.Data);
            Assert.AreEqual(0, world.Rejected("career").Length);
            Assert.AreEqual(0, world.Errors.Count);
        }

        [Test]
        public void APresentTextTheReaderRefusesIsSetAsideUnchanged()
        {
            Assert.IsTrue(ProfileSaveStore.Save("career", "{\"ls\": \"not a date\"}"));
            byte[] stored = File.ReadAllBytes(world.SavePath("career"));
            PlayerProfileData data = profile.Data;
            Assert.IsFalse(profile.Load());
            Assert.AreSame(data, profile.Data);
            Assert.IsFalse(File.Exists(world.SavePath("career")));
            string[] rejected = world.Rejected("career");
            Assert.AreEqual(1, rejected.Length);
            CollectionAssert.AreEqual(stored, File.ReadAllBytes(rejected[0]), "byte for byte");
            Assert.AreEqual(1, world.Errors.Count, string.Join("\n", world.Errors));
            StringAssert.Contains(PlayerProfile.NotACareerReason, world.Errors[0]);
        }

        [Test]
        public void AStorageIdThatIsNoPlainNameTouchesNoFile()
        {
            foreach (string id in new[] { "../career", "a/b", "", null })
            {
                string[] before = world.CacheFiles();
                var odd = new PlayerProfile(id);
                odd.CreateNewData();
                world.Errors.Clear();
                odd.Save();
                Assert.IsFalse(odd.Load());
                CollectionAssert.AreEquivalent(before, world.CacheFiles(), "id " + id);
                Assert.IsNull(odd.Data.ProfileId, "nothing stamped");
                Assert.AreEqual(2, world.Errors.Count, "save and load refused: " + id);
            }
        }
    }
}

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record")]
    public class MigrationAndNameTests
    {
        private CareerWorld world;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
        }

        [TearDown]
        public void Stop()
        {
            SocialLoginManager.Instance = null;
            world.Dispose();
        }

        [Test]
        public void AnOldSavesTimersAreDueSinceYesterdayAndItsLoadDateMovesLaterByTheZoneOffset()
        {
            PlayerProfileData data = world.Profile.Data;
            var old = new DateTime(2020, 3, 4, 5, 6, 7, DateTimeKind.Utc);
            data.LoadCheckDateB = old;
            data.SavedDateB = old;
            data.PendingArrivals.Add(new Arrival { Kind = Arrival.CarKind, ArrivalTime = old.AddDays(400) });
            DateTime before = DateTime.UtcNow.AddDays(-1);
            world.Profile.Migrate();
            DateTime after = DateTime.UtcNow.AddDays(-1);
            foreach (DateTime t in new[] { data.AllowanceWindowStartA, data.AllowanceWindowStartB, data.AllowanceWindowStartC,
                                           data.AllowanceWindowStartD, data.AllowanceWindowStartE, data.LoadCheckDateA,
                                           data.LoadCheckDateC, data.SpecialOfferTime, data.EnergyStampedAt, data.StoreDate,
                                           data.PendingArrivals[0].ArrivalTime })
                Assert.That(t >= before && t <= after, "yesterday: " + t);
            TimeSpan offset = (DateTime.UtcNow - DateTime.Now).Duration();
            Assert.AreEqual(old.Add(offset).Ticks, data.LoadCheckDateB.Ticks, TimeSpan.TicksPerSecond);
            Assert.That(data.LoadCheckDateB >= old, "never earlier");
            Assert.AreEqual(old, data.SavedDateB, "other times stay");
            Assert.AreEqual(-1, VersionCompare.Compare(null, PlayerProfile.MigrationVersion), "a save without a version is old");
            Assert.AreEqual(1, VersionCompare.Compare("1.2.0.1", "1.2"));
            Assert.AreEqual(0, VersionCompare.Compare("1.2", "1.2.0"));
            Assert.AreEqual(1, VersionCompare.Compare("1.10", "2.x"), "an invalid b with a valid a");
            Assert.AreEqual(1, VersionCompare.Compare("1.10", "1.9"), "parts compare as numbers");
        }

        [Test]
        public void TheDisplayNameIsTheSocialLoginsThenTheDefault()
        {
            PlayerProfile profile = world.Profile;
            string fallback = LocalisationManager.GetString("PLAYER_DEFAULT_NAME");
            Assert.AreEqual(fallback, profile.GetDisplayName(null));
            SocialLoginManager.Instance = new SocialLoginManager { IsSignedIn = true, FullName = "Ada Lovelace", ShortName = "Ada" };
            Assert.AreEqual("Ada Lovelace", profile.GetDisplayName(null));
            SocialLoginManager.Instance.IsSignedIn = false;
            Assert.AreEqual(fallback, profile.GetDisplayName(null));
        }
    }
}
