using System;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // A car bought on the shipped content: its cars load through the asset system from the shipped bundle and
    // database, the delivery's notice is scheduled, two seconds of frames later the car is in the garage, the
    // delivery pop-up is shown and the notice is cancelled.
    [TestFixture, Property("Label", "career-timers")]
    public class DeliveryOnShippedDataTests
    {
        private static string Data
        {
            get { return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(DeliveryOnShippedDataTests).Assembly.Location), "..", "bundle", "Data")); }
        }

        [Test]
        public void ABoughtCarArrivesAfterItsDelayWithItsNoticeAndPopup()
        {
            using (var world = new TimersWorld())
            {
                MemoryAssetCache.GetInstance().UnloadAll();
                CachedLoaderRegistry.Instance.Loaders.Clear();
                Caching.CleanCache();
                AssetRequestManager.Instance = null;
                world.Career.Host.AddComponent<AssetRequestManager>();
                string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
                Directory.CreateDirectory(folder);
                TestDevice.PlaceFile(Path.Combine(Data, "AssetBundles/CustomAssetBundle-" + CarDatabase.BundleName),
                                     folder + "/" + CarDatabase.BundleName + "-Low-1");
                AssetDatabaseClient.Instance = null;
                AssetDatabaseClient client = world.Career.Host.AddComponent<AssetDatabaseClient>();
                Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
                client.LocalIndex.Rebuild(client.Database);
                CarDatabase cars = world.Cars;
                VantleHost.Probe.SetUpFrames();
                cars.Load();
                for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !cars.IsLoaded;)
                    VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.IsTrue(cars.IsLoaded);
                CarInfo coupe = cars.GetCarInfo("coupe");
                Assert.AreEqual("coupe", coupe.Key);

                PlayerProfile profile = world.Profile;
                world.Career.Account.GrantedPrimaryCurrency = 50000;
                profile.BuyCar(coupe, "coupe", false, PlayerProfile.PayPrimary);
                world.Scheduler.Schedule(new Arrival { Kind = Arrival.CarKind, CarId = "coupe", DelaySeconds = 2f });
                string notice = LocalisationManager.Format(ArrivalScheduler.NoticeKey, LocalisationManager.GetString(coupe.GetResourceNameB()));
                // The purchase also saves the career, which schedules the comeback reminder beside the delivery's.
                int index = TimersWorld.Notices().IndexOf(notice);
                Assert.That(index, Is.GreaterThanOrEqualTo(0), "the delivery's notice is scheduled");
                Assert.AreEqual(1, TimersWorld.Notices().FindAll(n => n == notice).Count);
                Assert.That(Math.Abs(TimersWorld.NoticeDelays()[index] - 2) <= 1, "the notice fires when the car arrives");

                for (int frame = 0; frame < 99; frame++)
                {
                    GameClock.Advance(0.02);
                    VantleHost.Probe.RunFrames(1, 0.02f);
                }
                Assert.IsNull(profile.FindGarageCar("coupe"), "not before its two seconds");
                Assert.IsFalse(PopupManager.PopupOnScreen);
                GameClock.Advance(0.02);
                VantleHost.Probe.RunFrames(1, 0.02f);

                Assert.IsNotNull(profile.FindGarageCar("coupe"));
                CollectionAssert.IsEmpty(profile.Data.PendingArrivals);
                CollectionAssert.DoesNotContain(TimersWorld.Notices(), notice);
                PopupData popup = PopupManager.Shown;
                Assert.IsNotNull(popup);
                Assert.AreEqual(LocalisationManager.Format(ArrivalScheduler.OneCarKey, world.Scheduler.ShareText), popup.bodyKey);
                StringAssert.StartsWith(LocalisationManager.GetString(coupe.GetResourceNameB()), world.Scheduler.ShareText);
                Assert.AreEqual(5000, profile.GetPrimaryCurrencyBalance(), "paid");

                popup.button2Callback();
                Assert.AreEqual("coupe", CarSelectScreen.selectCarKey, "go to opens the car select screen on it");
                VantleEngine.Object.DestroyImmediate(cars);
                AssetRequestManager.Instance = null;
                MemoryAssetCache.GetInstance().UnloadAll();
            }
        }
    }
}
