using System;
using NUnit.Framework;

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record")]
    public class RaceRecordTests
    {
        private CareerWorld world;
        private PlayerProfile profile;
        private RaceEventTiers tiers;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
            profile.EnsureStarterCar();
            tiers = EventFixture.Linked();
        }

        [TearDown]
        public void Stop()
        {
            world.Dispose();
        }

        private void Race(int id, bool won, float time = 12f, float third = 0f)
        {
            RaceSetup.GetInstance().Event = RaceEventRegistry.Instance.FindById(id);
            profile.RecordRaceResult(won, time, third);
        }

        [Test]
        public void WonEventsAreKeptAscendingOnceAndCountedOncePerTier()
        {
            foreach (int id in new[] { 30, 10, 20, 30 })
                Race(id, true);
            CollectionAssert.AreEqual(new[] { 10, 20, 30 }, profile.Data.CompletedEventIds);
            Assert.AreEqual(3, profile.GetCompletedEventsInTier(0), "a win twice counts once");
            Assert.AreEqual(4, profile.Data.RacesWon);
            Assert.AreEqual(4, profile.Data.RacesRun);
            CarGarageInstance car = profile.GetOrCreateGarageCar();
            Assert.AreEqual(4, car.CounterA);
            Assert.AreEqual(4, car.CounterB);
            Assert.AreEqual(14, profile.Data.ComebackRaceCount, "one more race towards the comeback reward each");

            Race(70, true);
            Assert.IsFalse(profile.Data.CompletedEventIds.Contains(70), "kind H is not completed by the kind test");
            RaceSetup.GetInstance().SkipKindTest = true;
            Race(70, true);
            Assert.IsTrue(profile.Data.CompletedEventIds.Contains(70), "the bypass adds it");
            Assert.AreEqual(3, profile.GetCompletedEventsInTier(0), "without a tier count");
        }

        [Test]
        public void ARaceWithoutARewardRecordChangesNothing()
        {
            string before = profile.Data.ToString();
            Race(31, true, 9f);
            Assert.AreEqual(before, profile.Data.ToString());
            Assert.AreEqual(10, profile.Data.ComebackRaceCount);
            Assert.AreEqual(0, profile.Data.CompletedEventIds.Count);
        }

        [Test]
        public void BestTimesReplaceNoneAndOnlyFasterOnesAndSpecialEventsKeepNoCarRecords()
        {
            Race(10, false, 12.5f, 3f);
            Race(10, false, 12.5f, 2f);
            Race(20, false, 13f, float.NaN);
            Race(32, false, 20f);
            CarGarageInstance car = profile.GetOrCreateGarageCar();
            Assert.AreEqual(12.5f, profile.Data.BestTimeQuarter);
            Assert.AreEqual(12.5f, car.BestTimeA);
            Assert.AreEqual(20f, profile.Data.BestTimeHalf);
            Assert.AreEqual(20f, car.BestTimeB);
            Assert.AreEqual(3f, car.BestValueC, "the highest third value; not a number changes nothing");
            RaceSetup.GetInstance().Event = RaceEventRegistry.Instance.FindById(32);
            Assert.AreEqual(20f, profile.GetBestTimeForCurrentEvent());

            RaceSetup.GetInstance().Event = tiers.TierSet0.ExtraEvent;
            profile.RecordRaceResult(true, 5f, 9f);
            Assert.AreEqual(12.5f, profile.Data.BestTimeQuarter, "a special event keeps no best time");
            Assert.AreEqual(3f, car.BestValueC);
            Assert.IsTrue(profile.Data.CompletedEventIds.Contains(900));
            Assert.AreEqual(5, profile.Data.RacesRun);

            RaceSetup.GetInstance().NoRecords = true;
            Race(10, true, 4f);
            Assert.AreEqual(12.5f, car.BestTimeA, "no records");
            Assert.AreEqual(5, car.CounterA);
            Assert.AreEqual(6, profile.Data.RacesRun);
            Assert.AreEqual(1, car.CounterB, "the special event's win counted for the car, this one not");
        }

        [Test]
        public void BonusRacesAreConsumedOnlyWithRecords()
        {
            profile.Data.BonusRacesLeft = 2;
            Assert.IsTrue(profile.HasBonusRaces());
            Race(10, false);
            Assert.AreEqual(1, profile.Data.BonusRacesLeft);
            Assert.AreEqual(1, profile.Data.BonusRacesUsed);
            Assert.IsTrue(PlayerProfile.LastRaceUsedBonus);
            RaceSetup.GetInstance().NoRecords = true;
            Race(10, false);
            Assert.AreEqual(1, profile.Data.BonusRacesLeft);
            Assert.IsFalse(PlayerProfile.LastRaceUsedBonus);
            RaceSetup.GetInstance().NoRecords = false;
            Race(10, false);
            Assert.IsFalse(profile.HasBonusRaces());
            Assert.AreEqual(2, profile.Data.BonusRacesUsed);
        }

        private void At(int year, int dayOfYear)
        {
            DateTime day = new DateTime(year, 1, 1, 12, 0, 0, DateTimeKind.Utc).AddDays(dayOfYear - 1);
            PlayerProfile.UtcClock = () => day;
        }

        [Test]
        public void DailyUsesCountPerUtcDayAndTheStreakRunsOverTheTurnOfTheYear()
        {
            At(2030, 364);
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            profile.RecordDailyUse();
            Assert.AreEqual(0, profile.GetDailyStreak(), "today's use is in the streak already");
            At(2030, 365);
            Assert.AreEqual(1, profile.GetDailyStreak());
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            for (int i = 0; i < 4; i++)
                profile.RecordDailyUse();
            Assert.AreEqual(-1, profile.GetDailyUsesLeft(), "not bounded below");
            Assert.AreEqual(1, profile.GetDailyStreak());
            At(2031, 1);
            Assert.AreEqual(2, profile.GetDailyStreak(), "day 365 then day 1");
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            profile.RecordDailyUse();
            At(2031, 3);
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            Assert.AreEqual(0, profile.GetDailyStreak(), "a two-day gap breaks the streak");
            Assert.AreEqual(0, profile.Data.DailyStreak);

            At(2032, 1);
            Assert.AreEqual(3, profile.GetDailyUsesLeft(), "the count was cleared on day 3");
            profile.RecordDailyUse();
            At(2033, 1);
            Assert.AreEqual(2, profile.GetDailyUsesLeft(), "a use a year later is the same day of the year");

            var days = new[] { new { last = 365, today = 1, next = true }, new { last = 366, today = 1, next = true },
                               new { last = 364, today = 1, next = false }, new { last = 40, today = 41, next = true },
                               new { last = 40, today = 42, next = false }, new { last = 40, today = 40, next = false } };
            foreach (var d in days)
                Assert.AreEqual(d.next, PlayerProfile.IsNextDay(d.last, d.today), d.last + " -> " + d.today);
        }
    }
}
