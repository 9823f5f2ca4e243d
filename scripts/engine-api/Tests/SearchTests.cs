using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-core")]
    public class SearchTests
    {
        [Test]
        public void TagSearchesSkipUntaggedAndUnknownTagsRaise()
        {
            GameObject player = new GameObject("tagged player");
            player.tag = "Player";
            GameObject plain = new GameObject("untagged");
            Assert.AreEqual("Player", player.tag);
            Assert.IsTrue(player.CompareTag("Player"));
            Assert.IsFalse(plain.CompareTag("Player"));
            Assert.IsNull(GameObject.FindGameObjectWithTag("Untagged"));
            Assert.IsEmpty(GameObject.FindGameObjectsWithTag("Untagged"));
            Assert.IsEmpty(GameObject.FindGameObjectsWithTag("Respawn"));
            Assert.AreSame(player, GameObject.FindWithTag("Player"));
            Assert.AreEqual(new[] { player }, GameObject.FindGameObjectsWithTag("Player"));

            var unknown = Assert.Throws<VantleException>(() => player.tag = "NoSuchTag");
            Assert.AreEqual("Tag: NoSuchTag is not defined!", unknown.Message);
            Assert.AreEqual("Player", player.tag);
            Assert.Throws<VantleException>(() => GameObject.FindGameObjectWithTag("NoSuchTag"));

            EngineApiProbe.DestroyNow(player);
            // The tag is looked up before the receiver: an unknown one raises even on a gone object.
            var gone = Assert.Throws<VantleException>(() => player.CompareTag("NoSuchTag"));
            Assert.AreEqual("Tag: NoSuchTag is not defined!", gone.Message);
            Assert.Throws<NullReferenceException>(() => player.CompareTag("Player"));
            Assert.IsNull(GameObject.FindGameObjectWithTag("Player"));
            plain.transform.tag = "Finish";
            Assert.AreEqual("Finish", plain.tag);
            EngineApiProbe.DestroyNow(plain);
        }

        // root (inactive?) -> a -> a1, root -> b; boxes where the cases put them.
        [Test]
        public void ComponentInChildrenSearchesPreOrder()
        {
            GameObject root = new GameObject("root");
            GameObject a = new GameObject("a"), a1 = new GameObject("a1"), b = new GameObject("b");
            a.transform.parent = root.transform;
            a1.transform.parent = a.transform;
            b.transform.parent = root.transform;
            Component deep = a1.AddComponent("BoxCollider");
            Component late = b.AddComponent("BoxCollider");
            Assert.AreSame(deep, root.GetComponentInChildren(typeof(Collider)), "a's subtree comes before b");
            Component own = a.AddComponent("BoxCollider");
            Assert.AreSame(own, root.GetComponentInChildren(typeof(Collider)), "a's own before its child's");
            Component top = root.AddComponent("BoxCollider");
            Assert.AreSame(top, root.GetComponentInChildren(typeof(Collider)));
            Assert.AreSame(top, root.transform.GetComponentInChildren(typeof(Collider)));
            root.active = false;
            Assert.AreSame(own, root.GetComponentInChildren(typeof(Collider)), "an inactive object is skipped");
            Assert.AreSame(top, root.GetComponent(typeof(Collider)), "GetComponent searches inactive objects");
            Assert.AreSame(top, root.GetComponent("BoxCollider"));
            Assert.IsNull(root.GetComponentInChildren(typeof(Light)));
            Assert.IsNotNull(late);
            EngineApiProbe.DestroyNow(root);
        }

        [Test]
        public void ComponentsOfAnInactiveObjectAndItsTree()
        {
            GameObject root = new GameObject("inactive root");
            GameObject child = new GameObject("active child");
            child.transform.parent = root.transform;
            root.AddComponent("BoxCollider");
            Component childBox = child.AddComponent("BoxCollider");
            root.active = false;
            Assert.AreEqual(2, root.GetComponents(typeof(Component)).Length, "transform and box");
            Assert.AreEqual(1, root.GetComponents<Collider>().Length);
            Assert.AreEqual(new[] { childBox }, root.GetComponentsInChildren(typeof(Collider)));
            Assert.AreEqual(2, root.GetComponentsInChildren<Collider>(true).Length);
            Assert.AreEqual(1, root.GetComponentsInChildren<Collider>().Length);
            Assert.AreSame(childBox, child.transform.GetComponent<Collider>());
            Assert.IsNull(child.GetComponent<Light>());
            EngineApiProbe.DestroyNow(root);
        }

        [Test]
        public void DestructionAndFindingByType()
        {
            Object.Destroy(null);
            Object.DestroyImmediate(null);
            GameObject go = new GameObject("find me");
            Light light = go.AddComponent<Light>();
            Object[] found = Object.FindObjectsOfType(typeof(Light));
            Assert.AreEqual(found, Object.FindSceneObjectsOfType(typeof(Light)));
            Assert.Contains(light, found);
            Assert.AreSame(found[0], Object.FindObjectOfType(typeof(Light)));
            Object.DestroyImmediate(go, true);
            Assert.IsTrue(go == null);
            Assert.IsTrue(light == null);
            Assert.IsNull(Object.FindObjectOfType(typeof(Light)));
            Object.Destroy(go);
        }
    }
}
