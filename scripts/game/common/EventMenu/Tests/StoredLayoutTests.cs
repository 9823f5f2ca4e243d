using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Text;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }
}

namespace GameCommon.EventMenu.Tests
{
    // The stored bytes of the event menu's widgets, field by field in declaration order: references as a file and
    // a path ID, arrays and lists with their count first, 32-bit numbers, booleans in four bytes, strings as their
    // length and bytes padded to four.
    [TestFixture, Property("Label", "race-event-menu")]
    public class StoredLayoutTests
    {
        // The engine's fields ahead of the script's: game object, enabled, script, name.
        private const int EngineFields = 24;

        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
        }

        private T Add<T>() where T : MonoBehaviour
        {
            var o = new GameObject("Stored " + typeof(T).Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            return (T)o.AddComponent(typeof(T));
        }

        private static byte[] Fields(MonoBehaviour behaviour)
        {
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(behaviour);
            var fields = new byte[stored.Length - EngineFields];
            Array.Copy(stored, EngineFields, fields, 0, fields.Length);
            return fields;
        }

        private static void AssertFields(ScriptFieldBytes expected, MonoBehaviour behaviour)
        {
            CollectionAssert.AreEqual(expected.ToArray(), Fields(behaviour), behaviour.GetType().Name);
        }

        private static ScriptFieldBytes Text(ScriptFieldBytes bytes, string text)
        {
            byte[] chars = Encoding.UTF8.GetBytes(text);
            bytes.Int(chars.Length);
            var padded = new byte[(chars.Length + 3) / 4 * 4];
            Array.Copy(chars, padded, chars.Length);
            for (int i = 0; i < padded.Length; i += 4)
                bytes.Int(BitConverter.ToInt32(padded, i));
            return bytes;
        }

        [Test]
        public void TheBoardStoresItsTilesAndPositionTablesInOrder()
        {
            var board = Add<EventBoard>();
            board.groupPositions = new[] { new Vector2(1f, 2f) };
            board.kindCPosition = new Vector2(3f, 4f);
            board.kindDPositions = new Vector2[0];
            board.kindEPositions = new[] { new Vector2(5f, 6f), new Vector2(7f, 8f) };
            board.kindFPositions = new Vector2[0];
            board.kindGPositions = new[] { new Vector2(9f, 10f) };
            board.kindBPosition = new Vector2(11f, 12f);
            board.counterPosition = new Vector2(13f, 14f);
            board.kindAPositions = new[] { new Vector2(15f, 16f) };
            board.focusNext = true;
            // owner; four empty tile lists; focused tile.
            AssertFields(new ScriptFieldBytes().Null().Int(0, 0, 0, 0).Null().Int(1).Float(1f, 2f, 3f, 4f).Int(0)
                             .Int(2).Float(5f, 6f, 7f, 8f).Int(0).Int(1).Float(9f, 10f, 11f, 12f, 13f, 14f).Int(1)
                             .Float(15f, 16f).Bool(true), board);
        }

        [Test]
        public void TheTilesAndTheCounterStoreTheirPartsThenTheirState()
        {
            var tile = Add<EventTile>();
            tile.singleEvent = true;
            tile.soundId = 7;
            tile.state = 2;
            tile.layoutPair = new Vector2(0.5f, -0.5f);
            // Button, three pictures, selection, pin, progress display; the event and group are not stored.
            AssertFields(new ScriptFieldBytes().Null(7).Bool(true).Bool(false).Int(7, 2).Float(0.5f, -0.5f), tile);

            var counter = Add<EventCounterTile>();
            counter.soundId = 3;
            counter.kind = 4;
            counter.offset = new Vector2(0.25f, 1f);
            AssertFields(new ScriptFieldBytes().Null(7).Int(3, 4).Float(0.25f, 1f), counter);

            var icon = Add<IconButton>();
            icon.kind = 5;
            icon.soundId = 2;
            icon.locked = true;
            icon.storedPosition = new Vector3(1f, 2f, 3f);
            AssertFields(new ScriptFieldBytes().Null(4).Int(5, 2).Bool(true).Float(1f, 2f, 3f), icon);
        }

        [Test]
        public void TheProgressDisplayAndTheDotsStoreTheirTextsAndTimers()
        {
            var display = Add<EventProgressDisplay>();
            display.mainText = "3/5";
            display.secondText = "NEW";
            display.showSecondNext = false;
            display.alternating = true;
            display.timer = 0.75f;
            ScriptFieldBytes expected = Text(Text(new ScriptFieldBytes().Null(3), "3/5"), "NEW")
                                            .Bool(false).Bool(true).Float(0.75f);
            AssertFields(expected, display);

            var dots = Add<GameCommon.PageDots>();
            dots.selected = 2;
            dots.state = 1;
            dots.sinceFade = 0.5f;
            dots.alpha = 0.25f;
            AssertFields(new ScriptFieldBytes().Int(0).Int(2, 1).Float(0.5f, 0.25f), dots);
        }

        [Test]
        public void TheInfoPanelStoresItsGroupsTextsAndWaitingState()
        {
            var panel = Add<EventInfoPanel>();
            panel.waiting = true;
            panel.waitTimer = 0.2f;
            panel.waitDots = 3;
            // Four groups, two banner and tier parts each, status, dots, footer, title, subtitle, two rewards.
            AssertFields(new ScriptFieldBytes().Null(15).Bool(true).Bool(false).Float(0.2f).Int(3), panel);
        }

        [Test]
        public void TheCardStoresItsPartsSizesAndStateAroundItsCurve()
        {
            var card = Add<GameCommon.EventCard>();
            card.cardWidth = 1.5f;
            card.cardHeight = 1.2f;
            card.state = 3;
            card.infoIndex = 1;
            card.infoCount = 2;
            card.animTime = 0.1f;
            card.infoTimer = 0.4f;
            card.pageColour = new Color(0.5f, 0.25f, 1f, 0.75f);
            card.firstShow = false;
            card.blocked = true;
            card.canAfford = true;
            card.animCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            card.shownPosition = new Vector3(-1f, 0.5f, 0f);
            // 28 parts; sizes and spacings; the shown event and group are not stored; state; flags; the curve.
            byte[] head = new ScriptFieldBytes().Null(28).Float(1.5f, 1.2f, 0.12f, 0.04f, 0.1f, 0.08f, 0.07f)
                              .Int(3, 1, 2).Float(0.1f, 0.4f, 0.5f, 0.25f, 1f, 0.75f).Bool(false).Bool(true)
                              .Bool(false).Bool(false).Bool(true).Bool(true).ToArray();
            byte[] tail = new ScriptFieldBytes().Float(-1f, 0.5f, 0f).ToArray();
            byte[] fields = Fields(card);
            Assert.That(fields.Length, Is.GreaterThan(head.Length + tail.Length), "the curve between");
            var storedHead = new byte[head.Length];
            Array.Copy(fields, storedHead, head.Length);
            CollectionAssert.AreEqual(head, storedHead, "ahead of the curve");
            var storedTail = new byte[tail.Length];
            Array.Copy(fields, fields.Length - tail.Length, storedTail, 0, tail.Length);
            CollectionAssert.AreEqual(tail, storedTail, "after the curve");
        }
    }
}
