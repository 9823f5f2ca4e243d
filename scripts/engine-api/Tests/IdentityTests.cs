using System;
using System.Reflection;
using System.Runtime.Serialization;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    internal static class Wrappers
    {
        // A second managed object standing for the same engine object: no cached pointer, the same ID.
        public static T SecondWrapper<T>(Object of, int instanceID) where T : Object
        {
            T wrapper = (T)FormatterServices.GetUninitializedObject(typeof(T));
            typeof(Object).GetField("m_InstanceID", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(wrapper, instanceID);
            return wrapper;
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class IdentityTests
    {
        [Test]
        public void DestroyedObjectsEqualNullAndKeepTheirID()
        {
            GameObject go = new GameObject("doomed");
            int id = go.GetInstanceID();
            Assert.AreEqual("doomed (VantleEngine.GameObject)", go.ToString());
            Assert.IsFalse(go.Equals("doomed"));
            EngineApiProbe.DestroyNow(go);
            Assert.IsTrue(go == null);
            Assert.IsFalse(go);
            Assert.IsTrue(go.Equals(null));
            Assert.IsTrue(go.Equals("a string counts as null"));
            Assert.AreEqual(id, go.GetInstanceID());
            Assert.AreEqual("null", go.ToString());
            var thrown = Assert.Throws<NullReferenceException>(() => go.name = "x");
            Assert.AreEqual("", thrown.Message);
            Assert.Throws<NullReferenceException>(() => { Transform unused = go.transform; });
            Object.DontDestroyOnLoad(go);
            Object.DontDestroyOnLoad(null);
        }

        [Test]
        public void TwoWrappersOfOneObjectAreEqual()
        {
            GameObject go = new GameObject("shared");
            GameObject second = Wrappers.SecondWrapper<GameObject>(go, go.GetInstanceID());
            Assert.AreNotSame(go, second);
            Assert.IsTrue(go == second);
            Assert.IsTrue(go.Equals(second));
            Assert.AreEqual(go.GetHashCode(), second.GetHashCode());
            Assert.AreEqual("shared", second.name);
            Assert.IsTrue((Object)null == (Object)null);
            Assert.IsTrue(go != null);
            EngineApiProbe.DestroyNow(go);
            Assert.IsTrue(second == null);
        }

        // Every pair of a live object, a second wrapper of it (no cached address), another live object, a
        // destroyed one and null: the operators answer as the engine's own comparison does.
        [Test]
        public void TheOperatorsAnswerAsTheEnginesComparisonForEveryPair()
        {
            GameObject live = new GameObject("live");
            GameObject doomed = new GameObject("doomed");
            var things = new Object[] { live, Wrappers.SecondWrapper<GameObject>(live, live.GetInstanceID()),
                                        new GameObject("other"), doomed, null,
                                        Wrappers.SecondWrapper<GameObject>(doomed, doomed.GetInstanceID()) };
            EngineApiProbe.DestroyNow(doomed);
            MethodInfo engine = typeof(Object).GetMethod("CompareBaseObjects", BindingFlags.NonPublic | BindingFlags.Static);
            var equalPairs = 0;
            for (int a = 0; a < things.Length; a++)
                for (int b = 0; b < things.Length; b++)
                {
                    bool expected = (bool)engine.Invoke(null, new object[] { things[a], things[b] });
                    string pair = a + "/" + b;
                    Assert.AreEqual(expected, things[a] == things[b], pair);
                    Assert.AreEqual(!expected, things[a] != things[b], pair);
                    if ((object)things[a] != null)
                        Assert.AreEqual(expected, things[a].Equals(things[b]), pair);
                    if (expected)
                        equalPairs++;
                }
            // live with itself and its second wrapper (4), other (1), the three forms of gone (9).
            Assert.AreEqual(14, equalPairs);
            Assert.IsTrue(things[0] && things[1] && things[2]);
            Assert.IsFalse(things[3] || things[4] || things[5]);
        }

        [Test]
        public void InstantiateRefusesNullAndCopiesWithASuffix()
        {
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null));
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null, Vector3.zero, Quaternion.identity));
            GameObject go = new GameObject("original");
            go.transform.position = new Vector3(1, 2, 3);
            GameObject copy = (GameObject)Object.Instantiate(go);
            Assert.AreEqual("original(Clone)", copy.name);
            Assert.IsTrue(copy != go);
            Near.Vector(new Vector3(1, 2, 3), copy.transform.position, "copy");
            GameObject placed = (GameObject)Object.Instantiate(go, new Vector3(7, 8, 9), Quaternion.Euler(0, 90, 0));
            Near.Vector(new Vector3(7, 8, 9), placed.transform.position, "placed");
            Near.Rotation(Quaternion.Euler(0, 90, 0), placed.transform.rotation, "placed");
            GameObject gone = new GameObject("gone");
            EngineApiProbe.DestroyNow(gone);
            Assert.Throws<NullReferenceException>(() => Object.Instantiate(gone));
            EngineApiProbe.DestroyNow(go);
            EngineApiProbe.DestroyNow(copy);
            EngineApiProbe.DestroyNow(placed);
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class GameObjectTests
    {
        [Test]
        public void NamesAndTheTransformOfANewGameObject()
        {
            GameObject unnamed = new GameObject();
            Assert.AreEqual("New Game Object", unnamed.name);
            Assert.IsNotNull(unnamed.transform);
            Assert.AreSame(unnamed, unnamed.transform.gameObject);
            Assert.AreSame(unnamed.transform, unnamed.transform.transform);
            Assert.AreEqual("Untagged", unnamed.tag);
            Assert.AreEqual("Untagged", unnamed.transform.tag);
            Assert.IsTrue(unnamed.active);
            GameObject empty = new GameObject("");
            Assert.AreEqual("", empty.name);
            EngineApiProbe.DestroyNow(unnamed);
            EngineApiProbe.DestroyNow(empty);
        }

        [Test]
        public void FindByPath()
        {
            GameObject root = new GameObject("FindRoot");
            GameObject child = new GameObject("FindChild");
            child.transform.parent = root.transform;
            // (path, found)
            object[][] cases = {
                new object[] { "", null }, new object[] { "/", null }, new object[] { "FindRoot", root },
                new object[] { "/FindRoot", root }, new object[] { "/FindChild", null },
                new object[] { "FindRoot/FindChild", child }, new object[] { "/FindRoot/FindChild", child },
            };
            foreach (object[] c in cases)
                Assert.AreSame(c[1], GameObject.Find((string)c[0]), "'" + c[0] + "'");
            root.active = false;
            Assert.IsNull(GameObject.Find("FindRoot"));
            EngineApiProbe.DestroyNow(root);
        }

        [Test]
        public void ExactAndDerivedAccessors()
        {
            GameObject go = new GameObject("accessors");
            Component box = go.AddComponent("BoxCollider");
            Assert.IsNotNull(box);
            Assert.AreSame(box, go.collider);
            Assert.AreSame(box, go.transform.collider);
            Assert.IsNull(go.light);
            Component variant = go.AddComponent("HostLightVariant");
            Assert.IsNotNull(variant);
            Assert.IsInstanceOf<Light>(variant);
            Assert.IsNull(go.light, "light ignores subclasses");
            GameObject lit = new GameObject("lit");
            Light light = lit.AddComponent<Light>();
            Assert.IsNotNull(light);
            Assert.AreSame(light, lit.light);
            EngineApiProbe.DestroyNow(lit);
            Assert.IsNull(go.renderer);
            Assert.IsNull(go.rigidbody);
            Assert.IsNull(box.camera);
            EngineApiProbe.DestroyNow(go);
        }

        [Test]
        public void AddingByNameAndByType()
        {
            GameObject go = new GameObject("adding");
            Component withPrefix = go.AddComponent("VantleEngine.BoxCollider");
            Assert.IsNotNull(withPrefix);
            Probe.ClearLog();
            Assert.IsNull(go.AddComponent("BoxCollider"), "one per game object");
            Probe.ClearLog();
            Assert.IsNull(go.AddComponent("NoSuchClass"));
            Assert.AreEqual("Can't add component because class 'NoSuchClass' doesn't exist!", Probe.LogMessageAt(0));
            // An engine type with no engine class behind it: logged and null, never added as class -1.
            Probe.ClearLog();
            Assert.IsNull(go.AddComponent(typeof(NetworkView)));
            Assert.AreEqual("Can't add component because class 'NetworkView' doesn't exist!", Probe.LogMessageAt(0));
            Assert.IsNull(go.AddComponent((Type)null));
            EngineApiProbe.DestroyNow(go);
        }

        [Test]
        public void LayersActiveStateAndStatic()
        {
            GameObject go = new GameObject("state");
            go.layer = 31;
            foreach (int bad in new[] { 32, -1 })
            {
                Probe.ClearLog();
                go.layer = bad;
                Assert.AreEqual(31, go.layer);
                Assert.AreEqual("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                                Probe.LogMessageAt(0));
            }
            go.isStatic = true;
            Assert.IsFalse(go.isStatic);
            Assert.IsFalse(go.isStaticBatchable);

            GameObject child = new GameObject("state child");
            child.transform.parent = go.transform;
            go.active = false;
            Assert.IsFalse(go.active);
            Assert.IsTrue(child.active);
            go.active = true;
            go.SetActiveRecursively(false);
            Assert.IsFalse(go.active);
            Assert.IsFalse(child.active);
            go.SetActiveRecursively(true);
            Assert.IsTrue(child.active);
            EngineApiProbe.DestroyNow(go);
        }

        [Test]
        public void ConstructorWithComponentTypes()
        {
            GameObject go = new GameObject("typed", typeof(Light), typeof(NetworkView));
            Assert.IsNotNull(go.light);
            Assert.IsNull(go.GetComponent(typeof(NetworkView)));
            EngineApiProbe.DestroyNow(go);
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class LightTests
    {
        [Test]
        public void IntensityIsClampedAndColourCrossesByReference()
        {
            GameObject go = new GameObject("lamp");
            Light light = go.AddComponent<Light>();
            Assert.AreEqual(2, light.type);
            // (set, stored)
            float[][] cases = { new[] { 12f, 8f }, new[] { -1f, 0f }, new[] { 3.5f, 3.5f } };
            foreach (float[] c in cases)
            {
                light.intensity = c[0];
                Assert.AreEqual(c[1], light.intensity);
            }
            light.color = new Color(0.25f, 0.5f, 0.75f, 0.125f);
            Assert.IsTrue(new Color(0.25f, 0.5f, 0.75f, 0.125f).Equals(light.color));
            EngineApiProbe.DestroyNow(go);
            Assert.Throws<NullReferenceException>(() => light.intensity = 1f);
            Assert.Throws<NullReferenceException>(() => { Color unused = light.color; });
        }
    }
}
