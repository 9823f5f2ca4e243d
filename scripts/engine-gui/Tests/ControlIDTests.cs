using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-core")]
    public class ControlIDTests : GUIFixture
    {
        private const int kA = 11, kB = 12, kC = 13;

        private static int[] IDs(EventType type, params int[] hints)
        {
            var ids = new List<int>();
            Pass(type, () =>
            {
                foreach (int hint in hints)
                    ids.Add(GUIUtility.GetControlID(hint, FocusType.Native));
            });
            return ids.ToArray();
        }

        [Test]
        public void IDsAreStableAcrossLayoutAndRepaintAndSurviveASkippedControl()
        {
            s_List = GUIProbe.NewIDList();
            int[] layout = IDs(EventType.Layout, kA, kB, kC);
            int[] repaint = IDs(EventType.Repaint, kA, kB, kC);
            CollectionAssert.AreEqual(layout, repaint);
            CollectionAssert.AllItemsAreUnique(layout);
            int[] skipped = IDs(EventType.Repaint, kA, kC);
            CollectionAssert.AreEqual(new[] {layout[0], layout[2]}, skipped);
            // A new control between two known ones: it and every control after it get new IDs.
            int[] inserted = IDs(EventType.Repaint, kA, 99, kB);
            Assert.AreEqual(layout[0], inserted[0]);
            Assert.AreNotEqual(layout[1], inserted[2]);
            // Two controls of one hint get two IDs.
            int[] twice = IDs(EventType.Repaint, kA, kA);
            Assert.AreNotEqual(twice[0], twice[1]);
        }

        [Test]
        public void AUsedEventGivesMinusOneWithoutTakingAnEntry()
        {
            s_List = GUIProbe.NewIDList();
            int[] first = IDs(EventType.Repaint, kA, kB);
            int used = 0, after = 0;
            Pass(EventType.MouseDown, () =>
            {
                Event.current.Use();
                used = GUIUtility.GetControlID(kA, FocusType.Native);
                Event.current.type = EventType.MouseDown;
                after = GUIUtility.GetControlID(kA, FocusType.Native);
            });
            Assert.AreEqual(-1, used);
            Assert.AreEqual(first[0], after);
        }

        [Test]
        public void ADestroyedListRaisesTheNullReferenceNamingTheOperation()
        {
            IDList list = GUIProbe.NewIDList();
            GUIProbe.DetachIDList(list);
            var e = Assert.Throws<NullReferenceException>(() => list.BeginOnGUI(true));
            StringAssert.StartsWith("ResetIDx", e.Message);
            Assert.Throws<NullReferenceException>(() => list.SkipToControlID(3));
        }

        [Test]
        public void StateObjectsOfAnotherClassAreReplacedAndQueriesNeverCreate()
        {
            object first = GUIUtility.GetStateObject(typeof(List<int>), 5551);
            Assert.AreSame(first, GUIUtility.GetStateObject(typeof(List<int>), 5551));
            object second = GUIUtility.GetStateObject(typeof(List<string>), 5551);
            Assert.AreNotSame(first, second);
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(List<int>), 5551));
            Assert.IsNull(GUIUtility.QueryStateObject(typeof(object), 5552));
        }

        private sealed class FocusRecorder : IKeyboardFocusReceiver
        {
            public readonly List<string> calls = new List<string>();
            public void OnKeyboardFocusLost() { calls.Add("lost"); }
            public void OnKeyboardFocusGained() { calls.Add("gained"); }
        }

        [Test]
        public void SettingTheKeyboardControlToItsValueNotifiesLossThenGain()
        {
            var recorder = (FocusRecorder)GUIUtility.GetStateObject(typeof(FocusRecorder), 5560);
            GUIUtility.keyboardControl = 5560;
            GUIUtility.keyboardControl = 5560;
            CollectionAssert.AreEqual(new[] {"gained", "lost", "gained"}, recorder.calls);
            GUIUtility.keyboardControl = 0;
        }

        [Test]
        public void AControlNamedBeforeItTakesItsIDIsFocusedByName()
        {
            s_List = GUIProbe.NewIDList();
            int named = 0;
            Action gui = () =>
            {
                GUIUtility.GetControlID(kA, FocusType.Keyboard);
                GUI.SetNextControlName("second");
                named = GUIUtility.GetControlID(kB, FocusType.Keyboard);
            };
            Pass(EventType.Layout, gui);
            Pass(EventType.Repaint, () =>
            {
                gui();
                GUI.FocusControl("second");
            });
            Assert.AreEqual(named, GUIUtility.keyboardControl);
            string name = null;
            Pass(EventType.Repaint, () => name = GUI.GetNameOfFocusedControl());
            Assert.AreEqual("second", name);
            GUIUtility.keyboardControl = 0;
        }

        // Three focusable controls and one passive one, in a key-down pass of a tab.
        private static int[] TabPass(bool shift)
        {
            var ids = new List<int>();
            Event e = MakeEvent(EventType.KeyDown);
            e.character = '\t';
            if (shift)
                e.modifiers = EventModifiers.Shift;
            Pass(e, () =>
            {
                ids.Add(GUIUtility.GetControlID(kA, FocusType.Keyboard));
                GUIUtility.GetControlID(kB, FocusType.Passive);
                ids.Add(GUIUtility.GetControlID(kC, FocusType.Keyboard));
                ids.Add(GUIUtility.GetControlID(kA, FocusType.Keyboard));
            });
            return ids.ToArray();
        }

        private static int Tab(bool shift)
        {
            GUIUtility.BeginTabControlSearch();
            int[] ids = TabPass(shift);
            GUIUtility.EndTabControlSearch(shift ? -1 : 1);
            return Array.IndexOf(ids, GUIUtility.keyboardControl);
        }

        [Test]
        public void TabMovesFocusForwardAndShiftBackwardAcrossTheFocusableControls()
        {
            s_List = GUIProbe.NewIDList();
            TabPass(false);
            // Nothing focused: forward takes the first; backward with nothing focused clears it.
            Assert.AreEqual(0, Tab(false));
            Assert.AreEqual(1, Tab(false));
            Assert.AreEqual(2, Tab(false));
            // Forward after the last wraps to the first.
            Assert.AreEqual(0, Tab(false));
            Assert.AreEqual(1, Tab(false));
            Assert.AreEqual(0, Tab(true));
            GUIUtility.Internal_SetKeyboardControl(0);
            Tab(true);
            Assert.AreEqual(0, GUIUtility.keyboardControl);
        }
    }
}
