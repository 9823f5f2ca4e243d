using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.EventMenu.Tests
{
    // The event board on the shipped data and prefabs: positions by kind and tier, filling and clearing with
    // pooled tiles, taps, the counter tile's badge and the guided prompts' one placed event.
    [TestFixture, Property("Label", "race-event-menu")]
    public class BoardTests : EventMenuFixture
    {
        private class Tier7Set : TierEventSet
        {
            public override int GetTier() { return 7; }
        }

        private EventBoard Board()
        {
            var board = Prefab<EventBoard>("ui/events/eventboard");
            var owner = (EventMenuTestOwner)board.gameObject.AddComponent(typeof(EventMenuTestOwner));
            board.owner = owner;
            return board;
        }

        private static EventMenuTestOwner Owner(EventBoard board)
        {
            return (EventMenuTestOwner)board.owner;
        }

        private static Vector2 Converted(Vector2 entry)
        {
            return new Vector2(entry.x * UIScale.GetUnitsPerScreenWidth() * 0.5f,
                               entry.y * (UIScale.GetUnitsPerScreenHeight() - 0.5f) * 0.5f - 0.25f);
        }

        private static RaceEventData EventOf(RaceKind kind, TierEventSet set)
        {
            kind.SetTierSet(set);
            return new RaceEventData { Kind = kind };
        }

        [Test]
        public void EachKindTakesItsRowsEntryForItsTierAndAnOutsideTierTakesEntryZero()
        {
            var board = (EventBoard)Keep(new GameObject("Board")).AddComponent(typeof(EventBoard));
            for (int t = 0; t < 5; t++)
            {
                board.kindAPositions[t] = new Vector2(0.1f * t, 0.05f);
                board.kindDPositions[t] = new Vector2(-0.1f * t, 0.2f);
                board.groupPositions[t] = new Vector2(0.02f * t, 0.3f);
            }
            var tier3 = new Tier3EventSet();
            var tier7 = new Tier7Set();
            var group = new RaceEventGroup { Kind = new RaceKindH() };
            group.Kind.SetTierSet(tier7);
            var cases = new List<KeyValuePair<string, Vector2[]>>
            {
                Case("group of tier 7", board.GetTilePosition(null, group), board.groupPositions[0]),
                Case("kind A of tier 3", board.GetTilePosition(EventOf(new RaceKindA(), tier3), null), board.kindAPositions[3]),
                Case("kind D of tier 7", board.GetTilePosition(EventOf(new RaceKindD(), tier7), null), board.kindDPositions[0]),
                Case("kind C", board.GetTilePosition(EventOf(new RaceKindC(), tier3), null), board.kindCPosition),
                Case("kind E of tier 3", board.GetTilePosition(EventOf(new RaceKindE(), tier3), null), board.kindEPositions[3]),
                Case("kind F of tier 3", board.GetTilePosition(EventOf(new RaceKindF(), tier3), null), board.kindFPositions[3]),
                Case("kind G of tier 3", board.GetTilePosition(EventOf(new RaceKindG(), tier3), null), board.kindGPositions[3]),
                Case("kind B", board.GetTilePosition(EventOf(new RaceKindB(), tier3), null), board.kindBPosition),
                Case("kind H, none of the seven", board.GetTilePosition(EventOf(new RaceKindH(), tier3), null), Vector2.zero),
                Case("no kind", board.GetTilePosition(new RaceEventData(), null), Vector2.zero),
            };
            foreach (KeyValuePair<string, Vector2[]> c in cases)
            {
                Vector2 want = Converted(c.Value[1]);
                Assert.AreEqual(want.x, c.Value[0].x, 1e-5f, c.Key);
                Assert.AreEqual(want.y, c.Value[0].y, 1e-5f, c.Key);
            }
            Vector2 none = board.GetTilePosition(new RaceEventData(), null);
            Assert.AreEqual(0f, none.x, 1e-6f);
            Assert.AreEqual(-0.25f, none.y, 1e-6f, "an event of no kind sits at y -0.25");
            var fresh = (EventBoard)Keep(new GameObject("Fresh Board")).AddComponent(typeof(EventBoard));
            Assert.AreEqual(new Vector2(0.25f, 0.5f), fresh.groupPositions[4], "the default group entry");
            Assert.AreEqual(new Vector2(0.6f, -1f), fresh.counterPosition);
        }

        private static KeyValuePair<string, Vector2[]> Case(string name, Vector2 got, Vector2 entry)
        {
            return new KeyValuePair<string, Vector2[]>(name, new[] { got, entry });
        }

        [Test]
        public void ATierFillsTheBoardAndClearGivesEveryTileBackTwiceOver()
        {
            EventBoard board = Board();
            Owner(board).offset = new Vector3(-4.8f, 0f, 0f);
            board.ShowTier(0);
            board.CreateDefaultCounterTile();
            int singles = CarTierTable.Instance.GetPlayableEvents(0).Count;
            Assert.Greater(singles, 3, "tier 0 offers its kinds' next events");
            Assert.AreEqual(singles, board.eventTiles.Count);
            Assert.AreEqual(1, board.groupTiles.Count, "tier 0's friend group");
            Assert.AreEqual(1, board.counterTiles.Count);
            Assert.AreEqual(singles + 2, board.allTiles.Count);
            var tile = (EventTile)board.groupTiles[0].GetComponent(typeof(EventTile));
            Assert.AreEqual("GROUP_T0_FRIEND", tile.group.Name);
            Assert.IsTrue(tile.groupTile && !tile.singleEvent);
            Vector2 p = board.GetTilePosition(null, tile.group);
            Assert.AreEqual(new Vector3(p.x + 4.8f, p.y, -0.1f), tile.transform.localPosition, "less the content offset");
            Assert.AreEqual(new Vector2(p.x + 4.8f, p.y), tile.layoutPair);
            Assert.AreEqual(new Vector3(p.x + 4.8f, p.y, 0f), board.FindGroupTilePosition(tile.group));
            Assert.AreSame(tile, board.FindFirstTestedGroupTile(), "its first event is of kind H");
            Assert.AreEqual(Vector3.zero, board.FindEventTilePosition(new RaceEventData()));
            var buttons = new List<UIPushButton>();
            foreach (GameObject o in board.allTiles)
            {
                var t = (EventTile)o.GetComponent(typeof(EventTile));
                var c = (EventCounterTile)o.GetComponent(typeof(EventCounterTile));
                buttons.Add(t != null ? t.button : c.button);
            }

            var shown = new List<GameObject>(board.allTiles);
            foreach (bool flag in new[] { false, true })
            {
                board.Clear(flag);
                Assert.AreEqual(0, board.allTiles.Count + board.eventTiles.Count + board.groupTiles.Count + board.counterTiles.Count,
                                "clear with " + flag);
                foreach (UIPushButton b in buttons)
                    Assert.IsTrue(b == null || b.changeCallback == null, "no handler left on " + (b != null ? b.name : "a tile"));
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
            foreach (UIPushButton b in buttons)
                Assert.IsTrue(b == null || !b.gameObject.active || b.transform.root != board.transform.root,
                              "every tile is given back to the pool");

            // The shipped start-up's pool keeps them: the tier shown again takes the same objects.
            board.ShowTier(0);
            board.CreateDefaultCounterTile();
            Assert.Contains(board.eventTiles[0], shown, "an event tile reused");
            Assert.Contains(board.counterTiles[0], shown, "the counter tile reused");
            board.Clear(false);
        }

        [Test]
        public void TapsOpenTheTilesEventOrGroupUnlessSelectedAndTheCounterTellsItsKind()
        {
            EventBoard board = Board();
            RaceEventData daily = Event("EVENT_T0_DAILY");
            EventTile single = board.CreateTile(daily, null);
            single.Register(board);
            EventTile group = board.CreateTile(null, Group("GROUP_T0_FRIEND"));
            group.Register(board);
            board.CreateDefaultCounterTile();
            var counter = (EventCounterTile)board.counterTiles[0].GetComponent(typeof(EventCounterTile));

            Tap(single.button);
            Tap(group.button);
            Tap(counter.button);
            Assert.AreEqual(new[] { "event " + daily.Id + " False", "group GROUP_T0_FRIEND", "counter 0" }, Owner(board).Calls.ToArray());
            Assert.AreEqual(new[] { 1, 1, 1 }, music.Tracks.ToArray(), "each tap plays the tile's sound");

            single.Select(false);
            Assert.IsTrue(single.IsSelected());
            Owner(board).Calls.Clear();
            Tap(single.button);
            Assert.AreEqual(0, Owner(board).Calls.Count, "a tap on a selected tile does nothing");
            single.Unregister(board);
            Assert.IsNull(single.button.changeCallback);
        }

        [Test]
        public void TheCounterShowsNoBadgeForZeroAndTwelveCentredBetweenItsCapsAlternating()
        {
            profile.Data.BonusRacesLeft = 0;
            var counter = Prefab<EventCounterTile>("ui/events/eventcountertile");
            counter.Setup(0);
            Assert.IsFalse(counter.badgeLeft.gameObject.active || counter.badgeText.gameObject.active, "no badge for 0");
            Assert.IsFalse(counter.progressDisplay.alternating);
            Assert.AreEqual(LocalisationManager.GetString(EventCounterTile.MainTextKey), counter.progressDisplay.label.Text);

            profile.Data.BonusRacesLeft = 12;
            counter.Setup(0);
            Assert.IsTrue(counter.badgeLeft.gameObject.active && counter.badgeRight.gameObject.active &&
                          counter.badgeMiddle.gameObject.active && counter.badgeText.gameObject.active);
            Assert.IsFalse(counter.badgeLeft.IsHidden());
            Assert.AreEqual("12", counter.badgeText.Text);
            float w = counter.badgeText.TotalWidth, c = counter.badgeLeft.width;
            Assert.Less(c, w + 0.02f, "12 is wider than a cap allows");
            float s = Mathf.Ceil((c - (w + 0.02f)) / 0.01f) * 0.01f / 2f;
            Assert.Less(s, 0f);
            Assert.AreEqual(s, counter.badgeLeft.transform.localPosition.x, 1e-6f);
            Assert.AreEqual(-s, counter.badgeRight.transform.localPosition.x, 1e-6f);
            Assert.AreEqual(-2f * s, counter.badgeMiddle.width, 1e-6f, "the middle fills the gap");
            Assert.AreEqual(0f, counter.badgeText.transform.localPosition.x, "the number stays centred");
            Assert.IsTrue(counter.progressDisplay.alternating);
            string second = LocalisationManager.Format(EventCounterTile.CountTextKey, 12);
            StringAssert.Contains("12", second);
            counter.progressDisplay.Step(1.5f);
            Assert.AreEqual(second, counter.progressDisplay.label.Text);
            counter.progressDisplay.Step(1.5f);
            Assert.AreEqual(LocalisationManager.GetString(EventCounterTile.MainTextKey), counter.progressDisplay.label.Text);

            profile.Data.BonusRacesLeft = 0;
            string text;
            Assert.IsFalse(counter.Refresh(false, out text));
            Assert.IsFalse(counter.progressDisplay.alternating, "a refresh that is not quiet stops the alternation");
        }

        [Test]
        public void APromptsEventFoundOnTheSecondTryIsSelectedAndFocusedAndTheSeventhMakesNone()
        {
            EventBoard board = Board();
            TierEventSet tier0 = RaceEventRegistry.Instance.Tiers.TierSet0;
            foreach (RaceEventData e in tier0.KindA.Groups[0].Events)
                Complete(e.Id);
            Assert.IsNull(CarTierTable.Instance.PickKindA(tier0, false), "the ladder is done");

            board.ShowEventOfKindA(0, true);
            Assert.AreEqual(1, board.eventTiles.Count, "without focus armed the tile is placed");
            Assert.IsNull(board.focusedTile);
            board.Clear(false);

            board.ArmFocus();
            board.ShowEventOfKindA(0, true);
            var tile = (EventTile)board.eventTiles[0].GetComponent(typeof(EventTile));
            Assert.AreSame(tile, board.focusedTile);
            Assert.AreSame(tier0.KindA.Groups[0].Events[0], tile.@event, "the second try's head event");
            Assert.IsTrue(tile.IsSelected(), "found on the second try");
            Assert.IsFalse(tile.selectionOverlay.IsHidden(), "with its overlay");
            Assert.AreEqual(1f, EventTile.GetFade(tile.pictureMain));
            Assert.IsFalse(board.focusNext);

            board.ArmFocus();
            board.ShowEventOfKindD(0, false);
            Assert.IsNull(board.focusedTile, "focus false leaves the tile unfocused");
            Assert.IsFalse(board.focusNext, "a placed tile clears the arming");

            board.ArmFocus();
            foreach (RaceEventGroup g in tier0.KindG.Groups)
                foreach (RaceEventData e in g.Events)
                    Complete(e.Id);
            int before = board.eventTiles.Count;
            board.ShowEventOfKindG(0, true);
            Assert.AreEqual(before, board.eventTiles.Count, "the seventh makes no second try");
            Assert.IsTrue(board.focusNext, "nothing placed leaves the focus armed");
        }
    }
}
