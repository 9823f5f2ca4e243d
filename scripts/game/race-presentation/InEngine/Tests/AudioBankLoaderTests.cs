using System;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    // The audio-bank loader over the asset request manager, loading the shipped bank bundle from the
    // bundle's local asset folder into a component manager with the banks' root.
    [TestFixture, Property("Label", "showroom-garage")]
    public class AudioBankLoaderTests
    {
        private GameObject host, audio, loaderObject;
        private Transform banks;
        private Sonority.AudioComponentManager previous;

        private static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(AudioBankLoaderTests).Assembly.Location), "..", "bundle", "Data"));
            }
        }

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                VantleEngine.Object.DestroyImmediate(splash);
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            AudioBankLoader.Instance = null;
            host = new GameObject("AudioBankLoaderTests");
            host.AddComponent<AssetRequestManager>();
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            Assert.IsTrue(client.LocalIndex.FindRecord(AudioBankLoader.BankName).onDisk, "the bank ships in the local asset folder");

            previous = Sonority.AudioComponentManager.instance;
            audio = new GameObject("Audio");
            var bankRoot = new GameObject(AudioBankLoader.BankRoot);
            bankRoot.AddComponent<Sonority.SoundComponent>();
            bankRoot.transform.parent = audio.transform;
            banks = bankRoot.transform;
            Sonority.AudioComponentManager manager = audio.AddComponent<Sonority.AudioComponentManager>();
            manager.keepAcrossLevels = false;
            manager.Startup();
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void Clean()
        {
            CachedLoaderRegistry.Instance.FailAll();
            VantleHost.Probe.RunFrames(2, 0.02f);
            foreach (GameObject o in new[] { loaderObject, audio, host })
                if (o != null)
                    VantleEngine.Object.DestroyImmediate(o);
            Sonority.AudioComponentManager.instance = previous;
            AudioBankLoader.Instance = null;
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            CachedLoaderRegistry.Instance.Loaders.Clear();
            MemoryAssetCache.GetInstance().UnloadAll();
        }

        private static int LineOf(string text, int from)
        {
            for (int i = from; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i) == text)
                    return i;
            return -1;
        }

        private static int Lines(string text)
        {
            int count = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(text))
                    count++;
            return count;
        }

        [Test]
        public void TheBankIsAttachedUnderTheBanksRootAndTheRequestReleased()
        {
            loaderObject = new GameObject("Audio Bank Loader");
            AudioBankLoader loader = loaderObject.AddComponent<AudioBankLoader>();
            Assert.AreSame(loader, AudioBankLoader.Instance);
            var second = new GameObject("Second Loader").AddComponent<AudioBankLoader>();
            Assert.AreSame(loader, AudioBankLoader.Instance, "the first loader stays the instance");
            VantleEngine.Object.DestroyImmediate(second.gameObject);

            var watch = System.Diagnostics.Stopwatch.StartNew();
            while (banks.childCount == 0 && watch.Elapsed.TotalSeconds < 30)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, banks.childCount, "the bank is under the banks' root");
            Transform bank = banks.GetChild(0);
            Assert.AreEqual("AudioBank", bank.name, "the bundle's main asset");
            Assert.IsNotNull(bank.GetComponent<Sonority.SoundComponent>());
            Assert.IsTrue(bank.gameObject.active, "a scene copy, not the bundle's stored object");
            Assert.AreEqual(0, Lines("can not be made active"));
            Assert.AreSame(bank.GetComponent<Sonority.SoundComponent>(),
                           Sonority.AudioComponentManager.instance.GetComponentByName(AudioBankLoader.BankComponent),
                           "the bank is found by its path");
            int name = LineOf(AudioBankLoader.BankName, 0);
            Assert.GreaterOrEqual(name, 0, "the bundle's name logged");
            Assert.Greater(LineOf(FileLoadResult.Ok.ToString(), name), name, "then the result");
            Assert.AreEqual(0, Lines(AudioBankLoader.NoBankLine));
            MemoryAsset asset = MemoryAssetCache.GetInstance().Find(AudioBankLoader.BankName, 1);
            Assert.IsTrue(asset == null || asset.references == 0, "the request is released");
        }

        [Test]
        public void AFailedLoadLogsTheMissingBankAndHandsOverNothing()
        {
            loaderObject = new GameObject("Audio Bank Loader");
            AudioBankLoader loader = loaderObject.AddComponent<AudioBankLoader>();
            loader.enabled = false;
            int roots = Sonority.AudioComponentManager.instance.roots.Count;
            loader.OnBankLoaded(AudioBankLoader.BankName, null, FileLoadResult.Failed, loader);
            int name = LineOf(AudioBankLoader.BankName, 0);
            Assert.GreaterOrEqual(name, 0);
            Assert.Greater(LineOf(FileLoadResult.Failed.ToString(), name), name);
            Assert.AreEqual(1, Lines(AudioBankLoader.NoBankLine));
            Assert.AreEqual(roots, Sonority.AudioComponentManager.instance.roots.Count, "nothing attached");
            Assert.AreEqual(0, banks.childCount);
        }
    }
}
