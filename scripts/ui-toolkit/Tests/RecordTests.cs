using NUnit.Framework;
using VantleEngine;

namespace UIToolkit.EngineTests
{
    [TestFixture, Property("Label", "uikit-core")]
    public class RecordTests : UIFixture
    {
        private static POINTER_INFO Filled(int seed, IUIObject target)
        {
            var r = new POINTER_INFO();
            r.source = PointerKind.Touch;
            r.slot = seed;
            r.pressId = seed + 1;
            r.@event = PointerEvent.Drag;
            r.down = true;
            r.position = new Vector3(seed, 2f, 0f);
            r.pressPosition = new Vector3(seed, 3f, 0f);
            r.delta = new Vector3(seed, 4f, 1f);
            r.stillTap = false;
            r.ray = new Ray(new Vector3(seed, 0f, 0f), Vector3.forward);
            r.previousRay = new Ray(new Vector3(seed, 1f, 0f), Vector3.forward);
            r.rayLength = seed * 10f;
            r.target = target;
            r.layerMask = seed * 100;
            r.pressTime = seed * 0.5f;
            return r;
        }

        // A hit record with a collider, from a real cast.
        private RaycastHit SomeHit()
        {
            RecordingObject box = Box("Hit", 0f, 0f, 10f);
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Ray(new Vector3(0f, 0f, -5f), Vector3.forward), out hit, 20f, -1));
            Assert.AreSame(box.collider, hit.collider);
            return hit;
        }

        [Test]
        public void CopyTakesEveryFieldButPassedOn()
        {
            RecordingObject target = Box("Target", 100f, 100f, 1f);
            POINTER_INFO source = Filled(7, target);
            source.passedOn = true;
            source.hit = SomeHit();
            var copy = new POINTER_INFO();
            copy.Copy(source);
            Assert.IsFalse(copy.passedOn);
            copy.passedOn = true;
            POINTER_INFO plain = Filled(3, null);
            copy.Copy(plain);
            Assert.IsTrue(copy.passedOn, "the destination's passedOn is left as it was");
            copy.passedOn = false;
            copy.Copy(source);
            Assert.AreEqual(source.slot, copy.slot);
            Assert.AreEqual(source.pressId, copy.pressId);
            Assert.AreEqual(source.@event, copy.@event);
            Assert.AreEqual(source.position, copy.position);
            Assert.AreEqual(source.previousRay.origin, copy.previousRay.origin);
            Assert.AreEqual(source.layerMask, copy.layerMask);
            Assert.AreEqual(source.pressTime, copy.pressTime);
            Assert.AreSame(target, copy.target);
            Assert.AreSame(source.hit.collider, copy.hit.collider);
        }

        [Test]
        public void CopyStateTakesTheDeviceStateAndClearsTheHit()
        {
            RecordingObject mine = Box("Mine", 100f, 100f, 1f);
            POINTER_INFO source = Filled(7, null);
            POINTER_INFO r = Filled(2, mine);
            r.hit = SomeHit();
            source.hit = r.hit;
            r.CopyState(ref source);
            Assert.IsNull(r.hit.collider, "cleared even when the source has a hit");
            Assert.AreEqual(source.pressId, r.pressId);
            Assert.AreEqual(source.@event, r.@event);
            Assert.AreEqual(source.down, r.down);
            Assert.AreEqual(source.position, r.position);
            Assert.AreEqual(source.pressPosition, r.pressPosition);
            Assert.AreEqual(source.delta, r.delta);
            Assert.AreEqual(source.stillTap, r.stillTap);
            Assert.AreEqual(source.pressTime, r.pressTime);
            Assert.AreEqual(2, r.slot, "set-up, rays and target stay");
            Assert.AreEqual(new Vector3(2f, 0f, 0f), r.ray.origin);
            Assert.AreEqual(20f, r.rayLength);
            Assert.AreEqual(200, r.layerMask);
            Assert.AreSame(mine, r.target);
        }

        [Test]
        public void ReuseStartsAFreshPressKeepingTheTarget()
        {
            RecordingObject hovered = Box("Hovered", 100f, 100f, 1f);
            POINTER_INFO r = Filled(4, hovered);
            r.passedOn = true;
            r.hit = SomeHit();
            r.Reuse(42);
            Assert.AreEqual(42, r.pressId);
            Assert.AreEqual(PointerEvent.None, r.@event);
            Assert.IsFalse(r.down);
            Assert.IsTrue(r.stillTap);
            Assert.AreEqual(Vector3.zero, r.position);
            Assert.AreEqual(Vector3.zero, r.pressPosition);
            Assert.AreEqual(Vector3.zero, r.delta);
            Assert.AreEqual(Vector3.zero, r.ray.origin);
            Assert.AreEqual(Vector3.zero, r.previousRay.direction);
            Assert.IsNull(r.hit.collider);
            Assert.AreEqual(0f, r.pressTime);
            Assert.AreSame(hovered, r.target, "the target survives the press");
            Assert.AreEqual(4, r.slot);
            Assert.AreEqual(40f, r.rayLength);
            Assert.AreEqual(400, r.layerMask);
            Assert.IsTrue(r.passedOn);
        }

        [Test]
        public void CaretAfterEditIsOnePastTheFirstDifference()
        {
            var cases = new[] {
                new { before = "abc", after = "abXc", caret = 3 },
                new { before = "abc", after = "abcd", caret = 4 },
                new { before = "abc", after = "ab", caret = 2 },
                new { before = "abc", after = "abc", caret = 3 },
                new { before = "", after = "x", caret = 1 },
                new { before = (string)null, after = "abc", caret = 0 },
                new { before = "abc", after = (string)null, caret = 0 },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.caret, UIManager.CaretAfterEdit(c.before, c.after), c.before + " -> " + c.after);
        }
    }
}
