using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

// VantleHost.SpriteProbe.StoredBytes is declared with the presentation tests of this folder.
namespace GameScreens.Tests
{
    // The stored bytes of the race-event list, its marker, the tier locks and the tier finale's pieces, field
    // by field in declaration order at the end of each: references as a file and a path ID, lists with their
    // count first, 32-bit numbers, booleans in four bytes.
    [TestFixture, Property("Label", "race-event-menu")]
    public class EventListLayoutTests
    {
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

        private static void AssertTail(ScriptFieldBytes expected, MonoBehaviour behaviour)
        {
            byte[] want = expected.ToArray();
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(behaviour);
            var tail = new byte[want.Length];
            Array.Copy(stored, stored.Length - want.Length, tail, 0, want.Length);
            CollectionAssert.AreEqual(want, tail, behaviour.GetType().Name);
        }

        [Test]
        public void TheMarkerAndTheLockStoreTheirFieldsInOrder()
        {
            var marker = Add<EventFocusMarker>();
            marker.stateTime = 0.5f;
            marker.state = 3;
            marker.targetX = 1.25f;
            marker.targetY = -0.5f;
            AssertTail(new ScriptFieldBytes().Int(0).Float(0.5f).Int(3).Float(1.25f, -0.5f), marker);
            AssertTail(new ScriptFieldBytes().Null(2), Add<LockOverlayItem>());
        }

        [Test]
        public void TheListStoresItsReferencesPositionsAndFlagsInOrder()
        {
            var list = Add<RaceEventListPanel>();
            list.target = new Vector3(-4.8f, 0f, 0f);
            list.dragOffset = new Vector3(0.25f, 0f, 0f);
            list.dragging = true;
            list.startTimer = 0.75f;
            list.current = new Vector3(-2f, 0.5f, 0f);
            list.busy = true;
            // layout, map prefab; no maps; page anchor, title, hint, busy indicator, map strip, dots, marker.
            AssertTail(new ScriptFieldBytes().Null(2).Int(0).Null(7).Float(-4.8f, 0f, 0f, 0.25f, 0f, 0f).Bool(true)
                           .Bool(false).Float(0.75f, -2f, 0.5f, 0f).Bool(true).Bool(false), list);
        }

        [Test]
        public void TheFinalePiecesStoreTheirFieldsAfterTheirCurves()
        {
            var bar = Add<TriSpriteBar>();
            bar.colour = new Color(0.5f, 0.25f, 1f, 1f);
            bar.savedPosition = new Vector3(1f, 2f, 3f);
            AssertTail(new ScriptFieldBytes().Null(3).Float(0.04f, 0.5f, 0.25f, 1f, 1f, 1f, 2f, 3f), bar);

            var panel = Add<TierFinalePanel>();
            panel.state = 2;
            panel.timer = 0.3f;
            panel.labelFadeSeconds = 0.6f;
            AssertTail(new ScriptFieldBytes().Null().Int(2).Float(0.3f, 0.6f).Null(), panel);

            var o = new GameObject("Stored reveal");
            made.Add(o);
            o.SetActiveRecursively(false);
            var reveal = (TierRevealAnimator)o.AddComponent(typeof(TierRevealAnimator));
            reveal.sparkTargetScaleX = 1.5f;
            reveal.sparkTargetScaleY = 2f;
            reveal.firstBarTarget = new Vector3(0f, 0.2f, 0f);
            reveal.secondBarTarget = new Vector3(0f, -0.2f, 0f);
            reveal.state = 4;
            reveal.timer = 0.1f;
            reveal.barTimer = 0.45f;
            reveal.sparkSeconds = 0.8f;
            reveal.barSeconds = 0.45f;
            reveal.highlightSeconds = 0.5f;
            reveal.sparkBaseScale = new Vector3(0.5f, 0.5f, 1f);
            reveal.titleRestPosition = new Vector3(0f, 0.16f, -0.05f);
            // The marker origin and the shake, then the numbers.
            AssertTail(new ScriptFieldBytes().Null(2).Float(1.5f, 2f, 0f, 0.2f, 0f, 0f, -0.2f, 0f, 0.5f).Int(4)
                           .Float(0.1f, 0.45f, 0.8f, 0.45f, 0.5f, 0.5f, 0.5f, 1f, 0f, 0.16f, -0.05f), reveal);
        }
    }
}
