using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The game-services controller on a career record of the test's own with game services switched off
    // (the plug-in's bridge then does nothing, and reports count as done at once).
    [TestFixture, Property("Label", "services-player")]
    public class GameServicesTests
    {
        private GameObject holder;
        private PlayerProfileManager profiles;
        private Kobrix_GameCenterController controller;
        private PlayerProfile career;

        [SetUp]
        public void FreshCareer()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(true);
            holder = new GameObject("services");
            profiles = holder.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            career = new PlayerProfile("career");
            career.CreateNewData();
            profiles.Current = career;
            controller = holder.AddComponent<Kobrix_GameCenterController>();
            PopupManager.Dismiss();
        }

        [TearDown]
        public void Clean()
        {
            Kobrix_GameCenterController.SetGameServicesDisabled(false);
            PlayerProfileManager.Instance = null;
            PopupManager.Dismiss();
            VantleEngine.Object.DestroyImmediate(holder);
        }

        private Kobrix_GameCenterController.ScoreData Score(Leaderboards board)
        {
            return career.Data.LeaderboardScores[(int)board];
        }

        [Test]
        public void TimesConvertToWholeHundredthsWithTiesToEven()
        {
            var cases = new[] { new { seconds = 12.346f, score = 1235 }, new { seconds = 75.5f, score = 7550 },
                                new { seconds = 360.0f, score = 36000 }, new { seconds = 12.345f, score = 1234 },
                                new { seconds = 12.355f, score = 1236 }, new { seconds = 0.004f, score = 0 },
                                new { seconds = 59.999f, score = 6000 } };
            foreach (var c in cases)
                Assert.AreEqual(c.score, Kobrix_GameCenterController.SecondsToScore(c.seconds), c.seconds.ToString());
            Assert.AreEqual(75.5f, Kobrix_GameCenterController.ScoreToSeconds(7550));
            Assert.AreEqual(12.35f, Kobrix_GameCenterController.ScoreToSeconds(1235), 1e-4f);
            Assert.AreEqual(36000, controller.defaultTimeScore);
            Assert.AreEqual(Leaderboards.KX_LB_TIER0_QUARTER, Kobrix_GameCenterController.LeaderboardForTier(0, false));
            Assert.AreEqual(Leaderboards.KX_LB_TIER4_HALF, Kobrix_GameCenterController.LeaderboardForTier(4, true));
        }

        [Test]
        public void TimeBoardsTakeLowerScoresBoardTwoHigherAndBoardOneFollowsTheTotal()
        {
            Assert.AreEqual(360000, controller.GetBestScore(Leaderboards.KX_LB_TOTAL_TIME));
            Assert.IsFalse(controller.SubmitScore(36001, Leaderboards.KX_LB_TIER1_QUARTER), "slower");
            Assert.IsFalse(controller.SubmitScore(36000, Leaderboards.KX_LB_TIER1_QUARTER), "equal");
            Assert.IsTrue(controller.SubmitScore(1235, Leaderboards.KX_LB_TIER1_QUARTER));
            Assert.AreEqual(1235, Score(Leaderboards.KX_LB_TIER1_QUARTER).Value);
            Assert.AreEqual(ScoreStatus.Confirmed, Score(Leaderboards.KX_LB_TIER1_QUARTER).Status, "reported off the device at once");
            Assert.AreEqual(9 * 36000 + 1235, Score(Leaderboards.KX_LB_TOTAL_TIME).Value);
            Assert.AreEqual(controller.GetTotalTime(), Score(Leaderboards.KX_LB_TOTAL_TIME).Value);
            Assert.IsTrue(controller.SubmitScore(2000, Leaderboards.KX_LB_TIER3_HALF));
            Assert.AreEqual(8 * 36000 + 1235 + 2000, Score(Leaderboards.KX_LB_TOTAL_TIME).Value);

            Assert.IsTrue(controller.SubmitScore(500, Leaderboards.KX_LB_CAREER_TOTAL));
            Assert.IsFalse(controller.SubmitScore(400, Leaderboards.KX_LB_CAREER_TOTAL), "lower on board 2");
            Assert.AreEqual(500, Score(Leaderboards.KX_LB_CAREER_TOTAL).Value);
            Assert.AreEqual(8 * 36000 + 1235 + 2000, Score(Leaderboards.KX_LB_TOTAL_TIME).Value, "board 2 is no time");
            Assert.IsTrue(profiles.SaveRequested);
            career.Data.LeaderboardScores.RemoveAt(5);
            Assert.IsFalse(controller.SubmitScore(1, (Leaderboards)5), "no record");
            Assert.AreEqual(0, controller.GetBestScore((Leaderboards)5));
        }

        [Test]
        public void UnlockingMovesLockedToReportedAndRefusesConfirmedUnlessForced()
        {
            var record = career.Data.AchievementProgress[(int)Achievements.KX_ACH_07];
            Assert.IsTrue(controller.Unlock(Achievements.KX_ACH_07));
            Assert.AreEqual(AchievementStatus.Reported, record.Status);
            Assert.IsTrue(controller.Unlock(Achievements.KX_ACH_07), "reported again");
            Assert.AreEqual(AchievementStatus.Reported, record.Status);
            controller.OnAchievementReported("KX_ACH_07");
            Assert.AreEqual(AchievementStatus.Confirmed, record.Status);
            Assert.IsFalse(controller.Unlock(Achievements.KX_ACH_07));
            Assert.IsTrue(controller.Unlock(Achievements.KX_ACH_07, false, true));
            Assert.AreEqual(AchievementStatus.Confirmed, record.Status);
            controller.OnAchievementReported("no such achievement");
            controller.OnScoreReported("no such board");
            career.Data.AchievementProgress.RemoveAt(41);
            Assert.IsFalse(controller.Unlock(Achievements.KX_ACH_41));
        }

        [Test]
        public void SynchronisingConfirmsWhatTheServiceHasAndReportsTheRest()
        {
            career.Data.AchievementProgress[1].Status = AchievementStatus.Reported;
            career.Data.AchievementProgress[2].Status = AchievementStatus.Confirmed;
            career.Data.AchievementProgress[3].Status = AchievementStatus.Reported;
            controller.SynchroniseAchievements(new List<GameServicesAchievement> {
                new GameServicesAchievement { Identifier = "KX_ACH_03", Completed = true },
                new GameServicesAchievement { Identifier = "KX_ACH_05", Completed = true } });
            Assert.AreEqual(AchievementStatus.Reported, career.Data.AchievementProgress[1].Status, "missing: reported again");
            Assert.AreEqual(AchievementStatus.Confirmed, career.Data.AchievementProgress[2].Status, "missing: forced again");
            Assert.AreEqual(AchievementStatus.Confirmed, career.Data.AchievementProgress[3].Status);
            Assert.AreEqual(AchievementStatus.Confirmed, career.Data.AchievementProgress[5].Status);
            Assert.AreEqual(AchievementStatus.Locked, career.Data.AchievementProgress[4].Status);

            Score(Leaderboards.KX_LB_TIER0_QUARTER).Value = 1500;
            Score(Leaderboards.KX_LB_TIER0_HALF).Value = 2500;
            controller.SynchroniseScores(new List<GameServicesScore> {
                new GameServicesScore { Category = "KX_LB_TIER0_QUARTER", PlayerAlias = "", Value = 1500 },
                new GameServicesScore { Category = "KX_LB_TIER0_HALF", PlayerAlias = "someone else", Value = 2500 } });
            Assert.AreEqual(ScoreStatus.Confirmed, Score(Leaderboards.KX_LB_TIER0_QUARTER).Status);
            Assert.AreEqual(ScoreStatus.NotConfirmed, Score(Leaderboards.KX_LB_TIER0_HALF).Status, "another player's entry");
        }

        [Test]
        public void WrongRecordCountsAreResetToFreshRecords()
        {
            career.Data.AchievementProgress.RemoveAt(0);
            career.Data.AchievementProgress[3].Status = AchievementStatus.Confirmed;
            controller.EnsureRecords();
            Assert.AreEqual(42, career.Data.AchievementProgress.Count);
            for (int id = 0; id < 42; id++)
            {
                Assert.AreEqual((Achievements)id, career.Data.AchievementProgress[id].Id);
                Assert.AreEqual(AchievementStatus.Locked, career.Data.AchievementProgress[id].Status);
            }
            Assert.IsTrue(profiles.SaveRequested);
            profiles.SaveRequested = false;
            controller.EnsureRecords();
            Assert.IsFalse(profiles.SaveRequested, "nothing to mend");
            int[] expected = { 0, 360000, 0, 36000, 36000, 36000, 36000, 36000, 36000, 36000, 36000, 36000, 36000 };
            for (int board = 0; board < 13; board++)
                Assert.AreEqual(expected[board], career.Data.LeaderboardScores[board].Value, board.ToString());
        }

        [Test]
        public void AnotherPlayerSigningInShowsTheNoticeOnceUntilTheNextSignIn()
        {
            var accounts = new GameObject("accounts");
            try
            {
                accounts.AddComponent<AccountRequestBuilder>();
                AccountManager manager = accounts.AddComponent<AccountManager>();
                manager.CurrentAccount = new Account { PlayerId = "G:100" };
                controller.OnAuthenticated();
                Assert.IsTrue(controller.IsSignedIn());
                Assert.IsTrue(controller.IsPlayerChanged());
                controller.HandlePlayerChange();
                Assert.IsTrue(PopupManager.IsPopupShown(Kobrix_GameCenterController.PlayerChangedIdentifier));
                Assert.IsFalse(controller.IsPlayerChanged());
                Assert.IsNotNull(PopupManager.Current.button2Callback);
                PopupManager.Dismiss();
                controller.OnAuthenticated();
                controller.HandlePlayerChange();
                Assert.IsFalse(PopupManager.IsPopupShown(Kobrix_GameCenterController.PlayerChangedIdentifier), "once");
                controller.SignIn();
                controller.OnAuthenticated();
                controller.HandlePlayerChange();
                Assert.IsTrue(PopupManager.IsPopupShown(Kobrix_GameCenterController.PlayerChangedIdentifier), "again after a sign-in");

                // The game's (re)initialisation signs in: the notice is due once more.
                PopupManager.Dismiss();
                controller.OnAuthenticated();
                controller.HandlePlayerChange();
                Assert.IsFalse(PopupManager.IsPopupShown(Kobrix_GameCenterController.PlayerChangedIdentifier));
                AssetSystemManager.RaiseRestarted(AssetSystemManager.Reason.NewCareer);
                controller.OnAuthenticated();
                controller.HandlePlayerChange();
                Assert.IsTrue(PopupManager.IsPopupShown(Kobrix_GameCenterController.PlayerChangedIdentifier),
                              "again after the restart's sign-in");
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(accounts);
            }
        }

        // The companion listener hands the plug-in's answers to the controller: the sign-in, a reported score and
        // achievement, the service's list of achievements.
        [Test]
        public void TheListenerHandsTheServicesAnswersToTheController()
        {
            holder.AddComponent<GameServicesEventListener>();
            Assert.IsFalse(controller.IsSignedIn());
            GameServicesEvents.RaisePlayerAuthenticated();
            Assert.IsTrue(controller.IsSignedIn());

            Assert.AreEqual(ScoreStatus.NotConfirmed, Score(Leaderboards.KX_LB_TIER0_QUARTER).Status);
            GameServicesEvents.RaiseScoreReported("KX_LB_TIER0_QUARTER");
            Assert.AreEqual(ScoreStatus.Confirmed, Score(Leaderboards.KX_LB_TIER0_QUARTER).Status);

            Assert.IsTrue(controller.Unlock(Achievements.KX_ACH_18, false));
            GameServicesEvents.RaiseAchievementReported("KX_ACH_18");
            Assert.AreEqual(AchievementStatus.Confirmed, career.Data.AchievementProgress[18].Status);

            GameServicesEvents.RaiseAchievementsLoaded(new List<GameServicesAchievement>
            {
                new GameServicesAchievement { Identifier = "KX_ACH_18", PercentComplete = 100, Completed = true },
            });
            Assert.AreEqual(AchievementStatus.Confirmed, career.Data.AchievementProgress[18].Status);
            Assert.AreEqual(1, controller.serviceAchievements.Count);

            // Gone with its object: the events reach nothing.
            VantleEngine.Object.DestroyImmediate(holder.GetComponent<GameServicesEventListener>());
            career.Data.LeaderboardScores[(int)Leaderboards.KX_LB_TIER0_HALF].Status = ScoreStatus.NotConfirmed;
            GameServicesEvents.RaiseScoreReported("KX_LB_TIER0_HALF");
            Assert.AreEqual(ScoreStatus.NotConfirmed, Score(Leaderboards.KX_LB_TIER0_HALF).Status);
        }
    }
}
