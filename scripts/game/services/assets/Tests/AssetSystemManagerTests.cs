using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // Restarts through the game reset and the update prompt's interval.
    [TestFixture, Property("Label", "services-assets,reliability-2")]
    public class AssetSystemManagerTests
    {
        private GameObject host;
        private PlayerProfileManager profiles;
        private PlayerProfileManager previous;

        [SetUp]
        public void Fresh()
        {
            PopupManager.Dismiss();
            if (AssetSystemManager.Instance == null)
                AssetSystemManager.CreateInstance();
            host = new GameObject("AssetSystemManagerTests");
            previous = PlayerProfileManager.Instance;
            profiles = host.AddComponent<PlayerProfileManager>();
            profiles.Current = new PlayerProfile("p");
            profiles.Current.CreateNewData();
            PlayerProfileManager.Instance = profiles;
            GameReset.Ready = true;
        }

        [TearDown]
        public void Clean()
        {
            PlayerProfileManager.Instance = previous;
            GameReset.Ready = false;
            VantleEngine.Object.DestroyImmediate(host);
            PopupManager.Dismiss();
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
        }

        [Test]
        public void TheContentChangedButtonRestartsWithReasonOneFailingLoadersOnceAndEmptyingTheCache()
        {
            MemoryAssetCache.GetInstance().Add("held", 1, null);
            var loader = new CachedLoader { name = "loading" };
            var calls = new List<string>();
            loader.AddRequest((name, bundle, result, owner) => calls.Add(name + " " + result), "owner");
            CachedLoaderRegistry.Instance.Add(loader);

            AssetSystemManager.Instance.ShowContentChangedPopup();
            Assert.IsTrue(PopupManager.IsPopupShown(AssetSystemManager.ContentChangedIdentifier));
            PopupManager.Shown.button2Callback();
            Assert.AreEqual((int)AssetSystemManager.Reason.ContentChanged, GameReset.RestoreArgument);
            CollectionAssert.AreEqual(new[] { "loading Failed" }, calls);
            Assert.AreEqual(0, MemoryAssetCache.GetInstance().Entries.Count);
            CachedLoaderRegistry.Instance.FailAll();
            Assert.AreEqual(1, calls.Count, "a failed loader is called once");

            var raised = new List<AssetSystemManager.Reason>();
            Action<AssetSystemManager.Reason> record = raised.Add;
            AssetSystemManager.Restarted += record;
            AssetSystemManager.RaiseRestarted((AssetSystemManager.Reason)GameReset.RestoreArgument);
            AssetSystemManager.Restarted -= record;
            CollectionAssert.AreEqual(new[] { AssetSystemManager.Reason.ContentChanged }, raised);
        }

        [TestCase(23, false)]
        [TestCase(25, true)]
        public void TheUpdatePromptShowsOnlyOnceTheIntervalHasPassedAndStoresItsTime(int hoursAgo, bool shown)
        {
            Assert.AreEqual(24, GameTuning.UpdatePromptIntervalHours);
            DateTime last = DateTime.Now.AddHours(-hoursAgo);
            profiles.Current.Data.SavedDateA = last;
            AssetDatabaseDownloader.RaiseNewerApplicationRequired();
            Assert.AreEqual(shown, PopupManager.IsPopupShown(AssetSystemManager.UpdateIdentifier));
            if (shown)
                Assert.AreEqual(AssetSystemManager.UpdateDeclineKey, PopupManager.Shown.button2Label,
                                "the player may decline");
            if (shown)
                Assert.Less(Math.Abs((DateTime.Now - profiles.Current.Data.SavedDateA).TotalSeconds), 5);
            else
                Assert.AreEqual(last, profiles.Current.Data.SavedDateA);
        }
    }
}
