using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record")]
    public class SelectionTests
    {
        private CareerWorld world;
        private PlayerProfile profile;
        private RaceEventTiers tiers;
        private CarTierTable table;

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
            profile.EnsureStarterCar();
            tiers = EventFixture.Linked();
            table = new CarTierTable();
            CarTierTable.Instance = table;
        }

        [TearDown]
        public void Stop()
        {
            CarTierTable.Instance = null;
            ChallengeManager.Instance = null;
            world.Dispose();
        }

        private void Complete(params int[] ids)
        {
            foreach (int id in ids)
                profile.RecordEventCompleted(id);
        }

        private static int IdOf(RaceEventData raceEvent)
        {
            return raceEvent != null ? raceEvent.Id : -1;
        }

        [Test]
        public void AFreshProfileGetsEachKindsFirstEventAndTheFirstLadderOfACarItDoesNotOwn()
        {
            TierEventSet set = tiers.TierSet0;
            Assert.AreEqual(10, IdOf(table.PickKindA(set, false)));
            Assert.AreEqual(60, IdOf(table.PickKindD(set, false)));
            Assert.AreEqual(82, IdOf(table.PickKindF(set, false)), "the starter's ladder is owned");
            Assert.AreEqual("hatch", profile.GetTierTextA(0));
            Assert.AreEqual(40, IdOf(table.PickKindE(set, false)));
            Complete(10);
            Assert.AreEqual(20, IdOf(table.PickKindA(set, false)));
            Assert.AreEqual(10, IdOf(table.PickKindA(set, true)), "the preview is the head event");
            Assert.AreEqual(80, IdOf(table.PickKindF(set, true)));
            Assert.AreEqual(70, table.GetKindHFirstGroup(set, false).Events[0].Id);
            CollectionAssert.AreEqual(new[] { 20, 40, 60, 82, 90, 50 }, table.GetPlayableEvents(0).ConvertAll(e => e.Id));
            Assert.AreEqual(20, IdOf(table.FindPlayableEvent(RaceEventRegistry.Instance.FindById(30))));
            Assert.AreEqual(70, IdOf(table.FindPlayableEvent(RaceEventRegistry.Instance.FindById(70))), "kind H is itself");
        }

        [Test]
        public void AFinishedCarLadderIsForgottenAndTheNextUnownedOneTakesItsPlace()
        {
            TierEventSet set = tiers.TierSet0;
            Assert.AreEqual(82, IdOf(table.PickKindF(set, false)));
            Complete(82, 83);
            profile.Data.HasBoughtCar = true;
            profile.AddCarToGarage("hatch", 0);
            Assert.AreEqual(84, IdOf(table.PickKindF(set, false)));
            Assert.AreEqual("coupe", profile.GetTierTextA(0));
            profile.SetTierTextA(0, "supercar");
            Assert.IsNull(table.PickKindF(set, false), "a stored ladder the tier does not have");
        }

        [Test]
        public void KindETakesTheLadderWithTheLeastProgress()
        {
            Complete(40, 41);
            Assert.AreEqual(44, IdOf(table.PickKindE(tiers.TierSet0, false)), "counts 2, 0, 0: ladder 1, its lowest ladder index");
            Complete(44, 45);
            Assert.AreEqual(43, IdOf(table.PickKindE(tiers.TierSet0, false)), "counts 2, 1, 1: the first of the least");
            Complete(42, 43, 46);
            Assert.IsNull(table.PickKindE(tiers.TierSet0, false), "no open ladder");
        }

        [Test]
        public void TheDailyRaceNeedsUsesLeftAndTheDailyTierAndTheChallengeItsTier()
        {
            Assert.AreEqual(50, IdOf(table.PickKindC(tiers.TierSet0, false)));
            Assert.IsNull(table.PickKindC(tiers.TierSet1, false), "tier 1 is not open");
            for (int i = 0; i < 3; i++)
                profile.RecordDailyUse();
            foreach (TierEventSet set in new TierEventSet[] { tiers.TierSet0, tiers.TierSet1 })
                Assert.IsNull(table.PickKindC(set, false), "no daily uses left");

            Assert.IsNull(table.PickKindB(tiers.TierSet1, false), "no challenge");
            var host = new GameObject("challenge");
            try
            {
                ChallengeManager challenge = host.AddComponent<ChallengeManager>();
                ChallengeManager.Instance = challenge;
                challenge.EventId = 195;
                challenge.ChallengeDone = false;
                Assert.AreEqual(195, IdOf(table.PickKindB(tiers.TierSet1, false)));
                Assert.IsNull(table.PickKindB(tiers.TierSet0, false), "only in the challenge's tier");
                challenge.ChallengeDone = true;
                Assert.IsNull(table.PickKindB(tiers.TierSet1, false));
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(host);
            }
        }

        [Test]
        public void TierRewardsWaitForTheAllowanceAndAClaimedCarAlreadyOwnedLeavesTheGarage()
        {
            Assert.AreEqual(0, NotificationIdList.HighestCompletedTier());
            Assert.IsFalse(NotificationIdList.ShowPendingReward());
            profile.SetTierSpecialState(2, 1);
            profile.Data.SpecialEventCounter = 3;
            world.Account.GrantedCounter = 2;
            Assert.IsFalse(NotificationIdList.ShowPendingReward());
            Assert.AreEqual(2, profile.GetTierSpecialState(2), "state 1 without allowance becomes claimed");
            Assert.AreEqual(2, profile.Data.SpecialEventCounter, "the counter is capped at the allowance");
            Assert.IsFalse(NotificationIdList.HasAllowanceLeft());

            Complete(NotificationIdList.TierEventIds[0], NotificationIdList.TierEventIds[3]);
            Assert.AreEqual(3, NotificationIdList.HighestCompletedTier());
            Assert.IsTrue(NotificationIdList.ShowPendingReward());
            Assert.AreEqual(3, CarOfferPanel.offerTier, "the last qualifying tier");

            world.Account.GrantedCounter = 5;
            RaceSetup.GetInstance().RewardCar = new RewardCarRecord { CarKey = "starter", Text = "reward", Value = 9 };
            RaceSetup.GetInstance().RewardSetup = new CarUpgradeSetup();
            profile.Data.CurrentCarKey = "hatch";
            try
            {
                NotificationIdList.ClaimReward(true);
            }
            finally
            {
                RaceSetup.GetInstance().RewardCar = null;
                RaceSetup.GetInstance().RewardSetup = null;
            }
            Assert.AreEqual(1, profile.GetGarageCarCount(), "the owned reward car is not added again");
            Assert.AreEqual(0, profile.FindGarageCar("starter").AcquireValue);
            Assert.AreEqual(2, profile.GetTierSpecialState(3));
            Assert.AreEqual(3, profile.Data.SpecialEventCounter);
            Assert.AreEqual("starter", profile.GetCurrentCarKey(), "the claim still selects the car");
            Assert.IsTrue(world.Profiles.SaveRequested);
            Assert.IsTrue(NotificationIdList.Contains(900));
            Assert.IsFalse(NotificationIdList.Contains(1007));
        }
    }
}
