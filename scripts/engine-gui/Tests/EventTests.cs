using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-core")]
    public class EventTests : GUIFixture
    {
        [Test]
        public void TheCurrentEventIsFilteredByTheEnabledFlagAndTheClipWhileCopiesShowTheStoredType()
        {
            EventType disabled = EventType.Used, enabledAgain = EventType.Used, copy = EventType.Used;
            EventType repaintWhileDisabled = EventType.Used;
            Pass(EventType.MouseDown, () =>
            {
                Event copyOfIt = MakeEvent(EventType.MouseDown);
                GUI.enabled = false;
                disabled = Event.current.type;
                copy = copyOfIt.type;
                GUI.enabled = true;
                enabledAgain = Event.current.type;
            }, 10, 10);
            Pass(EventType.Repaint, () =>
            {
                GUI.enabled = false;
                repaintWhileDisabled = Event.current.type;
                GUI.enabled = true;
            });
            Assert.AreEqual(EventType.Ignore, disabled);
            Assert.AreEqual(EventType.MouseDown, copy);
            Assert.AreEqual(EventType.MouseDown, enabledAgain);
            Assert.AreEqual(EventType.Repaint, repaintWhileDisabled);
        }

        [Test]
        public void OutsideTheClipPressesAreIgnoredButDragsAndKeysPassAndReachTheHotControl()
        {
            EventType press = EventType.Used, drag = EventType.Used, pressForHot = EventType.Used;
            EventType pressForOther = EventType.Used, keyForKeyboard = EventType.Used;
            foreach (EventType type in new[] {EventType.MouseDown, EventType.MouseDrag, EventType.KeyDown})
            {
                EventType t = type;
                Pass(t, () =>
                {
                    GUIClip.Push(new Rect(100, 100, 50, 50));
                    if (t == EventType.MouseDown)
                    {
                        press = Event.current.type;
                        GUIUtility.hotControl = 42;
                        pressForHot = Event.current.GetTypeForControl(42);
                        pressForOther = Event.current.GetTypeForControl(43);
                        GUIUtility.hotControl = 0;
                    }
                    else if (t == EventType.MouseDrag)
                        drag = Event.current.type;
                    else
                    {
                        GUIUtility.hotControl = 42;
                        GUIUtility.Internal_SetKeyboardControl(44);
                        keyForKeyboard = Event.current.GetTypeForControl(44);
                        GUIUtility.hotControl = 0;
                    }
                    GUIClip.Pop();
                }, 10, 10);
            }
            Assert.AreEqual(EventType.Ignore, press);
            Assert.AreEqual(EventType.MouseDrag, drag);
            Assert.AreEqual(EventType.MouseDown, pressForHot);
            Assert.AreEqual(EventType.Ignore, pressForOther);
            Assert.AreEqual(EventType.KeyDown, keyForKeyboard);
        }

        [TestCase("a", 97, 97, 0)]
        [TestCase("^a", 0, 97, 2)]
        [TestCase("#tab", 0, 9, 1)]
        [TestCase("&%F3", 0, 284, 4 | 8 | 64)]
        [TestCase("[5]", '5', 261, 0)]
        [TestCase("return", 10, 13, 0)]
        [TestCase("space", 32, 32, 0)]
        [TestCase("pgup", 0, 280, 64)]
        [TestCase("PageUp", 0, 280, 0)]
        [TestCase("pgdown", 0, 281, 64)]
        [TestCase("UpArrow", 0, 273, 0)]
        public void KeyboardEventReadsModifiersKeyNamesCharactersAndKeyCodes(string text, int character, int keyCode,
                                                                          int modifiers)
        {
            Event e = Event.KeyboardEvent(text);
            Assert.AreEqual(EventType.KeyDown, e.type);
            Assert.AreEqual(character, (int)e.character, "character");
            Assert.AreEqual(keyCode, (int)e.keyCode, "key code");
            Assert.AreEqual(modifiers, (int)e.modifiers, "modifiers");
        }

        [Test]
        public void AnUnknownKeyNameLogsAnErrorAndGivesKeyCodeZero()
        {
            Event e = Event.KeyboardEvent("nosuchkey");
            Assert.AreEqual(KeyCode.None, e.keyCode);
            Assert.IsTrue(Probe.LogMessages().Exists(m => m.Contains("nosuchkey")));
        }

        [Test]
        public void KeyEventsWithEqualCodesAreEqualAndRepaintsNever()
        {
            Assert.AreEqual(Event.KeyboardEvent("#a"), Event.KeyboardEvent("#a"));
            Assert.AreEqual(Event.KeyboardEvent("#a").GetHashCode(), Event.KeyboardEvent("#a").GetHashCode());
            Assert.AreNotEqual(Event.KeyboardEvent("#a"), Event.KeyboardEvent("a"));
            Assert.AreNotEqual(MakeEvent(EventType.Repaint), MakeEvent(EventType.Repaint));
            Assert.AreEqual(MakeEvent(EventType.MouseDown, 3, 4), MakeEvent(EventType.MouseDown, 3, 4));
        }

        [Test]
        public void TheEngineRecordCrossesIntoTheScriptEventAndBackWithItsCommandTextKept()
        {
            Assert.IsTrue(GUIProbe.GUIRecordLayoutsMatch());
            Event e = GUIProbe.ManagedEventFromRecord(3, 12.5f, 40f, 1.5f, -2f, 1, 9, 2, 'x', 120, "Copy");
            Assert.AreEqual(EventType.MouseDrag, e.type);
            Assert.AreEqual(new Vector2(12.5f, 40f), e.mousePosition);
            Assert.AreEqual(new Vector2(1.5f, -2f), e.delta);
            Assert.AreEqual(1, e.button);
            Assert.AreEqual(9, (int)e.modifiers);
            Assert.AreEqual(2, e.clickCount);
            Assert.AreEqual('x', e.character);
            Assert.AreEqual(KeyCode.X, e.keyCode);

            e.Use();
            e.mousePosition = new Vector2(7, 8);
            float[] back = GUIProbe.TakeBackManagedEvent(e, "Copy");
            CollectionAssert.AreEqual(new float[] {12, 7, 8, 1.5f, -2f, 1, 9, 1, 2, 'x', 120, 1}, back);
        }
    }
}
