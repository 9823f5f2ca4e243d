using NUnit.Framework;
using VantleEngine;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-core")]
    public class ThumbTests : UIFixture
    {
        private UISlider m_Slider;
        private UISliderThumb m_Thumb;

        [SetUp]
        public void MakeThumb()
        {
            Manager(UICamera("UI Camera", 0f, 0f));
            m_Slider = (UISlider)Made("Slider").AddComponent(typeof(UISlider));
            m_Thumb = Keep(UISliderThumb.Create("Thumb", Vector3.zero));
            m_Thumb.transform.parent = m_Slider.transform;
            m_Thumb.SetSize(20f, 20f);
            m_Thumb.SetSlider(m_Slider);
            m_Thumb.SetTravel(100f);
            m_Thumb.SetColliderScale(new Vector2(1f, 1f));
            Frame("");
            m_Thumb.AttachCollider();
        }

        private void Pointer(PointerEvent e, float x)
        {
            var r = new POINTER_INFO();
            r.@event = e;
            r.ray = new Ray(new Vector3(x, 0f, -10f), Vector3.forward);
            m_Thumb.OnPointer(ref r);
        }

        [Test]
        public void ValuesFollowTheTrackAndAZeroTrackReadsZero()
        {
            m_Thumb.SetValue(0.5f);
            Assert.AreEqual(50f, m_Thumb.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(0.5f, m_Thumb.GetValue(), 1e-6f);
            m_Thumb.SetTravel(0f);
            Assert.AreEqual(0f, m_Thumb.GetValue(), "not NaN");
            Assert.AreEqual(10f, m_Thumb.grabMargin, "half the collider's width");
            Assert.AreEqual(0.001f, ((BoxCollider)m_Thumb.collider).size.z, 1e-6f);
        }

        [Test]
        public void DraggingPastAnEndStopsThereAndTheGrabPointHoldsTheWayBack()
        {
            Pointer(PointerEvent.Press, 0f);
            var steps = new[] {
                new { x = 40f, value = 0.4f },
                new { x = 150f, value = 1f },
                new { x = 120f, value = 1f },
                new { x = 105f, value = 0.95f },
                new { x = -80f, value = 0f },
            };
            foreach (var step in steps)
            {
                Pointer(PointerEvent.Drag, step.x);
                Assert.AreEqual(step.value, m_Thumb.GetValue(), 1e-5f, "dragged to " + step.x);
                Assert.AreEqual(step.value, m_Slider.value, 1e-5f, "the slider is told");
            }
            m_Thumb.InputEnabled = false;
            m_Slider.value = -1f;
            Pointer(PointerEvent.Press, 0f);
            Pointer(PointerEvent.Drag, 50f);
            Assert.AreEqual(0f, m_Thumb.GetValue(), "input off: the thumb stays");
            Assert.AreEqual(-1f, m_Slider.value, "and the slider hears nothing");
        }

        [Test]
        public void AHiddenThumbKeepsItsColliderAndCopiesTakeTheirOwnFields()
        {
            BoxCollider box = (BoxCollider)m_Thumb.collider;
            m_Thumb.SetColliderScale(new Vector2(2f, 3f));
            m_Thumb.RefreshCollider();
            Assert.AreEqual(new Vector3(40f, 60f, 0.001f), box.size);
            m_Thumb.Hide(true);
            m_Thumb.RefreshCollider();
            Assert.AreEqual(Vector3.zero, box.size, "hidden: no refit, the hidden size stays");
            UISliderThumb other = Keep(UISliderThumb.Create("Other", Vector3.zero));
            other.CopyFrom(m_Thumb, CopyParts.CopyStatus | CopyParts.CopyOptions);
            Assert.AreSame(m_Slider, other.slider);
            Assert.AreEqual(100f, other.travel);
            Assert.AreEqual(new Vector2(2f, 3f), other.colliderScale);
            UIPushButton plain = (UIPushButton)Made("Plain").AddComponent(typeof(UIPushButton));
            UISliderThumb third = Keep(UISliderThumb.Create("Third", Vector3.zero));
            third.CopyFrom(plain, CopyParts.CopyAll);
            Assert.IsNull(third.slider);
            Assert.AreEqual(0f, third.travel, "a plain button gives only the base's settings");
        }
    }
}
