using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GamePrompts.Tests
{
    // Version texts, numbered keys and notice variants, the colour helpers and the log's platform kinds.
    [TestFixture, Property("Label", "guided-prompts,fidelity-1")]
    public class PromptUtilityTests
    {
        [Test]
        public void VersionsCompareByNumberedPartsAndBadTextsOrderFirstWithoutRaising()
        {
            var cases = new[]
            {
                new { a = "1.2", b = "1.2.0", order = 0 },
                new { a = "1.10", b = "1.9", order = 1 },
                new { a = "1.9", b = "1.10", order = -1 },
                new { a = "", b = "1", order = -1 },
                new { a = "1", b = "", order = 1 },
                new { a = (string)null, b = "1.0", order = -1 },
                new { a = "1.0", b = (string)null, order = 1 },
                new { a = "1.2b", b = "1.0", order = -1 },
                new { a = "1..2", b = "1.0", order = -1 },
                new { a = "99999999999", b = "1.0", order = -1 },
                new { a = "1.0", b = "2147483648", order = 1 },
                new { a = "2147483647", b = "1.0", order = 1 },
                // White space round a part is what an int32 parse takes.
                new { a = " 1.0", b = "1.0", order = 0 },
                new { a = "1.2\n", b = "1.2", order = 0 },
                new { a = "1. 3", b = "1.2", order = 1 },
                new { a = "1.", b = "1.0", order = -1 },
                new { a = "", b = "", order = -1 },
                new { a = "2.0.1", b = "2.0.0.9", order = 1 },
            };
            foreach (var c in cases)
            {
                string what = "'" + c.a + "' against '" + c.b + "'";
                Assert.AreEqual(c.order, VersionCompare.Compare(c.a, c.b), what);
                Assert.AreEqual(c.order == 0, VersionCompare.AreEqual(c.a, c.b), what);
                Assert.AreEqual(c.order > 0, VersionCompare.IsGreater(c.a, c.b), what);
                Assert.AreEqual(c.order, VersionCheck.CompareVersions(c.a, c.b), "the services' comparison is this one");
            }
            foreach (string bad in new[] { null, "", "1.2b", "1..2", "99999999999", ".1", "1.-", "v1" })
                Assert.IsFalse(VersionCompare.IsValid(bad), bad);
            Assert.IsTrue(VersionCompare.IsValid("0.0.1"));
        }

        [Test]
        public void AVersionIsComparedWithTheTextACareerRecordCarries()
        {
            var data = new PlayerProfileData { SaveVersion = "1.4" };
            Assert.IsTrue(VersionCompare.IsSameAs("1.4.0", data));
            Assert.IsTrue(VersionCompare.IsNewerThan("1.10", data));
            Assert.IsFalse(VersionCompare.IsNewerThan("1.4", "1.4"));
            Assert.IsTrue(VersionCompare.IsNewerThan("1.0", new object()), "an object without a version is invalid");
        }

        [Test]
        public void TheShiftTutorialsDoneFlagIsASavedFlagOfItsOwn()
        {
            var data = new PlayerProfileData();
            Assert.IsFalse(data.introRaceTutorialDone, "a fresh career has not done it");
            data.introRaceTutorialDone = true;
            Assert.IsTrue(data.PromptFlagC);
            Assert.IsFalse(data.PromptFlagA, "not the upgrade prompt's flag");
            Assert.IsFalse(data.PromptFlagB, "not the skip notice's flag");
        }

        [Test]
        public void NumberedKeysAreBuiltInDecimalAndNoticeBodiesCycleThroughTheirVariants()
        {
            LocalisationManager.LookupMode mode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            try
            {
                Assert.AreEqual("TEXT_NUMBERED_12", Localisation.GetNumberedText(12));
                Assert.AreEqual("TEXT_TIER_TITLE_3", Localisation.GetTierTitle(3));
                Assert.AreEqual("TEXT_CARD_2_TITLE", Localisation.GetCardTitle(2));
                Assert.AreEqual("TEXT_CARD_ITEM_1_4", Localisation.GetCardItemText(1, 4));
                Assert.AreEqual("TEXT_CARD_3_PROGRESS_2", Localisation.GetProgressText(3, 2));
                Assert.AreEqual("TEXT_CARD_3_PROGRESS_2_WON", Localisation.GetChosenProgressText(3, 2));
                Assert.AreEqual("TEXT_CARD_2_FINALE_1", Localisation.GetGroupFinaleText(2, 4), "a variant above 3 is 1");
                Assert.AreEqual(1, Localisation.lastFinaleVariant);
                Assert.AreEqual("TEXT_CARD_2_FINALE_3", Localisation.GetGroupFinaleText(2, 3));
                Assert.AreEqual("TEXT_CARD_5_FINALE_1_WON", Localisation.GetChosenGroupFinaleText(5, 9));
                Assert.AreEqual(1, Localisation.lastChosenFinaleVariant);
                Assert.AreEqual(3, Localisation.lastFinaleVariant, "each has its own stored variant");
                Assert.AreEqual("TEXT_CARD_1_PAIR_2", Localisation.BuildPairKey(1, 2));
                Assert.AreEqual("TEXT_CARD_1_PAIR_2", Localisation.GetFinaleText(1, 2));
                Assert.AreEqual("TEXT_CARD_10_GROUP_TITLE", Localisation.GetGroupNoticeTitle(10));
                Assert.AreEqual("TEXT_CARD_4_LASTTHREE_TITLE", Localisation.GetLastThreeNoticeTitle(4));

                Localisation.groupNoticeVariant = 4;
                var bodies = new List<string>();
                for (int i = 0; i < 6; ++i)
                    bodies.Add(Localisation.GetGroupNoticeBody(2));
                CollectionAssert.AreEqual(new[] { "TEXT_CARD_2_GROUP_5", "TEXT_CARD_2_GROUP_1", "TEXT_CARD_2_GROUP_2",
                                                  "TEXT_CARD_2_GROUP_3", "TEXT_CARD_2_GROUP_4", "TEXT_CARD_2_GROUP_5" },
                                          bodies);
                Localisation.lastThreeVariant = 2;
                CollectionAssert.AreEqual(new[] { "TEXT_CARD_1_FINALE_3_LASTTHREE", "TEXT_CARD_1_FINALE_1_LASTTHREE" },
                                          new[] { Localisation.GetLastThreeNoticeBody(1),
                                                  Localisation.GetLastThreeNoticeBody(1) });
            }
            finally
            {
                LocalisationManager.Mode = mode;
            }
        }

        [Test]
        public void TheFirstNoticeOfARunStartsAtARandomVariantInItsRange()
        {
            var firsts = new HashSet<int>();
            for (int i = 0; i < 200; ++i)
            {
                int counter = 0;
                int k = Localisation.NextVariant(ref counter, 4, 5);
                Assert.That(k, Is.InRange(1, 4), "Range(0, 4) plus one");
                firsts.Add(k);
                counter = 0;
                Assert.That(Localisation.NextVariant(ref counter, 2, 3), Is.InRange(1, 2));
            }
            Assert.Greater(firsts.Count, 1, "not always the same start");
        }

        [Test]
        public void TierOfferCarsFallBackToTierZeroOutsideZeroToFour()
        {
            Assert.AreEqual("TIER_CAR_NAME_3", RaceEventNotices.GetTierCarNameKey(3));
            Assert.AreEqual(RaceEventNotices.GetTierCarNameKey(0), RaceEventNotices.GetTierCarNameKey(7));
            Assert.AreEqual(RaceEventNotices.GetTierCarNameKey(0), RaceEventNotices.GetTierCarNameKey(-1));
            PopupManager manager = PopupManager.GetInstance();
            string[] saved = manager.imageGroup1;
            manager.imageGroup1 = new[] { "tier0", "tier1", "tier2", "tier3", "tier4" };
            try
            {
                Assert.AreEqual("tier4", RaceEventNotices.GetTierCarImageName(4));
                Assert.AreEqual("tier0", RaceEventNotices.GetTierCarImageName(7));
            }
            finally
            {
                manager.imageGroup1 = saved;
            }
        }

        [Test]
        public void NoticesOfAMissingEventOrRaceModeAnswerFalseWithoutAPopup()
        {
            PopupManager.Dismiss();
            var noKind = new RaceEventData();
            Assert.IsFalse(RaceEventNotices.OnRaceFinished(null, null, false));
            Assert.IsFalse(RaceEventNotices.OnRaceFinished(null, noKind, false));
            Assert.IsFalse(RaceEventNotices.OnLineUp(null, noKind, RaceSetup.GetInstance()));
            Assert.IsFalse(Localisation.ShowGroupPositionNotice(null, noKind, false));
            Assert.IsFalse(GroupFinaleNotices.OnRaceFinished(null, null, true));
            Assert.IsNull(PopupManager.GetShownData());
        }

        [Test]
        public void TheLastTwoEventsOfAGroupAreItsFinale()
        {
            var group = new RaceEventGroup();
            for (int i = 0; i < 4; ++i)
                group.Events.Add(new RaceEventData { Group = group });
            CollectionAssert.AreEqual(new[] { 0, 0, 2, 1 },
                                      group.Events.ConvertAll(e => GroupFinaleNotices.PlaceFromEnd(e)));
            Assert.AreEqual(0, GroupFinaleNotices.PlaceFromEnd(new RaceEventData()));
            var single = new RaceEventGroup();
            single.Events.Add(new RaceEventData { Group = single });
            Assert.AreEqual(0, GroupFinaleNotices.PlaceFromEnd(single.Events[0]), "a daily race's group of one is no series");
        }

        [Test]
        public void DesaturationMovesTowardTheLumaGreyWithTheGivenAlpha()
        {
            Color same = ColourMath.Desaturate(0.2f, 0.4f, 0.9f, 0.3f, 0f);
            Assert.AreEqual(new Color(0.2f, 0.4f, 0.9f, 0.3f), same);
            float grey = 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.9f;
            Color full = ColourMath.Desaturate(0.2f, 0.4f, 0.9f, 1f, 1f);
            Assert.AreEqual(grey, full.r, 1e-6f);
            Assert.AreEqual(grey, full.g, 1e-6f);
            Assert.AreEqual(grey, full.b, 1e-6f);
            Color half = ColourMath.Desaturate(1f, 0f, 0f, 0.5f, 0.5f);
            Assert.AreEqual((1f + 0.299f) / 2f, half.r, 1e-6f);
            Assert.AreEqual(0.299f / 2f, half.g, 1e-6f);
            Assert.AreEqual(0.5f, half.a);
        }

        [Test]
        public void TheNearestPointIsTheClosestWithinTheSearchLimit()
        {
            Assert.AreEqual(-1, ColourMath.FindNearestIndex(new List<Vector3>(), 0f, 0f, 0f));
            var points = new List<Vector3> { new Vector3(5f, 0f, 0f), new Vector3(1f, 1f, 0f), new Vector3(1f, 1f, 0f),
                                             new Vector3(-3f, 0f, 0f) };
            Assert.AreEqual(1, ColourMath.FindNearestIndex(points, 0.9f, 0.8f, 0f), "the first of two equal ones");
            Assert.AreEqual(3, ColourMath.FindNearestIndex(points.ToArray(), -2f, 0f, 0f));
            Assert.AreEqual(-1, ColourMath.FindNearestIndex(new[] { new Vector3(2e4f, 0f, 0f) }, 0f, 0f, 0f),
                            "farther than the starting best of 1e8 squared");
        }

        [Test]
        public void PlatformKindsAndChannels()
        {
            Assert.AreEqual(GameLog.PlatformKind.Phone, GameLog.KindOf(RuntimePlatform.IPhonePlayer));
            Assert.AreEqual(GameLog.PlatformKind.Windows, GameLog.KindOf(RuntimePlatform.WindowsPlayer));
            Assert.AreEqual(GameLog.PlatformKind.Windows, GameLog.KindOf(RuntimePlatform.WindowsEditor));
            Assert.AreEqual(GameLog.PlatformKind.Other, GameLog.KindOf(RuntimePlatform.OSXPlayer));
            Assert.AreEqual(0, (int)GameLog.PlatformKind.Phone);
            Assert.AreEqual(2, (int)GameLog.PlatformKind.Windows);
            Assert.AreEqual(GameLog.GetPlatformKind().ToString(), GameLog.GetPlatformKindName());
            Assert.IsFalse(GameLog.IsChannelEnabled(GameLog.Channel.Prompts));
            GameLog.EnableChannel(GameLog.Channel.Prompts);
            Assert.IsTrue(GameLog.IsChannelEnabled(GameLog.Channel.Prompts));
            GameLog.DisableChannel(GameLog.Channel.Prompts);
            Assert.IsFalse(GameLog.IsChannelEnabled(GameLog.Channel.Prompts));
            StringAssert.EndsWith("] Race: lap 3 of 4",
                                  GameLog.FormatLine(GameLog.Channel.Race, "lap {0} of {1}", new object[] { 3, 4 }));
            StringAssert.StartsWith("[" + Time.frameCount + "]", GameLog.FormatLine(GameLog.Channel.Race, "x", null));
        }
    }
}
