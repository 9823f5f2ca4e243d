using System;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // A career save sent with the account answer: offered to the player, kept or restored, and the
    // downloaded file gone after the choice.
    [TestFixture, Property("Label", "services-assets,reliability-2")]
    public class SavedCareerOfferTests
    {
        private AccountWorld world;
        private GameObject holder;
        private PlayerProfileManager profiles;
        private string id;
        private byte[] local, downloaded;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            if (AssetSystemManager.Instance == null)
                AssetSystemManager.CreateInstance();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        // The account answer carries a career of three cars; the device holds its own career of one car.
        [SetUp]
        public void DownloadedCareer()
        {
            // The frames this set-up runs never look for the save themselves: each test asks when it means to.
            SaveSync.LastCheckTime = DateTime.MaxValue;
            PopupManager.Dismiss();
            world.Simulator.WriteFile("rules.txt", "");
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\n");
            world.UseDevice();
            holder = AccountWorld.SynchronisedAccounts();
            id = AccountManager.Instance.CurrentAccount.AccountId;

            var online = new PlayerProfile(id);
            online.CreateNewData();
            online.Data.Garage.Add(new CarGarageInstance { CarKey = "starter" });
            online.Data.Garage.Add(new CarGarageInstance { CarKey = "hatch" });
            online.Data.Garage.Add(new CarGarageInstance { CarKey = "coupe" });
            Assert.IsTrue(online.Save());
            downloaded = ProfileSaveStore.ReadBytes(id);
            var mine = new PlayerProfile(id);
            mine.CreateNewData();
            mine.Data.Garage.Add(new CarGarageInstance { CarKey = "starter" });
            Assert.IsTrue(mine.Save());
            local = ProfileSaveStore.ReadBytes(id);

            PlayerProfileManager.Instance = null;
            profiles = holder.AddComponent<PlayerProfileManager>();
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsave = " + Convert.ToBase64String(downloaded) + "\n");
            AccountManager.Instance.StartAccountRequest();
            Assert.IsTrue(AccountWorld.RunUntil(() => !AccountManager.Instance.IsRequestRunning));
            Assert.IsTrue(SaveSync.HasDownloadedSave());
            Assert.AreEqual(1, profiles.Current.GetGarageCarCount(), "the device's career is in use");
            GameReset.Ready = true;
            GameReset.RestoreArgument = 0;
        }

        [TearDown]
        public void Clean()
        {
            SaveSync.LastCheckTime = DateTime.MaxValue;
            GameReset.Ready = false;
            PopupManager.Dismiss();
            if (AssetSystemManager.Instance.OfferOpen)
                AssetSystemManager.Instance.KeepCurrentProfile();
            // A request left in flight would outlive the engine's connections at exit.
            ServerRequestQueue queue = holder.GetComponent<ServerRequestQueue>();
            if (queue != null)
            {
                AccountWorld.RunUntil(() => !queue.IsSending(), 5.0);
                queue.FailAll();
            }
            VantleEngine.Object.DestroyImmediate(holder);
        }

        private static void Offer()
        {
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            SaveSync.CheckForSave();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.OfferIdentifier), "the waiting save is offered");
        }

        [Test]
        public void RestoringTakesTheDownloadedCareerAfterItsConfirmationAndRestartsWithReasonThree()
        {
            Offer();
            AssetSystemManager offer = AssetSystemManager.Instance;
            CollectionAssert.AreEqual(new[] { "3", "1" }, offer.carCounts);
            Assert.AreEqual(DateTime.Now.Date.ToString(AssetSystemManager.DatePattern, System.Globalization.CultureInfo.GetCultureInfo("en")),
                            offer.careerDate);
            Assert.AreEqual(LocalisationManager.Format(AssetSystemManager.OfferTextFullKey, "3", "1", offer.careerDate),
                            PopupManager.Shown.bodyKey);
            Assert.AreEqual(3, profiles.RestoreCandidate.GetGarageCarCount());
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            SaveSync.CheckForSave();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.OfferIdentifier), "one offer while it is open");

            PopupManager.Shown.button2Callback();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.ConfirmIdentifier));
            PopupManager.Shown.button2Callback();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.OfferIdentifier), "going back shows the offer again");
            Assert.AreEqual(0, GameReset.RestoreArgument);
            Assert.AreEqual(local, ProfileSaveStore.ReadBytes(id), "nothing changes before the confirmation");

            PopupManager.Shown.button2Callback();
            PopupManager.Shown.button1Callback();
            Assert.AreEqual(downloaded, ProfileSaveStore.ReadBytes(id));
            Assert.AreEqual(3, profiles.Current.GetGarageCarCount());
            Assert.IsFalse(SaveSync.HasDownloadedSave());
            Assert.IsNull(profiles.RestoreCandidate);
            Assert.AreEqual((int)AssetSystemManager.Reason.CareerRestored, GameReset.RestoreArgument);
            Assert.IsFalse(offer.OfferOpen);
        }

        // An account request sent while the offer is up answers after RESTORE with the same career: it is the
        // one in use now, so nothing waits and nothing is offered; another career in a later answer still is.
        [Test]
        public void AnAnswerAfterTheRestoreDoesNotOfferTheRestoredCareerAgain()
        {
            Offer();
            AccountManager.Instance.StartAccountRequest();
            PopupManager.Shown.button2Callback();
            PopupManager.Shown.button1Callback();
            Assert.AreEqual(downloaded, ProfileSaveStore.ReadBytes(id));
            // The restart switched the managers off; the game comes up again and the answer comes in.
            holder.SetActiveRecursively(true);
            Assert.IsTrue(AccountWorld.RunUntil(() => !AccountManager.Instance.IsRequestRunning));
            Assert.AreEqual(AccountManager.Idle, AccountManager.Instance.State, AccountManager.Instance.StatusMessage);
            Assert.IsFalse(SaveSync.HasDownloadedSave(), "the restored career is not waiting again");
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            SaveSync.CheckForSave();
            Assert.IsFalse(PopupManager.IsShowing(), "no third offer");
            Assert.IsFalse(AssetSystemManager.Instance.OfferOpen);
            Assert.AreEqual(downloaded, ProfileSaveStore.ReadBytes(id), "the restored career stays in use");

            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsave = " + Convert.ToBase64String(local) + "\n");
            AccountManager.Instance.StartAccountRequest();
            Assert.IsTrue(AccountWorld.RunUntil(() => !AccountManager.Instance.IsRequestRunning));
            Assert.IsTrue(SaveSync.HasDownloadedSave(), "another career waits");
            Offer();
        }

        [Test]
        public void KeepingDeletesTheDownloadedCareerAndRestartsOnlyWhenAPopupWasShowing()
        {
            Offer();
            PopupManager.Shown.button1Callback();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.ConfirmIdentifier));
            PopupManager.Shown.button1Callback();
            Assert.IsFalse(SaveSync.HasDownloadedSave());
            Assert.AreEqual(local, ProfileSaveStore.ReadBytes(id));
            Assert.AreEqual(1, profiles.Current.GetGarageCarCount());
            Assert.IsNull(profiles.RestoreCandidate);
            Assert.AreEqual(0, GameReset.RestoreArgument, "no restart without the flag");

            // Another pop-up on screen keeps the offer for the next announcement.
            FileUtils.WriteBytes(id, downloaded);
            PopupManager.Show(PopupManager.CreateOneButtonPopup("t", "x", true, null, "ok", "other"), AssetSystemManager.PromptPriority);
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            SaveSync.CheckForSave();
            Assert.IsTrue(PopupManager.IsPopupShown("other"));
            Assert.IsFalse(AssetSystemManager.Instance.OfferOpen);
            PopupManager.Dismiss();

            Offer();
            AssetSystemManager.Instance.restartAfterKeep = true;
            PopupManager.Shown.button1Callback();
            PopupManager.Shown.button1Callback();
            Assert.IsFalse(SaveSync.HasDownloadedSave());
            Assert.AreEqual((int)AssetSystemManager.Reason.CareerRestored, GameReset.RestoreArgument, "restart-after-keep restarts");
        }

        [Test]
        public void ADownloadedFileThatIsNoCareerGoesWithoutAnOffer()
        {
            FileUtils.WriteBytes(id, new byte[] { 1, 2, 3 });
            SaveSync.LastCheckTime = DateTime.Now.AddHours(-1);
            SaveSync.CheckForSave();
            Assert.IsFalse(PopupManager.IsShowing());
            Assert.IsFalse(SaveSync.HasDownloadedSave());
            Assert.IsNull(profiles.RestoreCandidate);
            Assert.AreEqual(local, ProfileSaveStore.ReadBytes(id));
        }

        [Test]
        public void ACareerSavedBefore2000IsOfferedWithoutADate()
        {
            var candidate = new PlayerProfile(id);
            candidate.CreateNewData();
            candidate.Data.LastSavedAt = new DateTime(1999, 12, 31);
            profiles.RestoreCandidate = candidate;
            Assert.IsTrue(AssetSystemManager.Instance.CompareProfiles());
            Assert.IsNull(AssetSystemManager.Instance.careerDate);
            Assert.AreEqual(LocalisationManager.Format(AssetSystemManager.OfferTextCountsKey, "0", "1"), AssetSystemManager.Instance.OfferText());
            profiles.RestoreCandidate = null;
            Assert.IsFalse(AssetSystemManager.Instance.CompareProfiles());
        }
    }
}
