using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The game's search and callback closures, one row each: the car database's range pick and its level
    // minus one, string keys compared ordinally, a destroyed requester compared as null, the typed adapters'
    // cast, the product found by its identifier and the links a server message may open.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class ClosureTests
    {
        private GameObject host;
        private CarDatabase cars;
        private readonly List<VantleEngine.Object> made = new List<VantleEngine.Object>();

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        private CarInfo Car(string key, eCarTier tier, params CarUpgradeData[] upgrades)
        {
            CarInfo car = ScriptableObject.CreateInstance<CarInfo>();
            car.Key = key;
            car.Tier = tier;
            car.Upgrades = upgrades;
            made.Add(car);
            return car;
        }

        private static CarUpgradeData Upgrade(eUpgradeType type, int level, string name)
        {
            return new CarUpgradeData { Type = type, Level = level, Name = name };
        }

        [SetUp]
        public void Fresh()
        {
            CarDatabase.Instance = null;
            host = new GameObject("ClosureTests");
            cars = host.AddComponent<CarDatabase>();
            cars.DefaultCar = Car("starter", eCarTier.Tier0);
            cars.Cars = new List<CarInfo> {
                Car("coupe", eCarTier.Tier1, Upgrade(eUpgradeType.Engine, 0, "engine 1"),
                    Upgrade(eUpgradeType.Engine, 1, "engine 2"), Upgrade(eUpgradeType.Turbo, 1, "turbo 2")),
                Car("roadster", eCarTier.Tier2), Car("wagon", eCarTier.Tier2), Car("racer", eCarTier.Tier4),
            };
        }

        [TearDown]
        public void Clean()
        {
            VantleEngine.Object.DestroyImmediate(host);
            foreach (VantleEngine.Object o in made)
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            CarDatabase.Instance = null;
        }

        private HashSet<string> Picks(eCarTier low, eCarTier high)
        {
            var keys = new HashSet<string>();
            for (int i = 0; i < 40; i++)
                keys.Add(cars.GetRandomCarInTierRange(low, high).Key);
            return keys;
        }

        private static string Name(CarUpgradeData upgrade)
        {
            return upgrade != null ? upgrade.Name : "none";
        }

        private static ProductData Product(string identifier)
        {
            return new ProductData(new StoreProductInfo { Identifier = identifier }, null);
        }

        private static string Found(List<ProductData> products, string text)
        {
            ProductData found = ProductData.FindContaining(products, text);
            return found != null ? found.Info.Identifier : "none";
        }

        [Test]
        public void EachClosureTestsWhatItCaptured()
        {
            // The range pick: both ends included, low = high its own tier only, no match the default car.
            CollectionAssert.AreEquivalent(new[] { "roadster", "wagon" }, Picks(eCarTier.Tier2, eCarTier.Tier2));
            CollectionAssert.AreEquivalent(new[] { "coupe", "roadster", "wagon" }, Picks(eCarTier.Tier1, eCarTier.Tier2));
            CollectionAssert.AreEquivalent(new[] { "starter" }, Picks(eCarTier.Tier3, eCarTier.Tier3));
            CollectionAssert.AreEquivalent(new[] { "starter" }, Picks(eCarTier.Tier2, eCarTier.Tier0));

            // The level minus one: the 1-based level names the entry one below it.
            Assert.AreEqual("engine 2", Name(cars.GetUpgrade("coupe", eUpgradeType.Engine, 2)));
            Assert.AreEqual("engine 1", Name(cars.GetUpgrade("coupe", eUpgradeType.Engine, 1)));
            Assert.AreEqual("none", Name(cars.GetUpgrade("coupe", eUpgradeType.Engine, 0)));
            Assert.AreEqual("none", Name(cars.GetUpgrade("coupe", eUpgradeType.Turbo, 1)));

            // Keys are compared ordinally: another case is another key.
            Assert.AreEqual("coupe", cars.GetCarInfo("coupe").Key);
            Assert.AreEqual("starter", cars.GetCarInfo("Coupe").Key);
            Assert.IsFalse(cars.HasCar("COUPE"));
            Assert.IsFalse(cars.HasCar(null));

            // A destroyed requester equals null: removing the null requester's callbacks removes its too.
            var live = new GameObject("Live Requester");
            var gone = new GameObject("Gone Requester");
            made.Add(live);
            BundleSlotLoader loader = host.AddComponent<BundleSlotLoader>();
            Action<bool, string> noop = (ok, name) => { };
            loader.PendingCallbacks.Add(new AsyncBundleCallback("a", noop, live));
            loader.PendingCallbacks.Add(new AsyncBundleCallback("b", noop, gone));
            loader.PendingCallbacks.Add(new AsyncBundleCallback("c", noop, null));
            VantleEngine.Object.DestroyImmediate(gone);
            loader.RemoveCallbacksForRequester(null);
            Assert.AreEqual(1, loader.PendingCallbacks.Count);
            Assert.AreEqual("a", loader.PendingCallbacks[0].BundleName);

            // The typed adapters cast before they call.
            var called = new List<string>();
            var one = new TypedCallback<string> { callback = s => called.Add(s) };
            var two = new TypedCallback<string, int> { callback = (s, n) => called.Add(s + n) };
            one.Invoke("text");
            two.Invoke("more", 2);
            Assert.Throws<InvalidCastException>(() => one.Invoke(3));
            Assert.Throws<InvalidCastException>(() => two.Invoke(new object(), 4));
            CollectionAssert.AreEqual(new[] { "text", "more2" }, called, "no call after a failed cast");

            // A product is named by its identifier, whole or after a ".".
            var products = new List<ProductData> { Product("coins_1"), Product("coins_10"), null, Product("") };
            Assert.AreEqual("coins_10", Found(products, "com.game.coins_10"));
            Assert.AreEqual("coins_1", Found(products, "com.game.coins_1"));
            Assert.AreEqual("coins_10", Found(products, "coins_10"));
            Assert.AreEqual("none", Found(products, "com.game.xcoins_1"));
            Assert.AreEqual("none", Found(products, "coins_100"));
            Assert.AreEqual("none", Found(products, "COM.GAME.COINS_1"));
            Assert.AreEqual("none", Found(products, ""));
            Assert.AreEqual("none", Found(null, "coins_1"));

            // The server message's link: web addresses with a host, or the store page's own scheme.
            var opened = new List<string>();
            Action<string> open = ServerMessagePopup.OpenUrl;
            ServerMessagePopup.OpenUrl = opened.Add;
            try
            {
                foreach (string link in new[] { "https://h/p", "http://h", "javascript:alert(1)", "file:///etc/passwd",
                                                "ftp://h/p", "/news", "https://", "", null })
                    ServerMessagePopup.ShowLink(link);
            }
            finally
            {
                ServerMessagePopup.OpenUrl = open;
            }
            CollectionAssert.AreEqual(new[] { "https://h/p", "http://h" }, opened);
            Assert.IsTrue(ServerMessagePopup.IsStoreLink("store-app://app/42", "store-app://app/42?page"));
            Assert.IsFalse(ServerMessagePopup.IsStoreLink("other-app://app/42", "store-app://app/42"));
            Assert.IsFalse(ServerMessagePopup.IsStoreLink("store-app://app/42", ""));
            Assert.IsFalse(ServerMessagePopup.IsStoreLink("file:///etc/passwd", "file:///store"));
        }
    }
}
