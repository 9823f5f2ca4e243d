using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace GameScene.Tests
{
    // The bundle slots over the asset system, loading the shipped car model bundles from the bundle's local
    // asset folder, and the unused-asset sweep.
    [TestFixture, Property("Label", "showroom-scene")]
    public class BundleSlotTests
    {
        private GameObject host;
        private BundleRegistry registry;
        private readonly List<string> calls = new List<string>();
        private string assetServer, remotePrefix;

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(BundleSlotTests).Assembly.Location), "..", "bundle", "Data"));
            }
        }

        // The shipped start-up runs in the same host: its steps, its data loads and the menu level it opens replace
        // the managers and objects these tests make, so the tests begin once it has settled (at most 60 s).
        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
            var watch = System.Diagnostics.Stopwatch.StartNew();
            while (watch.Elapsed.TotalSeconds < 60 && !Settled())
                VantleHost.Probe.RunFrames(1, 0.02f);
            VantleHost.Probe.RunFrames(10, 0.02f);
        }

        private static bool Settled()
        {
            GameModeState modes = GameModeState.Instance;
            return GameRoot.Started && modes != null && modes.IsLevelLoaded() && !modes.IsChanging &&
                   !CachedLoaderRegistry.Instance.HasLoaders();
        }

        [SetUp]
        public void Fresh()
        {
            calls.Clear();
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            remotePrefix = Endpoint.RemotePrefix;
            Endpoint.RemotePrefix = "https://";
            // Nothing listens there: a bundle that is not on the device fails to download.
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:1";
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            host = new GameObject("BundleSlotTests");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            Assert.IsTrue(client.LocalIndex.FindRecord("model_starter").onDisk, "the model bundles ship in the local asset folder");
            var registryObject = new GameObject("Registry");
            registry = registryObject.AddComponent<BundleRegistry>();
            VantleHost.Probe.ClearLog();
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
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = assetServer;
            Endpoint.RemotePrefix = remotePrefix;
        }

        private Action<bool, string> Recorder(string who)
        {
            return (ok, name) => calls.Add(who + " " + ok + " " + name);
        }

        // Frames until the condition holds, for at most 30 s of wall time (a loaded machine makes the wait
        // longer, never the answer different).
        private static void RunUntil(Func<bool> done)
        {
            var watch = System.Diagnostics.Stopwatch.StartNew();
            while (!done() && watch.Elapsed.TotalSeconds < 30)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static int References(string name)
        {
            MemoryAsset asset = MemoryAssetCache.GetInstance().Find(name, 1);
            return asset != null ? asset.references : 0;
        }

        private static string Cached()
        {
            var parts = new List<string>();
            foreach (MemoryAsset asset in MemoryAssetCache.GetInstance().Entries)
                parts.Add(asset.name + "@" + asset.version + ":" + asset.references);
            return "cached " + string.Join(", ", parts.ToArray());
        }

        private void Load(BundleSlot slot, string name, string who, bool reuse)
        {
            int before = calls.Count;
            registry.LoadAsync(slot, name, Recorder(who), host, reuse);
            RunUntil(() => calls.Count > before);
            Assert.AreEqual(before + 1, calls.Count, name + " called back");
        }

        private static bool Logged(string part)
        {
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
            {
                string line = VantleHost.Probe.LogMessageAt(i);
                if (line != null && line.Contains(part))
                    return true;
            }
            return false;
        }

        [Test]
        public void TheRegistryOwnsFiveSlotObjectsUnderItselfAndAnswersNothingOnceDestroyed()
        {
            Assert.AreSame(registry, BundleRegistry.Instance);
            Assert.AreEqual(5, registry.Loaders.Count);
            for (int i = 0; i < 5; i++)
            {
                BundleSlotLoader loader = registry.Loaders[i];
                Assert.AreEqual((BundleSlot)i, loader.Slot);
                Assert.AreEqual("Bundle Slot" + i, loader.gameObject.name);
                Assert.AreSame(registry.transform, loader.transform.parent);
            }
            Assert.IsFalse(BundleRegistry.IsValidBundleName(null));
            Assert.IsFalse(BundleRegistry.IsValidBundleName(""));
            Assert.IsFalse(BundleRegistry.IsValidBundleName(BundleRegistry.NoBundleName));
            Assert.IsTrue(BundleRegistry.IsValidBundleName("model_starter"));

            GameObject slotObject = registry.Loaders[0].gameObject;
            VantleEngine.Object.DestroyImmediate(registry.gameObject);
            Assert.IsTrue(slotObject == null, "the slot objects go with the registry");
            Assert.IsNull(registry.Loaders);
            Assert.IsNull(registry.GetInstance(BundleSlot.Slot0));
            Assert.IsNull(registry.GetRequestedName(BundleSlot.Slot0));
            registry.LoadAsync(BundleSlot.Slot0, "model_starter", Recorder("late"), host);
            registry.UnloadSlot(BundleSlot.Slot0);
            registry.UnloadAll();
            registry.RemoveCallbacksForRequester(BundleSlot.Slot0, host);
            CollectionAssert.IsEmpty(calls);
            registry = null;
        }

        [Test]
        public void ALoadInstantiatesTheCarModelOnceAndReleasesItsBundleAtOnce()
        {
            Load(BundleSlot.Slot0, "model_starter", "first", false);
            CollectionAssert.AreEqual(new[] { "first True model_starter" }, calls);
            Assert.AreEqual("model_starter", registry.GetRequestedName(BundleSlot.Slot0));
            Assert.AreEqual("starter", registry.Loaders[0].AssetName);
            Assert.AreEqual(1, References("model_starter"), "held while no object exists");

            GameObject car = registry.GetInstance(BundleSlot.Slot0);
            Assert.IsNotNull(car);
            Assert.AreSame(registry.transform, car.transform.parent);
            Assert.IsNotEmpty(car.GetComponentsInChildren<MeshRenderer>(true), "the car's meshes");
            Assert.AreEqual("model_starter", registry.GetInstanceName(BundleSlot.Slot0));
            Assert.AreSame(car, registry.GetInstanceObject(BundleSlot.Slot0));
            Assert.AreEqual(0, References("model_starter"), "released as soon as its object exists");
            Assert.IsNull(registry.Loaders[0].Bundle);

            Assert.IsNull(registry.GetInstance(BundleSlot.Slot0), "the second asks a bundle the slot no longer holds");
            Assert.IsTrue(car == null, "and the first object is gone");
            Assert.IsNull(registry.GetInstanceName(BundleSlot.Slot0));
        }

        [Test]
        public void TwoLoadsBeforeTheFirstCompletesCallOnlyTheSecondAndReleaseTheFirst()
        {
            registry.LoadAsync(BundleSlot.Slot1, "model_starter", Recorder("first"), host);
            registry.LoadAsync(BundleSlot.Slot1, "model_hatch", Recorder("second"), host);
            RunUntil(() => calls.Count > 0 && !CachedLoaderRegistry.Instance.HasLoaders());
            CollectionAssert.AreEqual(new[] { "second True model_hatch" }, calls);
            Assert.AreEqual(0, References("model_starter"), "the superseded bundle is released when it arrives");
            Assert.AreEqual(1, References("model_hatch"));
            Assert.AreEqual("hatch", registry.Loaders[1].AssetName);
            Assert.IsNotNull(registry.GetInstanceUnparented(BundleSlot.Slot1));
            Assert.AreEqual(0, References("model_hatch"), Cached());
        }

        [Test]
        public void AReuseLoadOfTheInstantiatedBundleIsCalledAtOnceAndKeepsItsObject()
        {
            Load(BundleSlot.Slot2, "model_coupe", "first", true);
            GameObject car = registry.GetInstance(BundleSlot.Slot2);
            Assert.IsNotNull(car);
            car.SetActiveRecursively(false);

            registry.LoadAsync(BundleSlot.Slot2, "model_coupe", Recorder("again"), host, true);
            CollectionAssert.AreEqual(new[] { "first True model_coupe", "again True model_coupe" }, calls, "called before any frame");
            Assert.IsTrue(registry.Loaders[2].ReuseHit);
            Assert.IsTrue(car.active, "the object is shown again");
            Assert.AreSame(car, registry.GetInstance(BundleSlot.Slot2));
            Assert.IsFalse(car == null);
            Assert.IsFalse(registry.Loaders[2].ReuseHit);

            // Without reuse the same name loads again and the next instance replaces the object.
            Load(BundleSlot.Slot2, "model_coupe", "fresh", false);
            Assert.AreEqual("fresh True model_coupe", calls[2]);
            GameObject next = registry.GetInstance(BundleSlot.Slot2);
            Assert.IsNotNull(next);
            Assert.IsTrue(car == null);
        }

        [Test]
        public void BundleNamesResolveToTheirObjectNamesPerSlot()
        {
            object[,] cases = {
                { BundleSlot.Slot0, "model_starter", "starter" }, { BundleSlot.Slot3, "car_body_red", "red" },
                { BundleSlot.Slot1, "a_b", "b" }, { BundleSlot.Slot2, "plain", "plain" },
                { BundleSlot.Slot0, "a_b_c_d", "c_d" }, { BundleSlot.Slot0, "trailing_", "" },
                { BundleSlot.Slot4, "garage_night", "garage" + BundleSlotLoader.SlotFourSuffix },
                { BundleSlot.Slot4, "garage", "garage" + BundleSlotLoader.SlotFourSuffix },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                BundleSlotLoader loader = registry.Loaders[(int)(BundleSlot)cases[i, 0]];
                loader.RequestedBundleName = (string)cases[i, 1];
                loader.OnAssetLoaded((string)cases[i, 1], null, FileLoadResult.Ok, loader);
                Assert.AreEqual(cases[i, 2], loader.AssetName, cases[i, 0] + " " + cases[i, 1]);
                Assert.IsFalse(loader.ResolveAssetName(), "no bundle holds it");
            }
        }

        [Test]
        public void ASlotFourBundleWithoutAnUnderscoreIsCalledBackAndHasNoObject()
        {
            Load(BundleSlot.Slot4, "starter", "props", false);
            CollectionAssert.AreEqual(new[] { "props True starter" }, calls);
            Assert.AreEqual("starter" + BundleSlotLoader.SlotFourSuffix, registry.Loaders[4].AssetName);
            Assert.IsNull(registry.GetInstance(BundleSlot.Slot4), "the bundle holds no object of that name");
        }

        [Test]
        public void AFailedLoadCallsItsCallerBackWithFalseAndLogs()
        {
            // Not on the device: its download waits on the asset server until the asset system fails it.
            registry.LoadAsync(BundleSlot.Slot3, "model_missing", Recorder("failed"), host);
            VantleHost.Probe.RunFrames(2, 0.02f);
            CollectionAssert.IsEmpty(calls);
            CachedLoaderRegistry.Instance.FailAll();
            CollectionAssert.AreEqual(new[] { "failed False model_missing" }, calls);
            Assert.IsFalse(registry.Loaders[3].LastLoadSucceeded);
            Assert.IsTrue(Logged("'model_missing' of Slot3 failed to load"));
            Assert.IsNull(registry.GetInstance(BundleSlot.Slot3));
        }

        [Test]
        public void CallbacksAreDroppedByRequesterByNameAndByUnloadingTheSlot()
        {
            var other = new GameObject("Other");
            try
            {
                BundleSlotLoader loader = registry.Loaders[0];
                registry.LoadAsync(BundleSlot.Slot0, "model_starter", Recorder("mine"), host);
                registry.RemoveCallbacksForRequester(BundleSlot.Slot0, other);
                Assert.AreEqual(1, loader.PendingCallbacks.Count, "another requester's removal keeps it");
                registry.RemoveCallbacksForRequester(BundleSlot.Slot0, host);
                Assert.AreEqual(0, loader.PendingCallbacks.Count);
                registry.LoadAsync(BundleSlot.Slot0, "model_starter", Recorder("named"), host);
                loader.RemoveCallbacksForName("model_hatch");
                Assert.AreEqual(1, loader.PendingCallbacks.Count);
                registry.UnloadSlot(BundleSlot.Slot0);
                Assert.AreEqual(0, loader.PendingCallbacks.Count);
                RunUntil(() => !CachedLoaderRegistry.Instance.HasLoaders());
                CollectionAssert.IsEmpty(calls);
                Assert.AreEqual(1, References("model_starter"), "the slot still holds what it asked for");
                registry.UnloadSlot(BundleSlot.Slot0);
                Assert.AreEqual(0, References("model_starter"));
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(other);
            }
        }

        // Frames while a sweep runs: the engine's unload ends on the loading thread's hand-off.
        private static void WhileBusy(AssetUnloader unloader)
        {
            RunUntil(() => !unloader.Busy);
        }

        [Test]
        public void TwoSweepRequestsInOneFrameStartOneUnloadAndAMemoryWarningSweeps()
        {
            var unloaderObject = new GameObject("Unloader");
            try
            {
                AssetUnloader unloader = unloaderObject.AddComponent<AssetUnloader>();
                Assert.AreSame(unloader, AssetUnloader.Instance);
                System.Collections.IEnumerator first = unloader.CreateSweepRoutine();
                System.Collections.IEnumerator second = unloader.CreateSweepRoutine();
                Assert.IsTrue(first.MoveNext(), "the first waits for the engine's unload");
                Assert.IsInstanceOf<WaitForEndOfFrame>(first.Current);
                Assert.IsTrue(unloader.Busy);
                Assert.IsFalse(second.MoveNext(), "the second ends at once, before asking the engine");
                Assert.IsTrue(unloader.Busy);
                var watch = System.Diagnostics.Stopwatch.StartNew();
                while (first.MoveNext() && watch.Elapsed.TotalSeconds < 30)
                    VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.IsFalse(unloader.Busy);

                unloader.RequestSweepA();
                unloader.RequestSweepB();
                Assert.IsTrue(unloader.Busy, "started on the behaviour in the same frame");
                WhileBusy(unloader);
                Assert.IsFalse(unloader.Busy, "done once the engine has unloaded");

                iOSEvents.ApplicationDidRecieveMemoryWarning();
                Assert.IsTrue(Logged("AssetUnloader: memory warning, freeing unused assets"));
                Assert.IsTrue(unloader.Busy);
                WhileBusy(unloader);
                Assert.IsFalse(unloader.Busy);
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(unloaderObject);
            }
            Assert.IsNull(AssetUnloader.Instance);
            iOSEvents.ApplicationDidRecieveMemoryWarning();
        }

        // Loads the starter car into slot 0 and drops it again; the car mesh's instance ID. No managed
        // reference to the car or its mesh outlives this frame.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private int LoadAndDropTheStarterCar()
        {
            Load(BundleSlot.Slot0, "model_starter", "car", false);
            GameObject car = registry.GetInstance(BundleSlot.Slot0);
            int id = car.GetComponentsInChildren<MeshFilter>(true)[0].sharedMesh.GetInstanceID();
            registry.UnloadSlot(BundleSlot.Slot0);
            MemoryAssetCache.GetInstance().UnloadAll();
            return id;
        }

        [Test]
        public void UnloadingASlotAndSweepingFreesTheCarsMesh()
        {
            int id = LoadAndDropTheStarterCar();
            var unloaderObject = new GameObject("Unloader");
            try
            {
                AssetUnloader unloader = unloaderObject.AddComponent<AssetUnloader>();
                GC.Collect();
                GC.WaitForPendingFinalizers();
                unloader.StartSweep();
                WhileBusy(unloader);
                Assert.IsFalse(unloader.Busy);
                Assert.IsTrue(VantleHost.Probe.WrapperOfInstanceID(id) == null, "nothing references the car's mesh any more");
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(unloaderObject);
            }
        }
    }
}
