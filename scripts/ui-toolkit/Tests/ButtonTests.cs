using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // Counts the calls a control's script target receives by name.
    public class ButtonTarget : MonoBehaviour
    {
        public int hits;

        public void Hit() { ++hits; }
    }

    public class ButtonFixture : UIFixture
    {
        protected Camera m_Camera;
        protected UIManager m_Manager;

        [SetUp]
        public void MakeScene()
        {
            m_Camera = UICamera("UI Camera", 0f, 0f);
            m_Manager = Manager(m_Camera);
        }

        protected Vector3 At(float x, float y)
        {
            return ScreenOf(m_Camera, x, y);
        }

        protected T Button<T>(T b) where T : UIPushButton
        {
            Keep(b.gameObject);
            b.SetSize(40f, 40f);
            Frame("");
            return b;
        }

        protected ButtonTarget Target(UIPushButton b)
        {
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            b.targetScript = target;
            b.targetMethod = "Hit";
            return target;
        }

        // A record as the manager makes it, with the hit of a ray at (x, y).
        protected static POINTER_INFO Record(PointerEvent e, int source, float x, float y)
        {
            var r = new POINTER_INFO();
            r.@event = e;
            r.source = source;
            r.ray = new Ray(new Vector3(x, y, -10f), Vector3.forward);
            Physics.Raycast(r.ray, out r.hit, 100f, -1);
            return r;
        }

        protected static YQTransition Timed(YQTransition t, float duration)
        {
            TransitionElement e = t.AddElement(YQAnimation.ANIM_TYPE.Position);
            e.mode = ANIM_MODE.By;
            e.duration = duration;
            return t;
        }
    }

    [TestFixture, Property("Label", "uikit-controls")]
    public class PushButtonTests : ButtonFixture
    {
        [Test]
        public void AHeldTouchIsPressedAndItsTapFiresOnceAndLeavesNormal()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            ButtonTarget target = Target(b);
            int changes = 0;
            b.AddChangeCallback(o => ++changes);
            Assert.IsNotNull(b.collider, "Start adds a collider");
            Frame(Began(0, At(0f, 0f)));
            Assert.AreEqual(ButtonState.Pressed, b.buttonState);
            Frame(Ended(0));
            Frame("");
            Assert.AreEqual(ButtonState.Normal, b.buttonState, "a touch tap leaves Normal");
            Assert.AreEqual(1, target.hits);
            Assert.AreEqual(1, changes);
        }

        [Test]
        public void ReleasesLeaveHoverOnlyForAPointerStillOverTheButton()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            var cases = new[] {
                new { e = PointerEvent.Tap, source = PointerKind.Mouse, x = 0f, state = ButtonState.Hover },
                new { e = PointerEvent.Release, source = PointerKind.Mouse, x = 0f, state = ButtonState.Hover },
                new { e = PointerEvent.Release, source = PointerKind.Mouse, x = 100f, state = ButtonState.Normal },
                new { e = PointerEvent.Tap, source = PointerKind.Touch, x = 0f, state = ButtonState.Normal },
                new { e = PointerEvent.Tap, source = PointerKind.Ray, x = 0f, state = ButtonState.Hover },
                new { e = PointerEvent.ReleaseOutside, source = PointerKind.Mouse, x = 100f, state = ButtonState.Normal },
                new { e = PointerEvent.Leave, source = PointerKind.Mouse, x = 100f, state = ButtonState.Normal },
            };
            foreach (var c in cases)
            {
                POINTER_INFO press = Record(PointerEvent.Press, c.source, 0f, 0f);
                b.OnPointer(ref press);
                Assert.AreEqual(ButtonState.Pressed, b.buttonState);
                POINTER_INFO r = Record(c.e, c.source, c.x, 0f);
                b.OnPointer(ref r);
                Assert.AreEqual(c.state, b.buttonState, c.e + " from " + c.source + " at " + c.x);
            }
            POINTER_INFO move = Record(PointerEvent.Move, PointerKind.Mouse, 0f, 0f);
            b.OnPointer(ref move);
            Assert.AreEqual(ButtonState.Hover, b.buttonState);
        }

        [Test]
        public void InvokeOnPressFiresOnceOrOnEveryHeldEventWhenRepeating()
        {
            var cases = new[] {
                new { repeat = false, fires = 1 },
                new { repeat = true, fires = 3 },
            };
            foreach (var c in cases)
            {
                UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
                b.invokeOn = PointerEvent.Press;
                b.repeatWhileHeld = c.repeat;
                int fires = 0;
                b.AddChangeCallback(o => ++fires);
                foreach (PointerEvent e in new[] { PointerEvent.Press, PointerEvent.Drag, PointerEvent.Drag,
                                                   PointerEvent.Tap })
                {
                    POINTER_INFO r = Record(e, PointerKind.Touch, 0f, 0f);
                    b.OnPointer(ref r);
                }
                Assert.AreEqual(c.fires, fires, "repeat " + c.repeat);
            }
        }

        [Test]
        public void InputEnabledKeepsAStateOnTrueAndAlwaysShowsDisabledOnFalse()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            b.SetButtonState(ButtonState.Pressed);
            b.InputEnabled = true;
            Assert.AreEqual(ButtonState.Pressed, b.buttonState, "already enabled");
            b.InputEnabled = false;
            Assert.AreEqual(ButtonState.Disabled, b.buttonState);
            POINTER_INFO press = Record(PointerEvent.Press, PointerKind.Touch, 0f, 0f);
            b.OnPointer(ref press);
            Assert.AreEqual(ButtonState.Disabled, b.buttonState, "no reaction while disabled");
            b.InputEnabled = true;
            Assert.AreEqual(ButtonState.Normal, b.buttonState);
            Assert.IsTrue(b.inputEnabled);
            b.SetButtonState(ButtonState.Hover);
            b.InputEnabled = false;
            b.InputEnabled = false;
            Assert.AreEqual(ButtonState.Disabled, b.buttonState);
            Assert.IsFalse(b.inputEnabled);
        }

        [Test]
        public void AChangeWaitsForTheRunningPressedTransitionOnlyWhileItRuns()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            b.waitForPressTransition = true;
            Timed(b.stateTransitions[(int)ButtonState.Pressed].list[0], 0.1f);
            b.SetButtonState(ButtonState.Pressed);
            Assert.IsTrue(b.currentTransition.IsRunning());
            b.SetButtonState(ButtonState.Normal);
            b.SetButtonState(ButtonState.Hover);
            Assert.AreEqual(ButtonState.Pressed, b.buttonState, "waits");
            Assert.IsTrue(b.stateChangeQueued);
            for (int i = 0; i < 10; ++i)
                Frame("");
            Assert.AreEqual(ButtonState.Hover, b.buttonState, "the last request, at the end");
            Assert.IsFalse(b.stateChangeQueued);
            Assert.IsNull(b.currentTransition, "the hover transition has no elements");

            // A finished pressed transition no longer holds a change back.
            b.SetButtonState(ButtonState.Normal);
            b.SetButtonState(ButtonState.Pressed);
            for (int i = 0; i < 10; ++i)
                Frame("");
            Assert.IsFalse(b.currentTransition.IsRunning());
            b.SetButtonState(ButtonState.Normal);
            Assert.AreEqual(ButtonState.Normal, b.buttonState);
            b.SetButtonState(ButtonState.Pressed);
            b.SetButtonState(ButtonState.Hover, true);
            Assert.AreEqual(ButtonState.Pressed, b.buttonState, "a skipped change is dropped while it runs");
            Assert.IsFalse(b.stateChangeQueued);
        }

        [Test]
        public void AStateOutsideTheButtonsStatesLogsAndChangesNothing()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            b.SetButtonState(ButtonState.Hover);
            Probe.ClearLog();
            foreach (int bad in new[] { -1, 4, 99 })
                b.SetButtonState((ButtonState)bad);
            Assert.AreEqual(ButtonState.Hover, b.buttonState);
            Assert.AreEqual(3, Probe.LogCount());
        }

        [Test]
        public void StateTextsShowForTheCurrentStateAndTransitionsTakeTheButton()
        {
            UIPushButton b = Button(UIPushButton.Create("Button", Vector3.zero));
            b.AssignStateLabel((int)ButtonState.Pressed, "down");
            Assert.IsNull(b.textObject, "not the current state");
            Assert.AreEqual("down", b.StateLabelAt((int)ButtonState.Pressed));
            Assert.AreEqual(ControlLiterals.FromNormal, b.stateTransitions[2].list[0].name);
            Assert.AreEqual(ControlLiterals.FromOver, b.stateTransitions[2].list[1].name);
            Assert.AreEqual(3, b.stateTransitions[3].list.Length);
            Assert.AreSame(b.gameObject, b.stateTransitions[3].list[2].MainSubject);
            Assert.IsNull(b.GetStateTransitions(4));
            var indices = new[] { new[] { 0, 1, 0 }, new[] { 0, 2, 1 }, new[] { 0, 3, 2 }, new[] { 1, 2, 1 },
                                  new[] { 2, 1, 1 }, new[] { 3, 2, 2 }, new[] { 2, 3, 0 }, new[] { 7, 0, 0 } };
            foreach (int[] c in indices)
                Assert.AreEqual(c[2], ButtonTransitions.IndexFor(c[0], c[1]), c[0] + " from " + c[1]);
        }

        [Test]
        public void CopyingTakesStateInvocationSoundAndSettingsByFlag()
        {
            UIPushButton source = Button(UIPushButton.Create("Source", Vector3.zero));
            Target(source);
            source.invokeOn = PointerEvent.Press;
            source.invokeDelay = 0.5f;
            source.repeatWhileHeld = true;
            source.SetButtonState(ButtonState.Hover);
            UIPushButton b = Button(UIPushButton.Create("Copy", new Vector3(100f, 0f, 0f)));
            b.CopyFrom(source, CopyParts.CopyResponders);
            Assert.AreEqual("Hit", b.targetMethod);
            Assert.AreEqual(PointerEvent.Press, b.invokeOn);
            Assert.AreEqual(0.5f, b.invokeDelay);
            Assert.IsFalse(b.repeatWhileHeld);
            Assert.AreEqual(ButtonState.Normal, b.buttonState);
            b.CopyFrom(source, CopyParts.CopyStatus | CopyParts.CopyOptions);
            Assert.AreEqual(ButtonState.Hover, b.buttonState);
            Assert.IsTrue(b.repeatWhileHeld);
        }
    }

    // The race's throttle and shift buttons change state every few frames: a change, also one that waits behind
    // the running pressed transition, makes no garbage, and a state the button lacks still names it.
    [TestFixture, Property("Label", "game-frames-3")]
    public class PushButtonBytesTests : ButtonFixture
    {
        private static readonly ButtonState[] Cycle = {
            ButtonState.Pressed, ButtonState.Normal, ButtonState.Hover, ButtonState.Pressed, ButtonState.Hover,
            ButtonState.Normal
        };

        [Test]
        public void StateChangesMakeNoGarbageAlsoWhileWaitingForThePressedTransition()
        {
            foreach (bool threeD in new[] { false, true })
                foreach (bool waits in new[] { false, true })
                {
                    string name = (threeD ? "Model" : "Button") + (waits ? " waiting" : "");
                    System.Action<ButtonState> set;
                    System.Func<ButtonState> shown;
                    TransitionList[] transitions;
                    if (threeD)
                    {
                        UIPushButton3D b = UIPushButton3D.Create(name, Vector3.zero);
                        Keep(b.gameObject);
                        b.waitForPressTransition = waits;
                        set = b.SetButtonState;
                        shown = () => b.buttonState;
                        transitions = b.stateTransitions;
                    }
                    else
                    {
                        UIPushButton b = Button(UIPushButton.Create(name, Vector3.zero));
                        b.waitForPressTransition = waits;
                        set = b.SetButtonState;
                        shown = () => b.buttonState;
                        transitions = b.stateTransitions;
                    }
                    if (waits)
                        Timed(transitions[(int)ButtonState.Pressed].list[0], 10f);
                    Frame("");
                    foreach (ButtonState state in Cycle)
                        set(state);
                    long before = System.GC.GetAllocatedBytesForCurrentThread();
                    for (int i = 0; i < 5; ++i)
                        foreach (ButtonState state in Cycle)
                            set(state);
                    long allocated = System.GC.GetAllocatedBytesForCurrentThread() - before;
                    Assert.AreEqual(0, allocated, name + ": bytes allocated");
                    Assert.AreEqual(waits ? ButtonState.Pressed : ButtonState.Normal, shown(),
                                    name + ": a change waits only behind a running pressed transition");

                    Probe.ClearLog();
                    set((ButtonState)7);
                    Assert.AreEqual(1, Probe.LogCount(), name);
                    StringAssert.Contains("\"" + name + "\" has no state 7", Probe.LogMessageAt(0));
                }
        }
    }
}
