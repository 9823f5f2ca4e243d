using System;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameCareerSave.Tests
{
    // The manager on a scene object: one write per frame, new careers written at the next update, account
    // events, the older save folder, the starter car, a second manager, and a save it may not write over.
    [TestFixture, Property("Label", "career-save")]
    public class PlayerProfileManagerTests
    {
        private ManagerWorld world;

        [TestFixtureTearDown]
        public void RemoveSandbox()
        {
            SaveWorld.Remove();
        }

        [TearDown]
        public void Stop()
        {
            if (world != null)
                world.Dispose();
            world = null;
        }

        private static void SaveCareer(string id, Action<PlayerProfileData> change)
        {
            var profile = new PlayerProfile(id);
            profile.CreateNewData();
            if (change != null)
                change(profile.Data);
            Assert.IsTrue(profile.Save());
        }

        [Test]
        public void WithoutASaveANewCareerIsWrittenAtTheNextUpdateAndTwoRequestsWriteOnce()
        {
            world = new ManagerWorld("player1");
            Assert.AreSame(world.Profiles, PlayerProfileManager.Instance);
            world.Profiles.LoadCurrent();
            Assert.AreEqual("player1", world.Profiles.Current.StorageId);
            Assert.IsNotNull(world.Profiles.Current.Data);
            Assert.IsTrue(world.Profiles.SaveRequested);
            Assert.AreEqual(1, world.Count("made a new career for 'player1' because there is no save"));
            StringAssert.Contains("player1", world.LastReport());
            Assert.IsFalse(File.Exists(SaveWorld.PathOf("player1")), "nothing is written before the update");

            ManagerWorld.Frame();
            Assert.IsTrue(File.Exists(SaveWorld.PathOf("player1")));
            Assert.AreEqual(1, world.Count("saved the career"));
            Assert.IsTrue(SaveSync.UploadRequested);

            world.Profiles.RequestSave();
            world.Profiles.RequestSave();
            ManagerWorld.Frame();
            ManagerWorld.Frame();
            Assert.AreEqual(2, world.Count("saved the career"), "two requests in a frame, one write");
            Assert.AreEqual(new string[0], world.Errors.ToArray());
        }

        [Test]
        public void AValidSaveLoadsAndRequestsNoSave()
        {
            SaveWorld.Start();
            SaveWorld.Clear();
            SaveCareer("player2", data => data.RacesWon = 7);
            world = new ManagerWorld("player2", false);
            world.Profiles.LoadCurrent();
            Assert.IsFalse(world.Profiles.SaveRequested);
            Assert.AreEqual(7, world.Profiles.Current.Data.RacesWon);
            Assert.AreEqual(1, world.Count("loaded the career of 'player2'"));
            Assert.IsNull(world.LastReport());
        }

        [Test]
        public void AnAccountEventWithTheSameIdDoesNotReloadAndAnotherAccountDoes()
        {
            world = new ManagerWorld("player3");
            world.Profiles.LoadCurrent();
            PlayerProfile first = world.Profiles.Current;
            ManagerWorld.Raise(typeof(AccountManager), "RequestSucceeded");
            Assert.AreSame(first, world.Profiles.Current);

            CarUpgradeSetup.Current = new CarUpgradeSetup();
            world.Accounts.SetCurrentAccount(ManagerWorld.Account("player4"));
            Assert.AreNotSame(first, world.Profiles.Current);
            Assert.AreEqual("player4", world.Profiles.Current.StorageId);
            Assert.IsNull(CarUpgradeSetup.Current, "the career statics are reset");
            ManagerWorld.Raise(typeof(AccountManager), "RequestSucceeded");
            Assert.AreEqual("player4", world.Profiles.Current.StorageId);
        }

        [Test]
        public void TheRestoreCandidateLoadLeavesTheDefaultFolderEitherWay()
        {
            world = new ManagerWorld("player5");
            Assert.IsFalse(world.Profiles.LoadRestoreCandidate());
            Assert.IsNull(world.Profiles.RestoreCandidate);
            Assert.AreEqual(ProfileSaveStore.DefaultFolderPrefix, ProfileSaveStore.FolderPrefix);
            StringAssert.Contains("player5", world.LastReport());

            ProfileSaveStore.UseRootFolder();
            SaveCareer("player5", data => data.RacesRun = 12);
            ProfileSaveStore.UseDefaultFolder();
            Assert.IsTrue(world.Profiles.LoadRestoreCandidate());
            Assert.AreEqual(12, world.Profiles.RestoreCandidate.Data.RacesRun);
            Assert.AreEqual(ProfileSaveStore.DefaultFolderPrefix, ProfileSaveStore.FolderPrefix);
            Assert.IsNull(world.Profiles.Current, "the current career is not touched");
            world.Profiles.ForgetRestoreCandidate();
            Assert.IsNull(world.Profiles.RestoreCandidate);
        }

        [Test]
        public void TheCarListLoadingGivesAnEmptyGarageTheStarterCarAndASave()
        {
            world = new ManagerWorld("player6");
            world.Profiles.LoadCurrent();
            world.Profiles.SaveRequested = false;
            Assert.AreEqual(0, world.Profiles.Current.Data.Garage.Count);
            ManagerWorld.Raise(typeof(CarDatabase), "CarsLoaded");
            Assert.AreEqual(1, world.Profiles.Current.Data.Garage.Count);
            Assert.AreEqual(PlayerProfileData.StarterCarKey, world.Profiles.Current.Data.Garage[0].CarKey);
            Assert.IsTrue(world.Profiles.SaveRequested);

            world.Profiles.SaveRequested = false;
            ManagerWorld.Raise(typeof(CarDatabase), "CarsLoaded");
            AssetSystemManager.RaiseRestarted(default(AssetSystemManager.Reason));
            Assert.AreEqual(1, world.Profiles.Current.Data.Garage.Count);
            Assert.IsFalse(world.Profiles.SaveRequested, "a garage with a car requests nothing");

            world.Profiles.CreateGuest();
            Assert.AreEqual(PlayerProfileManager.GuestName, world.Profiles.Guest.StorageId);
            Assert.AreEqual(28, PlayerProfileManager.GuestName.Length);
            Assert.IsNotNull(world.Profiles.Guest.Data);
        }

        [Test]
        public void ASecondManagerStaysInert()
        {
            world = new ManagerWorld("player7");
            var other = new GameObject("second");
            try
            {
                PlayerProfileManager second = other.AddComponent<PlayerProfileManager>();
                Assert.AreSame(world.Profiles, PlayerProfileManager.Instance);
                Assert.AreEqual(1, world.Errors.FindAll(e => e.Contains("already a player profile manager")).Count);
                var profile = new PlayerProfile("player7");
                profile.CreateNewData();
                second.Current = profile;
                second.SaveRequested = true;
                ManagerWorld.Frame();
                Assert.IsTrue(second.SaveRequested, "the second manager does not update");
                Assert.IsFalse(File.Exists(SaveWorld.PathOf("player7")));
                world.Accounts.SetCurrentAccount(ManagerWorld.Account("player8"));
                Assert.AreSame(profile, second.Current, "nor does it listen");
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(other);
            }
            Assert.AreSame(world.Profiles, PlayerProfileManager.Instance);
        }

        [Test]
        public void ARefusedSaveThatCannotBeSetAsideStaysWhileTheNewCareerRunsInMemory()
        {
            SaveWorld.Start();
            SaveWorld.Clear();
            ProfileSaveStore.Compressed = false;
            SaveWorld.Plant("stuck", "damaged save", false);
            world = new ManagerWorld("stuck", false);
            ProfileSaveStore.Compressed = false;
            string folder = Path.GetDirectoryName(SaveWorld.PathOf("stuck"));
            Assert.AreEqual(0, WithoutOverride.chmod(folder, 0x140));
            try
            {
                using (new WithoutOverride())
                {
                    world.Profiles.LoadCurrent();
                    ManagerWorld.Frame();
                }
            }
            finally
            {
                WithoutOverride.chmod(folder, 0x1c0);
            }
            Assert.AreEqual("damaged save", File.ReadAllText(SaveWorld.PathOf("stuck")));
            Assert.AreEqual(new string[0], ManagerWorld.Rejected("stuck"));
            Assert.IsNotNull(world.Profiles.Current.Data, "the new career is kept in memory");
            Assert.AreEqual(1, world.Count("could not be loaded"));
            Assert.AreEqual(1, world.Errors.FindAll(e => e.Contains("was not written; it stays in memory")).Count,
                            string.Join("\n", world.Errors.ToArray()));
        }
    }
}
