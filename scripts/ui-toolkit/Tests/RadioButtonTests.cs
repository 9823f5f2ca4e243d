using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class RadioButtonTests : ButtonFixture
    {
        private GameObject m_Parent;

        private UIRadioButton Radio(string name, float x, bool on)
        {
            UIRadioButton b = UIRadioButton.Create(name, new Vector3(x, 0f, 0f));
            b.transform.parent = m_Parent.transform;
            b.currentValue = on;
            b.SetSize(40f, 40f);
            return b;
        }

        [SetUp]
        public void MakeParent()
        {
            m_Parent = Made("Group");
        }

        [Test]
        public void TheRegistryFindsGroupsByIdAndTheSelectedMember()
        {
            RadioButtonGroup g = RadioButtonGroup.GetOrCreate(-7001);
            Assert.AreSame(g, RadioButtonGroup.GetOrCreate(-7001));
            Assert.AreNotSame(g, RadioButtonGroup.GetOrCreate(-7002));
            Assert.IsNull(RadioButtonGroup.GetSelected(-7999), "no such group");
            Assert.IsNull(RadioButtonGroup.GetSelected(-7001), "no member on");
            var cases = new[] {
                new { next = 0, previous = 1, index = 0 }, new { next = 0, previous = 2, index = 1 },
                new { next = 1, previous = 0, index = 0 }, new { next = 1, previous = 2, index = 1 },
                new { next = 2, previous = 0, index = 0 }, new { next = 2, previous = 1, index = 1 },
                new { next = 0, previous = 0, index = 0 }, new { next = 2, previous = 2, index = 0 },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.index, RadioButtonGroup.TransitionIndexFor(c.next, c.previous),
                                c.next + " from " + c.previous);
        }

        [Test]
        public void TappingAnotherMemberTurnsItOnAndTheFirstOff()
        {
            UIRadioButton a = Radio("A", -50f, true);
            UIRadioButton b = Radio("B", 50f, false);
            ButtonTarget target = Target2D(b);
            Frame("");
            Assert.AreEqual(m_Parent.transform.GetHashCode(), a.groupId, "the parent's id");
            Assert.AreSame(a, RadioButtonGroup.GetSelected(m_Parent));
            var changes = new List<string>();
            a.AddChangeCallback(o => changes.Add("A"));
            b.AddChangeCallback(o => changes.Add("B"));
            Frame(Began(0, At(50f, 0f)));
            Frame(Ended(0));
            Frame("");
            Assert.IsTrue(b.Value);
            Assert.IsFalse(a.Value);
            CollectionAssert.AreEquivalent(new[] { "A", "B" }, changes);
            Assert.AreEqual(1, target.hits);
            Assert.AreSame(b, RadioButtonGroup.GetSelected(m_Parent));
            Assert.AreEqual(UIRadioButton.False, a.state);

            changes.Clear();
            Frame(Began(0, At(50f, 0f)));
            Frame(Ended(0));
            Frame("");
            Assert.AreEqual(2, target.hits, "fires again");
            CollectionAssert.IsEmpty(changes, "no value changed");
            Assert.AreSame(b.stateTransitions[UIRadioButton.True].list[0], b.currentTransition);
            Assert.AreSame(a.stateTransitions[UIRadioButton.False].list[0], a.currentTransition, "replayed");
        }

        private ButtonTarget Target2D(UIRadioButton b)
        {
            ButtonTarget target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            b.targetScript = target;
            b.targetMethod = "Hit";
            return target;
        }

        [Test]
        public void TwoAndThreeDButtonsShareAParent()
        {
            UIRadioButton a = Radio("A", -50f, true);
            UIRadioButton3D model = UIRadioButton3D.Create("Model", new Vector3(50f, 0f, 0f));
            model.transform.parent = m_Parent.transform;
            Frame("");
            Assert.AreSame(a.group, model.group);
            model.Value = true;
            Assert.IsFalse(a.Value);
            a.Value = true;
            Assert.IsFalse(model.Value);
            Assert.AreEqual(UIRadioButton.False, model.state);
        }

        [Test]
        public void DisabledButtonsShowDisabledAndInactiveOnesCatchUp()
        {
            UIRadioButton a = Radio("A", -50f, false);
            UIRadioButton b = Radio("B", 50f, false);
            Frame("");
            a.InputEnabled = false;
            Assert.AreEqual(UIRadioButton.Disabled, a.state);
            POINTER_INFO tap = Record(PointerEvent.Tap, PointerKind.Touch, -50f, 0f);
            a.OnPointer(ref tap);
            Assert.IsFalse(a.Value, "ignored while disabled");
            a.InputEnabled = true;
            Assert.AreEqual(UIRadioButton.False, a.state);

            b.gameObject.active = false;
            b.Value = true;
            Assert.IsTrue(b.stateUpdatePending);
            b.gameObject.active = true;
            Assert.IsFalse(b.stateUpdatePending);
            Assert.AreEqual(UIRadioButton.True, b.state);
            Assert.AreSame(b.stateTransitions[UIRadioButton.True].list[0], b.currentTransition);
        }

        [Test]
        public void AStateListShortOfTransitionsLogsAndStartsNothing()
        {
            UIRadioButton a = Radio("A", 0f, false);
            a.stateTransitions[UIRadioButton.True] = new TransitionList(new YQTransition[0]);
            Frame("");
            Probe.ClearLog();
            a.Value = true;
            Assert.IsTrue(a.Value);
            Assert.AreEqual(1, Probe.LogCount());
            Assert.IsNull(a.currentTransition, "Start shows its state without one");
        }
    }
}
