using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    // Counts the methods the widgets invoke on it by name.
    public class WidgetListener : MonoBehaviour
    {
        public int changes;
        public int clicks;
        public void OnChanged() { ++changes; }
        public void OnClicked() { ++clicks; }
    }

    // Buttons, value widgets, the keyboard entry and the small behaviours, built by the test.
    [TestFixture, Property("Label", "game-ui-widgets")]
    public class WidgetTests : ScreenFixture
    {
        private GameObject Make(string name, GameObject parent)
        {
            var o = Keep(new GameObject(name));
            if (parent != null)
                o.transform.parent = parent.transform;
            return o;
        }

        private AnimatedSprite Sprite(string name, GameObject parent, float w, float h)
        {
            GameObject o = Make(name, parent);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(w, h);
            return s;
        }

        private UIPushButton Push(string name, GameObject parent, float w, float h)
        {
            UIPushButton b = UIPushButton.Create(name, Vector3.zero);
            Keep(b.gameObject);
            b.transform.parent = parent.transform;
            b.SetSize(w, h);
            return b;
        }

        private WidgetListener Listener()
        {
            return (WidgetListener)Make("Listener", null).AddComponent(typeof(WidgetListener));
        }

        private ButtonWidget Button(string name)
        {
            GameObject o = Make(name, null);
            var b = (ButtonWidget)o.AddComponent(typeof(ButtonWidget));
            b.normalLeft = Sprite("nl", o, 0.2f, 0.4f);
            b.normalCentre = Sprite("nc", o, 1f, 0.4f);
            b.normalRight = Sprite("nr", o, 0.3f, 0.4f);
            b.pressedLeft = Sprite("pl", o, 0.2f, 0.4f);
            b.pressedCentre = Sprite("pc", o, 1f, 0.4f);
            b.pressedRight = Sprite("pr", o, 0.3f, 0.4f);
            Push("Control", o, 2f, 0.4f);
            return b;
        }

        [Test]
        public void AButtonLaysItsCapsAroundTheStretchedCentre()
        {
            ButtonWidget b = Button("Button");
            b.Setup(2f, null, "OnClicked", null, false);
            Assert.AreEqual(1.5f, b.normalCentre.width, 1e-5f);
            Assert.AreEqual(1.5f, b.pressedCentre.width, 1e-5f);
            Assert.AreEqual(-0.85f, b.normalLeft.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.9f, b.normalRight.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.9f, b.pressedRight.transform.localPosition.x, 1e-5f, "the pressed look follows");
            Assert.AreSame(b, b.control.targetScript);
            Assert.AreEqual("OnClick", b.control.targetMethod);
        }

        [Test]
        public void StatesShowTheirLooks()
        {
            ButtonWidget b = Button("Button");
            b.Setup(2f, null, "", null, false);
            b.SetState(2);
            Assert.IsTrue(b.normalCentre.gameObject.active, "no disabled sprites: the normal look");
            Assert.IsFalse(b.pressedCentre.gameObject.active);
            Assert.IsFalse(b.control.gameObject.active, "a disabled button takes no touches");
            b.SetState(4);
            Assert.IsTrue(b.pressedCentre.gameObject.active);
            Assert.IsFalse(b.normalCentre.gameObject.active);
            Assert.IsTrue(b.control.gameObject.active);
            b.UpdateWidget();
            Assert.AreEqual(4, b.GetState(), "the per-frame step leaves 4 alone");
            b.SetState(7);
            Assert.AreEqual(7, b.GetState(), "stored as given");
            Assert.IsFalse(b.normalCentre.gameObject.active || b.pressedCentre.gameObject.active, "no look");
        }

        [Test]
        public void ASecondClickWithinTheLockIsRefusedUnlessInSlowMotion()
        {
            WidgetListener l = Listener();
            ButtonWidget a = Button("A"), b = Button("B");
            a.Setup(2f, l, "OnClicked", null, false);
            b.Setup(2f, l, "OnClicked", null, false);
            a.OnClick();
            b.OnClick();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, l.clicks, "the second is refused");
            TimeScaleGuard.SlowMotion = true;
            try
            {
                b.OnClick();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
            finally
            {
                TimeScaleGuard.SlowMotion = false;
            }
            Assert.AreEqual(2, l.clicks, "slow motion lets it through");
            b.IgnoreInputLock();
            b.OnClick();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, l.clicks, "a button that ignores the lock");
            b.SetAction(null, "OnClicked");
            b.OnClick();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, l.clicks, "no target");
        }

        private StepperWidget Stepper()
        {
            GameObject o = Make("Stepper", null);
            var s = (StepperWidget)o.AddComponent(typeof(StepperWidget));
            s.minusButton = Push("Minus", o, 0.3f, 0.3f);
            s.plusButton = Push("Plus", o, 0.3f, 0.3f);
            s.middle = Sprite("Middle", o, 1f, 0.3f);
            return s;
        }

        [Test]
        public void TheStepperStartsAtTheMaximumLessHalfTheMinimum()
        {
            WidgetListener l = Listener();
            var cases = new[] {
                new { min = 0f, max = 10f, digits = 1, start = 10f, up = 10f, down = 9.9f },
                new { min = 2f, max = 10f, digits = 0, start = 9f, up = 10f, down = 8f },
            };
            foreach (var c in cases)
            {
                StepperWidget s = Stepper();
                s.Setup(l, "OnChanged", 1.6f, c.min, c.max, c.digits);
                Assert.AreEqual(c.start, s.GetValue(), 1e-5f, "start " + c.max);
                Assert.AreEqual(1f, s.middle.width, 1e-5f, "the middle between the buttons");
                Assert.AreEqual(-0.5f, s.minusButton.transform.localPosition.x, 1e-5f);
                Assert.IsTrue(s.plusButton.repeatWhileHeld);
                l.changes = 0;
                s.Increment();
                Assert.AreEqual(c.up, s.GetValue(), 1e-5f);
                s.SetValue(c.start);
                s.Decrement();
                Assert.AreEqual(c.down, s.GetValue(), 1e-5f);
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.AreEqual(2, l.changes, "each step notifies, also at the maximum");
            }
            Assert.AreEqual("{0:0.0}", StepperWidget.BuildFormat(1));
            Assert.AreEqual("9.9", string.Format(StepperWidget.BuildFormat(1), 9.9f));
            Assert.AreEqual("9", string.Format(StepperWidget.BuildFormat(0), 9f));
        }

        private OptionSelector Selector()
        {
            GameObject o = Make("Selector", null);
            var s = (OptionSelector)o.AddComponent(typeof(OptionSelector));
            s.leftArrow = Push("Left", o, 0.3f, 0.3f);
            s.rightArrow = Push("Right", o, 0.3f, 0.3f);
            s.middle = Sprite("Middle", o, 1f, 0.3f);
            return s;
        }

        [Test]
        public void TheSelectorTakesTheFullModuloAndNotifiesTwicePerArrow()
        {
            WidgetListener l = Listener();
            OptionSelector s = Selector();
            s.SetIndex(1);
            Assert.AreEqual(-1, s.GetIndex(), "no options: ignored");
            s.Setup(l, "OnChanged", 1.6f, new List<string> { "a", "b", "c" });
            var cases = new[] { new { i = -1, got = 2 }, new { i = 3, got = 0 }, new { i = 7, got = 1 },
                                new { i = 5, got = 2 }, new { i = -4, got = 2 } };
            foreach (var c in cases)
            {
                s.SetIndex(c.i);
                Assert.AreEqual(c.got, s.GetIndex(), "index " + c.i);
            }
            s.SetIndex(0);
            Assert.AreEqual(ButtonState.Disabled, s.leftArrow.buttonState, "no way left of the first");
            Assert.AreEqual(ButtonState.Normal, s.rightArrow.buttonState);
            VantleHost.Probe.RunFrames(1, 0.02f);
            l.changes = 0;
            s.Next();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, s.GetIndex());
            Assert.AreEqual(2, l.changes, "twice per press");
            s.SetOptions(new List<string>());
            Assert.AreEqual(3, s.options.Count, "an empty list changes nothing");
            Assert.AreEqual(2, s.GetLastIndex());
        }

        [Test]
        public void TheCarSelectFrameStretchesAroundItsCentre()
        {
            GameObject o = Make("Frame", null);
            var f = (CarSelectFrame)o.AddComponent(typeof(CarSelectFrame));
            f.leftFill = Sprite("lf", o, 0.1f, 0.2f);
            f.rightFill = Sprite("rf", o, 0.1f, 0.2f);
            f.centre = Sprite("c", o, 0.3f, 0.2f);
            f.back = Sprite("b", o, 1f, 0.5f);
            f.leftCap = Make("lc", o).transform;
            f.rightCap = Make("rc", o).transform;
            f.SetWidth(0.94f);
            Assert.AreEqual(-0.4f, f.leftCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.4f, f.rightCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.8f, f.back.width, 1e-5f);
            Assert.AreEqual(0.25f, f.leftFill.width, 1e-5f);
            f.SetWidth(0.14f);
            Assert.AreEqual(0f, f.back.width, 1e-5f);
            Assert.AreEqual(-0.15f, f.rightFill.width, 1e-5f);
        }

        [Test]
        public void TheRepeatedTextCarriesItsOvershoot()
        {
            var t = (RepeatCycleText)Make("Dots", null).AddComponent(typeof(RepeatCycleText));
            t.Step(0.01f);
            Assert.AreEqual(1, t.count, "the first frame shows one piece");
            t.timer = 0.6f;
            t.Step(1.3f);
            Assert.AreEqual(2, t.count, "one step");
            Assert.AreEqual(-0.1f, t.timer, 1e-5f);
            t.Step(0f);
            Assert.AreEqual(3, t.count, "and the next frame steps again");
            t.Step(0.6f);
            Assert.AreEqual(0, t.count, "then none");
        }

        [Test]
        public void ButtonPrefabNamesRefuseUnknownStyles()
        {
            var names = (ButtonPrefabNames)Make("Names", null).AddComponent(typeof(ButtonPrefabNames));
            names.names[3] = "Three";
            Assert.AreSame(names, ButtonPrefabNames.Instance);
            Assert.AreEqual("Three", names.GetName((ButtonStyle)3));
            foreach (int bad in new[] { 10, -1 })
            {
                VantleHost.Probe.ClearLog();
                Assert.AreEqual("", names.GetName((ButtonStyle)bad));
                Assert.AreEqual(1, Log().FindAll(line => line.Contains("no button prefab for style")).Count);
            }
            VantleEngine.Object.DestroyImmediate(names.gameObject);
            Assert.IsNull(ButtonPrefabNames.Instance);
        }

        [Test]
        public void KeyboardEntryWithoutAKeyboardAnswersEmpty()
        {
            var k = (KeyboardEntry)Make("Keyboard", null).AddComponent(typeof(KeyboardEntry));
            k.Close();
            Assert.AreEqual(0, k.state);
            Assert.AreEqual("", k.GetText());
            Assert.IsFalse(k.IsOpen() || k.HasKeyboard());
            Assert.AreEqual(UIScale.GetPixelsPerUnit() / 100f * 162f, KeyboardEntry.GetKeyboardHeight(), 1e-4f);
        }

        [Test]
        public void APrefabSpawnerBuildsAgainAndSoundZeroIsSilent()
        {
            GameObject template = Make("Template", null);
            template.AddComponent(typeof(WidgetListener));
            GameObject holderObject = Make("Holder", null);
            holderObject.transform.localPosition = new Vector3(0.123f, 0.456f, 0f);
            GameObject placeholder = Make("Placeholder", holderObject);
            var spawner = (PrefabSpawner)holderObject.AddComponent(typeof(PrefabSpawner));
            spawner.prefab = template;
            spawner.placeholder = placeholder;
            spawner.Build();
            GameObject first = Keep(spawner.instance);
            Assert.AreEqual(new Vector3(0.12f, 0.46f, 0f), holderObject.transform.localPosition);
            Assert.IsFalse(placeholder.active);
            Assert.AreSame(holderObject.transform, first.transform.parent);
            spawner.Build();
            Keep(spawner.instance);
            Assert.AreNotSame(first, spawner.instance, "every build makes a new instance");
            Assert.IsTrue(first, "the first stays in the scene");

            var player = (RecordingMusicPlayer)Make("Music", null).AddComponent(typeof(RecordingMusicPlayer));
            Assert.AreSame(player, MusicPlayer.Instance);
            spawner.soundId = 0;
            spawner.PlaySound(null);
            spawner.soundId = 4;
            spawner.PlaySound(null);
            Assert.AreEqual(new[] { 4 }, player.tracks.ToArray(), "sound 0 plays nothing");
        }
    }

    public class RecordingMusicPlayer : MusicPlayer
    {
        public readonly List<int> tracks = new List<int>();
        public override void PlayTrack(int track) { tracks.Add(track); }
    }
}
