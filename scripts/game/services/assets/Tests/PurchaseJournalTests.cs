using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The purchase journal's keychain slots, and registration against the simulator's account service: the
    // grants at once, the server's correction, refused receipts and answers.
    [TestFixture, Property("Label", "services-assets,fidelity-1")]
    public class PurchaseJournalTests
    {
        private const string Gold = "com.vantle.player.gold1";
        private AccountWorld world;
        private GameObject holder;
        private AccountManager accounts;
        private readonly List<string> finished = new List<string>();
        private int started;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            PurchaseJournal.RegistrationFinished += error => finished.Add(error ?? "ok");
            PurchaseJournal.RegistrationStarted += () => ++started;
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshDevice()
        {
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\ncredit.gold1 = 0 100 0\n");
            world.Simulator.WriteFile("store.txt", "product " + Gold + " | Gold | A pile | 0.99 | en_US | $ | USD\n");
            world.UseDevice();
            world.Simulator.ForgetRequests();
            PurchaseJournal.ResetRun();
            finished.Clear();
            started = 0;
        }

        [TearDown]
        public void Stop()
        {
            if (holder != null)
                Object.DestroyImmediate(holder);
            holder = null;
            PurchaseJournal.Instance = null;
            PurchaseJournal.ResetRun();
        }

        // The account, its queue, the catalogue with gold1 (100 primary) and the journal, synchronised.
        private void StartServices()
        {
            holder = new GameObject("purchases");
            holder.AddComponent<AccountRequestBuilder>();
            accounts = holder.AddComponent<AccountManager>();
            holder.AddComponent<ServerRequestQueue>();
            ProductCatalogue.Instance = null;
            ProductCatalogue catalogue = holder.AddComponent<ProductCatalogue>();
            catalogue.Products.Add(new QRXProduct("gold1", 0, 0, 100, 0, 0, 0, ProductKind.CurrencyPack));
            PurchaseJournal.Instance = null;
            holder.AddComponent<PurchaseJournal>();
            Assert.IsTrue(AccountWorld.RunUntil(() => accounts.IsSynchronised && !accounts.IsRequestRunning));
            Assert.IsTrue(AccountWorld.RunUntil(() => !PurchaseJournal.HasWork && !PurchaseJournal.IsRegistering()));
        }

        private static void Write(int slot, string value)
        {
            iOS.KeychainCreateWrapper(PurchaseJournal.SlotName(slot));
            iOS.KeychainWriteString(eKeychain.ValueData, value);
            iOS.KeychainDestroyWrapper();
        }

        private static string Read(int slot)
        {
            iOS.KeychainCreateWrapper(PurchaseJournal.SlotName(slot));
            string value = iOS.KeychainReadString(eKeychain.ValueData);
            iOS.KeychainDestroyWrapper();
            return value ?? "";
        }

        private static PurchaseResult Forged(string transaction, int result = PurchaseResult.Purchased)
        {
            return new PurchaseResult { Result = result, TransactionId = transaction, ProductId = "gold1", Receipt = "Zm9yZ2Vk", Quantity = 1 };
        }

        private const string RecordText =
            "{\"TransactionId\":\"t1\",\"ProductId\":\"gold1\",\"Receipt\":\"Zm9yZ2Vk\",\"ErrorText\":null,\"Result\":1,\"Quantity\":1,\"ErrorCode\":0}";

        [Test]
        public void ARecordIsThePurchaseResultsFieldsInOrderAndAppendReusesTheFirstConsumedSlot()
        {
            Write(0, PurchaseJournal.ConsumedMarker);
            Write(1, RecordText);
            Assert.IsTrue(PurchaseJournal.HasPendingRecord());
            Assert.IsNull(PurchaseJournal.ReadRecord(0));
            Assert.AreEqual("t1", PurchaseJournal.ReadRecord(1).TransactionId);
            PurchaseJournal.Append(Forged("t1"));
            Assert.AreEqual(RecordText, Read(0));
            Assert.AreEqual(RecordText, Read(1));
            Assert.IsTrue(PurchaseJournal.IsSlotFree(2));

            Write(0, PurchaseJournal.ConsumedMarker);
            Write(1, "");
            Assert.IsFalse(PurchaseJournal.HasPendingRecord());
            Write(1, "not a record");
            Assert.IsNull(PurchaseJournal.ReadRecord(1));
        }

        // A finished purchase waits in the store's queue while any gate of the hand-over is shut (no account, a
        // level change pending, the start-up not finished, the home screen current) and reaches the journal once
        // it opens.
        [TestCase("no account")]
        [TestCase("a level change pending")]
        [TestCase("the start-up not finished")]
        [TestCase("the home screen current")]
        public void AFinishedPurchaseWaitsWhileAGateIsShut(string gate)
        {
            StartServices();
            GameModeState mode = GameModeState.Instance;
            GameRoot root = GameRoot.GetInstance();
            GameObject navigatorObject = null;
            AccountManager savedAccounts = AccountManager.Instance;
            System.Action shut = null, open = null;
            switch (gate)
            {
            case "no account":
                shut = () => AccountManager.Instance = null;
                open = () => AccountManager.Instance = savedAccounts;
                break;
            case "a level change pending":
                shut = () => mode.LevelLoaded = false;
                open = () => mode.LevelLoaded = true;
                break;
            case "the start-up not finished":
                shut = () => root.StartupComplete = false;
                open = () => root.StartupComplete = true;
                break;
            default:
                navigatorObject = new GameObject("Gate Navigator");
                var navigator = (GameScreenNavigator)navigatorObject.AddComponent(typeof(GameScreenNavigator));
                var home = new GameObject("Home");
                home.transform.parent = navigatorObject.transform;
                var splash = (SplashPanel)home.AddComponent(typeof(SplashPanel));
                splash.enabled = false;
                shut = () => { GameScreenNavigator.SetInstance(navigator); navigator.currentScreen = splash; };
                open = () => navigator.currentScreen = null;
                break;
            }
            var received = new List<PurchaseResult>();
            System.Action<PurchaseResult> record = received.Add;
            PurchaseJournal.ResultReceived += record;
            try
            {
                StoreService store = StoreService.Instance;
                Assert.IsNotNull(store, "the journal made the store");
                VantleHost.AccountProbe.InitCallbacks();
                store.RequestProducts(new List<QRXProduct> { new QRXProduct { Id = "gold1" } });
                Assert.IsTrue(AccountWorld.RunUntil(() => !store.IsRequestPending()));
                shut();
                store.Purchase(Gold);
                Assert.IsTrue(AccountWorld.RunUntil(() => AppStoreManager.GetTransactionResult() != null), "the purchase finished");
                for (int i = 0; i < 10; i++)
                    AccountWorld.RunUntil(() => false, 0.02);
                Assert.IsNotNull(AppStoreManager.GetTransactionResult(), gate + ": still queued");
                CollectionAssert.IsEmpty(received, gate + ": nothing handed over");
                open();
                Assert.IsTrue(AccountWorld.RunUntil(() => received.Count > 0), gate + ": handed over once open");
                Assert.AreEqual(PurchaseResult.Purchased, received[0].Result);
                Assert.IsTrue(AccountWorld.RunUntil(() => AppStoreManager.GetTransactionResult() == null), "and released");
            }
            finally
            {
                PurchaseJournal.ResultReceived -= record;
                open();
                if (navigatorObject != null)
                {
                    Object.DestroyImmediate(navigatorObject);
                    GameScreenNavigator.SetInstance(null);
                }
            }
        }

        [Test]
        public void AFailedPurchaseIsNeitherJournalledNorGrantedButStillReported()
        {
            StartServices();
            var received = new List<PurchaseResult>();
            System.Action<PurchaseResult> record = received.Add;
            PurchaseJournal.ResultReceived += record;
            try
            {
                var failed = new PurchaseResult { Result = PurchaseResult.Failed, TransactionId = "?", ErrorText = "domain", ErrorCode = 2 };
                Assert.IsTrue(PurchaseJournal.OnPurchaseResult(failed));
                CollectionAssert.AreEqual(new[] { failed }, received);
                Assert.IsTrue(PurchaseJournal.IsSlotFree(0));
                Assert.AreEqual(0, accounts.CurrentAccount.GrantedPrimaryCurrency);
                Assert.IsFalse(PurchaseJournal.HasWork);
            }
            finally
            {
                PurchaseJournal.ResultReceived -= record;
            }
        }

        [Test]
        public void SlotsConsumedThenRecordRegisterSlotOneWithoutTheStartEventAndConsumedThenEmptyClearsTheWork()
        {
            StartServices();
            Write(0, PurchaseJournal.ConsumedMarker);
            Write(1, RecordText);
            PurchaseJournal.MarkWork();
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 1));
            Assert.AreEqual(0, started);
            Assert.AreEqual(PurchaseJournal.ConsumedMarker, Read(1));
            Assert.AreEqual(1, world.Simulator.Requests("/purchase/").Count);
            AccountWorld.RunUntil(() => !PurchaseJournal.HasWork);
            Assert.IsFalse(PurchaseJournal.HasWork, "slots [consumed, consumed, empty] hold nothing");
            Assert.AreEqual(1, world.Simulator.Requests("/purchase/").Count);
        }

        [Test]
        public void AGenuinePurchaseIsGrantedAtOnceRegisteredAndItsSlotConsumed()
        {
            StartServices();
            StoreService.Instance.Purchase(Gold);
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 1));
            Assert.AreEqual(new[] { "ok" }, finished.ToArray());
            Assert.AreEqual(1, started);
            Assert.AreEqual(PurchaseJournal.ConsumedMarker, Read(0));
            Assert.AreEqual(100, accounts.CurrentAccount.GrantedPrimaryCurrency);
            JsonDict sent = world.Simulator.Requests("/purchase/")[0];
            Assert.AreEqual("/purchase/", sent.GetString("path"));
        }

        [Test]
        public void AForgedReceiptIsCreditedAtOnceAndCorrectedDownOnlyAfterTheLastRecord()
        {
            StartServices();
            PurchaseJournal.OnPurchaseResult(Forged("f1"));
            PurchaseJournal.OnPurchaseResult(Forged("f2"));
            Assert.AreEqual(200, accounts.CurrentAccount.GrantedPrimaryCurrency, "granted at once");
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 1));
            Assert.AreEqual(200, accounts.CurrentAccount.GrantedPrimaryCurrency, "no correction while a record is pending");
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 2));
            Assert.AreEqual(0, accounts.CurrentAccount.GrantedPrimaryCurrency, "the server's amount after the last record");
            Assert.AreEqual(new[] { PurchaseJournal.ConsumedMarker, PurchaseJournal.ConsumedMarker }, new[] { Read(0), Read(1) });
        }

        [Test]
        public void AReplayedOrRestoredTransactionCreditedBeforeIsRefusedAndTheBalanceComesBack()
        {
            StartServices();
            StoreService.Instance.Purchase(Gold);
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 1));
            PurchaseResult original = PurchaseJournal.ParseRecord(FirstRecordSent());
            foreach (int kind in new[] { PurchaseResult.Purchased, PurchaseResult.Restored })
            {
                PurchaseResult again = Forged(original.TransactionId, kind);
                again.Receipt = original.Receipt;
                PurchaseJournal.OnPurchaseResult(again);
                Assert.AreEqual(200, accounts.CurrentAccount.GrantedPrimaryCurrency, "granted at once, kind " + kind);
                int count = finished.Count;
                Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == count + 1));
                Assert.AreEqual(100, accounts.CurrentAccount.GrantedPrimaryCurrency, "kind " + kind);
            }
        }

        // The first registration's fields as a journal record.
        private string FirstRecordSent()
        {
            var fields = new Dictionary<string, string>();
            JsonList form = world.Simulator.Requests("/purchase/")[0].GetList("form");
            for (int i = 0; i < form.Count; i++)
                fields[form.GetList(i).GetString(0)] = form.GetList(i).GetString(1);
            return JsonMapper.ToJson(new PurchaseResult
            {
                Result = 1, TransactionId = fields[PurchaseJournal.TransactionField], ProductId = fields[PurchaseJournal.ProductField],
                Receipt = fields[PurchaseJournal.JournalPrefix], Quantity = 1,
            });
        }

        [Test]
        public void AWronglySignedAnswerFinishesWithAnErrorAndKeepsTheRecordUnsentForTheRun()
        {
            StartServices();
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\nsignature = wrong\n");
            PurchaseJournal.OnPurchaseResult(Forged("w1"));
            Assert.IsTrue(AccountWorld.RunUntil(() => finished.Count == 1));
            Assert.AreEqual(PurchaseJournal.BadSignatureError, finished[0]);
            Assert.IsFalse(PurchaseJournal.IsRegistering());
            Assert.AreNotEqual(PurchaseJournal.ConsumedMarker, Read(0));
            Assert.AreEqual(100, accounts.CurrentAccount.GrantedPrimaryCurrency, "no correction from an answer that is not genuine");
            PurchaseJournal.MarkWork();
            AccountWorld.RunUntil(() => false, 0.5);
            Assert.AreEqual(1, world.Simulator.Requests("/purchase/").Count, "not sent again in this run");
        }
    }
}
