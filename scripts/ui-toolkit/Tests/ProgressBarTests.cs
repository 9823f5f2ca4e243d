using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-controls")]
    public class ProgressBarTests : UIFixture
    {
        private static float Left(SpriteRoot s) { return s.spriteMesh.Vertices[0].x; }
        private static float Right(SpriteRoot s) { return s.spriteMesh.Vertices[2].x; }

        [Test]
        public void TheValueClampsAndSplitsTheBarBetweenFilledAndEmpty()
        {
            Manager(UICamera("UI Camera", 0f, 0f));
            UIProgressBar bar = UIProgressBar.Create("Bar", Vector3.zero);
            Keep(bar.gameObject);
            bar.anchor = SpriteAnchor.MiddleLeft;
            bar.SetSize(100f, 10f);
            bar.value = 0.25f;
            Frame("");
            Assert.IsNotNull(bar.emptyBar);
            Assert.AreEqual("Bar" + ControlLiterals.EmptyBarSuffix, bar.emptyBar.name);
            Assert.AreSame(bar.transform, bar.emptyBar.transform.parent);
            Assert.AreEqual(100f, bar.emptyBar.width);
            var cases = new[] {
                new { set = 0.25f, value = 0.25f }, new { set = -0.5f, value = 0f },
                new { set = 1.5f, value = 1f }, new { set = 0.6f, value = 0.6f },
            };
            foreach (var c in cases)
            {
                bar.Value = c.set;
                Assert.AreEqual(c.value, bar.Value, "set " + c.set);
                Assert.AreEqual(0f, Left(bar), 1e-3f, "set " + c.set);
                Assert.AreEqual(100f * c.value, Right(bar), 1e-3f, "filled to the value, set " + c.set);
                Assert.AreEqual(100f * c.value, Left(bar.emptyBar), 1e-3f, "empty from the value, set " + c.set);
                Assert.AreEqual(100f, Right(bar.emptyBar), 1e-3f, "set " + c.set);
            }
            bar.SetSize(50f, 10f);
            Assert.AreEqual(50f, bar.emptyBar.width, "the empty bar follows the size");
            bar.Hide(true);
            Assert.IsTrue(bar.emptyBar.hidden);
        }

        [Test]
        public void PointerEventsReachNeitherTheBarNorItsHostAndExemptBarsIgnoreClipping()
        {
            Manager(UICamera("UI Camera", 0f, 0f));
            UIBasicPanel host = Keep(UIBasicPanel.Create("Host", Vector3.zero));
            UIProgressBar bar = UIProgressBar.Create("Bar", Vector3.zero);
            bar.transform.parent = host.transform;
            bar.SetSize(100f, 10f);
            Frame("");
            bar.Container = host;
            int heard = 0;
            host.AddInputCallback((ref POINTER_INFO p) => ++heard);
            var tap = new POINTER_INFO();
            tap.@event = PointerEvent.Tap;
            bar.OnPointer(ref tap);
            Assert.AreEqual(0, heard);
            Assert.IsFalse(tap.passedOn);
            bar.clipExempt = true;
            bar.Clipped = true;
            Assert.IsFalse(bar.Clipped);
            Assert.IsFalse(bar.emptyBar.Clipped);
        }
    }
}
