using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The loader routine's download slots at a limit of 2 against a local server that never answers (its
    // downloads stay in progress), and the test hold of 10 s before a finished download of a bundle on the
    // device is completed.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class DownloadRoutineTests
    {
        private GameObject host;
        private AssetRequestManager manager;
        private readonly List<string> calls = new List<string>();
        private TcpListener silent;
        private string remotePrefix, assetServer;

        [TestFixtureSetUp]
        public void Servers()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.DownloadProbe.InstallDownloads();
            silent = new TcpListener(IPAddress.Loopback, 0);
            silent.Start();
        }

        [TestFixtureTearDown]
        public void StopServer()
        {
            silent.Stop();
        }

        private void UseServer(int port)
        {
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + port;
        }

        [SetUp]
        public void FreshManager()
        {
            remotePrefix = Endpoint.RemotePrefix;
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            Endpoint.RemotePrefix = "https://";
            calls.Clear();
            AssetLoaderQueue.DelayCompletionForTesting = false;
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetDatabaseClient.Instance = null;
            AssetRequestManager.Instance = null;
            host = new GameObject("DownloadRoutineTests");
            manager = host.AddComponent<AssetRequestManager>();
        }

        [TearDown]
        public void Clean()
        {
            AssetLoaderQueue.DelayCompletionForTesting = false;
            CachedLoaderRegistry.Instance.FailAll();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Object.DestroyImmediate(host);
            AssetRequestManager.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            Endpoint.RemotePrefix = remotePrefix;
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = assetServer;
        }

        private void Record(string name, AssetBundle bundle, FileLoadResult result, object owner)
        {
            calls.Add(name + " " + result);
        }

        [Test]
        public void AtALimitOfTwoAThirdDownloadStartsBesideTwoRunningAndAFourthWaitsForASlot()
        {
            UseServer(((IPEndPoint)silent.LocalEndpoint).Port);
            manager.Queue.MaximumConcurrentDownloads = 2;
            Assert.IsTrue(manager.RequestAsset("remote_0", Record, "owner"));
            Assert.IsTrue(manager.RequestAsset("remote_1", Record, "owner"));
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(2, manager.Queue.ActiveDownloads);

            Assert.IsTrue(manager.RequestAsset("remote_2", Record, "owner"));
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads, "two running are not more than the limit: a third starts; " + string.Join(", ", calls.ToArray()));

            Assert.IsTrue(manager.RequestAsset("remote_3", Record, "owner"));
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads, "three running are: the fourth waits");
            Assert.AreEqual(4, manager.Queue.Started.Count);
            CollectionAssert.IsEmpty(calls);

            // A slot frees: the waiting one starts on the next fixed step.
            CachedLoader first = CachedLoaderRegistry.Instance.Find("remote_0", 0);
            Assert.IsNotNull(first);
            first.Fail();
            VantleHost.Probe.RunFrames(3, 0.02f);
            CollectionAssert.AreEqual(new[] { "remote_0 Failed" }, calls);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads);
            Assert.AreEqual(3, manager.Queue.Started.Count);
        }

        [Test]
        public void AHeldDownloadIsCompletedTenSecondsAfterItEnded()
        {
            AssetDatabaseText.LocalBundles(host, "content_a-Low-1");
            AssetLoaderQueue.DelayCompletionForTesting = true;
            Assert.IsTrue(manager.RequestAsset("content_a", Record, "owner"));
            float start = Time.time;
            for (int i = 0; i < 100 && calls.Count == 0; i++)
                VantleHost.Probe.RunFrames(1, 0.1f);
            CollectionAssert.IsEmpty(calls, "held for ten seconds");
            Assert.AreEqual(1, manager.Queue.ActiveDownloads, "the held download keeps its slot");
            for (int i = 0; i < 20 && calls.Count == 0; i++)
                VantleHost.Probe.RunFrames(1, 0.1f);
            CollectionAssert.AreEqual(new[] { "content_a Ok" }, calls);
            Assert.That(Time.time - start, Is.InRange(10f, 10.6f));
            Assert.AreEqual(0, manager.Queue.ActiveDownloads);
            Assert.IsTrue(manager.Queue.IsEmpty);
        }
    }
}
