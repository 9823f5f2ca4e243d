using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace Showroom.Tests
{
    // A car's two-slot request over the bundle registry and the asset system, on the shipped bundle's car
    // database and model bundles (its local asset folder; no asset server answers).
    [TestFixture, Property("Label", "showroom-scene")]
    public class CarAssetRequestTests
    {
        private GameObject host;
        private BundleRegistry registry;
        private string assetServer;
        private readonly List<string> heard = new List<string>();

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CarAssetRequestTests).Assembly.Location),
                                                     "..", "bundle", "Data"));
            }
        }

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
            // The shipped start level's splash would load the menus in the middle of a test.
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
        }

        [SetUp]
        public void Fresh()
        {
            heard.Clear();
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:1";
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            CarDatabase.Instance = null;
            host = new GameObject("CarAssetRequestTests");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            CarDatabase cars = host.AddComponent<CarDatabase>();
            cars.Load();
            Run(() => cars.IsLoaded);
            Assert.IsTrue(cars.HasCar("starter"), "the shipped car database");
            registry = new GameObject("Registry").AddComponent<BundleRegistry>();
        }

        [TearDown]
        public void Clean()
        {
            if (registry != null)
            {
                registry.UnloadAll();
                VantleEngine.Object.DestroyImmediate(registry.gameObject);
            }
            CachedLoaderRegistry.Instance.FailAll();
            VantleHost.Probe.RunFrames(2, 0.02f);
            VantleEngine.Object.DestroyImmediate(host);
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            CarDatabase.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = assetServer;
        }

        private static void Run(Func<bool> done)
        {
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !done();)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private CarAssetRequest Start(string car, string extra)
        {
            var request = new CarAssetRequest(car, BundleSlot.Slot0, BundleSlot.Slot1, host);
            request.ExtraBundleName = extra;
            request.Start((key, model, more) => heard.Add("loaded " + key + " " + (model != null ? "model" : "none") + " " +
                                                          (more != null ? "extra" : "none")),
                          key => heard.Add("failed " + key));
            return request;
        }

        [Test]
        public void TheCarsModelComesFromItsBundleAndAnExtraBundleFromTheOtherSlot()
        {
            Start("starter", null);
            Run(() => heard.Count > 0);
            CollectionAssert.AreEqual(new[] { "loaded starter model none" }, heard);
            Assert.AreEqual("model_starter", registry.GetInstanceName(BundleSlot.Slot0));
            Assert.IsNull(registry.GetRequestedName(BundleSlot.Slot1), "no extra bundle asked for");

            heard.Clear();
            Start("hatch", "model_coupe");
            Run(() => heard.Count > 0);
            VantleHost.Probe.RunFrames(5, 0.02f);
            CollectionAssert.AreEqual(new[] { "loaded hatch model extra" }, heard, "once, with both objects");
            Assert.AreEqual("model_hatch", registry.GetInstanceName(BundleSlot.Slot0));
            Assert.AreEqual("model_coupe", registry.GetInstanceName(BundleSlot.Slot1));
        }

        [Test]
        public void ACancelledRequestReportsItsFailureOnceAndNothingMore()
        {
            CarAssetRequest request = Start("starter", null);
            request.Cancel();
            VantleHost.Probe.RunFrames(30, 0.02f);
            CollectionAssert.AreEqual(new[] { "failed starter" }, heard);
        }

        [Test]
        public void AModelBundleThatCannotLoadFailsTheRequest()
        {
            CarInfo starter = CarDatabase.Instance.GetCarInfo("starter");
            string bundle = starter.ModelBundleName;
            starter.ModelBundleName = "model_missing";
            try
            {
                // Not on the device: its download waits on the asset server until the asset system fails it.
                Start("starter", null);
                VantleHost.Probe.RunFrames(2, 0.02f);
                CollectionAssert.IsEmpty(heard);
                CachedLoaderRegistry.Instance.FailAll();
            }
            finally
            {
                starter.ModelBundleName = bundle;
            }
            CollectionAssert.AreEqual(new[] { "failed starter" }, heard);
        }
    }
}
