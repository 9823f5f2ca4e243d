using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.PhysicsTests
{
    // Records the collisions it hears.
    public class CollisionListener : MonoBehaviour
    {
        public List<Collision> entered = new List<Collision>();
        void OnCollisionEnter(Collision collision) { entered.Add(collision); }
    }

    [TestFixture, Category("physics")]
    public class PhysicsApiTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void StartPhysics()
        {
            Probe.SetUpFrames();
            Assert.IsTrue(PhysicsProbe.EnsurePhysicsManager(), "the kit's scene exists");
        }

        [TearDown]
        public void DestroyObjects()
        {
            foreach (GameObject go in made)
                Probe.DestroyImmediate(go);
            made.Clear();
        }

        private GameObject Make(string name, Vector3 position)
        {
            GameObject go = Probe.CreateGameObject(name, true);
            go.transform.position = position;
            made.Add(go);
            return go;
        }

        [Test]
        public void TheHitRecordMatchesItsNativeMirror()
        {
            Assert.IsTrue(PhysicsProbe.LayoutsMatch());
            Assert.AreEqual(48, PhysicsProbe.RaycastHitSize());
        }

        [Test]
        public void ZeroAndTinyDirectionsHitNothingAndLongOnesAreNormalised()
        {
            BoxCollider box = Make("box", new Vector3(0, 0, 10)).AddComponent<BoxCollider>();
            RaycastHit hit;
            Assert.IsFalse(Physics.Raycast(Vector3.zero, Vector3.zero, out hit, 100f, -1));
            Assert.IsNull(hit.collider);
            Assert.IsNull(hit.rigidbody);
            Assert.IsNull(hit.transform);
            Assert.AreEqual(0, Physics.RaycastAll(Vector3.zero, new Vector3(0, 0, 0.000001f), 100f, -1).Length);

            Assert.IsTrue(Physics.Raycast(Vector3.zero, new Vector3(0, 0, 5), out hit, 100f, -1));
            float longDistance = hit.distance;
            Assert.IsTrue(Physics.Raycast(Vector3.zero, new Vector3(0, 0, 1), out hit, 100f, -1));
            Assert.AreEqual(hit.distance, longDistance, 1e-4f);
            Assert.AreEqual(9.5f, hit.distance, 1e-3f);
            Assert.AreSame(box, hit.collider);
            Assert.AreSame(box.transform, hit.transform, "no rigid body: the collider's transform");
            Assert.AreEqual(Vector2.zero, hit.textureCoord);

            RaycastHit[] all = Physics.RaycastAll(new Ray(Vector3.zero, Vector3.forward), 100f, -1);
            Assert.AreEqual(1, all.Length);
            Assert.AreSame(box, all[0].collider);
        }

        [Test]
        public void AColliderRayGivesBackTheVeryWrapperItWasCalledOn()
        {
            BoxCollider near = Make("near", new Vector3(0, 0, 3)).AddComponent<BoxCollider>();
            BoxCollider far = Make("far", new Vector3(0, 0, 8)).AddComponent<BoxCollider>();
            RaycastHit hit;
            Assert.IsTrue(far.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit, float.PositiveInfinity));
            Assert.AreSame(far, hit.collider);
            Assert.AreEqual(7.5f, hit.distance, 1e-3f);
            Assert.IsFalse(near.Raycast(new Ray(new Vector3(5, 0, 0), Vector3.forward), out hit, 100f));
            Assert.IsNull(hit.collider, "a miss clears what the record held");
        }

        [Test]
        public void OnCollisionEnterCarriesTheOtherSideOnBothSides()
        {
            GameObject floor = Make("floor", Vector3.zero);
            floor.transform.localScale = new Vector3(10, 1, 10);
            CollisionListener floorListener = (CollisionListener)Probe.AddScript(floor, typeof(CollisionListener));
            BoxCollider floorCollider = floor.AddComponent<BoxCollider>();
            GameObject box = Make("box", new Vector3(0, 1.5f, 0));
            CollisionListener boxListener = (CollisionListener)Probe.AddScript(box, typeof(CollisionListener));
            BoxCollider boxCollider = box.AddComponent<BoxCollider>();
            Rigidbody body = box.AddComponent<Rigidbody>();

            Probe.RunFrames(60, 0.02f);

            Assert.AreEqual(1, boxListener.entered.Count);
            Assert.AreEqual(1, floorListener.entered.Count);
            Collision onBox = boxListener.entered[0];
            Collision onFloor = floorListener.entered[0];
            Assert.AreSame(floorCollider, onBox.collider);
            Assert.IsNull(onBox.rigidbody);
            Assert.AreSame(boxCollider, onFloor.collider);
            Assert.AreSame(body, onFloor.rigidbody);
            Assert.Greater(onBox.contacts.Length, 0);
            Assert.AreEqual(onBox.contacts.Length, onFloor.contacts.Length);
            Assert.AreSame(boxCollider, onBox.contacts[0].thisCollider);
            Assert.AreSame(floorCollider, onBox.contacts[0].otherCollider);
            Assert.AreSame(floorCollider, onFloor.contacts[0].thisCollider);
            Assert.Greater(onBox.contacts[0].normal.y, 0.9f);
            Assert.Less(onFloor.contacts[0].normal.y, -0.9f);
            Assert.AreEqual(-onBox.relativeVelocity.y, onFloor.relativeVelocity.y, 1e-5f);
            Assert.AreEqual(1f, box.transform.position.y, 0.05f);
        }
    }
}
