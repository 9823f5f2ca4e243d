using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The account manager against the simulator's account service: the account it picks, the answers it
    // takes and the ones it refuses.
    [TestFixture, Property("Label", "services-accounts,reliability-2")]
    public class AccountManagerTests
    {
        private AccountWorld world;
        private GameObject holder;
        private int succeeded, failed;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            AccountManager.RequestSucceeded += () => ++succeeded;
            AccountManager.RequestFailed += () => ++failed;
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshDevice()
        {
            world.Simulator.WriteFile("rules.txt", "");
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\n");
            world.UseDevice();
            succeeded = failed = 0;
        }

        [TearDown]
        public void StopManager()
        {
            StopHolder();
            world.SetReachability(2);
        }

        private void StopHolder()
        {
            if (holder != null)
                VantleEngine.Object.DestroyImmediate(holder);
            holder = null;
        }

        private AccountManager StartManager()
        {
            StopHolder();
            holder = new GameObject("accounts");
            holder.AddComponent<AccountRequestBuilder>();
            return holder.AddComponent<AccountManager>();
        }

        private static void Settle(AccountManager manager)
        {
            Assert.IsTrue(AccountWorld.RunUntil(() => !manager.IsRequestRunning), "the account request ends");
        }

        private JsonDict LastAccountRequest()
        {
            List<JsonDict> lines = world.Simulator.Requests("/account/");
            Assert.IsNotEmpty(lines);
            return lines[lines.Count - 1].GetDict("account");
        }

        private static string[] SlotTexts()
        {
            var texts = new string[AccountSlotStore.SlotCount];
            for (int slot = 0; slot < texts.Length; ++slot)
            {
                iOS.KeychainCreateWrapper(AccountSlotStore.SlotName(slot));
                texts[slot] = iOS.KeychainReadString(eKeychain.ValueData);
                iOS.KeychainDestroyWrapper();
            }
            return texts;
        }

        // A first start, leaving the answer's account current.
        private Account FirstStart()
        {
            AccountManager manager = StartManager();
            Settle(manager);
            Assert.AreEqual(AccountManager.Idle, manager.State, manager.StatusMessage);
            return manager.CurrentAccount;
        }

        [Test]
        public void AFirstStartSendsThePlaceholderlessRequestAndTheAnswersAccountBecomesCurrent()
        {
            AccountManager manager = StartManager();
            Assert.AreEqual(AccountManager.Running, manager.State);
            Assert.IsTrue(manager.CurrentAccount.IsPlaceholder);
            Assert.AreEqual(AccountSlotStore.TokenKey, manager.CurrentAccount.AccountToken);
            Settle(manager);

            JsonDict sent = LastAccountRequest().GetDict("fields");
            Assert.AreEqual("-", sent.GetString("fields"));
            Assert.IsFalse(sent.ContainsKey("aid") || sent.ContainsKey("token"));
            Assert.AreEqual(AccountManager.Idle, manager.State, manager.StatusMessage);
            Assert.IsTrue(manager.IsSynchronised);
            Assert.AreEqual(1, succeeded);
            Account current = manager.CurrentAccount;
            Assert.IsFalse(current.IsPlaceholder);
            StringAssert.StartsWith("a", current.AccountId);
            Assert.AreEqual(24, current.AccountToken.Length);
            Assert.AreEqual(new object[] { "main", "b", "c", "a", "d", 7, "1.0" },
                            new object[] { current.ServerStackName, current.ServerTextB, current.ServerTextC, current.ServerTextA,
                                           current.ServerTextD, current.ServerNumber, current.NewestApplicationVersion });
            var stored = new AccountSlots();
            Assert.AreEqual(current.AccountToken, stored.FindById(current.AccountId).AccountToken);
            Assert.IsNotNull(stored.FindPlaceholder(), "the placeholder stays in its slot");
            Assert.AreEqual(2, stored.Count);
        }

        // The server's upload interval comes as a whole number of seconds as well as a fractional one.
        [Test]
        public void TheAnswersUploadIntervalBecomesTheSaveUploadsIntervalWholeOrFractional()
        {
            try
            {
                foreach (string interval in new[] { "12", "7.5" })
                {
                    SaveSync.UploadInterval = 60f;
                    world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nupload = " + interval + "\n");
                    world.UseDevice();
                    FirstStart();
                    Assert.AreEqual(float.Parse(interval, System.Globalization.CultureInfo.InvariantCulture), SaveSync.UploadInterval, interval);
                }
            }
            finally
            {
                SaveSync.UploadInterval = 60f;
            }
        }

        [Test]
        public void AnAccountWithoutSaveIsSentWhileThePlaceholderIsCurrentAndAnotherIdInTheAnswerDeletesItsSlot()
        {
            Account first = FirstStart();
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\naccountId = b999\n");
            AccountManager manager = StartManager();
            Assert.IsTrue(manager.CurrentAccount.IsPlaceholder);
            Settle(manager);
            JsonDict sent = LastAccountRequest().GetDict("fields");
            Assert.AreEqual(first.AccountId, sent.GetString("aid"));
            Assert.AreEqual("24 characters", sent.GetString("token"));
            Assert.AreEqual("at", sent.GetString("fields"));
            Assert.AreEqual(AccountManager.Idle, manager.State, manager.StatusMessage);
            Assert.AreEqual("b999", manager.CurrentAccount.AccountId);
            var stored = new AccountSlots();
            Assert.IsNull(stored.FindById(first.AccountId));
            Assert.IsNotNull(stored.FindById("b999"));
        }

        public static readonly object[] StatusCases =
        {
            new object[] { "drop", AccountManager.NoConnection },
            new object[] { "403", AccountManager.Refused },
            new object[] { "404", AccountManager.ClientError },
            new object[] { "410", AccountManager.Gone },
            new object[] { "500", AccountManager.ServerError },
            new object[] { "503", AccountManager.Unavailable },
            new object[] { "200 header=X-Error:busy%20today", AccountManager.RequestError },
        };

        [Test, TestCaseSource("StatusCases")]
        public void EachStatusLeadsToItsStateAndKeepsTheCurrentAccount(string rule, int state)
        {
            Account first = FirstStart();
            world.Simulator.WriteFile("rules.txt", rule == "drop" ? "POST /account/ 200 drop\n" : "POST /account/ " + rule + " body={}\n");
            AccountManager manager = StartManager();
            Account during = manager.CurrentAccount;
            string[] before = SlotTexts();
            Settle(manager);
            Assert.AreEqual(state, manager.State);
            Assert.AreEqual(state == AccountManager.RequestError ? "busy today" : "", state == AccountManager.RequestError ? manager.StatusMessage : "");
            Assert.IsNotEmpty(manager.StatusMessage);
            Assert.IsFalse(manager.IsSynchronised);
            Assert.AreEqual(1, failed);
            Assert.AreSame(during, manager.CurrentAccount);
            Assert.AreEqual(before, SlotTexts());
            Assert.IsNotNull(new AccountSlots().FindById(first.AccountId), "the account stays");
        }

        [Test]
        public void ARedirectWithoutErrorTextIsASuccess()
        {
            string signature = AccountRequestBuilder.Sign("r1" + "5" + "6" + "0" + "main" + "fixed");
            world.Simulator.WriteFile("rules.txt", "POST /account/ 302 header=Set-Cookie:session=fixed body={\"aid\": \"r1\", \"token\": \"tr\", " +
                                                   "\"sc\": 5, \"pc\": 6, \"cnt\": 0, \"stack\": \"main\", \"sig\": \"" + signature + "\"}\n");
            AccountManager manager = StartManager();
            Settle(manager);
            Assert.AreEqual(AccountManager.Idle, manager.State, manager.StatusMessage);
            Assert.AreEqual("r1", manager.CurrentAccount.AccountId);
            Assert.AreEqual(new[] { 5, 6 }, new[] { manager.CurrentAccount.GrantedSecondaryCurrency, manager.CurrentAccount.GrantedPrimaryCurrency });
        }

        [TestCase("signature = wrong")]
        [TestCase("accountId = ../x")]
        [TestCase("accountId = a/b")]
        public void AWrongSignatureOrAnIdThatIsNoPlainNameChangesNothing(string setting)
        {
            FirstStart();
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\n" + setting + "\nsave = " +
                                                      Convert.ToBase64String(new byte[] { 1, 2, 3 }) + "\n");
            AccountManager manager = StartManager();
            Account during = manager.CurrentAccount;
            string[] before = SlotTexts();
            Settle(manager);
            Assert.AreEqual(AccountManager.Refused, manager.State);
            Assert.AreEqual(1, failed);
            Assert.AreSame(during, manager.CurrentAccount);
            Assert.AreEqual(before, SlotTexts());
            FileUtils.FinishWrites();
            Assert.AreEqual(new string[0], Directory.GetFiles(FileUtils.CacheFolder, "*", SearchOption.AllDirectories));
            Assert.IsFalse(File.Exists(Path.Combine(Path.GetDirectoryName(FileUtils.CacheFolder), "x")));
        }

        [Test]
        public void GrantsAreNotLoweredUnlessARestoreWasAsked()
        {
            Account first = FirstStart();
            first.GrantedSecondaryCurrency = 50;
            first.GrantedPrimaryCurrency = 40;
            first.GrantedCounter = 3;
            AccountManager.Instance.TouchAndSave();
            ProfileSaveStore.WriteBytes(first.AccountId, new byte[] { 7 });
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsecondary = 10\nprimary = 60\ncounter = 1\n");
            AccountManager manager = StartManager();
            Assert.AreEqual(first.AccountId, manager.CurrentAccount.AccountId, "an account with a save is current at once");
            Settle(manager);
            Account current = manager.CurrentAccount;
            Assert.AreEqual(new[] { 50, 60, 3 }, new[] { current.GrantedSecondaryCurrency, current.GrantedPrimaryCurrency, current.GrantedCounter });

            manager.RequestRestore();
            manager.StartAccountRequest();
            Settle(manager);
            Assert.AreEqual("1", LastAccountRequest().GetDict("fields").GetString("restore"));
            current = manager.CurrentAccount;
            Assert.AreEqual(new[] { 10, 60, 1 }, new[] { current.GrantedSecondaryCurrency, current.GrantedPrimaryCurrency, current.GrantedCounter });
            Assert.AreEqual(10, new AccountSlots().FindById(first.AccountId).GrantedSecondaryCurrency);
        }

        [Test]
        public void GoingOfflineMidRequestOnlyEntersStateThreeAndAnOfflineStartSendsNothing()
        {
            AccountManager manager = StartManager();
            Assert.AreEqual(AccountManager.Running, manager.State);
            world.SetReachability(0);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(AccountManager.NoConnection, manager.State);
            Assert.AreEqual("No network connection", manager.StatusMessage);
            Assert.AreEqual(0, failed, "losing the network is no failed request");
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(AccountManager.NoConnection, manager.State);

            int sent = world.Simulator.Requests("/account/").Count;
            manager.StartAccountRequest();
            Assert.AreEqual(AccountManager.NoConnection, manager.State);
            AccountWorld.RunUntil(() => false, 0.3);
            Assert.AreEqual(sent, world.Simulator.Requests("/account/").Count);
        }

        [Test]
        public void GoingOfflineWhenSynchronisedKeepsTheFlagsAndTellsNoFailure()
        {
            AccountManager manager = StartManager();
            Settle(manager);
            Assert.IsTrue(manager.IsSynchronised);
            manager.RequestRestore();
            world.SetReachability(0);
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.AreEqual(AccountManager.NoConnection, manager.State);
            Assert.IsTrue(manager.IsSynchronised);
            Assert.AreEqual(0, failed);
            world.SetReachability(2);
            manager.StartAccountRequest();
            Settle(manager);
            Assert.AreEqual("1", LastAccountRequest().GetDict("fields").GetString("restore"), "the restore asked for offline is still sent");
        }

        [Test]
        public void ASaveInTheAnswerBecomesTheDownloadedSaveDecodedAndOneThatIsNotBase64IsSkipped()
        {
            byte[] career = { 0, 1, 2, 250, 251, 255, (byte)'{', (byte)'}' };
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsave = " + Convert.ToBase64String(career) + "\n");
            Account first = FirstStart();
            byte[] downloaded;
            Assert.IsTrue(FileUtils.ReadBytes(first.AccountId, out downloaded));
            Assert.AreEqual(career, downloaded);
            Assert.IsTrue(SaveSync.HasDownloadedSave());

            FileUtils.WriteBytes(first.AccountId, new byte[] { 9 });
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsave = not*base64\n");
            AccountManager manager = StartManager();
            Settle(manager);
            Assert.AreEqual(AccountManager.Idle, manager.State);
            Assert.IsTrue(FileUtils.ReadBytes(first.AccountId, out downloaded));
            Assert.AreEqual(new byte[] { 9 }, downloaded);
            FileUtils.Delete(first.AccountId);
        }

        [Test]
        public void ADownloadedSaveLeavesTheRegularCareerSaveAsItIs()
        {
            byte[] career = { 1, 2, 3 };
            Account first = FirstStart();
            ProfileSaveStore.WriteBytes(first.AccountId, new byte[] { 9 });
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsave = " + Convert.ToBase64String(career) + "\n");
            Settle(StartManager());
            Assert.AreEqual(new byte[] { 9 }, ProfileSaveStore.ReadBytes(first.AccountId), "the regular save waits for the player's choice");
            byte[] downloaded;
            Assert.IsTrue(FileUtils.ReadBytes(first.AccountId, out downloaded));
            Assert.AreEqual(career, downloaded);
            string folder = Path.GetDirectoryName(FileUtils.GetPath(ProfileSaveStore.DefaultFolderPrefix + first.AccountId));
            Assert.IsEmpty(Directory.GetFiles(folder, first.AccountId + ".rejected-*"), "nothing is set aside");
            FileUtils.Delete(first.AccountId);
        }

        [Test]
        public void ACurrencyCorrectionTakesTheServersAmountsAndTellsOfLoweredOnes()
        {
            Account first = FirstStart();
            AccountManager manager = AccountManager.Instance;
            first.GrantedSecondaryCurrency = 50;
            first.GrantedPrimaryCurrency = 40;
            first.GrantedCounter = 3;
            manager.ApplyCurrencyCorrection(JsonMapper.ToObject("{\"sc\": 60, \"pc\": 45, \"cnt\": 4}"));
            Assert.IsNull(manager.CorrectionNotice, "nothing was lowered");
            Assert.AreEqual(new[] { 60, 45, 4 }, new[] { first.GrantedSecondaryCurrency, first.GrantedPrimaryCurrency, first.GrantedCounter });

            // Keys mode: the notice shows the key of its text.
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            try
            {
                manager.ApplyCurrencyCorrection(JsonMapper.ToObject("{\"sc\": 20, \"pc\": 45, \"cnt\": 1}"));
            }
            finally
            {
                LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            }
            Assert.AreEqual(AccountManager.SecondaryCorrectionKey + " " + first.AccountId, manager.CorrectionNotice);
            Account stored = new AccountSlots().FindById(first.AccountId);
            Assert.AreEqual(new[] { 20, 45, 1 }, new[] { stored.GrantedSecondaryCurrency, stored.GrantedPrimaryCurrency, stored.GrantedCounter });
        }
    }
}
