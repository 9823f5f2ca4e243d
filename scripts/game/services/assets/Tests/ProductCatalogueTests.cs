using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The catalogue bundle's products, the identifier rule and the catalogue's reference given back.
    [TestFixture, Property("Label", "services-assets")]
    public class ProductCatalogueTests
    {
        private GameObject host;
        private ProductCatalogue catalogue;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void LoadedCatalogue()
        {
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetDatabaseClient.Instance = null;
            AssetRequestManager.Instance = null;
            ProductCatalogue.Instance = null;
            host = new GameObject("ProductCatalogueTests");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseText.LocalBundles(host, "catalogue-Low-3");
            catalogue = host.AddComponent<ProductCatalogue>();
            catalogue.Reload();
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && CachedLoaderRegistry.Instance.HasLoaders();)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        [TearDown]
        public void Clean()
        {
            Object.DestroyImmediate(host);
            AssetDatabaseClient.Instance = null;
            AssetRequestManager.Instance = null;
            ProductCatalogue.Instance = null;
            MemoryAssetCache.GetInstance().UnloadAll();
            AssetDatabaseText.RemoveLocalBundles();
        }

        [Test]
        public void TheCatalogueBundleGivesItsProductsInOrderAndItsReferenceBack()
        {
            Assert.AreSame(catalogue, ProductCatalogue.Instance);
            Assert.AreEqual(3, catalogue.Products.Count);
            Assert.AreEqual("QRXProduct gold10 extra 8 secondary 1000+150 primary 20+2 counter 10 kind CurrencyPack",
                            catalogue.Products[1].ToString());
            Assert.AreEqual("", catalogue.Products[2].Id);
            Assert.AreEqual(9, catalogue.Products[2].SecondaryCurrencyAmount);
            MemoryAsset cached = MemoryAssetCache.GetInstance().Find("catalogue", 3);
            Assert.IsNotNull(cached);
            Assert.AreEqual(0, cached.references);
        }

        [Test]
        public void TheCellsBadgeAndIconAreReadAndDefaultToZero()
        {
            List<QRXProduct> products =
                ProductCatalogue.ParseProducts("[{\"id\": \"a\", \"badge\": 3, \"icon\": 2}, {\"id\": \"b\"}]");
            Assert.AreEqual(3, products[0].BadgeKind);
            Assert.AreEqual(2, products[0].IconFrame);
            Assert.AreEqual(0, products[1].BadgeKind);
            Assert.AreEqual(0, products[1].IconFrame);
        }

        [TestCase("com.example.game.gold10", "gold10")]
        [TestCase("com.example.game.gold1", "gold1")]
        [TestCase("gold1", "gold1")]
        [TestCase("com.example.gold10.extra", null)]
        [TestCase("com.example.game.", null)]
        [TestCase("com.example.game.gold100", null)]
        [TestCase("", null)]
        [TestCase(null, null)]
        public void AProductIsFoundByTheIdentifiersLastPartOnly(string identifier, string id)
        {
            QRXProduct found = catalogue.FindProduct(identifier);
            Assert.AreEqual(id, found == null ? null : found.Id);
        }

        [Test]
        public void AFailedLoadKeepsTheProducts()
        {
            catalogue.OnCatalogueLoaded("catalogue", null, FileLoadResult.Failed, catalogue);
            Assert.AreEqual(3, catalogue.Products.Count);
        }
    }
}
