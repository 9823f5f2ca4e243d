using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class MultiStateButtonTests : ButtonFixture
    {
        private UIMultiStateButton Toggle(params string[] states)
        {
            UIMultiStateButton b = UIMultiStateButton.Create("Toggle", Vector3.zero);
            Keep(b.gameObject);
            if (states.Length > 0)
            {
                b.stateAnims = new StateAnimSource[states.Length];
                b.stateTransitions = new TransitionList[states.Length];
                for (int i = 0; i < states.Length; ++i)
                {
                    b.stateAnims[i] = new StateAnimSource(states[i]);
                    b.stateTransitions[i] = new TransitionList(new[] { new YQTransition("Into " + states[i]) });
                }
            }
            b.SetSize(40f, 40f);
            Frame("");
            return b;
        }

        [Test]
        public void TheRemainderSkipsTheDisabledStateAndRefusesWhatHasNone()
        {
            var cases = new[] {
                new { index = 0, count = 3, state = 0 }, new { index = 1, count = 3, state = 1 },
                new { index = 2, count = 3, state = 0 }, new { index = 5, count = 4, state = 2 },
                new { index = 1, count = 2, state = 0 }, new { index = 7, count = 2, state = 0 },
                new { index = -1, count = 3, state = -1 }, new { index = 0, count = 1, state = -1 },
                new { index = 0, count = 0, state = -1 },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.state, UIMultiStateButton.StateFor(c.index, c.count), c.index + " of " + c.count);
        }

        [Test]
        public void TapsStepThroughTheStatesBeforeTheDisabledOne()
        {
            UIMultiStateButton b = Toggle("Off", "On", "Disabled");
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            b.targetScript = target;
            b.targetMethod = "Hit";
            int changes = 0;
            b.AddChangeCallback(o => ++changes);
            var seen = new System.Collections.Generic.List<int>();
            for (int i = 0; i < 3; ++i)
            {
                Frame(Began(0, At(0f, 0f)));
                Frame(Ended(0));
                seen.Add(b.StateNum);
            }
            Frame("");
            CollectionAssert.AreEqual(new[] { 1, 0, 1 }, seen);
            Assert.AreEqual("On", b.StateName);
            Assert.AreEqual(3, target.hits);
            Assert.AreEqual(3, changes);
            b.InputEnabled = false;
            Assert.AreEqual(1, b.StateNum, "the disabled look leaves the state");
            Assert.AreEqual("Into Disabled", b.currentTransition.name);
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual(1, b.StateNum, "no steps while disabled");
            b.InputEnabled = true;
            Assert.AreEqual("Into On", b.currentTransition.name);
        }

        [Test]
        public void TwoStatesAlwaysShowTheFirstAndBadRequestsChangeNothing()
        {
            UIMultiStateButton b = Toggle();
            Assert.AreEqual(0, b.ToggleState());
            Assert.AreSame(b.stateTransitions[0].list[0], b.currentTransition, "its transition again");
            UIMultiStateButton three = Toggle("A", "B", "Disabled");
            three.SetToggleState("B");
            three.SetToggleState("b");
            three.SetToggleState("nothing");
            Assert.AreEqual(1, three.StateNum);
            Probe.ClearLog();
            three.SetToggleState(-1);
            Assert.AreEqual(1, three.StateNum);
            Assert.AreEqual(1, Probe.LogCount());
            three.stateAnims = new[] { new StateAnimSource("Only") };
            three.SetToggleState(0);
            Assert.AreEqual(1, three.StateNum);
            Assert.AreEqual(2, Probe.LogCount());
        }

        [Test]
        public void AStateSetWhileInactiveCallsTheHandlerOnceAndShowsOnEnable()
        {
            UIMultiStateButton b = Toggle("A", "B", "Disabled");
            int changes = 0;
            b.AddChangeCallback(o => ++changes);
            b.gameObject.active = false;
            b.SetToggleState(1);
            Assert.IsTrue(b.changePending);
            Assert.AreEqual(1, changes);
            b.gameObject.active = true;
            Assert.IsFalse(b.changePending);
            Assert.AreEqual(1, b.StateNum);
            Assert.AreEqual("Into B", b.currentTransition.name);
            Assert.AreEqual(1, changes, "no second call");
        }

        [Test]
        public void TheThreeDButtonStepsOnTapsAndInvokesOnItsOwnEvent()
        {
            UIMultiStateButton3D b = UIMultiStateButton3D.Create("Model", Vector3.zero);
            Keep(b.gameObject);
            b.stateNames = new[] { "A", "B", "Disabled" };
            b.stateTransitions = new[] { new TransitionList(new[] { new YQTransition("a") }),
                                         new TransitionList(new[] { new YQTransition("b") }),
                                         new TransitionList(new[] { new YQTransition("d") }) };
            b.invokeOn = PointerEvent.Press;
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            b.targetScript = target;
            b.targetMethod = "Hit";
            Frame("");
            POINTER_INFO press = Record(PointerEvent.Press, PointerKind.Touch, 0f, 0f);
            b.OnPointer(ref press);
            Frame("");
            Assert.AreEqual(1, target.hits);
            Assert.AreEqual(0, b.StateNum, "a press does not step");
            POINTER_INFO tap = Record(PointerEvent.Tap, PointerKind.Touch, 0f, 0f);
            b.OnPointer(ref tap);
            Assert.AreEqual(1, b.StateNum);
            b.SetToggleState("A");
            Assert.AreEqual(0, b.StateNum);
            b.InputEnabled = false;
            Assert.AreEqual("d", b.currentTransition.name);
        }
    }
}
