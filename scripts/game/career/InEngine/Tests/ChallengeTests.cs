using System;
using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // The timed challenge over a small event tree: tier 0 with three rated events and its challenge
    // template, tier 1 with one event and its template (the templates rated far off), no events for tier 2.
    [TestFixture, Property("Label", "career-timers")]
    public class ChallengeTests
    {
        private const string Tree = @"{
 ""TierSet0"": {
  ""KindA"": {""Groups"": [{""Events"": [{""Id"": 10, ""EventRating"": 130, ""OpponentCarKey"": ""starter""},
                                       {""Id"": 11, ""EventRating"": 110, ""OpponentCarKey"": ""hatch"", ""OpponentDriverKey"": ""ace"", ""IsHalfMile"": true,
                                        ""OpponentUpgradeLevels"": [1, 2, 3, 4, 5, 0, 1]},
                                       {""Id"": 12, ""EventRating"": 90, ""OpponentCarKey"": ""coupe""}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 95, ""EventRating"": 100000, ""OpponentCarKey"": ""template""}]}]}
 },
 ""TierSet1"": {
  ""KindA"": {""Groups"": [{""Events"": [{""Id"": 20, ""EventRating"": 300, ""OpponentCarKey"": ""coupe""}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 195, ""EventRating"": 100000}]}]}
 },
 ""TierSet2"": {}, ""TierSet3"": {}, ""TierSet4"": {}
}";

        private TimersWorld world;
        private ChallengeManager challenge;
        private RaceEventTiers tiers;

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            world.Profile.EnsureStarterCar();
            tiers = JsonMapper.ToObject<RaceEventTiers>(Tree);
            RaceEventRegistry.Instance.Tiers = tiers;
            RaceEventRegistry.Instance.OnDataLoaded();
            ChallengeManager.Instance = null;
            challenge = world.Career.Host.AddComponent<ChallengeManager>();
            world.Store.Data.FirstNames = new List<AIDriverName> { new AIDriverName { Text = "Red" } };
            world.Store.Data.LastNames = new List<AIDriverName> { new AIDriverName { Text = "Fox" } };
        }

        [TearDown]
        public void End()
        {
            RaceEventRegistry.Instance.Tiers = null;
            RaceEventRegistry.Instance.OnDataLoaded();
            world.Dispose();
        }

        private void CurrentCar(eCarTier tier, int index)
        {
            CarGarageInstance car = world.Profile.GetOrCreateGarageCar();
            car.Tier = tier;
            car.DefinitionNumber = index;
        }

        private RaceEventData Template(int tier)
        {
            return ChallengeManager.GetTemplate(tier);
        }

        [Test]
        public void AChallengeExpiresOneTickAfterItsHours()
        {
            challenge.StartTime = new DateTime(2026, 3, 29, 10, 0, 0, DateTimeKind.Utc);
            GameClock.Fix(new DateTime(2026, 3, 30, 10, 0, 0, DateTimeKind.Utc), TimeSpan.FromHours(2), 0);
            Assert.IsFalse(challenge.IsExpired());
            GameClock.Fix(new DateTime(2026, 3, 30, 10, 0, 0, DateTimeKind.Utc).AddTicks(1), TimeSpan.FromHours(-5), 0);
            Assert.IsTrue(challenge.IsExpired());
        }

        [Test]
        public void TheClosestEventOfTheCarsTierIsCopiedAndTheEarlierWinsATie()
        {
            // Car tier and index: the event chosen.
            var cases = new[] {
                new { tier = eCarTier.Tier0, index = 105, chosen = 11 },
                new { tier = eCarTier.Tier0, index = 140, chosen = 10 },
                new { tier = eCarTier.Tier0, index = 5, chosen = 12 },
                new { tier = eCarTier.Tier1, index = 0, chosen = 20 },
                new { tier = eCarTier.Tier2, index = 105, chosen = -1 },
            };
            foreach (var c in cases)
            {
                CurrentCar(c.tier, c.index);
                Assert.IsTrue(challenge.ChooseEvent());
                Assert.AreEqual(c.chosen, challenge.EventId, c.tier + " at " + c.index);
            }
            // 100 lies 10 from both 110 and 90: the earlier of the list, 11.
            CurrentCar(eCarTier.Tier0, 105);
            challenge.RestartChallenge();
            Assert.AreEqual(11, challenge.EventId);
            Assert.IsFalse(challenge.ChallengeDone);
            Assert.AreEqual("RedFox", challenge.OpponentName);
            Assert.AreEqual(GameClock.UtcNow, challenge.StartTime);
            RaceEventData template = Template(0);
            Assert.AreEqual("hatch", template.OpponentCarKey);
            Assert.AreEqual("ace", template.OpponentDriverKey);
            Assert.AreEqual(110, template.EventRating);
            Assert.IsTrue(template.IsHalfMile);
            CollectionAssert.AreEqual(new short[] { 1, 2, 3, 4, 5, 0, 1 }, template.OpponentUpgradeLevels);
            Assert.AreEqual(LocalisationManager.Format(ChallengeManager.TitleKey, "RedFox"), template.Name);
            Assert.AreEqual("hatch_strip_day", template.RaceAssetName, "the one race asset of the opponent's car");

            DateTime time; int number; string key; bool done;
            world.Profile.GetSpecialOffer(out time, out number, out key, out done);
            Assert.AreEqual(new object[] { GameClock.UtcNow, 11, "RedFox", false }, new object[] { time, number, key, done });
            Assert.IsTrue(world.Career.Profiles.SaveRequested);
        }

        [Test]
        public void ATierWithoutEventsGivesNoChallenge()
        {
            CurrentCar(eCarTier.Tier2, 105);
            challenge.RestartChallenge();
            Assert.AreEqual(-1, challenge.EventId);
            Assert.AreEqual(0, challenge.GetChallengeTier());
            Assert.IsTrue(challenge.ChallengeDone, "applying it to the template marks it done");
            Assert.IsFalse(challenge.HasChallenge());
        }

        [Test]
        public void RaceAssetsAndNamesFallBack()
        {
            CurrentCar(eCarTier.Tier1, 300);
            challenge.RestartChallenge();
            Assert.AreEqual(1, challenge.GetChallengeTier());
            Assert.AreEqual("coupe_strip_day", Template(1).RaceAssetName);
            CurrentCar(eCarTier.Tier0, 140);
            challenge.RestartChallenge();
            Assert.AreEqual("", Template(0).RaceAssetName, "the starter has no race asset");
            world.Store.Data.LastNames.Clear();
            Assert.AreEqual(ChallengeNameGenerator.FallbackName, ChallengeNameGenerator.GetName());
        }

        [Test]
        public void AnExpiredChallengeIsReplacedWhenTheDataAreRestoredAndTheReminderNeedsThePromptsPast15()
        {
            CurrentCar(eCarTier.Tier0, 105);
            world.Profile.SetSpecialOffer(GameClock.UtcNow.AddHours(-25), 10, "Old", true);
            challenge.OnDataRestored();
            Assert.AreEqual(11, challenge.EventId, "expired: chosen again");
            Assert.IsFalse(challenge.ChallengeDone);
            world.Profile.SetSpecialOffer(GameClock.UtcNow.AddHours(-1), 12, "Kept", false);
            challenge.OnDataRestored();
            Assert.AreEqual(12, challenge.EventId);
            Assert.AreEqual("coupe", Template(0).OpponentCarKey, "not expired: applied as it was");
            world.Profile.SetSpecialOffer(GameClock.UtcNow.AddHours(-1), 999, "Gone", false);
            challenge.OnDataRestored();
            Assert.IsTrue(challenge.ChallengeDone, "its event vanished");

            GameObject prompts = new GameObject("prompts");
            try
            {
                GuidedPromptController controller = prompts.AddComponent<GuidedPromptController>();
                foreach (var c in new[] { new { progress = 14, notices = 0 }, new { progress = 15, notices = 1 } })
                {
                    controller.progress = c.progress;
                    challenge.MarkChallengeDone();
                    Assert.AreEqual(c.notices, TimersWorld.Notices().Count, "progress " + c.progress);
                }
            }
            finally
            {
                GuidedPromptController.instance = null;
                VantleEngine.Object.DestroyImmediate(prompts);
            }
        }
    }
}
