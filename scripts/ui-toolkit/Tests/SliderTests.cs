using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class SliderTests : ButtonFixture
    {
        private UISlider m_Slider;
        private ButtonTarget m_Target;
        private int m_Changes;

        [SetUp]
        public void MakeSlider()
        {
            m_Slider = UISlider.Create("Slider", Vector3.zero);
            Keep(m_Slider.gameObject);
            m_Slider.SetSize(200f, 20f);
            m_Slider.anchor = SpriteAnchor.MiddleCenter;
            m_Slider.knobInset = 10f;
            m_Slider.knobSize = new Vector2(20f, 20f);
            m_Slider.defaultValue = 0f;
            m_Target = (ButtonTarget)Made("Target").AddComponent(typeof(ButtonTarget));
            m_Slider.targetScript = m_Target;
            m_Slider.targetMethod = "Hit";
            m_Changes = 0;
            m_Slider.AddChangeCallback(o => ++m_Changes);
            Frame("");
            Frame("");
        }

        private static float Right(SpriteRoot s) { return s.spriteMesh.Vertices[2].x; }
        private static float Left(SpriteRoot s) { return s.spriteMesh.Vertices[0].x; }

        [Test]
        public void StartNotifiesOnceAndTheValueSplitsTheBarAtTheKnob()
        {
            Assert.AreEqual(1, m_Target.hits, "once at start, value 0");
            Assert.AreEqual(1, m_Changes);
            Assert.AreEqual(0.05f, m_Slider.startFraction, 1e-6f);
            Assert.AreEqual(0.9f, m_Slider.spanFraction, 1e-6f);
            Assert.AreEqual("Slider" + ControlLiterals.KnobSuffix, m_Slider.Knob.name);
            Assert.AreEqual(-90f, m_Slider.Knob.transform.localPosition.x, 1e-3f);
            m_Slider.Value = 0.5f;
            Assert.AreEqual(0f, m_Slider.Knob.transform.localPosition.x, 1e-3f, "0.9 of the bar right of its start");
            Assert.AreEqual(0f, Right(m_Slider), 1e-3f, "the filled part ends at half the bar");
            Assert.AreEqual(0f, Left(m_Slider.emptySprite), 1e-3f, "where the empty part begins");
            var cases = new[] {
                new { set = 1.7f, value = 1f, notified = true },
                new { set = 1f, value = 1f, notified = false },
                new { set = -3f, value = 0f, notified = true },
            };
            foreach (var c in cases)
            {
                int before = m_Changes;
                m_Slider.Value = c.set;
                Assert.AreEqual(c.value, m_Slider.Value, "set " + c.set);
                Assert.AreEqual(c.notified ? before + 1 : before, m_Changes, "set " + c.set);
            }
            Frame("");
            Assert.AreEqual(4, m_Target.hits);
            m_Slider.OnKnobMoved(m_Slider.Knob, 0f);
            Assert.AreEqual(5, m_Changes, "a knob move notifies even at the same value");
        }

        [Test]
        public void DraggingTheKnobReportsValuesClampedToTheTravel()
        {
            Frame(Began(0, At(-90f, 0f)));
            var steps = new[] {
                new { x = -45f, value = 0.25f },
                new { x = 0f, value = 0.5f },
                new { x = 200f, value = 1f },
                new { x = -300f, value = 0f },
            };
            foreach (var s in steps)
            {
                Frame(Moved(0, At(s.x, 0f)));
                Assert.AreEqual(s.value, m_Slider.Value, 1e-3f, "dragged to " + s.x);
            }
            Frame(Ended(0));
            m_Slider.InputEnabled = false;
            Assert.IsFalse(m_Slider.Knob.InputEnabled);
        }

        [Test]
        public void TheKnobStartFollowsTheAnchorAndAZeroWidthHasNoInset()
        {
            var cases = new[] {
                new { anchor = SpriteAnchor.MiddleLeft, x = 5f, y = 0f },
                new { anchor = SpriteAnchor.TopLeft, x = 5f, y = -10f },
                new { anchor = SpriteAnchor.BottomRight, x = -95f, y = 10f },
                new { anchor = SpriteAnchor.TopCenter, x = -45f, y = -10f },
                new { anchor = SpriteAnchor.FrameOffsets, x = -45f, y = 0f },
            };
            foreach (var c in cases)
                Assert.AreEqual(new Vector3(c.x, c.y, 0f), UISlider.KnobStart(c.anchor, 100f, 20f, 5f), c.anchor.ToString());
            float start, span;
            UISlider.InsetFractions(5f, 0f, out start, out span);
            Assert.AreEqual(0f, start);
            Assert.AreEqual(1f, span);
        }

        [Test]
        public void HidingAndExemptClippingReachTheKnobAndTheEmptyBar()
        {
            m_Slider.Hide(true);
            Assert.IsTrue(m_Slider.Knob.hidden);
            Assert.IsTrue(m_Slider.emptySprite.hidden);
            m_Slider.Hide(false);
            m_Slider.clipExempt = true;
            m_Slider.Clipped = true;
            Assert.IsFalse(m_Slider.Knob.Clipped);
            Assert.IsFalse(m_Slider.emptySprite.Clipped);
        }
    }
}
