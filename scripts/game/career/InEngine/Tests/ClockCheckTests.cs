using System;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // The device clock check on a fixed clock, without a connection (every server request answers
    // "unavailable" at once); server answers are handed in as the request would.
    [TestFixture, Property("Label", "career-timers")]
    public class ClockCheckTests
    {
        private TimersWorld world;
        private EnergyManager energy;

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            world.Profile.EnsureStarterCar();
            energy = world.Career.Host.AddComponent<EnergyManager>();
            EnergyManager.Instance = energy;
            world.Profile.Data.SavedIntH = 0;
            world.Profile.Data.SavedDateB = TimersWorld.Start;
            world.Career.Account.OffsetStored = false;
            ClockCheck.Init();
        }

        [TearDown]
        public void End()
        {
            ClockCheck.Shutdown();
            world.Dispose();
        }

        private int Offences
        {
            get { return world.Profile.Data.SavedIntH; }
        }

        [Test]
        public void UptimeDriftIsJudgedAgainstUniversalTimeAndNeverWithoutAnUptime()
        {
            // Uptime after the sample, wall-clock seconds moved, local offset after: offence?
            var cases = new[] {
                new { uptime = 1060, wall = 60.0, local = 1, offence = false },
                new { uptime = 1000, wall = 3600.0, local = 1, offence = true },
                new { uptime = 4600, wall = -3600.0, local = 1, offence = true },
                new { uptime = 1000 + 1300 - 299, wall = 1300.0, local = 1, offence = false },
                new { uptime = -1, wall = 86400.0, local = 1, offence = false },
                new { uptime = 1060, wall = 60.0, local = 2, offence = false },
                new { uptime = 1060, wall = 60.0, local = -8, offence = false },
            };
            foreach (var c in cases)
            {
                GameClock.Fix(TimersWorld.Start, TimeSpan.FromHours(1), 1000);
                world.Career.Account.LastSeenTime = TimersWorld.Start;
                ClockCheck.ResetBaseline(0);
                int before = Offences;
                GameClock.MoveWallClock(c.wall);
                GameClock.SetUptime(c.uptime);
                GameClock.SetLocalOffset(TimeSpan.FromHours(c.local));
                Assert.AreEqual(c.offence, ClockCheck.CheckUptimeDrift(), c.uptime + " up, " + c.wall + " s on the wall");
                Assert.AreEqual(before + (c.offence ? 1 : 0), Offences);
                PopupManager.Dismiss();
            }
            GameClock.SetUptime(-1);
            ClockCheck.ResetBaseline(0);
            Assert.AreEqual(-1, ClockCheck.LastUptime);
            GameClock.SetUptime(5000);
            Assert.IsFalse(ClockCheck.CheckUptimeDrift(), "no sample to compare with");
        }

        [Test]
        public void AnAccountTimeAheadOfTheClockIsAnOffenceButADaylightSavingJumpIsNot()
        {
            GameClock.SetLocalOffset(TimeSpan.FromHours(2));
            ClockCheck.Check();
            Assert.AreEqual(0, Offences, "the zone moved, universal time did not");
            Assert.IsFalse(PopupManager.PopupOnScreen);
            world.Career.Account.LastSeenTime = GameClock.UtcNow.AddMinutes(4);
            Assert.IsFalse(ClockCheck.CheckAccountTime());
            world.Career.Account.LastSeenTime = GameClock.UtcNow.AddMinutes(6);
            Assert.IsTrue(ClockCheck.CheckAccountTime());
            Assert.AreEqual(1, Offences);
            Assert.AreEqual(GameClock.UtcNow, world.Career.Account.LastSeenTime, "the baseline restarts");
            Assert.AreEqual(ClockCheck.WarningTitle, PopupManager.Shown.titleKey);
            Assert.AreEqual(ClockCheck.WarningText, PopupManager.Shown.bodyKey);
            Assert.AreEqual(ClockCheck.ButtonLabel, PopupManager.Shown.button2Label);
            Assert.IsFalse(PopupManager.Shown.titleIsText || PopupManager.Shown.bodyIsText, "title and text are looked up");
        }

        [Test]
        public void TheFirstServerAnswerOnlySetsTheBaselineAndAYearBefore2000ClearsItsValidity()
        {
            Assert.IsFalse(ClockCheck.HasBaseline);
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(2), true);
            Assert.AreEqual(0, Offences);
            Assert.IsTrue(ClockCheck.HasBaseline && ClockCheck.BaselineValid);
            Assert.AreEqual(TimeSpan.FromHours(2), ClockCheck.BaselineOffset);

            ClockCheck.OnServerTime(new DateTime(1999, 12, 31), true);
            Assert.IsFalse(ClockCheck.BaselineValid);
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(5), true);
            Assert.AreEqual(0, Offences, "an invalid baseline judges nothing");
            Assert.IsTrue(ClockCheck.BaselineValid);

            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(5).AddMinutes(4), true);
            Assert.AreEqual(0, Offences, "within the tolerance");
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(7), true);
            Assert.AreEqual(1, Offences, "the offset changed");
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(9), false);
            Assert.AreEqual(1, Offences, "an answer not from a check only sets the baseline");
            Assert.IsTrue(world.Career.Account.OffsetStored);
            Assert.AreEqual(TimeSpan.FromHours(9).Ticks, world.Career.Account.StoredOffset.Ticks);
        }

        [Test]
        public void AServerBehindTheDeviceIsStoredAsNoValidBaseline()
        {
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(-3), false);
            Assert.IsTrue(world.Career.Account.OffsetStored);
            Assert.IsFalse(world.Career.Account.OffsetValid);
            ClockCheck.LoadBaseline();
            Assert.IsFalse(ClockCheck.BaselineValid);
            ClockCheck.OnServerTime(GameClock.UtcNow.AddHours(4), true);
            Assert.AreEqual(0, Offences);
        }

        [Test]
        public void TwoOffencesWarnAndTheThirdDrainsEnergyAndRestartsDeliveries()
        {
            world.Scheduler.Schedule(TimersWorld.CarArrival("hatch", 600));
            string[] titles = { ClockCheck.WarningTitle, ClockCheck.WarningTitle, ClockCheck.PenaltyTitle };
            for (int i = 0; i < 3; i++)
            {
                GameClock.Advance(300);
                PopupManager.Dismiss();
                Assert.AreEqual(10, world.Profile.GetEnergy(), "before offence " + (i + 1));
                ClockCheck.RecordOffence(ClockOffence.ServerOffsetChanged);
                Assert.AreEqual(i + 1, Offences);
                Assert.AreEqual(titles[i], PopupManager.Shown.titleKey);
                Assert.IsTrue(PopupManager.Shown.altImageWindow, "mode 0");
            }
            Assert.AreEqual(0, world.Profile.GetEnergy());
            Assert.AreEqual(GameClock.UtcNow.AddSeconds(600), world.Scheduler.FindCarArrival("hatch").ArrivalTime);
            Assert.AreEqual(GameClock.UtcNow, world.Profile.GetEnergyStampedAt());
        }

        [Test]
        public void OffencesAreForgottenTheMemoryHoursAfterTheLast()
        {
            ClockCheck.RecordOffence(ClockOffence.AccountTimeAhead);
            ClockCheck.OnServerTime(GameClock.UtcNow, true);
            GameClock.Advance(23 * 3600);
            ClockCheck.OnServerTime(GameClock.UtcNow, true);
            Assert.AreEqual(1, Offences);
            GameClock.Advance(3601);
            ClockCheck.OnServerTime(GameClock.UtcNow, true);
            Assert.AreEqual(0, Offences);
        }

        [Test]
        public void TheCheckRunsWhenTheGameComesToTheForegroundUntilShutDown()
        {
            world.Career.Account.LastSeenTime = GameClock.UtcNow.AddHours(1);
            iOSEvents.ApplicationWillEnterForeground();
            Assert.AreEqual(1, Offences);
            ClockCheck.Init();
            PopupManager.Dismiss();
            world.Career.Account.LastSeenTime = GameClock.UtcNow.AddHours(1);
            iOSEvents.ApplicationWillEnterForeground();
            Assert.AreEqual(2, Offences, "subscribed once");
            ClockCheck.Shutdown();
            world.Career.Account.LastSeenTime = GameClock.UtcNow.AddHours(1);
            iOSEvents.ApplicationWillEnterForeground();
            Assert.AreEqual(2, Offences);
        }
    }
}
