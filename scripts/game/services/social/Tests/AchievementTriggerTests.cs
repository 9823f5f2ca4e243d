using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The achievement rules on a career record of the test's own, game services switched off.
    [TestFixture, Property("Label", "services-player")]
    public class AchievementTriggerTests
    {
        private GameObject holder;
        private PlayerProfile career;

        [SetUp]
        public void FreshCareer()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(true);
            holder = new GameObject("services");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            career = new PlayerProfile("career");
            career.CreateNewData();
            PlayerProfileManager.Instance.Current = career;
            holder.AddComponent<Kobrix_GameCenterController>();
            RaceSetup.GetInstance().Event = new RaceEventData { Id = 5383, IsHalfMile = false };
            RaceSetup.GetInstance().SameCarRace = false;
        }

        [TearDown]
        public void Clean()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(false);
            PlayerProfileManager.Instance = null;
            RaceResults.RecordResult(null);
            RaceResults.OpponentResult = null;
            RaceSetup.GetInstance().Event = null;
            AchievementEventLists.Sizes = new int[5];
            VantleEngine.Object.DestroyImmediate(holder);
        }

        private bool Unlocked(int id)
        {
            return career.Data.AchievementProgress[id].Status != AchievementStatus.Locked;
        }

        [Test]
        public void TheMarginRulesFollowTheDifferenceAndNeedAnOpponent()
        {
            var cases = new[] {
                new { d = 0.0f, opponent = true, won18 = false, won19 = false, lost20 = false, rule9 = false },
                new { d = -1.0f, opponent = true, won18 = false, won19 = false, lost20 = false, rule9 = true },
                new { d = -1.5f, opponent = true, won18 = true, won19 = false, lost20 = false, rule9 = true },
                new { d = -0.005f, opponent = true, won18 = false, won19 = true, lost20 = false, rule9 = true },
                new { d = 0.005f, opponent = true, won18 = false, won19 = false, lost20 = true, rule9 = false },
                new { d = -2.0f, opponent = false, won18 = false, won19 = false, lost20 = false, rule9 = false },
            };
            foreach (var c in cases)
            {
                career.Data.AchievementProgress = Kobrix_GameCenterController.NewAchievementRecords();
                RaceResults.RecordResult(new RaceResult { FinishTime = 12.0f, FinishSpeedMph = 120, ShiftCount = 0 });
                RaceResults.OpponentResult = c.opponent ? new RaceResult { FinishTime = 12.0f - c.d } : null;
                AchievementTriggers.CheckRaceResult();
                string what = "d " + c.d + (c.opponent ? "" : " without an opponent");
                Assert.AreEqual(c.won18, Unlocked(18), what + ": 18");
                Assert.AreEqual(c.won19, Unlocked(19), what + ": 19");
                Assert.AreEqual(c.lost20, Unlocked(20), what + ": 20");
                Assert.AreEqual(c.rule9, Unlocked(30), what + ": 30 (no shift)");
                Assert.AreEqual(c.rule9, Unlocked(9), what + ": event 5383");
            }
        }

        [Test]
        public void TimeSpeedShiftAndFigureRules()
        {
            var cases = new[] {
                new { half = false, time = 9.9f, speed = 180f, shifts = 3, firsts = 3, figure = 152.5f, expected = new[] { 15, 17, 21, 14 } },
                new { half = true, time = 14.9f, speed = 179.9f, shifts = 2, firsts = 2, figure = 152.4f, expected = new[] { 16 } },
                new { half = false, time = 10.0f, speed = 100f, shifts = 4, firsts = 3, figure = 0f, expected = new int[0] },
            };
            foreach (var c in cases)
            {
                career.Data.AchievementProgress = Kobrix_GameCenterController.NewAchievementRecords();
                RaceSetup.GetInstance().Event = new RaceEventData { Id = 1, IsHalfMile = c.half };
                RaceResults.RecordResult(new RaceResult { FinishTime = c.time, FinishSpeedMph = c.speed, ShiftCount = c.shifts,
                                                          RatingCount1 = c.firsts, CarFigure = c.figure });
                RaceResults.OpponentResult = null;
                AchievementTriggers.CheckRaceResult();
                var unlocked = new System.Collections.Generic.List<int>();
                for (int id = 0; id < 42; id++)
                    if (Unlocked(id))
                        unlocked.Add(id);
                unlocked.Sort();
                var expected = new System.Collections.Generic.List<int>(c.expected);
                expected.Sort();
                Assert.AreEqual(expected.ToArray(), unlocked.ToArray(), c.time + " s");
            }
        }

        [Test]
        public void TheRaceSubmitsItsTimeAndTheCareerTotalAndCompletionsUnlockPairs()
        {
            career.Data.PrimaryEarned = 900;
            career.Data.Garage.Add(new CarGarageInstance { CarKey = "tier2", Tier = eCarTier.Tier2 });
            career.Data.CurrentCarKey = "tier2";
            AchievementEventLists.Sizes = new[] { 7, 0, 0, 0, 4 };
            career.Data.SetCompletedEventsInTier(0, 3);
            career.Data.SetCompletedEventsInTier(4, 4);
            RaceResults.RecordResult(new RaceResult { FinishTime = 11.234f, FinishSpeedMph = 100 });
            AchievementTriggers.CheckRaceResult();
            Assert.AreEqual(900, career.Data.LeaderboardScores[(int)Leaderboards.KX_LB_CAREER_TOTAL].Value);
            Assert.AreEqual(1123, career.Data.LeaderboardScores[(int)Leaderboards.KX_LB_TIER2_QUARTER].Value);
            Assert.IsTrue(Unlocked(1), "half of an odd list, rounded down");
            Assert.IsFalse(Unlocked(2));
            Assert.IsFalse(Unlocked(40));
            Assert.IsTrue(Unlocked(41));
            RaceSetup.GetInstance().SameCarRace = true;
            RaceResults.RecordResult(new RaceResult { FinishTime = 10.5f, FinishSpeedMph = 100 });
            AchievementTriggers.CheckRaceResult();
            Assert.AreEqual(1123, career.Data.LeaderboardScores[(int)Leaderboards.KX_LB_TIER2_QUARTER].Value, "same-car races keep the board");
        }

        [Test]
        public void SpendingAndNamedItems()
        {
            AchievementTriggers.CheckSecondarySpent(249);
            Assert.IsFalse(Unlocked(32));
            AchievementTriggers.CheckSecondarySpent(250);
            Assert.IsTrue(Unlocked(32));
            AchievementTriggers.CheckPrimarySpent(4999999);
            Assert.IsFalse(Unlocked(27));
            AchievementTriggers.CheckPrimarySpent(5000000);
            Assert.IsTrue(Unlocked(27));
            Assert.AreEqual("KX_ACH_35", AchievementTriggers.CheckNamedItem(AchievementTriggers.ItemNames[2]));
            Assert.IsTrue(Unlocked(35));
            Assert.AreEqual("", AchievementTriggers.CheckNamedItem("Nothing"));
            Assert.AreEqual("", AchievementTriggers.CheckNamedItem(null));
        }
    }
}
