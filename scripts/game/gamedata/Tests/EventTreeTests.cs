using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // Two tiers of events in the data's own form: tier 1 with every kind, tier 0 with a seven-event ladder,
    // a second kind-A group and groups of kinds C, H and B.
    internal static class TwoTierFixture
    {
        public const string Json = @"{
 ""TierSet1"": {
  ""KindA"": {""Groups"": [{""Name"": ""L1"", ""Events"": [{""Id"": 101, ""LadderIndex"": 0}, {""Id"": 102, ""LadderIndex"": 1}, {""Id"": 103, ""LadderIndex"": 2}]}]},
  ""KindE"": {""Groups"": [{""Events"": [{""Id"": 111}]}]},
  ""KindC"": {""Groups"": [{""Events"": [{""Id"": 121}]}]},
  ""KindD"": {""Groups"": [{""Events"": [{""Id"": 131, ""LadderIndex"": 0}, {""Id"": 132, ""LadderIndex"": 1}, {""Id"": 133, ""LadderIndex"": 2}]}]},
  ""KindH"": {""Groups"": [{""Events"": [{""Id"": 141}]}]},
  ""KindF"": {""Groups"": [{""Events"": [{""Id"": 151}]}]},
  ""KindG"": {""Groups"": [{""Events"": [{""Id"": 161}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 171}]}]},
  ""ExtraEvent"": {""Id"": 901}
 },
 ""TierSet0"": {
  ""KindA"": {""Groups"": [
    {""Name"": ""L0"", ""Events"": [{""Id"": 1, ""LadderIndex"": 0}, {""Id"": 2, ""LadderIndex"": 1}, {""Id"": 3, ""LadderIndex"": 2},
      {""Id"": 4, ""LadderIndex"": 3}, {""Id"": 5, ""LadderIndex"": 4}, {""Id"": 6, ""LadderIndex"": 5}, {""Id"": 7, ""LadderIndex"": 6}]},
    {""Name"": ""L0B"", ""Events"": [{""Id"": 8, ""LadderIndex"": 2}]}]},
  ""KindC"": {""Groups"": [{""Events"": [{""Id"": 21}, {""Id"": 22}]}]},
  ""KindH"": {""Groups"": [{""Events"": [{""Id"": 31}]}]},
  ""KindB"": {""Groups"": [{""Events"": [{""Id"": 41}]}]}
 },
 ""ExtraEventA"": {""Id"": 990},
 ""ExtraEventB"": {""Id"": 991}
}";

        // The tree linked as an accepted load links it.
        public static RaceEventTiers Linked()
        {
            RaceEventTiers tiers = JsonMapper.ToObject<RaceEventTiers>(Json);
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            registry.Tiers = tiers;
            registry.OnDataLoaded();
            return tiers;
        }
    }

    [TestFixture, Property("Label", "game-data")]
    public class EventTreeTests
    {
        [TearDown]
        public void Clean()
        {
            RaceEventRegistry.Instance.Shutdown();
            RaceEventRegistry.EventsLoaded = null;
        }

        private static List<int> Ids(IEnumerable<RaceEventData> events)
        {
            var ids = new List<int>();
            foreach (RaceEventData e in events)
                ids.Add(e.Id);
            return ids;
        }

        [Test]
        public void LinkingListsEventsTierSetByTierSetAndSetsTheBackReferences()
        {
            int raised = 0;
            RaceEventRegistry.EventsLoaded = () => raised++;
            RaceEventTiers tiers = TwoTierFixture.Linked();
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            Assert.IsTrue(registry.IsLoaded);
            Assert.AreEqual(1, raised);
            // TierSet3, 2 absent; TierSet1 before TierSet0; kinds in the order A E C D H F G B.
            CollectionAssert.AreEqual(new[] { 101, 102, 103, 111, 121, 131, 132, 133, 141, 151, 161, 171,
                                              1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 31, 41 }, Ids(registry.Events));
            foreach (TierEventSet set in new TierEventSet[] { tiers.TierSet1, tiers.TierSet0 })
            {
                foreach (RaceKind kind in set.GetKinds())
                {
                    Assert.AreSame(set, kind.TierSet);
                    foreach (RaceEventGroup group in kind.Groups)
                    {
                        Assert.AreSame(kind, group.Kind);
                        foreach (RaceEventData e in group.Events)
                        {
                            Assert.AreSame(group, e.Group);
                            Assert.AreSame(kind, e.Kind);
                        }
                    }
                }
            }
            Assert.AreEqual(1, tiers.TierSet1.GetTier());
            Assert.AreEqual(0, tiers.TierSet0.GetTier());
            Assert.AreSame(tiers.TierSet0, tiers.GetTierSet(0));
            Assert.AreSame(tiers.TierSet1, tiers.GetTierSet(eCarTier.Tier1));
            Assert.IsNull(tiers.GetTierSet(5));

            // Extras stay outside every kind and the list.
            foreach (RaceEventData extra in new[] { tiers.ExtraEventA, tiers.ExtraEventB, tiers.TierSet1.ExtraEvent })
            {
                Assert.IsNull(extra.Kind);
                Assert.IsNull(extra.Group);
                Assert.IsNull(registry.FindById(extra.Id));
                Assert.IsFalse(extra.IsRaceKindA());
                Assert.IsFalse(extra.IsUncountedKind());
                int n;
                Assert.AreEqual(-1, extra.GetPositionInGroup(out n));
                Assert.AreEqual(0, n);
            }
            Assert.IsTrue(RaceEventTiers.IsExtraEvent(tiers.ExtraEventA));
            Assert.IsFalse(RaceEventTiers.IsExtraEvent(JsonMapper.ToObject<RaceEventData>(@"{""Id"": 990}")), "by reference, not id");

            // Kind tests are exact.
            Assert.IsTrue(registry.FindById(121).IsRaceKindC());
            Assert.IsTrue(registry.FindById(121).IsUncountedKind());
            Assert.IsTrue(registry.FindById(141).IsKindHEvent());
            Assert.IsFalse(registry.FindById(151).IsUncountedKind());
            Assert.IsTrue(registry.FindById(161).IsRaceKindG());
        }

        [Test]
        public void ASecondLoadLeavesNoStaleEvent()
        {
            TwoTierFixture.Linked();
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            RaceEventData first = registry.FindById(5);
            RaceEventTiers second = TwoTierFixture.Linked();
            Assert.AreEqual(24, registry.Events.Count);
            Assert.AreNotSame(first, registry.FindById(5));
            Assert.AreSame(second.TierSet0.KindA.Groups[0].Events[4], registry.FindById(5));
        }

        [Test]
        public void EventCountsLeaveOutKindsCHAndB()
        {
            RaceEventTiers tiers = TwoTierFixture.Linked();
            Assert.AreEqual(3 + 1 + 3 + 1 + 1, tiers.TierSet1.GetEventCount());
            Assert.AreEqual(8, tiers.TierSet0.GetEventCount());
            Assert.AreEqual(0, new Tier2EventSet().GetEventCount());
            Assert.AreEqual(2, new Tier2EventSet().GetTier());
            TierEventSet onlyC = JsonMapper.ToObject<Tier3EventSet>(@"{""KindC"": {""Groups"": [{""Events"": [{""Id"": 1}, {""Id"": 2}]}]}}");
            Assert.AreEqual(0, onlyC.GetEventCount());
            Assert.AreEqual(2, onlyC.KindC.GetEventCount());
        }

        [Test]
        public void LadderQueriesUseTheTiersFirstKindAGroupAndTheStoredIndex()
        {
            TwoTierFixture.Linked();
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            // id, position, first, last three, index from end, before last three, last in own group
            var cases = new[] {
                new { id = 1, p = 0, first = true, three = false, end = -1, before = true, last = false },
                new { id = 4, p = 3, first = false, three = false, end = -1, before = true, last = false },
                new { id = 5, p = 4, first = false, three = true, end = 0, before = false, last = false },
                new { id = 7, p = 6, first = false, three = true, end = 2, before = false, last = true },
                // the second kind-A group is no ladder, whatever its index
                new { id = 8, p = -1, first = false, three = false, end = -1, before = false, last = true },
                new { id = 121, p = -1, first = false, three = false, end = -1, before = false, last = true },
                // tier 1's three-event ladder: every event is in the last three
                new { id = 101, p = 0, first = true, three = true, end = 0, before = false, last = false },
            };
            foreach (var c in cases)
            {
                RaceEventData e = registry.FindById(c.id);
                int n;
                Assert.AreEqual(c.p, e.GetPositionInGroup(out n), "position of " + c.id);
                Assert.AreEqual(c.p < 0 ? 0 : e.Group.Events.Count, n, "count of " + c.id);
                Assert.AreEqual(c.first, e.IsFirstInLadder(), "first " + c.id);
                Assert.AreEqual(c.three, e.IsInLastThreeOfGroup(), "last three " + c.id);
                Assert.AreEqual(c.end, e.GetIndexFromGroupEnd(), "from end " + c.id);
                Assert.AreEqual(c.before, e.IsBeforeLastThreeOfGroup(), "before " + c.id);
                Assert.AreEqual(c.last, e.IsLastInOwnGroup(), "last in group " + c.id);
            }
            // Kind D's first group of the same tier set.
            Assert.IsTrue(registry.FindById(132).IsSecondLastInKindDGroup());
            Assert.IsTrue(registry.FindById(133).IsLastInKindDGroup());
            Assert.IsFalse(registry.FindById(131).IsLastInKindDGroup());
            Assert.IsFalse(registry.FindById(5).IsLastInKindDGroup(), "tier 0 has no kind D group");
        }

        [Test]
        public void ATenEventLadderAndAnIndexOffItsPosition()
        {
            var events = new List<string>();
            for (int i = 0; i < 10; i++)
                events.Add("{\"Id\": " + (i + 1) + ", \"LadderIndex\": " + (i == 2 ? 8 : i) + "}");
            Tier2EventSet set = JsonMapper.ToObject<Tier2EventSet>("{\"KindA\": {\"Groups\": [{\"Events\": [" + string.Join(",", events.ToArray()) + "]}]}}");
            set.LinkKinds();
            List<RaceEventData> ladder = set.KindA.Groups[0].Events;
            // positions 7, 8, 9 are the last three: 0, 1, 2
            Assert.AreEqual(-1, ladder[6].GetIndexFromGroupEnd());
            Assert.AreEqual(0, ladder[7].GetIndexFromGroupEnd());
            Assert.AreEqual(2, ladder[9].GetIndexFromGroupEnd());
            // the third event claims index 8: it answers as the ninth
            int n;
            Assert.AreEqual(8, ladder[2].GetPositionInGroup(out n));
            Assert.AreEqual(10, n);
            Assert.IsTrue(ladder[2].IsInLastThreeOfGroup());
            Assert.AreEqual(1, ladder[2].GetIndexFromGroupEnd());
        }

        [Test]
        public void RewardsAndRaceLengths()
        {
            var cases = new[] {
                new { fixedAmount = 0, min = 1000, max = 3000, t = 0.5f, amount = 2000 },
                new { fixedAmount = 0, min = 1000, max = 3000, t = 0.25f, amount = 1500 },
                new { fixedAmount = 0, min = 1000, max = 1001, t = 0.5f, amount = 1000 },
                new { fixedAmount = 0, min = 0, max = 0, t = 0.7f, amount = 0 },
                new { fixedAmount = 750, min = 1000, max = 3000, t = 0.5f, amount = 750 },
            };
            foreach (var c in cases)
            {
                var reward = new RaceEventReward { FixedAmount = c.fixedAmount, MinAmount = c.min, MaxAmount = c.max };
                Assert.AreEqual(c.amount, reward.GetAmountAt(c.t), c.min + ".." + c.max + " at " + c.t);
            }
            Assert.AreEqual(-1, new RaceEventReward().Extra);
            Assert.AreEqual(0, new RaceEventReward().GetAmount(), "no bounds: no rating bracket read");
            Assert.AreEqual(804.65f, new RaceEventData { IsHalfMile = true }.RaceLengthMetres);
            Assert.AreEqual(402.325f, new RaceEventData().RaceLengthMetres);
            Assert.AreEqual(0, RaceEventGroup.CompareByOrder(new RaceEventGroup { Order = 2 }, new RaceEventGroup { Order = 2 }));
            Assert.AreEqual(-1, RaceEventGroup.CompareByOrder(new RaceEventGroup { Order = -1 }, new RaceEventGroup { Order = 0 }));
            Assert.AreEqual(1, RaceEventGroup.CompareByOrder(new RaceEventGroup { Order = 0 }, new RaceEventGroup { Order = -1 }));
        }

        [Test]
        public void OpponentLevelsAreDeclaredInTypeOrder0152634()
        {
            RaceEventData e = JsonMapper.ToObject<RaceEventData>(@"{""OpponentUpgradeLevels"": [10, 11, 15, 13, 16, 12, 14]}");
            for (int type = 0; type < 7; type++)
                Assert.AreEqual(10 + type, e.GetOpponentLevel(type), "type " + type);
        }
    }
}
