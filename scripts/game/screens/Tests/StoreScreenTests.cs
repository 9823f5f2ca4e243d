using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.CompilerServices;
using System.Threading;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool UseDevice(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetReachability(int status);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PumpRunLoop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InitCallbacks();
    }
}

namespace GameScreens.Tests
{
    // The store screen's own service simulator in a folder of its own, stopped when disposed.
    internal sealed class StoreSimulator : IDisposable
    {
        public readonly string Folder;
        public readonly int Port;
        private readonly Process process;

        public StoreSimulator(string folder)
        {
            Folder = folder;
            Directory.CreateDirectory(folder);
            string program = Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(StoreSimulator).Assembly.Location), "..", "tools",
                                                           "vantle-service-simulator"));
            process = Process.Start(new ProcessStartInfo("/bin/sh", "-c \"exec '" + program + "' '" + folder + "' >/dev/null 2>&1\"")
            {
                UseShellExecute = false,
            });
            string portFile = Path.Combine(folder, "port");
            var watch = Stopwatch.StartNew();
            while (Port == 0 && watch.Elapsed.TotalSeconds < 60 && !process.HasExited)
            {
                int port;
                if (File.Exists(portFile) && int.TryParse(File.ReadAllText(portFile).Trim(), out port))
                    Port = port;
                else
                    Thread.Sleep(20);
            }
            if (Port == 0)
            {
                Dispose();
                throw new InvalidOperationException("the service simulator did not start: " + program);
            }
        }

        public void WriteFile(string name, string text)
        {
            string path = Path.Combine(Folder, name);
            File.WriteAllText(path + ".tmp", text);
            File.Copy(path + ".tmp", path, true);
            File.Delete(path + ".tmp");
            Thread.Sleep(10);
        }

        // The purchases the store answered, by product id.
        public List<string> Purchases()
        {
            var ids = new List<string>();
            string file = Path.Combine(Folder, "requests.jsonl");
            if (!File.Exists(file))
                return ids;
            foreach (string line in File.ReadAllLines(file))
                if (line.Contains("\"/store/purchase\""))
                    ids.Add(line);
            return ids;
        }

        public void Dispose()
        {
            try
            {
                if (!process.HasExited)
                    process.Kill();
                process.WaitForExit(5000);
            }
            catch (InvalidOperationException)
            {
            }
        }
    }

    // The store screen (12) of the shipped prefab on the store simulator: its states, its product pages, its
    // purchases and their pop-ups, and the blocked pop-up that follows the device's in-app purchase switch.
    [TestFixture, Property("Label", "menu-cars-store")]
    public class StoreScreenTests
    {
        private const string Prefix = "com.vantle.player.";
        private string m_Root;
        private StoreSimulator m_Simulator;
        private GameObject m_Holder;
        private GameObject m_NavigatorObject;
        private GameScreenNavigator m_Navigator;
        private ProductCatalogue m_Catalogue;
        private PopupManager m_Popups;
        private GameObject m_PopupObject;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            try
            {
                Start();
            }
            catch (Exception e)
            {
                Console.WriteLine("StoreScreenTests: the fixture does not start: " + e);
                throw;
            }
        }

        private void Start()
        {
            VantleHost.Probe.SetUpFrames();
            m_Root = Path.Combine(Path.GetTempPath(), "vantle-store-" + Guid.NewGuid().ToString("N"));
            m_Simulator = new StoreSimulator(Path.Combine(m_Root, "simulator"));
            UseDevice(true, 2);
            VantleHost.AccountProbe.InitCallbacks();
            LocalisationManager.ClearCurrentTable();
            LocalisationManager.LoadLanguage();
            Assert.IsTrue(RunUntil(() => LocalisationManager.IsLoaded, 30.0), "the English table loads");
            // The shipped start's catalogue would ask the store for its own products, and its journal finish the
            // transactions; the fixture's store is the test's alone.
            Frames(60);
            foreach (Object found in Object.FindObjectsOfType(typeof(ProductCatalogue)))
                Object.DestroyImmediate(found);
            foreach (Object found in Object.FindObjectsOfType(typeof(PurchaseJournal)))
                ((PurchaseJournal)found).enabled = false;
            m_Holder = new GameObject("Store Test Services");
            ProductCatalogue.Instance = null;
            m_Catalogue = (ProductCatalogue)m_Holder.AddComponent(typeof(ProductCatalogue));
            ProductCatalogue.Instance = m_Catalogue;
            // Seven primary-currency packs whose display order runs against the store's order, two
            // secondary ones and the car offer.
            for (int i = 0; i < 7; i++)
                m_Catalogue.Products.Add(new QRXProduct("primary" + i, 0, 0, 1000 * (i + 1), 0, 0, 6 - i, ProductKind.CurrencyPack));
            m_Catalogue.Products.Add(new QRXProduct("secondary0", 10, 0, 0, 0, 0, 0, ProductKind.CurrencyPack));
            m_Catalogue.Products.Add(new QRXProduct("secondary1", 20, 0, 0, 0, 0, 1, ProductKind.CurrencyPack));
            m_Catalogue.Products.Add(new QRXProduct("caroffer0", 0, 0, 0, 0, 1, 0, ProductKind.CurrencyPack));
            var prefab = (GameObject)Resources.Load("startup/popups");
            PopupManager.SetInstance(null);
            m_PopupObject = (GameObject)Object.Instantiate(prefab);
            m_Popups = PopupManager.GetInstance();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            if (m_Holder != null)
                Object.DestroyImmediate(m_Holder);
            if (m_PopupObject != null)
                Object.DestroyImmediate(m_PopupObject);
            m_Simulator.Dispose();
            FileUtils.FinishWrites();
            try
            {
                Directory.Delete(m_Root, true);
            }
            catch (IOException)
            {
            }
        }

        [SetUp]
        public void FreshStore()
        {
            UseDevice(true, 2);
            m_NavigatorObject = new GameObject("Store Test Navigator");
            m_Navigator = (GameScreenNavigator)m_NavigatorObject.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Navigator);
            m_Navigator.screenStack.Clear();
            m_Navigator.screenStack.Push(ScreenID.Screen29);
            PopupManager.SetInstance(m_Popups);
            PopupManager.Dismiss();
        }

        [TearDown]
        public void CloseStore()
        {
            PopupManager.Dismiss();
            if (m_Navigator != null && m_Navigator.GetCurrentScreen() != null)
                Object.DestroyImmediate(m_Navigator.GetCurrentScreen().gameObject);
            Object.DestroyImmediate(m_NavigatorObject);
            GameScreenNavigator.SetInstance(null);
            FinishTransactions();
            StoreScreen.productCategory = 0;
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private void UseDevice(bool payments, int reachability)
        {
            string lines = "machine = iPhone4,1\nsandbox = " + Path.Combine(m_Root, "Sandbox") + "\nkeychain = " + Path.Combine(m_Root, "Keychain") +
                           "\ntrustedCertificates = " + Path.Combine(m_Simulator.Folder, "ca.pem") + "\nstoreServer = https://127.0.0.1:" +
                           m_Simulator.Port + "\ncanMakePayments = " + (payments ? 1 : 0) + "\nreachability = " + reachability + "\n";
            Assert.IsTrue(VantleHost.AccountProbe.UseDevice(lines), "device lines");
            ReachabilityMonitor.Refresh();
        }

        private static string Product(string id, string title)
        {
            return "product " + Prefix + id + " | " + title + " | " + title + " pack | 0.99 | en_US | $ | USD\n";
        }

        // The store's products (in this order) and its scripted failures; the facade asks for them afresh.
        private StoreService Stock(string lines, bool answer)
        {
            m_Simulator.WriteFile("store.txt", lines);
            // One facade for the fixture: a dropped one destroys the native store when it is collected.
            StoreService store = StoreService.Instance ?? StoreService.CreateInstance();
            store.RequestProducts(m_Catalogue.Products);
            if (answer)
                Assert.IsTrue(RunUntil(() => !store.IsRequestPending()), "the store answers");
            return store;
        }

        private static string AllProducts()
        {
            string lines = "";
            for (int i = 0; i < 7; i++)
                lines += Product("primary" + i, "Cash " + i);
            lines += Product("secondary0", "Gold 0") + Product("secondary1", "Gold 1") + Product("unknown9", "Unknown");
            return lines;
        }

        private static bool RunUntil(Func<bool> condition, double seconds = 10.0)
        {
            var watch = Stopwatch.StartNew();
            while (!condition())
            {
                if (watch.Elapsed.TotalSeconds > seconds)
                    return false;
                VantleHost.Probe.RunFrames(1, 0.02f);
                VantleHost.AccountProbe.PumpRunLoop();
            }
            return true;
        }

        private static void Frames(int count)
        {
            for (int i = 0; i < count; i++)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                VantleHost.AccountProbe.PumpRunLoop();
            }
        }

        // What the purchase journal does with finished transactions: each leaves the payment queue.
        private static void FinishTransactions()
        {
            for (int guard = 0; guard < 20 && AppStoreManager.GetTransactionResult() != null; guard++)
                AppStoreManager.ReleaseTransactionResult();
        }

        private StoreScreen Open(int category)
        {
            StoreScreen.productCategory = category;
            m_Navigator.PushScreen(ScreenID.Screen12);
            m_Navigator.ApplyPendingTransition();
            var screen = m_Navigator.GetCurrentScreen() as StoreScreen;
            Assert.IsNotNull(screen, "the shipped prefab makes the store screen");
            return screen;
        }

        private static StoreScreenState State(StoreScreen screen)
        {
            return screen.GetState();
        }

        private static string Message(StoreScreen screen)
        {
            return screen.messageText.gameObject.active ? screen.messageText.Text : null;
        }

        private static bool Spinning(StoreScreen screen)
        {
            return screen.spinner.gameObject.active;
        }

        private List<ShopRowListItem> Pages(StoreScreen screen)
        {
            var pages = new List<ShopRowListItem>();
            foreach (ListItem item in screen.GetCarousel().items)
                pages.Add((ShopRowListItem)item);
            return pages;
        }

        private static List<string> Titles(ShopRowListItem row)
        {
            var titles = new List<string>();
            foreach (ShopListItem cell in row.cells)
                if (cell.product != null)
                    titles.Add(cell.product.Info.Title);
            return titles;
        }

        [Test]
        public void APendingRequestWaitsThenSevenProductsFillThreePagesInDisplayOrder()
        {
            Stock(AllProducts(), false);
            StoreScreen screen = Open(0);
            Frames(1);
            Assert.AreEqual(StoreScreenState.WaitingForProducts, State(screen), "a request is outstanding");
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.WaitingKey), Message(screen));
            Assert.IsTrue(Spinning(screen), "the spinner turns while waiting");
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts), "the products arrive");
            Assert.IsNull(Message(screen), "no message over the products");
            Assert.IsFalse(Spinning(screen));
            List<ShopRowListItem> pages = Pages(screen);
            Assert.AreEqual(3, pages.Count, "pages of three");
            Assert.AreEqual(new[] { "Cash 6", "Cash 5", "Cash 4" }, Titles(pages[0]).ToArray(), "sorted by display order");
            Assert.AreEqual(new[] { "Cash 3", "Cash 2", "Cash 1" }, Titles(pages[1]).ToArray());
            Assert.AreEqual(new[] { "Cash 0" }, Titles(pages[2]).ToArray(), "a last page of one");
            Assert.AreEqual(6, pages[0].cells[0].product.Index, "the index is the store's order");
            var dots = (GameUI.PageDots)screen.pageIndicatorHolder.GetComponent(typeof(GameUI.PageDots));
            Assert.AreEqual(3, dots.dots.Count, "three page dots");

            // Category 1 lists the secondary packs only; the unknown product never.
            List<ProductData> gold;
            StoreScreen.productCategory = 1;
            gold = StoreScreen.BuildProductList();
            Assert.AreEqual(new[] { "Gold 0", "Gold 1" }, new[] { gold[0].Info.Title, gold[1].Info.Title });
            StoreScreen.productCategory = 3;
            Assert.AreEqual(0, StoreScreen.BuildProductList().Count, "an unknown category lists nothing");
        }

        [Test]
        public void NoProductsNoConnectionAndPaymentsUnavailableEachShowTheirMessageAndTheReturnPopsTheStore()
        {
            Stock("", true);
            StoreScreen screen = Open(0);
            Frames(1);
            Assert.AreEqual(StoreScreenState.NoProducts, State(screen));
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.NoProductsKey), Message(screen));
            Assert.IsFalse(Spinning(screen));

            Stock(AllProducts(), true);
            screen.refreshRequested = true;
            Frames(2);
            Assert.AreEqual(StoreScreenState.ShowingProducts, State(screen), "a store event re-evaluates");
            VantleHost.AccountProbe.SetReachability(0);
            ReachabilityMonitor.Refresh();
            Frames(1);
            Assert.AreEqual(StoreScreenState.NoConnection, State(screen), "the connection is lost while the list is shown");
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.NoConnectionKey), Message(screen));
            Assert.IsFalse(Spinning(screen));
            Assert.AreEqual(ScreenID.Screen12, m_Navigator.screenStack.Peek(), "the store waits");
            VantleHost.AccountProbe.SetReachability(2);
            ReachabilityMonitor.Refresh();
            Frames(1);
            Assert.AreEqual(new[] { ScreenID.Screen29 }, m_Navigator.screenStack.ToArray(), "the connection is back: the store closes itself");
            m_Navigator.ApplyPendingTransition();

            screen = Open(0);
            UseDevice(false, 2);
            Frames(1);
            Assert.AreEqual(StoreScreenState.PaymentsUnavailable, State(screen));
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.PaymentsUnavailableKey), Message(screen));
            UseDevice(true, 2);
            Frames(1);
            Assert.AreEqual(new[] { ScreenID.Screen29 }, m_Navigator.screenStack.ToArray(), "payments are back: the store closes itself");
        }

        // A store that does not answer (as offline) ends the wait with the unavailable message; the request goes
        // again when the application becomes active, and a store that answers then fills the screen.
        [Test]
        public void AStoreThatDoesNotAnswerEndsTheWaitAndIsAskedAgainOnResume()
        {
            m_Simulator.WriteFile("rules.txt", "POST /store/products 503 body=down\n");
            StoreService store = Stock(AllProducts(), false);
            StoreScreen screen = Open(0);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.NoProducts), "the failed request ends the wait");
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.NoProductsKey), Message(screen));
            Assert.IsFalse(Spinning(screen), "no spinner once the wait has ended");
            Assert.IsFalse(store.IsRequestPending());
            Frames(5);
            Assert.AreEqual(StoreScreenState.NoProducts, State(screen), "the message stays");

            m_Simulator.WriteFile("rules.txt", "");
            iOSEvents.ApplicationDidBecomeActive();
            Assert.IsTrue(store.IsRequestPending(), "asked again on resume");
            Assert.IsTrue(RunUntil(() => !store.IsRequestPending()), "the store answers");
            screen.refreshRequested = true;
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts), "the products are shown");
            Assert.AreEqual(3, Pages(screen).Count);
        }

        [Test]
        public void APurchaseCompletesWithItsPopUpAndCreditsNothingWhileQueuedTransactionsHoldTheScreen()
        {
            Stock(AllProducts(), true);
            StoreScreen screen = Open(0);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts));
            int purchases = m_Simulator.Purchases().Count;
            ShopRowListItem row = Pages(screen)[0];
            row.selectedProduct = row.cells[1].product;
            screen.OnItemEvent(row);
            Assert.AreEqual(StoreScreenState.Purchasing, State(screen), "the touched row buys its product");
            Assert.AreEqual(LocalisationManager.GetString(StoreScreen.PurchasingKey) + "Cash 5" + StoreScreen.PurchasingSuffix, Message(screen));
            Assert.IsTrue(Spinning(screen));
            Assert.IsTrue(RunUntil(() => PopupManager.IsShowing()), "the purchase completes");
            PopupData done = PopupManager.GetShownData();
            Assert.AreEqual(StoreScreen.CompleteTitleKey, done.titleKey);
            Assert.AreEqual(LocalisationManager.Format(StoreScreen.CompleteTextKey, "Cash 5"), done.bodyKey, "the body names the product");
            Assert.IsTrue(done.bodyIsText);
            Assert.IsFalse(done.titleIsText);
            Assert.AreEqual(purchases + 1, m_Simulator.Purchases().Count, "one purchase reached the store");
            Frames(2);
            Assert.AreEqual(StoreScreenState.Purchasing, State(screen), "the finished transaction is still queued");
            PopupManager.Dismiss();

            // A purchase asked for while a transaction is queued is dropped.
            StoreScreen.productCategory = 0;
            screen.state = (int)StoreScreenState.ShowingProducts;
            screen.BuyProduct(row.cells[0].product.Info);
            Assert.IsTrue(screen.refreshRequested, "the screen is asked to look again");
            Frames(3);
            Assert.AreEqual(StoreScreenState.Purchasing, State(screen), "it shows the queue");
            Assert.AreEqual(purchases + 1, m_Simulator.Purchases().Count, "nothing more was bought");
            FinishTransactions();
            screen.refreshRequested = true;
            Frames(2);
            Assert.AreEqual(StoreScreenState.ShowingProducts, State(screen), "the queue is empty: the list returns");
        }

        [TestCase(2, false, TestName = "ACancelledPurchaseShowsNothingAndTheListReturns")]
        [TestCase(0, true, TestName = "AFailedPurchaseShowsTheFailurePopUp")]
        public void AFailedPurchase(int code, bool popup)
        {
            Stock(AllProducts() + "fail " + Prefix + "primary6 | " + code + " | scripted\n", true);
            StoreScreen screen = Open(0);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts));
            int failures = 0, reported = -1;
            Action<int, string, string, int> count = (c, m, i, q) =>
            {
                ++failures;
                reported = c;
            };
            AppStoreEvents.TransactionFailed += count;
            try
            {
                screen.BuyProduct(Pages(screen)[0].cells[0].product.Info);
                Assert.AreEqual(StoreScreenState.Purchasing, State(screen));
                Assert.IsTrue(RunUntil(() => failures > 0), "the store answers the purchase");
            }
            finally
            {
                AppStoreEvents.TransactionFailed -= count;
            }
            Assert.AreEqual(code, reported);
            Frames(2);
            Assert.AreEqual(popup, PopupManager.IsShowing(), "error code 2 shows nothing");
            if (popup)
            {
                Assert.AreEqual(StoreScreen.FailedTitleKey, PopupManager.GetShownData().titleKey);
                Assert.AreEqual(StoreScreen.FailedTextKey, PopupManager.GetShownData().bodyKey);
            }
            FinishTransactions();
            screen.refreshRequested = true;
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts),
                          "the list returns; queued: " + AppStoreManager.GetNumTransactionsInPaymentQueue() + ", state " + State(screen));
        }

        [Test]
        public void TheCarOfferCategoryWithoutAnOfferTellsSoAndItsButtonGoesBack()
        {
            Stock(AllProducts(), true);
            StoreScreen screen = Open(StoreScreen.OfferCategory);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts));
            Assert.IsNull(screen.singleProduct, "no car-offer product in the store");
            Assert.IsTrue(screen.singleProductView.active, "the single-product view");
            Assert.AreEqual(0, screen.GetCarousel().GetCount(), "no pages");
            screen.OnBuyPressed();
            PopupData shown = PopupManager.GetShownData();
            Assert.IsNotNull(shown, "the no-offer pop-up");
            Assert.AreEqual(StoreScreen.NoOfferTitleKey, shown.titleKey);
            Assert.AreEqual(StoreScreen.NoProductsKey, shown.bodyKey);
            shown.button2Callback();
            Assert.AreEqual(ScreenID.Screen29, m_Navigator.screenStack.Peek(), "its button goes back");
        }

        [Test]
        public void TheCarOfferIsBoughtAloneAndItsCompletionConfirmsTheOffer()
        {
            Stock(AllProducts() + Product("caroffer0", "Offer race"), true);
            StoreScreen screen = Open(StoreScreen.OfferCategory);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts));
            Assert.IsNotNull(screen.singleProduct);
            Assert.AreEqual("Offer race", screen.singleProduct.Info.Title);
            CarOfferPanel.purchaseConfirmed = false;
            screen.OnBuyPressed();
            Assert.AreEqual(StoreScreenState.Purchasing, State(screen));
            Assert.IsTrue(RunUntil(() => PopupManager.IsShowing()), "the purchase completes");
            PopupData done = PopupManager.GetShownData();
            Assert.AreEqual(StoreScreen.CompleteTitleKey, done.titleKey);
            Assert.IsFalse(CarOfferPanel.purchaseConfirmed, "not before the pop-up's button");
            done.button2Callback();
            Assert.IsTrue(CarOfferPanel.purchaseConfirmed, "the pop-up's button confirms the offer");
            CarOfferPanel.purchaseConfirmed = false;
        }

        [Test]
        public void TheBlockedPopUpFollowsTheInAppPurchaseSwitchWhenTheApplicationBecomesActive()
        {
            Stock(AllProducts(), true);
            StoreScreen screen = Open(0);
            Assert.IsTrue(RunUntil(() => State(screen) == StoreScreenState.ShowingProducts));
            Assert.IsFalse(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId));
            UseDevice(false, 2);
            iOSEvents.ApplicationDidBecomeActive();
            Assert.IsTrue(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId), "turned off: the blocked pop-up");
            Assert.AreEqual(StoreScreen.BlockedTitleKey, PopupManager.GetShownData().titleKey);
            iOSEvents.ApplicationDidBecomeActive();
            Assert.IsTrue(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId), "shown once");
            UseDevice(true, 2);
            iOSEvents.ApplicationDidBecomeActive();
            Assert.IsFalse(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId), "turned on: dismissed");

            // The store entry's check never shows it while purchases are allowed.
            var entry = new GameObject("Entry").AddComponent<StoreEntryPanel>();
            try
            {
                entry.CheckPurchasesAllowed();
                Assert.IsFalse(PopupManager.IsShowing());
                UseDevice(false, 2);
                entry.CheckPurchasesAllowed();
                Assert.IsTrue(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId));
                UseDevice(true, 2);
                entry.CheckPurchasesAllowed();
                Assert.IsFalse(PopupManager.IsPopupShown(StoreScreen.BlockedPopupId));
            }
            finally
            {
                Object.DestroyImmediate(entry.gameObject);
            }
        }

        [Test]
        public void TheStoreEntryOpensTheStoreOnTheCategoryItSetsAndThePlayMenuPushesItsThreeScreens()
        {
            m_Navigator.PushScreen(ScreenID.Screen29);
            m_Navigator.ApplyPendingTransition();
            var entry = (StoreEntryPanel)m_Navigator.GetCurrentScreen();
            Assert.AreEqual(ScreenID.Screen29, entry.GetID());
            StoreScreen.productCategory = 5;
            entry.OpenCategoryOne(null);
            Assert.AreEqual(1, StoreScreen.productCategory);
            Assert.AreEqual(ScreenID.Screen12, m_Navigator.screenStack.Peek());
            m_Navigator.screenStack.Pop();
            entry.OpenCategoryZero(null);
            Assert.AreEqual(0, StoreScreen.productCategory);
            Assert.AreEqual(ScreenID.Screen12, m_Navigator.screenStack.Peek());
            m_Navigator.screenStack.Pop();
            // The buttons stand one above the other under the header, the information text beside them.
            float gold = entry.categoryOneButton.transform.localPosition.y, cash = entry.categoryZeroButton.transform.localPosition.y;
            Assert.Less(gold, cash, "the category-one button stands below the other");
            Assert.Greater(entry.infoText.transform.localPosition.x, entry.categoryZeroButton.transform.localPosition.x);

            m_Navigator.PushScreen(ScreenID.Screen09);
            m_Navigator.ApplyPendingTransition();
            var play = (PlayMenuPanel)m_Navigator.GetCurrentScreen();
            var pushed = new List<ScreenID>();
            play.OpenScreen3();
            pushed.Add(m_Navigator.screenStack.Pop());
            play.OpenScreen2();
            pushed.Add(m_Navigator.screenStack.Pop());
            play.OpenScreen4();
            pushed.Add(m_Navigator.screenStack.Pop());
            Assert.AreEqual(new[] { ScreenID.Screen03, ScreenID.Screen02, ScreenID.Screen04 }, pushed.ToArray());
            play.Back();
            Assert.AreEqual(ScreenID.Screen29, m_Navigator.screenStack.Peek());
        }
    }
}
