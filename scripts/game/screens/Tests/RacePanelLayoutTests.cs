using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameScreens.Tests
{
    // The stored bytes of the race panels and result widgets, field by field in declaration order after the
    // fields of the classes they derive from (references as a file and a path ID, 32-bit numbers).
    [TestFixture, Property("Label", "race-result")]
    public class RacePanelLayoutTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
        }

        private MonoBehaviour Add(Type type)
        {
            var o = new GameObject("Stored " + type.Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            return (MonoBehaviour)o.AddComponent(type);
        }

        private static byte[] Tail(byte[] stored, int length)
        {
            var tail = new byte[length];
            Array.Copy(stored, stored.Length - length, tail, 0, length);
            return tail;
        }

        private static bool Empty(byte[] bytes, int at)
        {
            for (int i = at; i < at + 8; ++i)
                if (bytes[i] != 0)
                    return false;
            return true;
        }

        public static readonly object[][] PanelCases =
        {
            new object[] { typeof(RacePausePanel), new[] { "resumeButton", "restartButton", "quitButton", "entryCostIcon" } },
            new object[] { typeof(EntryRefillPanel),
                           new[] { "captionA", "captionB", "refillButton", "storeButton", "countdownButton", "picture",
                                   "pictureTexture", "titleLabel" } },
        };

        // Each reference set alone fills its own slot, in declaration order, after the menu panel's fields.
        [TestCaseSource("PanelCases")]
        public void APanelStoresItsReferencesInOrderAfterTheMenuPanelsFields(Type type, string[] references)
        {
            byte[] menuPanel = VantleHost.SpriteProbe.StoredBytes(Add(typeof(PlayMenuPanel)));
            MonoBehaviour panel = Add(type);
            byte[] own = new ScriptFieldBytes().Null(references.Length).ToArray();
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(panel);
            Assert.AreEqual(menuPanel.Length + own.Length, stored.Length, type.Name + ": stored size");
            CollectionAssert.AreEqual(own, Tail(stored, own.Length), type.Name);
            var filler = new GameObject("Stored filler");
            made.Add(filler);
            filler.SetActiveRecursively(false);
            for (int k = 0; k < references.Length; ++k)
            {
                System.Reflection.FieldInfo field = type.GetField(references[k]);
                if (!typeof(Component).IsAssignableFrom(field.FieldType))
                    continue;
                // An abstract sprite field takes the region sprite the prefabs give it.
                Type made = field.FieldType == typeof(SpriteRoot) ? typeof(RegionSprite) : field.FieldType;
                Component value = filler.GetComponent(made) ?? filler.AddComponent(made);
                field.SetValue(panel, value);
                byte[] filled = Tail(VantleHost.SpriteProbe.StoredBytes(panel), own.Length);
                for (int slot = 0; slot < references.Length; ++slot)
                    Assert.AreEqual(slot != k, Empty(filled, slot * 8), type.Name + "." + references[k] + " in slot " + slot);
                field.SetValue(panel, null);
            }
        }

        [Test]
        public void TheBarGraphStoresItsEightSpritesThenLengthHeightAndItsThreeValues()
        {
            var graph = (RaceBarGraph)Add(typeof(RaceBarGraph));
            graph.length = 2.5f;
            graph.height = 0.125f;
            graph.maxValue = 200f;
            graph.valueA = 150f;
            graph.valueB = 75f;
            byte[] want = new ScriptFieldBytes().Null(8).Float(2.5f, 0.125f, 200f, 150f, 75f).ToArray();
            CollectionAssert.AreEqual(want, Tail(VantleHost.SpriteProbe.StoredBytes(graph), want.Length));
        }

        [Test]
        public void TheFaderStoresItsColoursTimesAndModeAfterItsTargetAndCurve()
        {
            var fader = (GameScreens.ScreenFader)Add(typeof(GameScreens.ScreenFader));
            fader.from = new Color(0.25f, 0.5f, 0.75f, 1f);
            fader.duration = 0.5f;
            fader.elapsed = -0.25f;
            fader.to = new Color(1f, 0.5f, 0.25f, 0f);
            fader.mode = 2;
            byte[] want = new ScriptFieldBytes().Float(0.25f, 0.5f, 0.75f, 1f, 0.5f, -0.25f, 1f, 0.5f, 0.25f, 0f).Int(2).ToArray();
            CollectionAssert.AreEqual(want, Tail(VantleHost.SpriteProbe.StoredBytes(fader), want.Length));
        }

        [Test]
        public void TheGraphLabelsAndTheAnchorsStoreFourReferencesEach()
        {
            byte[] four = new ScriptFieldBytes().Null(4).ToArray();
            byte[] behaviour = VantleHost.SpriteProbe.StoredBytes(Add(typeof(RaceGraphLabels)));
            byte[] anchors = VantleHost.SpriteProbe.StoredBytes(Add(typeof(RaceResultAnchors)));
            CollectionAssert.AreEqual(four, Tail(behaviour, four.Length));
            CollectionAssert.AreEqual(four, Tail(anchors, four.Length));
            Assert.AreEqual(behaviour.Length, anchors.Length, "nothing stored but the four references");
        }
    }
}
