using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // Energy regeneration on a fixed clock: a maximum of 10 from the catalogue and the game data's interval.
    [TestFixture, Property("Label", "career-timers")]
    public class EnergyTests
    {
        private TimersWorld world;
        private EnergyManager energy;
        private PlayerProfile profile;
        private readonly List<string> events = new List<string>();

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            profile = world.Profile;
            EnergyManager.Instance = null;
            energy = world.Career.Host.AddComponent<EnergyManager>();
            events.Clear();
            energy.OnEnergyAdded += () => events.Add("added");
            energy.OnEnergySpent += () => events.Add("spent");
            energy.OnEnergyStatusChanged += () => events.Add("status");
        }

        [TearDown]
        public void End()
        {
            world.Dispose();
        }

        private void Tank(int points, double stampedSecondsAgo, int interval)
        {
            world.Store.Data.EnergySecondsPerPoint = interval;
            profile.Data.Energy = points;
            profile.Data.EnergyStampedAt = GameClock.UtcNow.AddSeconds(-stampedSecondsAgo);
        }

        [Test]
        public void ARefreshTurnsWholeIntervalsIntoPointsAndDropsTheRemainder()
        {
            // Energy, seconds since the stamp, interval: energy after, restamped?
            var cases = new[] {
                new { points = 3, ago = 650.0, interval = 300, after = 5, restamped = true },
                new { points = 9, ago = 5000.0, interval = 300, after = 10, restamped = true },
                new { points = 3, ago = 299.0, interval = 300, after = 3, restamped = false },
                new { points = 3, ago = 100000.0, interval = 0, after = 3, restamped = false },
                new { points = 3, ago = 100000.0, interval = -60, after = 3, restamped = false },
                new { points = 10, ago = 5000.0, interval = 300, after = 10, restamped = false },
            };
            foreach (var c in cases)
            {
                Tank(c.points, c.ago, c.interval);
                DateTime stamp = profile.Data.EnergyStampedAt;
                energy.LastElapsedSeconds = -1;
                energy.Refresh(false);
                string name = c.points + " points, " + c.ago + " s, every " + c.interval + " s";
                Assert.AreEqual(c.after, profile.GetEnergy(), name);
                Assert.AreEqual(c.restamped ? GameClock.UtcNow : stamp, profile.Data.EnergyStampedAt, name);
            }
        }

        [Test]
        public void ASpendFromAFullTankRestampsAndOtherSpendsKeepTheStamp()
        {
            Tank(10, 1000, 300);
            Assert.IsTrue(energy.TrySpend(1));
            Assert.AreEqual(GameClock.UtcNow, profile.Data.EnergyStampedAt);
            Tank(8, 1000, 300);
            DateTime stamp = profile.Data.EnergyStampedAt;
            Assert.IsTrue(energy.TrySpend(1));
            Assert.AreEqual(stamp, profile.Data.EnergyStampedAt);
            Assert.IsFalse(energy.TrySpend(8), "no spend below zero");
            Assert.AreEqual(7, profile.GetEnergy());
            CollectionAssert.AreEqual(new[] { "spent", "spent" }, events);
            energy.Add(-3, true);
            Assert.AreEqual(7, profile.GetEnergy(), "negative additions are ignored");
            energy.FillToMax();
            Assert.AreEqual(10, profile.GetEnergy());
            CollectionAssert.AreEqual(new[] { "spent", "spent", "added", "status" }, events);
        }

        [Test]
        public void TheNextPointAndTheFullTime()
        {
            Tank(10, 120, 300);
            Assert.AreEqual(300, energy.GetSecondsToNextPoint(), "a full tank waits a whole interval");
            Tank(7, 120, 300);
            Assert.AreEqual(180, energy.GetSecondsToNextPoint());
            Assert.AreEqual(GameClock.UtcNow.AddSeconds(3 * 300 - 120), energy.GetFullAt());
            Tank(7, 1000, 300);
            Assert.AreEqual(0, energy.GetSecondsToNextPoint());
        }

        [Test]
        public void TheFullNoticeMovesOnlyWhenTheFullTimeMovesTenSecondsOrMore()
        {
            Tank(7, 0, 300);
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(GameClock.UtcNow.AddSeconds(900), energy.ScheduledFullAt);
            Assert.AreEqual(1, TimersWorld.Notices().Count);
            DateTime scheduled = energy.ScheduledFullAt;
            foreach (var c in new[] { new { shift = 9.0, moved = false }, new { shift = 10.0, moved = true } })
            {
                profile.Data.EnergyStampedAt = profile.Data.EnergyStampedAt.AddSeconds(c.shift);
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.AreEqual(c.moved, energy.ScheduledFullAt != scheduled, c.shift + " s");
            }
            Assert.AreEqual(scheduled.AddSeconds(19), energy.ScheduledFullAt);
            Assert.AreEqual(1, TimersWorld.Notices().Count, "one notice, moved");
            energy.IsPaused = true;
            Tank(3, 650, 300);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, profile.GetEnergy(), "paused");
        }
    }
}
