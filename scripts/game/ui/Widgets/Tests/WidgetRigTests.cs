using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameUI.WidgetTests
{
    // The widget level of Content/tests/ui/widgets in the player's start, driven by input-script touches:
    // a paged list of 10 coloured rows 0.8 units above the centre, a scroll list of 20 at the lower left,
    // two styled buttons, the stepper and the selector at the lower right.
    [TestFixture, Property("Label", "game-ui-widgets")]
    public class WidgetRigTests
    {
        private UIWidgetsTestRig m_Rig;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            VantleHost.Probe.RunFrames(3, 0.02f);
            m_Rig = (UIWidgetsTestRig)Object.FindObjectOfType(typeof(UIWidgetsTestRig));
            Assert.IsNotNull(m_Rig);
            InputLock.lockTimer = 0f;
        }

        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        private static void Feed(string line)
        {
            Assert.IsTrue(VantleHost.Probe.FeedInput(line), line);
        }

        // A world point as input-script pixels (y from the top).
        private static Vector2 ScriptPoint(Vector3 world)
        {
            Vector2 s = UICamera.Instance.WorldToScreen(world);
            return new Vector2(s.x, Screen.height - s.y);
        }

        private static void Tap(Vector3 world)
        {
            Vector2 p = ScriptPoint(world);
            Feed("touch-began 0 " + p.x + " " + p.y);
            Frames(1);
            Feed("touch-ended 0");
            Frames(1);
        }

        [Test]
        public void ADragOfSixTenthsPitchesToTheLeftMakesRowOneCurrent()
        {
            PagedList list = m_Rig.paged;
            Assert.AreEqual(10, list.GetCount());
            Assert.IsTrue(list.Wraps());
            int swipes = 0;
            GestureHandler counted = t => ++swipes;
            TouchDispatcher.GetInstance().Swiped += counted;
            try
            {
                float step = 0.6f * list.GetItemWidth() * UIScale.GetPixelsPerUnit() / 9f;
                Vector2 p = ScriptPoint(list.transform.position);
                Feed("touch-began 0 " + p.x + " " + p.y);
                Frames(1);
                // The first movement counts twice: once as the drag's start and once as its first move.
                for (int i = 1; i <= 8; ++i)
                {
                    Feed("touch-moved 0 " + (p.x - i * step) + " " + p.y);
                    Frames(1);
                }
                Assert.AreEqual(1, list.GetCurrentIndex());
                Assert.AreEqual(0.4f * list.GetItemWidth(), list.items[1].transform.localPosition.x, 0.011f,
                                "the new current row 0.4 pitches right of the centre");
                Feed("touch-ended 0");
                Frames(5);
                Assert.AreEqual(1, list.GetCurrentIndex(), "the swipe that ends the drag does nothing");
                Assert.AreEqual(1, swipes, "a swipe was recognised");
            }
            finally
            {
                TouchDispatcher.GetInstance().Swiped -= counted;
            }
            Frames(60);
            Assert.AreEqual(0f, list.items[1].transform.localPosition.x, "settled at the centre");
            Assert.AreEqual(-0.9f, list.items[0].transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.9f, list.items[2].transform.localPosition.x, 1e-5f);
            Assert.AreEqual(1f, ((UITestRow)list.items[1]).emphasis);
            var log = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                log.Add(VantleHost.Probe.LogMessageAt(i));
            Assert.IsTrue(log.Contains("ui-widgets current Paged Row 1"));
        }

        [Test]
        public void AButtonTapInvokesOnceAndASecondTapWithinTheLockIsRefused()
        {
            LabelButton a = m_Rig.buttonA.GetLabelButton();
            Assert.IsNotNull(a, "the spawner built the style 0 button");
            m_Rig.clicksA = 0;
            m_Rig.clicksB = 0;
            Tap(a.transform.position);
            Frames(1);
            Assert.AreEqual(1, m_Rig.clicksA, "one click");
            Tap(m_Rig.buttonB.GetLabelButton().transform.position);
            Frames(1);
            Assert.AreEqual(0, m_Rig.clicksB, "refused within 0.33 s");
            Frames(20);
            Tap(m_Rig.buttonB.GetLabelButton().transform.position);
            Frames(1);
            Assert.AreEqual(1, m_Rig.clicksB, "taken after the lock");
        }

        [Test]
        public void TheScrollListPulledPastItsTopSpringsBack()
        {
            ScrollList list = m_Rig.scroll;
            Assert.AreEqual(20, list.GetCount());
            Assert.AreEqual(19, list.dividers.Count);
            Vector2 p = ScriptPoint(list.transform.position);
            Feed("touch-began 0 " + p.x + " " + p.y);
            Frames(1);
            for (int i = 1; i <= 6; ++i)
            {
                Feed("touch-moved 0 " + p.x + " " + (p.y + i * 10));
                Frames(1);
            }
            Assert.IsTrue(list.scrolling);
            Assert.Less(list.scroll.position, 0f, "pulled down past the top");
            Feed("touch-ended 0");
            Frames(90);
            Assert.AreEqual(0f, list.scroll.position, 1e-4f, "sprung back");
            float h = list.GetVisibleHeight();
            Assert.AreEqual(h / 2f - 0.1f, list.items[0].transform.localPosition.y, 1e-4f);
        }

        [Test]
        public void TheSteppersPlusShowsTheNewValue()
        {
            StepperWidget s = m_Rig.stepper.widget;
            Assert.IsNotNull(s);
            Assert.AreEqual(9f, s.GetValue(), "2 to 10 starts at 10 - 2 / 2");
            Assert.AreEqual("9", s.valueText.Text);
            Tap(s.plusButton.transform.position);
            Frames(1);
            Assert.AreEqual(10f, s.GetValue());
            Assert.AreEqual("10", s.valueText.Text);
        }

        [Test]
        public void TheKeyboardIsTypedIntoAndOpensAgainAfterClosing()
        {
            KeyboardEntry k = m_Rig.keyboard;
            Assert.AreSame(k, KeyboardEntry.GetInstance());
            k.Open("");
            Frames(1);
            Assert.IsTrue(k.IsOpen());
            Feed("keyboard-type Vantle");
            Frames(1);
            Assert.AreEqual("Vantle", k.GetText());
            Frames(20);
            Assert.AreEqual(KeyboardEntry.GetKeyboardHeight(), k.GetOffset(), 1e-3f, "slid in");
            Feed("keyboard-done");
            Frames(2);
            Assert.IsFalse(k.IsOpen());
            Assert.IsFalse(k.HasKeyboard(), "done drops the keyboard");

            k.Open("first");
            k.Close();
            k.Open("second");
            Assert.IsTrue(k.IsOpen(), "a closed keyboard is replaced by a new one");
            Assert.AreEqual("second", k.GetText());
            k.Open("third");
            Assert.AreEqual("third", k.GetText(), "an open keyboard only takes the text");
            k.Close();
            Frames(2);
        }

        [Test]
        public void TheTextEntryFramesItsFieldToTheScreensWidth()
        {
            var o = (GameObject)Object.Instantiate(Resources.Load("ui/widgets/textentry"));
            try
            {
                var entry = (TextEntryWidget)o.GetComponent(typeof(TextEntryWidget));
                UITextField field = entry.Setup("abc", 0.1f, true, m_Rig, "OnButtonA");
                float w = UIScale.GetUnitsPerScreenWidth();
                Assert.AreSame(field, entry.textField);
                Assert.AreEqual("abc", field.Text);
                Assert.IsTrue(field.password, "secure entry");
                Assert.AreSame(m_Rig, field.targetScript);
                Assert.AreEqual(w - 0.2f - 0.2f, field.width, 1e-4f, "the screen less the margins and caps");
                float b = w - 0.2f - 0.2f;
                Assert.AreEqual(b, entry.middle.width, 1e-4f);
                Assert.AreEqual(-(b + 0.1f) / 2f, entry.leftCap.transform.localPosition.x, 1e-4f);
                Assert.AreEqual((float)(int)(w - 0.4f), entry.fieldDisplay.wrapWidth, "whole units");
                entry.SetState(3);
                Assert.IsFalse(entry.leftCap.gameObject.active);
                entry.SetState(0);
                Assert.IsTrue(entry.leftCap.gameObject.active);
            }
            finally
            {
                Object.DestroyImmediate(o);
            }
        }

        [Test]
        public void ALabelButtonsTextFollowsItsStateAndAnIconSitsBesideIt()
        {
            LabelButton b = m_Rig.buttonB.GetLabelButton();
            b.SetLabel("go", true, true);
            Assert.AreEqual("GO", b.label.Text, "literal, upper-cased");
            b.SetLabel("go", true, false);
            Assert.AreEqual("go", b.label.Text, "literal as given");
            b.SetLabel("UI_TEST_BUTTON_B", false, true);
            Assert.AreEqual(LocalisationManager.GetString("UI_TEST_BUTTON_B").ToUpper(), b.label.Text, "localised");
            b.SetState(2);
            Assert.AreEqual(LabelButton.DisabledLabelColour, b.label.Color);
            b.SetState(3);
            Assert.IsFalse(b.label.gameObject.active);
            b.SetState(0);
            Assert.AreEqual(b.labelColour, b.label.Color);

            var o = new GameObject("Icon Layout");
            try
            {
                var icon = (AnimatedSprite)new GameObject("Icon").AddComponent(typeof(AnimatedSprite));
                icon.transform.parent = o.transform;
                icon.SetSize(0.3f, 0.3f);
                var layout = (ButtonIconLayout)o.AddComponent(typeof(ButtonIconLayout));
                layout.holder = m_Rig.buttonB;
                layout.icon = icon;
                layout.EnsureLayout();
                float w = m_Rig.buttonB.GetWidth();
                Assert.IsTrue(layout.laidOut);
                Assert.AreEqual(new Vector3(0.15f - w / 2f, 0f, -0.1f), icon.transform.localPosition);
                Assert.AreEqual(SpriteText.AnchorPoint.MiddleLeft, b.label.Anchor);
                Assert.AreEqual(0.2f - w / 2f + 0.3f, b.label.transform.localPosition.x, 1e-4f);
                layout.LayoutCentred();
                Assert.AreEqual(SpriteText.AnchorPoint.MiddleCenter, b.label.Anchor);
                Assert.AreEqual((0.08f + 0.3f) / 2f - 0.1f, b.label.transform.localPosition.x, 1e-4f);
            }
            finally
            {
                Object.DestroyImmediate(o);
            }
        }

        [Test]
        public void StyledButtonsBuildOnceAndUnwireTheirSound()
        {
            StyledButtonSpawner spawner = m_Rig.buttonA;
            GameObject first = spawner.instance;
            spawner.Build();
            Assert.AreSame(first, spawner.instance, "built once");
            Assert.AreEqual(1, spawner.transform.childCount);
            Assert.AreEqual("Style0", spawner.GetStyleName());
            var player = (WidgetMusicPlayer)new GameObject("Music").AddComponent(typeof(WidgetMusicPlayer));
            try
            {
                MusicPlayer.Instance = player;
                spawner.GetControl().changeCallback(spawner.GetControl());
                Assert.AreEqual(new[] { 1 }, player.tracks.ToArray(), "a click plays sound 1");
                spawner.UnwireSound();
                Assert.IsTrue(spawner.GetControl().changeCallback == null, "the sound delegate is gone");
            }
            finally
            {
                Object.DestroyImmediate(player.gameObject);
            }
        }
    }

    public class WidgetMusicPlayer : MusicPlayer
    {
        public readonly List<int> tracks = new List<int>();
        public override void PlayTrack(int track) { tracks.Add(track); }
    }
}
