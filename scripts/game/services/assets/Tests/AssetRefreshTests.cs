using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class DownloadProbe
    {
        // The player's downloads over the device's URL loading, web streams counted each frame.
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern void InstallDownloads();
    }
}

namespace GameServices.Tests
{
    // The database refresh against the simulator's asset server: the poll, the download checked before it is
    // staged, the missing bundle downloaded into the engine's cache with its listed SHA-1, and the hand-over.
    [TestFixture, Property("Label", "services-assets")]
    public class AssetRefreshTests
    {
        private const string LiveFile = "AssetDatabase-main";
        private AccountWorld world;
        private GameObject host;
        private AssetDatabaseClient client;
        private AssetDatabaseDownloader downloader;
        private string remotePrefix, assetServer, bundleSHA1;
        private int newerApplication;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            VantleHost.DownloadProbe.InstallDownloads();
            AssetDatabaseDownloader.NewerApplicationRequired += () => ++newerApplication;
            // The asset server's copy of the bundle as the content builder made it, and the SHA-1 its database lists.
            string bundle = Path.Combine(AssetDatabaseText.TestBundleData, "AssetServer", "CustomAssetBundle-content_b");
            string folder = Path.Combine(world.Simulator.Folder, "assets", "Device", "Low");
            Directory.CreateDirectory(folder);
            File.Copy(bundle, Path.Combine(folder, "content_b-Low-2"), true);
            using (var sha1 = SHA1.Create())
                bundleSHA1 = System.BitConverter.ToString(sha1.ComputeHash(File.ReadAllBytes(bundle))).Replace("-", "").ToLowerInvariant();
            var shipped = new AssetDatabase();
            Assert.IsTrue(shipped.Load(File.ReadAllText(Path.Combine(AssetDatabaseText.TestBundleData, "Raw", AssetDatabaseClient.BuiltInFileName))));
            Assert.AreEqual(bundleSHA1, AssetDatabase.ListedSHA1(shipped, "content_b"));
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshDevice()
        {
            world.UseDevice();
            world.Simulator.ForgetRequests();
            Caching.CleanCache();
            remotePrefix = Endpoint.RemotePrefix;
            assetServer = Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0];
            Endpoint.RemotePrefix = "https://";
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = "127.0.0.1:" + world.Simulator.Port;
            PopupManager.Dismiss();
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            newerApplication = 0;
            AssetDatabaseClient.Instance = null;
            AssetDatabaseDownloader.Instance = null;
            AssetRequestManager.Instance = null;
            host = new GameObject("AssetRefreshTests");
            client = host.AddComponent<AssetDatabaseClient>();
            using (var stream = new MemoryStream(System.Text.Encoding.UTF8.GetBytes(AssetDatabaseText.Signed(1, "1.0"))))
                Assert.IsTrue(client.LoadFromStream(stream));
            host.AddComponent<AssetLoaderQueue>();
            downloader = host.AddComponent<AssetDatabaseDownloader>();
            if (AssetSystemManager.Instance == null)
                AssetSystemManager.CreateInstance();
        }

        [TearDown]
        public void Clean()
        {
            CachedLoaderRegistry.Instance.FailAll();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Object.DestroyImmediate(host);
            AssetDatabaseClient.Instance = null;
            AssetDatabaseDownloader.Instance = null;
            AssetRequestManager.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
            PopupManager.Dismiss();
            Endpoint.RemotePrefix = remotePrefix;
            Endpoint.AssetServers[Endpoint.ServerStackEnum.Stack0] = assetServer;
        }

        private void Serve(string path, string text)
        {
            string file = Path.Combine(world.Simulator.Folder, "assets", path);
            Directory.CreateDirectory(Path.GetDirectoryName(file));
            File.WriteAllText(file, text);
        }

        private string ContentB(string sha1)
        {
            return "{\"name\":\"content_b\",\"type\":\"5\",\"version\":\"2\",\"sha1\":\"" + sha1 + "\"}";
        }

        [Test]
        public void APollAnnouncesTheServersVersionAndNoVersionAboveZeroAnnouncesNothing()
        {
            var announced = new List<int>();
            System.Action<int> record = announced.Add;
            AssetDatabaseVersionPoller.VersionAvailable += record;
            try
            {
                Assert.AreEqual(900f, AssetDatabaseVersionPoller.PollInterval);
                foreach (string answer in new[] { "{\"version\":0}", "{\"version\":-3}", "{}", "{\"version\":\"x\"}" })
                {
                    var document = new JsonDict();
                    Assert.IsTrue(document.Parse(answer));
                    AssetDatabaseVersionPoller.Announce(document);
                }
                CollectionAssert.IsEmpty(announced);

                Serve("databases/main/version.json", "{\"version\": 1}");
                AssetDatabaseVersionPoller.Instance = null;
                AssetDatabaseVersionPoller poller = host.AddComponent<AssetDatabaseVersionPoller>();
                poller.CheckNow();
                Assert.IsTrue(poller.IsRequesting);
                Assert.IsTrue(AccountWorld.RunUntil(() => !poller.IsRequesting));
                CollectionAssert.AreEqual(new[] { 1 }, announced);
                Assert.AreEqual(1, world.Simulator.Requests("/databases/main/version.json").Count);
                Assert.IsFalse(downloader.IsBusy, "the version in use is not downloaded again");
            }
            finally
            {
                AssetDatabaseVersionPoller.VersionAvailable -= record;
                AssetDatabaseVersionPoller.Instance = null;
            }
        }

