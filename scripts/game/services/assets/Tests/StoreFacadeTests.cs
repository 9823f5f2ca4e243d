using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameServices.Tests
{
    // The store's result texts, product data while a request is pending, and the reachability watcher's
    // events.
    [TestFixture, Property("Label", "services-accounts")]
    public class StoreFacadeTests
    {
        private AccountWorld world;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [TestCase("0:?:SKErrorDomain:2", 0, "?", null, 0, null, "SKErrorDomain", 2)]
        [TestCase("1:100:bundle.id.gold1:1:QUJD", 1, "100", "gold1", 1, "QUJD", null, 0)]
        [TestCase("2:7:gold2:3:", 2, "7", "gold2", 3, "", null, 0)]
        public void AResultTextParsesIntoItsFields(string text, int result, string transaction, string product, int quantity, string receipt,
                                                   string errorText, int errorCode)
        {
            PurchaseResult parsed = PurchaseResult.Parse(text);
            Assert.AreEqual(new object[] { result, transaction, product, quantity, receipt, errorText, errorCode },
                            new object[] { parsed.Result, parsed.TransactionId, parsed.ProductId, parsed.Quantity, parsed.Receipt,
                                           parsed.ErrorText, parsed.ErrorCode });
        }

        [Test]
        public void AShortResultTextRaisesTheIndexExceptionAndNoneGivesNone()
        {
            Assert.Throws<IndexOutOfRangeException>(() => PurchaseResult.Parse("1:100"));
            Assert.IsNull(PurchaseResult.Parse(null));
        }

        [Test]
        public void ReachabilityRaisesAnEventOnlyWhenItComesOrGoes()
        {
            {
                var events = new List<string>();
                Action up = () => events.Add("up"), down = () => events.Add("down");
                ReachabilityMonitor.BecameReachable += up;
                ReachabilityMonitor.BecameUnreachable += down;
                try
                {
                    foreach (int status in new[] { 2, 1, 0, 0, 2 })
                    {
                        world.SetReachability(status);
                        events.Add(ReachabilityMonitor.Poll() + (ReachabilityMonitor.IsReachable() ? "+" : "-"));
                    }
                }
                finally
                {
                    ReachabilityMonitor.BecameReachable -= up;
                    ReachabilityMonitor.BecameUnreachable -= down;
                }
                Assert.AreEqual(new[] { "2+", "1+", "down", "0-", "0-", "up", "2+" }, events.ToArray());
            }
        }

        [Test]
        public void NoProductIsListedWhileARequestIsPendingEvenWhenTheStoreHasItsData()
        {
            {
                world.Simulator.WriteFile("store.txt", "product com.vantle.player.gold1 | Gold | A pile | 0.99 | en_US | $ | USD\n");
                StoreService store = StoreService.CreateInstance();
                var products = new List<QRXProduct> { new QRXProduct { Id = "gold1" } };
                // Before the callbacks are set up, the store's answer arrives without its notice.
                store.RequestProducts(products);
                Assert.IsTrue(AccountWorld.RunUntil(() => AppStoreManager.GotProductData()));
                Assert.AreEqual(1, store.GetProductCount());
                Assert.IsTrue(store.IsRequestPending());
                Assert.IsNull(store.GetProduct(0));
                AppStoreEvents.Callback_RecievedProductDataResponse();
                Assert.IsFalse(store.IsRequestPending());
                Assert.AreEqual("Gold", store.GetProduct(0).Title);

                // Through the native callback.
                VantleHost.AccountProbe.InitCallbacks();
                store.RequestProducts(products);
                Assert.IsTrue(store.IsRequestPending());
                Assert.IsNull(store.GetProduct(0));
                Assert.IsTrue(AccountWorld.RunUntil(() => !store.IsRequestPending()));
                StoreProductInfo info = store.GetProduct(0);
                Assert.AreEqual(new[] { "Gold", "A pile", "0.99", "com.vantle.player.gold1", "$", "USD" },
                                new[] { info.Title, info.Description, info.Price, info.Identifier, info.CurrencySymbol, info.CurrencyCode });
                Assert.IsNull(store.GetProduct(1));
            }
        }
    }
}
