using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The loader routine's download slots at a limit of 2 on the simulator's asset server: downloads the server
    // holds back stay in progress, so a third starts beside two and a fourth waits; and the test hold of 10 s
    // before the two small bundles of the services test bundle, downloaded from the server, are completed.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class DownloadRoutineTests
    {
        // The two small bundles, their versions in the test database, and the names the server never answers.
        private static readonly string[] Bundles = { "content_a", "content_b" };
        private static readonly int[] Versions = { 3, 4 };
        private const int HeldBack = 4;

        private AccountWorld world;
        private GameObject host;
        private AssetRequestManager manager;
        private readonly List<string> calls = new List<string>();
        private readonly string[] sha1s = new string[2];
        private string remotePrefix, assetServer;

        private static string HeldBackPath(int i)
        {
            return "/Device/Low/remote_" + i + "-Low-0";
        }

        [TestFixtureSetUp]
        public void Servers()
        {
            world = new AccountWorld();
            VantleHost.DownloadProbe.InstallDownloads();
            string folder = Path.Combine(world.Simulator.Folder, "assets", "Device", "Low");
            Directory.CreateDirectory(folder);
            for (int i = 0; i < Bundles.Length; i++)
            {
                string bundle = Path.Combine(AssetDatabaseText.TestBundleData, "AssetServer", "CustomAssetBundle-" + Bundles[i]);
                File.Copy(bundle, Path.Combine(folder, Bundles[i] + "-Low-" + Versions[i]), true);
                using (SHA1 sha1 = SHA1.Create())
                    sha1s[i] = System.BitConverter.ToString(sha1.ComputeHash(File.ReadAllBytes(bundle)))
                                   .Replace("-", "").ToLowerInvariant();
            }
            var rules = new StringBuilder();
            for (int i = 0; i < HeldBack; i++)
                rules.Append("GET ").Append(HeldBackPath(i)).Append(" 200 delay=60000\n");
            world.Simulator.WriteFile("rules.txt", rules.ToString());
        }

        [TestFixtureTearDown]
        public void StopServer()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshManager()
        {
            world.UseDevice();
            world.Simulator.ForgetRequests();
            Caching.CleanCache();
            remotePrefix = Endpoint.RemotePrefix;
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            Endpoint.RemotePrefix = "https://";
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + world.Simulator.Port;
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
            AssetDatabaseClient.Instance = null;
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

        // Frames with the device's run loop turned, so that answers arrive.
        private static void Frames(int count, float seconds)
        {
            for (int i = 0; i < count; i++)
            {
                VantleHost.Probe.RunFrames(1, seconds);
                VantleHost.AccountProbe.PumpRunLoop();
            }
        }

        // Until the server has seen the request of each path, at most 5 s of real time.
        private bool Requested(params string[] paths)
        {
            var watch = System.Diagnostics.Stopwatch.StartNew();
            while (watch.Elapsed.TotalSeconds < 5)
            {
                bool all = true;
                foreach (string path in paths)
                    all &= world.Simulator.Requests(path).Count == 1;
                if (all)
                    return true;
                Frames(1, 0.02f);
            }
            return false;
        }

        [Test]
        public void AtALimitOfTwoAThirdDownloadStartsBesideTwoRunningAndAFourthWaitsForASlot()
        {
            manager.Queue.MaximumConcurrentDownloads = 2;
            Assert.IsTrue(manager.RequestAsset("remote_0", Record, "owner"));
            Assert.IsTrue(manager.RequestAsset("remote_1", Record, "owner"));
            Frames(1, 0.02f);
            Assert.AreEqual(2, manager.Queue.ActiveDownloads);

            Assert.IsTrue(manager.RequestAsset("remote_2", Record, "owner"));
            Frames(1, 0.02f);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads, "two running are not more than the limit: a third starts; " + string.Join(", ", calls.ToArray()));

            Assert.IsTrue(manager.RequestAsset("remote_3", Record, "owner"));
            Frames(5, 0.02f);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads, "three running are: the fourth waits");
            Assert.AreEqual(4, manager.Queue.Started.Count);
            Assert.IsTrue(Requested(HeldBackPath(0), HeldBackPath(1), HeldBackPath(2)), "the three reached the server");
            Assert.AreEqual(0, world.Simulator.Requests(HeldBackPath(3)).Count, "the fourth asked nothing yet");
            CollectionAssert.IsEmpty(calls);

            // A slot frees: the waiting one starts on the next fixed step.
            CachedLoader first = CachedLoaderRegistry.Instance.Find("remote_0", 0);
            Assert.IsNotNull(first);
            first.Fail();
            Frames(3, 0.02f);
            CollectionAssert.AreEqual(new[] { "remote_0 Failed" }, calls);
            Assert.AreEqual(3, manager.Queue.ActiveDownloads);
            Assert.AreEqual(3, manager.Queue.Started.Count);
            Assert.IsTrue(Requested(HeldBackPath(3)), "now the fourth asks");
        }

        [Test]
        public void TwoHeldDownloadsFromTheServerAreCompletedTenSecondsAfterTheyEnded()
        {
            var entries = new string[Bundles.Length];
            for (int i = 0; i < Bundles.Length; i++)
                entries[i] = "{\"name\":\"" + Bundles[i] + "\",\"type\":\"5\",\"version\":\"" + Versions[i] + "\",\"sha1\":\"" +
                             sha1s[i] + "\"}";
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            // Both are missing on the device: the database is loaded, and its load says so.
            using (var stream = new MemoryStream(Encoding.UTF8.GetBytes(AssetDatabaseText.Signed(1, "1.0", entries))))
                Assert.IsFalse(client.LoadFromStream(stream));
            Assert.IsTrue(client.IsLoaded);
            manager.Queue.MaximumConcurrentDownloads = 2;
            AssetLoaderQueue.DelayCompletionForTesting = true;
            float start = Time.time;
            foreach (string name in Bundles)
                Assert.IsTrue(manager.RequestAsset(name, Record, "owner"));
            Assert.IsTrue(Requested("/Device/Low/content_a-Low-3", "/Device/Low/content_b-Low-4"), "both downloaded from the server");
            for (int i = 0; i < 100 && calls.Count == 0; i++)
                Frames(1, 0.1f);
            CollectionAssert.IsEmpty(calls, "held for ten seconds");
            Assert.AreEqual(2, manager.Queue.ActiveDownloads, "the held downloads keep their slots");
            for (int i = 0; i < 20 && calls.Count < 2; i++)
                Frames(1, 0.1f);
            CollectionAssert.AreEquivalent(new[] { "content_a Ok", "content_b Ok" }, calls);
            Assert.That(Time.time - start, Is.InRange(10f, 11f));
            Assert.AreEqual(0, manager.Queue.ActiveDownloads);
            Assert.IsTrue(manager.Queue.IsEmpty);
            Assert.IsNotNull(MemoryAssetCache.GetInstance().Find("content_b", 4), "kept in memory");
        }
    }
}
