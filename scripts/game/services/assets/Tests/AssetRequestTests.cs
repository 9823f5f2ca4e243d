using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // Requests sharing a loader, duplicate requests, cache hits a fixed step later, the download limit,
    // downloads that end together delivered one a frame, and failing every loader with each callback once.
    [TestFixture, Property("Label", "services-assets")]
    public class AssetRequestTests
    {
        private GameObject host;
        private AssetRequestManager manager;
        private readonly List<string> calls = new List<string>();
        private TcpListener silent;
        private string remotePrefix, assetServer;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
            // A server that takes connections and never answers: its downloads stay in progress.
            silent = new TcpListener(IPAddress.Loopback, 0);
            silent.Start();
        }

        [TestFixtureTearDown]
        public void StopServer()
        {
            silent.Stop();
        }

        [SetUp]
        public void FreshManager()
        {
            remotePrefix = Endpoint.RemotePrefix;
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            Endpoint.RemotePrefix = "https://";
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + ((IPEndPoint)silent.LocalEndpoint).Port;
            calls.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetDatabaseClient.Instance = null;
            AssetRequestManager.Instance = null;
            host = new GameObject("AssetRequestTests");
            manager = host.AddComponent<AssetRequestManager>();
        }

        [TearDown]
        public void Clean()
        {
            CachedLoaderRegistry.Instance.FailAll();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Object.DestroyImmediate(host);
            AssetRequestManager.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            AssetDatabaseText.RemoveLocalBundles();
            Endpoint.RemotePrefix = remotePrefix;
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = assetServer;
        }

        [Test]
        public void TheRemotePrefixIsHttpsOnly()
        {
            string[,] cases = {
                { "https://", "https://" }, { "HTTPS://cdn.", "HTTPS://cdn." }, { "", "" },
                { "http://", "https://" }, { "ftp://", "https://" }, { "file:///", "https://" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
                Assert.AreEqual(cases[i, 1], Endpoint.CheckedRemotePrefix(cases[i, 0]), cases[i, 0]);
        }

        private void Record(string name, AssetBundle bundle, FileLoadResult result, object owner)
        {
            calls.Add(name + " " + result + " " + owner);
        }

        private void RecordAgain(string name, AssetBundle bundle, FileLoadResult result, object owner)
        {
            calls.Add("again " + name + " " + result + " " + owner);
        }

        [Test]
        public void ACachedAssetIsDeliveredOneFixedStepLaterToEveryRequestNewestFirstAndADuplicateIsRefused()
        {
            Assert.AreEqual(8, manager.Queue.MaximumConcurrentDownloads);
            MemoryAsset cached = MemoryAssetCache.GetInstance().Add("cached_car", 0, null);
            Assert.IsTrue(manager.RequestAsset("cached_car", Record, "first"));
            Assert.IsTrue(manager.RequestAsset("cached_car", Record, "second"));
            Assert.IsTrue(manager.RequestAsset("cached_car", RecordAgain, "first"));
            Assert.IsFalse(manager.RequestAsset("cached_car", Record, "first"));
            Assert.AreEqual(1, CachedLoaderRegistry.Instance.Loaders.Count);
            CollectionAssert.IsEmpty(calls, "never called from the request");
            VantleHost.Probe.RunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "again cached_car Ok first", "cached_car Ok second", "cached_car Ok first" }, calls);
            Assert.AreEqual(2, cached.references, "one reference per load served");
            Assert.IsFalse(CachedLoaderRegistry.Instance.HasLoaders());

            manager.ReleaseAsset("cached_car", "first");
            manager.ReleaseAsset("cached_car", "second");
            manager.ReleaseAsset("cached_car", "third");
            Assert.AreEqual(0, cached.references);
            manager.ReleaseAsset("nothing_here", "first");
        }

        [Test]
        public void ANinthDownloadStartsATenthWaitsAndFailingAllCallsEachCallbackOnce()
        {
            for (int i = 0; i < 10; i++)
                Assert.IsTrue(manager.RequestAsset("remote_" + i, Record, "owner"));
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(9, manager.Queue.ActiveDownloads);
            Assert.AreEqual(10, manager.Queue.Started.Count);
            Assert.AreEqual(-1, manager.Queue.FreeDownloadSlots);
            Assert.IsTrue(CachedLoaderRegistry.Instance.IsDownloadingRemote());
            CollectionAssert.IsEmpty(calls);

            manager.ReleaseAsset("remote_3", "owner");
            manager.CancelRequestsOf("nobody");
            CachedLoaderRegistry.Instance.FailAll();
            manager.Queue.FailAllLoaders();
            Assert.AreEqual(9, calls.Count, "the released request is not called");
            CollectionAssert.DoesNotContain(calls, "remote_3 Failed owner");
            CollectionAssert.Contains(calls, "remote_9 Failed owner");
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(9, calls.Count, "a failed loader delivers nothing later");
            Assert.AreEqual(0, manager.Queue.ActiveDownloads);
            Assert.IsTrue(manager.Queue.IsEmpty);
            Assert.IsFalse(CachedLoaderRegistry.Instance.HasLoaders());
        }

        private void LocalContentA()
        {
            AssetDatabaseClient client = AssetDatabaseText.LocalBundles(host, "content_a-Low-1");
            Assert.IsTrue(client.LocalIndex.FindRecord("content_a").onDisk);
        }

        private void RunUntil(System.Func<bool> done)
        {
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !done();)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        [Test]
        public void ALocalBundleIsLoadedCachedUnderItsVersionAndServedAgainFromMemory()
        {
            LocalContentA();
            AssetBundle delivered = null;
            FileLoadCallback keep = (name, bundle, result, owner) => { delivered = bundle; Record(name, bundle, result, owner); };
            Assert.IsTrue(manager.RequestAsset("content_a", keep, "owner"));
            RunUntil(() => calls.Count > 0);
            CollectionAssert.AreEqual(new[] { "content_a Ok owner" }, calls);
            Assert.IsNotNull(delivered);
            Assert.IsTrue(delivered.Contains("content/a"));
            MemoryAsset cached = MemoryAssetCache.GetInstance().Find("content_a", 1);
            Assert.IsNotNull(cached);
            Assert.AreEqual(1, cached.references);

            Assert.IsTrue(manager.RequestAsset("content_a", Record, "second"));
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual("content_a Ok second", calls[1]);
            Assert.AreEqual(2, cached.references);
        }

        // The developer menu's held completion ends both downloads' wait in one step, so both would be
        // handed over in that frame.
        [Test]
        public void BundlesAskedForTogetherAreDeliveredOneAFrame()
        {
            AssetDatabaseText.LocalBundles(host, "content_a-Low-1", "catalogue-Low-3");
            var frames = new List<int>();
            FileLoadCallback note = (name, bundle, result, owner) => { frames.Add(Time.frameCount); Record(name, bundle, result, owner); };
            AssetLoaderQueue.DelayCompletionForTesting = true;
            try
            {
                Assert.IsTrue(manager.RequestAsset("content_a", note, "owner"));
                Assert.IsTrue(manager.RequestAsset("catalogue", note, "owner"));
                Assert.IsTrue(manager.RequestAsset("catalogue", RecordAgain, "second"));
                RunUntil(() => frames.Count == 2 && !CachedLoaderRegistry.Instance.HasLoaders());
            }
            finally
            {
                AssetLoaderQueue.DelayCompletionForTesting = false;
            }
            CollectionAssert.AreEquivalent(new[] { "content_a Ok owner", "catalogue Ok owner", "again catalogue Ok second" }, calls);
            Assert.AreEqual(2, frames.Count);
            Assert.AreNotEqual(frames[0], frames[1], "two deliveries in one frame");
            int b = calls.IndexOf("catalogue Ok owner");
            Assert.AreEqual("again catalogue Ok second", calls[b - 1], "one loader's requests in the same frame, newest first");
        }

        [Test]
        public void WhenEveryOwnerReleasesBeforeTheLoadEndsNothingIsDeliveredOrCached()
        {
            LocalContentA();
            Assert.IsTrue(manager.RequestAsset("content_a", Record, "first"));
            Assert.IsTrue(manager.RequestAsset("content_a", RecordAgain, "second"));
            manager.ReleaseAsset("content_a", "first");
            manager.ReleaseAsset("content_a", "second");
            RunUntil(() => !CachedLoaderRegistry.Instance.HasLoaders());
            Assert.IsFalse(CachedLoaderRegistry.Instance.HasLoaders());
            CollectionAssert.IsEmpty(calls);
            Assert.AreEqual(0, MemoryAssetCache.GetInstance().Entries.Count);
        }

        [Test]
        public void ADownloadThatIsNoBundleFailsItsLoaderAndCachesNothing()
        {
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:1";
            Assert.IsTrue(manager.RequestAsset("unreachable", Record, "owner"));
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && calls.Count == 0;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { "unreachable Failed owner" }, calls);
            Assert.AreEqual(0, MemoryAssetCache.GetInstance().Entries.Count);
        }
    }
}