        [Test]
        public void ANewerDatabaseIsStagedItsMissingBundleCachedAndTheContentChangedPopupShown()
        {
            string text = AssetDatabaseText.Signed(2, "1.0", ContentB(bundleSHA1));
            Serve("databases/database-2", text);
            AssetSystemManager.Instance.OnDatabaseVersionAnnounced(2);
            Assert.AreEqual(AssetDatabaseDownloader.Downloading, downloader.State);
            Assert.IsTrue(AccountWorld.RunUntil(() => !downloader.IsBusy));
            Assert.IsTrue(Caching.IsVersionCached("content_b-Low-2", 2), "in the engine's cache");
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.ContentChangedIdentifier));
            string live;
            Assert.IsTrue(FileUtils.ReadText(LiveFile, out live));
            Assert.AreEqual(text, live);
            Assert.IsFalse(FileUtils.Exists(downloader.StagingPath), "promoted to the live file");
            Assert.AreEqual(1, world.Simulator.Requests("/Device/Low/content_b-Low-2").Count);
        }

        internal static readonly object[] Refused =
        {
            new object[] { "a bad signature", "1.0", true, true, 0 },
            new object[] { "a newer application", "2.0", false, true, 1 },
            new object[] { "an older application", "0.9", false, true, 0 },
            new object[] { "no database", "1.0", false, false, 0 },
        };

        [TestCaseSource("Refused")]
        public void ARefusedDownloadIsNeverStagedAndLoadsNothing(string why, string applicationVersion, bool badSignature, bool served, int newer)
        {
            string entry = "{\"name\":\"content_b\",\"type\":\"5\",\"version\":\"2\"}";
            string text = badSignature ? AssetDatabaseText.Document(3, applicationVersion, "0000", AssetDatabaseText.Entries(entry))
                                       : AssetDatabaseText.Signed(3, applicationVersion, entry);
            if (served)
                Serve("databases/database-3", text);
            else
                File.Delete(Path.Combine(world.Simulator.Folder, "assets", "databases", "database-3"));
            Assert.IsTrue(downloader.StartDownload(3));
            Assert.IsTrue(downloader.StartDownload(3), "a running download starts nothing more");
            Assert.IsTrue(AccountWorld.RunUntil(() => !downloader.IsBusy), why);
            Assert.AreEqual(newer, newerApplication, why);
            Assert.IsFalse(FileUtils.Exists(downloader.StagingPath), why);
            Assert.IsFalse(FileUtils.Exists(LiveFile), why);
            Assert.IsFalse(CachedLoaderRegistry.Instance.HasLoaders(), why);
            Assert.AreEqual(1, world.Simulator.Requests("/databases/database-3").Count, why);
            Assert.AreEqual(0, world.Simulator.Requests("/Device/Low/content_b-Low-2").Count, why);
        }

        [Test]
        public void ABundleIsDeliveredWhenItsBytesHaveTheListedSHA1AndOtherwiseFailsUncached()
        {
            AssetRequestManager manager = host.AddComponent<AssetRequestManager>();
            foreach (bool right in new[] { false, true })
            {
                using (var stream = new MemoryStream(System.Text.Encoding.UTF8.GetBytes(
                           AssetDatabaseText.Signed(2, "1.0", ContentB(right ? bundleSHA1.ToUpperInvariant() : new string('0', 40))))))
                    client.LoadFromStream(stream);
                var calls = new List<string>();
                Assert.IsTrue(manager.RequestAsset("content_b", (name, bundle, result, owner) => calls.Add(name + " " + result), "owner"));
                Assert.IsTrue(AccountWorld.RunUntil(() => calls.Count > 0));
                CollectionAssert.AreEqual(new[] { right ? "content_b Ok" : "content_b Failed" }, calls);
                Assert.AreEqual(right, Caching.IsVersionCached("content_b-Low-2", 2));
                Assert.AreEqual(right, MemoryAssetCache.GetInstance().Find("content_b", 2) != null);
            }
        }
    }
}
