using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // The timed deliveries over the career record's queue, with the notification centre's stand-in and a
    // fixed clock.
    [TestFixture, Property("Label", "career-timers")]
    public class DeliveryTests
    {
        private TimersWorld world;
        private ArrivalScheduler scheduler;

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            scheduler = world.Scheduler;
            world.Profile.EnsureStarterCar();
        }

        [TearDown]
        public void End()
        {
            world.Dispose();
        }

        private List<Arrival> Queue()
        {
            return world.Profile.Data.PendingArrivals;
        }

        [Test]
        public void ADelayOfZeroIsDueAtTheNextPassWithoutANotice()
        {
            scheduler.Schedule(TimersWorld.CarArrival("hatch", 0));
            CollectionAssert.IsEmpty(TimersWorld.Notices());
            Assert.AreEqual(-1, Queue()[0].NotificationId);
            scheduler.Schedule(TimersWorld.UpgradeArrival("starter", 1, 30));
            CollectionAssert.IsEmpty(TimersWorld.Notices(), "upgrades never get a notice");
            scheduler.CheckArrivals();
            Assert.IsNotNull(world.Profile.FindGarageCar("hatch"));
            Assert.AreEqual(1, Queue().Count, "the upgrade is still on its way");
            Assert.AreEqual(Arrival.UpgradeKind, Queue()[0].Kind);
            Assert.IsTrue(PopupManager.PopupOnScreen);
        }

        [Test]
        public void TheQueueKeepsTimeOrderAndEqualTimesKeepTheirOrder()
        {
            var cases = new[] { new { key = "coupe", delay = 60f }, new { key = "hatch", delay = 30f },
                                new { key = "supercar", delay = 60f }, new { key = "starter", delay = 90f },
                                new { key = "hatch", delay = 60f } };
            foreach (var c in cases)
                scheduler.Schedule(TimersWorld.CarArrival(c.key, c.delay));
            CollectionAssert.AreEqual(new[] { "hatch", "coupe", "supercar", "hatch", "starter" }, Queue().ConvertAll(a => a.CarId));
            Assert.AreEqual(3, scheduler.Queue.IndexOf(TimersWorld.CarArrival("hatch", 0)), "the last match");
            Assert.AreEqual(-1, scheduler.Queue.IndexOf(TimersWorld.UpgradeArrival("hatch", 0, 0)),
                            "a car and an upgrade for one car never match");
            Assert.IsFalse(TimersWorld.UpgradeArrival("hatch", 1, 0).Matches(TimersWorld.UpgradeArrival("hatch", 2, 0)));
            Assert.IsTrue(TimersWorld.UpgradeArrival("hatch", 2, 5).Matches(TimersWorld.UpgradeArrival("hatch", 2, 9)));
            Assert.AreEqual(5, scheduler.CountPendingCarArrivals());
            Assert.IsNull(scheduler.Queue.GetAt(-1));
            Assert.IsNull(scheduler.Queue.GetAt(5));
        }

        [Test]
        public void RestartingAllTimersMovesEveryDeliveryToNowPlusItsFullDelayWithNewNotices()
        {
            scheduler.Schedule(TimersWorld.CarArrival("hatch", 600));
            scheduler.Schedule(TimersWorld.UpgradeArrival("starter", 3, 120));
            Assert.AreEqual(1, TimersWorld.Notices().Count);
            int firstId = scheduler.FindCarArrival("hatch").NotificationId;
            GameClock.Advance(500);
            scheduler.RestartAllTimers();
            DateTime now = GameClock.UtcNow;
            Assert.AreEqual(now.AddSeconds(600), scheduler.FindCarArrival("hatch").ArrivalTime);
            Assert.AreEqual(now.AddSeconds(120), scheduler.FindUpgradeArrival("starter", 3).ArrivalTime);
            Assert.AreEqual(1, TimersWorld.Notices().Count, "the old notice is cancelled");
            Assert.AreNotEqual(firstId, scheduler.FindCarArrival("hatch").NotificationId);
            Assert.AreEqual("starter", Queue()[0].CarId, "order by the new times");
        }

        [Test]
        public void SixCarsListFourNamesAndTheContinuation()
        {
            var names = new List<string> { "A", "B", "C", "D", "E", "F" };
            string sep = ArrivalScheduler.Separator;
            Assert.AreEqual("A" + sep + "B" + sep + "C" + sep + "D" + ArrivalScheduler.Continuation + sep, ArrivalScheduler.CarList(names));
            Assert.AreEqual("A" + sep + "B" + sep + "C" + sep + "D" + sep, ArrivalScheduler.CarList(names.GetRange(0, 4)));
            Assert.AreEqual("A" + sep, ArrivalScheduler.CarList(names.GetRange(0, 1)));

            foreach (string key in new[] { "hatch", "coupe", "supercar", "starter", "hatch", "coupe" })
                scheduler.Schedule(TimersWorld.CarArrival(key, 0));
            scheduler.CheckArrivals();
            CollectionAssert.IsEmpty(Queue());
            StringAssert.StartsWith(LocalisationManager.GetString(CarDatabase.Instance.GetCarInfo("supercar").GetResourceNameB()) + sep,
                                    scheduler.ShareText, "the highest-ranked car first");
            StringAssert.EndsWith(ArrivalScheduler.Continuation + sep, scheduler.ShareText);
            Assert.IsNotNull(PopupManager.Shown.button3Callback, "dismiss, go to, share");
            Assert.AreEqual("supercar", scheduler.PopupTarget.CarId);
        }

        [Test]
        public void ACarDueUnderAPopupWaitsUntilItCloses()
        {
            scheduler.Schedule(TimersWorld.CarArrival("coupe", 5));
            PopupManager.Show(PopupManager.CreateOneButtonPopup("t", "x", true, null, "ok", "other"), 0);
            GameClock.Advance(10);
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.IsNull(world.Profile.FindGarageCar("coupe"));
            Assert.IsFalse(Queue()[0].Arrived);
            PopupManager.Dismiss();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(world.Profile.FindGarageCar("coupe"));
            CollectionAssert.IsEmpty(Queue());
            CollectionAssert.IsEmpty(TimersWorld.Notices(), "its notice is cancelled");
            Assert.IsTrue(world.Career.Profiles.SaveRequested);
        }

        [Test]
        public void ThePopupDependsOnWhatArrivedAndGoToOpensItsScreen()
        {
            world.Profile.Data.CurrentCarKey = "starter";
            // Not the first car bought, so the starter stays in the garage and current.
            world.Profile.Data.HasBoughtCar = true;
            int[] before = new int[7];
            for (int t = 0; t < 7; t++)
                before[t] = world.Profile.GetOwnedLevel(t);
            // What arrives (car key and upgrade type, -1 for a car): the pop-up's text key and whether it has
            // a go-to button.
            var cases = new[] {
                new { arrivals = new[] { "starter:2" }, key = ArrivalScheduler.UpgradeCurrentKey, goTo = true },
                new { arrivals = new[] { "hatch:2" }, key = ArrivalScheduler.UpgradeOtherKey, goTo = false },
                new { arrivals = new[] { "starter:2", "starter:3" }, key = ArrivalScheduler.MixedKey, goTo = false },
                new { arrivals = new[] { "coupe:-1", "starter:1" }, key = ArrivalScheduler.MixedKey, goTo = false },
                new { arrivals = new[] { "coupe:-1", "hatch:-1" }, key = ArrivalScheduler.SeveralCarsKey, goTo = true },
            };
            foreach (var c in cases)
            {
                PopupManager.Dismiss();
                foreach (string a in c.arrivals)
                {
                    string[] parts = a.Split(':');
                    int type = int.Parse(parts[1]);
                    scheduler.Schedule(type < 0 ? TimersWorld.CarArrival(parts[0], 0) : TimersWorld.UpgradeArrival(parts[0], type, 0));
                }
                scheduler.CheckArrivals();
                string name = string.Join(", ", c.arrivals);
                StringAssert.StartsWith(c.key, PopupManager.Shown.bodyKey, name);
                Assert.AreEqual(c.goTo, !string.IsNullOrEmpty(PopupManager.Shown.button1Label), name);
                CollectionAssert.IsEmpty(Queue(), name);
            }
            Assert.AreEqual(world.Cars.GetCarInfo("coupe").GetResourceNameB() + ArrivalScheduler.Separator +
                            world.Cars.GetCarInfo("hatch").GetResourceNameB() + ArrivalScheduler.Separator, scheduler.ShareText,
                            "the higher-ranked car first");
            PopupManager.Shown.button2Callback();
            Assert.AreEqual("coupe", CarSelectScreen.selectCarKey);
            Assert.IsNull(scheduler.PopupTarget);

            PopupManager.Dismiss();
            scheduler.Schedule(TimersWorld.UpgradeArrival("starter", 4, 0));
            scheduler.CheckArrivals();
            CarUpgradesScreen.openedForDelivery = false;
            PopupManager.Shown.button2Callback();
            Assert.AreEqual(4, CarUpgradesScreen.lastUpgradeType);
            Assert.IsTrue(CarUpgradesScreen.openedForDelivery);
            int[] raised = new int[7];
            for (int t = 0; t < 7; t++)
                raised[t] = world.Profile.GetOwnedLevel(t) - before[t];
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 1, 1, 0, 0 }, raised, "each delivered upgrade raised its owned level");
        }

        [Test]
        public void ASecondSchedulerLogsAndTheFirstStays()
        {
            VantleHost.Probe.ClearLog();
            ArrivalScheduler second = world.Career.Host.AddComponent<ArrivalScheduler>();
            Assert.AreSame(scheduler, ArrivalScheduler.Instance);
            Assert.AreEqual(1, TimersWorld.LoggedCount("a second scheduler"));
            VantleEngine.Object.DestroyImmediate(second);
        }

        [Test]
        public void AnUnknownCarStaysQueuedMarkedArrived()
        {
            scheduler.Schedule(TimersWorld.CarArrival("no-such-car", 0));
            scheduler.CheckArrivals();
            Assert.AreEqual(1, Queue().Count);
            Assert.IsTrue(Queue()[0].Arrived);
            Assert.IsFalse(PopupManager.PopupOnScreen);
            Assert.IsNull(scheduler.Queue.FirstNotArrived());
        }

        [Test]
        public void ATimeZoneOrDaylightSavingChangeMovesNoDelivery()
        {
            scheduler.Schedule(TimersWorld.CarArrival("hatch", 3600));
            DateTime due = Queue()[0].ArrivalTime;
            int seconds = Queue()[0].SecondsRemaining();
            // 01:00 UTC on 29 March: clocks go forward an hour, then the player flies west nine hours.
            GameClock.SetLocalOffset(TimeSpan.FromHours(2));
            Assert.AreEqual(seconds, Queue()[0].SecondsRemaining());
            GameClock.SetLocalOffset(TimeSpan.FromHours(-7));
            scheduler.CheckArrivals();
            Assert.AreEqual(due, Queue()[0].ArrivalTime);
            Assert.IsFalse(Queue()[0].Arrived);
            Assert.AreEqual(60, Queue()[0].MinutesRemaining());
            GameClock.Advance(3600);
            scheduler.CheckArrivals();
            Assert.IsNotNull(world.Profile.FindGarageCar("hatch"));
        }

        [Test]
        public void TimesAndPricesOfAQueuedDelivery()
        {
            scheduler.Schedule(TimersWorld.CarArrival("hatch", 125));
            int minutes, seconds;
            scheduler.GetCarArrivalTime("hatch", out minutes, out seconds);
            Assert.AreEqual(new[] { 2, 5 }, new[] { minutes, seconds });
            Assert.AreEqual("2:05", scheduler.GetCarArrivalTimeText("hatch"));
            Assert.AreEqual("", scheduler.GetCarArrivalTimeText("coupe"));
            scheduler.GetUpgradeArrivalTime("hatch", 1, out minutes, out seconds);
            Assert.AreEqual(new[] { 0, 0 }, new[] { minutes, seconds });
            Assert.AreEqual(3, scheduler.FindCarArrival("hatch").FinishNowCost(), "125 s at 50 a unit, rounded up");

            var prices = new[] { new { unit = 50, seconds = 100f, cost = 2 }, new { unit = 50, seconds = -30f, cost = 0 },
                                 new { unit = 0, seconds = 100f, cost = int.MaxValue }, new { unit = -5, seconds = 100f, cost = int.MaxValue },
                                 new { unit = 1, seconds = 1e12f, cost = int.MaxValue } };
            foreach (var p in prices)
            {
                BalanceSettings.Instance.TierPairs.PairsBase = p.unit;
                Assert.AreEqual(p.cost, Arrival.CostForSeconds(p.seconds), p.unit + " a unit, " + p.seconds + " s");
            }
        }

        [Test]
        public void CancellingCancelsTheNoticeAndAnUnqueuedDeliveryOnlyWarns()
        {
            scheduler.Schedule(TimersWorld.CarArrival("hatch", 60));
            Assert.AreEqual(1, TimersWorld.Notices().Count);
            Assert.IsTrue(scheduler.HasCarArrival("hatch"));
            scheduler.CancelCarArrival("hatch");
            CollectionAssert.IsEmpty(TimersWorld.Notices());
            CollectionAssert.IsEmpty(Queue());
            VantleHost.Probe.ClearLog();
            scheduler.CancelUpgradeArrival("hatch", 2);
            Assert.AreEqual(1, TimersWorld.LoggedCount("no such delivery to cancel"));
            scheduler.OnGoToArrival();
            Assert.AreEqual(1, TimersWorld.LoggedCount("no delivery to go to"));
        }
    }
}
