using System;
using System.Collections;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    internal static class Near
    {
        public static void Vector(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-4f, what + " x: " + actual);
            Assert.AreEqual(expected.y, actual.y, 1e-4f, what + " y: " + actual);
            Assert.AreEqual(expected.z, actual.z, 1e-4f, what + " z: " + actual);
        }

        public static void Rotation(Quaternion expected, Quaternion actual, string what)
        {
            Assert.Greater(Mathf.Abs(Quaternion.Dot(expected, actual)), 0.99999f, what + ": " + actual);
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class TransformTests
    {
        // A child at (1, 2, 3) under a parent at (10, 0, 0) turned 90 degrees about y and scaled by 2.
        private static Transform MakeChildOfTurnedScaledParent(out Transform parent)
        {
            parent = new GameObject("parent").transform;
            parent.position = new Vector3(10, 0, 0);
            parent.rotation = Quaternion.Euler(0, 90, 0);
            parent.localScale = new Vector3(2, 2, 2);
            Transform child = new GameObject("child").transform;
            child.parent = parent;
            child.position = new Vector3(1, 2, 3);
            child.rotation = Quaternion.Euler(0, 90, 0);
            return child;
        }

        [Test]
        public void TranslateInBothSpacesIgnoresScale()
        {
            Transform parent;
            Transform child = MakeChildOfTurnedScaledParent(out parent);
            // (space or frame, translation, expected world movement)
            object[][] cases = {
                new object[] { Space.Local, new Vector3(1, 0, 0), new Vector3(0, 0, -1) },
                new object[] { Space.World, new Vector3(1, 0, 0), new Vector3(1, 0, 0) },
                new object[] { parent, new Vector3(0, 0, 1), new Vector3(1, 0, 0) },
                new object[] { null, new Vector3(0, 0, 1), new Vector3(0, 0, 1) },
            };
            foreach (object[] c in cases)
            {
                Vector3 before = child.position, move = (Vector3)c[1];
                if (c[0] is Space)
                    child.Translate(move.x, move.y, move.z, (Space)c[0]);
                else
                    child.Translate(move, (Transform)c[0]);
                Near.Vector(before + (Vector3)c[2], child.position, "Translate " + (c[0] ?? "null"));
            }
            Vector3 start = child.position;
            child.Translate(new Vector3(0, 0, 2));
            Near.Vector(start + new Vector3(2, 0, 0), child.position, "default space");
            EngineApiProbe.DestroyNow(parent.gameObject);
        }

        [Test]
        public void RotateTurnsAboutOwnOrWorldAxes()
        {
            Transform parent = new GameObject("parent").transform;
            parent.rotation = Quaternion.Euler(90, 0, 0);
            parent.localScale = new Vector3(1, 3, 1);
            Transform child = new GameObject("child").transform;
            child.parent = parent;
            child.localRotation = Quaternion.Euler(0, 0, 30);

            Quaternion before = child.rotation;
            Vector3 upBefore = child.up;
            child.Rotate(0, 90, 0);
            Near.Vector(upBefore, child.up, "own y axis kept");
            Near.Rotation(before * Quaternion.Euler(0, 90, 0), child.rotation, "local");

            before = child.rotation;
            child.Rotate(0, 90, 0, Space.World);
            Near.Rotation(Quaternion.Euler(0, 90, 0) * before, child.rotation, "world");

            before = child.rotation;
            child.Rotate(Vector3.up, 45, Space.World);
            Near.Rotation(Quaternion.AngleAxis(45, Vector3.up) * before, child.rotation, "axis world");
            before = child.rotation;
            child.Rotate(Vector3.up, 45);
            Near.Rotation(before * Quaternion.AngleAxis(45, Vector3.up), child.rotation, "axis local");
            Vector3 position = child.position;
            child.RotateAround(Vector3.forward, 1f);
            Near.Vector(position, child.position, "radians form keeps the position");
            EngineApiProbe.DestroyNow(parent.gameObject);
        }

        [Test]
        public void RotateAroundAPointMovesAndTurns()
        {
            Transform t = new GameObject("orbit").transform;
            t.position = new Vector3(1, 0, 0);
            t.RotateAround(Vector3.zero, Vector3.up, 90);
            Near.Vector(new Vector3(0, 0, -1), t.position, "position");
            Near.Rotation(Quaternion.Euler(0, 90, 0), t.rotation, "rotation");
            EngineApiProbe.DestroyNow(t.gameObject);
        }

        [Test]
        public void LookAtLeavesTheRotationForAGoneTargetOrItsOwnPosition()
        {
            Transform t = new GameObject("looker").transform;
            t.position = new Vector3(1, 2, 3);
            t.rotation = Quaternion.Euler(10, 20, 30);
            Quaternion start = t.rotation;
            Transform target = new GameObject("target").transform;
            target.position = new Vector3(5, 2, 3);
            EngineApiProbe.DestroyNow(target.gameObject);
            t.LookAt(target);
            Assert.AreEqual(start, t.rotation);
            t.LookAt(new Vector3(1, 2, 3));
            Assert.AreEqual(start, t.rotation);
            t.LookAt(new Vector3(1, 7, 3));
            Near.Vector(Vector3.up, t.forward, "straight up");
            t.LookAt(new Vector3(1, 2, 10));
            Near.Vector(Vector3.forward, t.forward, "ahead");
            Near.Vector(new Vector3(1, 2, 3), t.position, "position unchanged");
            EngineApiProbe.DestroyNow(t.gameObject);
        }

        [Test]
        public void ChildrenByIndexAndEnumerator()
        {
            Transform parent = new GameObject("parent").transform;
            Transform[] children = new Transform[3];
            for (int i = 0; i < 3; ++i)
            {
                children[i] = new GameObject("c" + i).transform;
                children[i].parent = parent;
            }
            Assert.AreEqual(3, parent.childCount);
            Assert.AreEqual(3, parent.GetChildCount());
            foreach (int bad in new[] { -1, 3 })
            {
                var e = Assert.Throws<VantleException>(() => parent.GetChild(bad));
                Assert.AreEqual("Transform child out of bounds", e.Message);
            }
            IEnumerator walk = parent.GetEnumerator();
            Assert.Throws<VantleException>(() => { object unused = walk.Current; });
            for (int pass = 0; pass < 2; ++pass)
            {
                for (int i = 0; i < 3; ++i)
                {
                    Assert.IsTrue(walk.MoveNext());
                    Assert.AreSame(children[i], walk.Current);
                }
                Assert.IsFalse(walk.MoveNext());
                walk.Reset();
            }
            Assert.AreSame(children[1], parent.Find("c1"));
            Assert.AreSame(children[1], parent.FindChild("c1"));
            Assert.IsNull(parent.Find("c9"));
            Assert.AreSame(parent, children[2].root);
            Assert.IsTrue(children[0].IsChildOf(parent));
            Assert.IsTrue(parent.IsChildOf(parent));
            Assert.IsFalse(parent.IsChildOf(children[0]));
            Assert.Throws<NullReferenceException>(() => parent.IsChildOf(null));
            EngineApiProbe.DestroyNow(parent.gameObject);
        }

        [Test]
        public void DetachChildrenSkipsAChildBeingDestroyed()
        {
            Transform parent;
            Transform first = MakeChildOfTurnedScaledParent(out parent);
            Transform second = new GameObject("second").transform;
            second.parent = parent;
            Transform third = new GameObject("third").transform;
            third.parent = parent;
            third.position = new Vector3(-4, 5, 6);
            Vector3 firstPosition = first.position, thirdPosition = third.position;
            Quaternion firstRotation = first.rotation;
            Vector3 thirdScale = third.lossyScale;

            EngineApiProbe.MarkBeingDestroyed(second.gameObject);
            parent.DetachChildren();
            Assert.IsNull(first.parent);
            Assert.IsNull(third.parent);
            Assert.AreSame(parent, second.parent);
            Near.Vector(firstPosition, first.position, "first position");
            Near.Rotation(firstRotation, first.rotation, "first rotation");
            Near.Vector(thirdPosition, third.position, "third position");
            Near.Vector(thirdScale, third.localScale, "third scale");
            EngineApiProbe.DestroyNow(first.gameObject);
            EngineApiProbe.DestroyNow(third.gameObject);
        }

        [Test]
        public void ParentOfAGoneTransformMeansNoParent()
        {
            Transform parent;
            Transform child = MakeChildOfTurnedScaledParent(out parent);
            Vector3 position = child.position;
            child.localScale = new Vector3(1, 3, 1);
            Vector3 worldScale = child.lossyScale;
            Near.Vector(new Vector3(2, 6, 2), worldScale, "scaled by the parent");
            Transform gone = new GameObject("gone").transform;
            EngineApiProbe.DestroyNow(gone.gameObject);
            child.parent = gone;
            Assert.IsNull(child.parent);
            Near.Vector(position, child.position, "world position kept");
            Near.Vector(worldScale, child.localScale, "world scale kept");

            var thrown = Assert.Throws<NullReferenceException>(() => { Vector3 unused = gone.position; });
            Assert.AreEqual("", thrown.Message);
            Assert.Throws<NullReferenceException>(() => gone.Translate(1, 0, 0));
            EngineApiProbe.DestroyNow(parent.gameObject);
            EngineApiProbe.DestroyNow(child.gameObject);
        }
    }
}
