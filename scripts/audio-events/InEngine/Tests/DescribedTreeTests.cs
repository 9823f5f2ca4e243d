using System;
using System.Reflection;
using System.Xml;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace Sonority.EngineTests
{
    // The tree the content builder stored from a description document is the one the description readers build
    // from the same document: the same objects, components and serialized settings, and references to the same
    // places and clips.
    [TestFixture, Property("Label", "game-sound")]
    public class DescribedTreeTests : SceneFixture
    {
        internal static string PathOf(Transform transform, Transform root)
        {
            string path = "";
            for (Transform t = transform; t != null && t != root; t = t.parent)
                path = "/" + t.name + path;
            return path;
        }

        // Where a referenced component is in its tree: its object's path, its class and which of that class.
        private static string Place(Component component, Transform root)
        {
            Component[] same = component.gameObject.GetComponents(component.GetType());
            return PathOf(component.transform, root) + ":" + component.GetType().Name + "[" +
                   Array.IndexOf(same, component) + "]";
        }

        private static void CompareValues(Type type, object built, object stored, Transform builtRoot,
                                          Transform storedRoot, string where)
        {
            if (typeof(Component).IsAssignableFrom(type))
            {
                var b = built as Component;
                var s = stored as Component;
                Assert.AreEqual(b == null, s == null, where);
                if (b != null)
                    Assert.AreEqual(Place(b, builtRoot), Place(s, storedRoot), where);
            }
            else if (typeof(VantleEngine.Object).IsAssignableFrom(type))
                Assert.AreSame(built, stored, where);
            else if (type == typeof(float))
                Assert.AreEqual((float)built, (float)stored, 1e-6f * Math.Max(1f, Math.Abs((float)built)), where);
            else if (type.IsPrimitive || type.IsEnum || type == typeof(string))
                Assert.AreEqual(built, stored, where);
            else if (type.IsArray)
            {
                var b = built as Array;
                var s = stored as Array;
                Assert.IsNotNull(s, where + " stored");
                Assert.IsNotNull(b, where + " built");
                Assert.AreEqual(b.Length, s.Length, where + " length");
                for (int i = 0; i < b.Length; i++)
                    CompareValues(type.GetElementType(), b.GetValue(i), s.GetValue(i), builtRoot, storedRoot,
                                  where + "[" + i + "]");
            }
            else if (built == null && type == typeof(ParameterEnvelope))
                // The readers leave an unknown target's slot empty; stored, it is a binding without a parameter,
                // which the timeline skips the same way.
                Assert.IsNull(((ParameterEnvelope)stored).parameter, where);
            else
                CompareFields(type, built, stored, builtRoot, storedRoot, where);
        }

        private static void CompareFields(Type type, object built, object stored, Transform builtRoot,
                                          Transform storedRoot, string where)
        {
            Assert.IsNotNull(built, where + " built");
            Assert.IsNotNull(stored, where + " stored");
            foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
                if (!field.IsNotSerialized && field.DeclaringType != typeof(MonoBehaviour) &&
                    field.DeclaringType != typeof(Behaviour) && field.DeclaringType != typeof(Component) &&
                    field.DeclaringType != typeof(VantleEngine.Object))
                    CompareValues(field.FieldType, field.GetValue(built), field.GetValue(stored), builtRoot,
                                  storedRoot, where + "." + field.Name);
        }

        internal static void CompareTrees(Transform built, Transform stored, Transform builtRoot, Transform storedRoot)
        {
            string where = PathOf(built, builtRoot);
            Assert.AreEqual(built.name, stored.name, where);
            MonoBehaviour[] builtScripts = built.gameObject.GetComponents<MonoBehaviour>();
            MonoBehaviour[] storedScripts = stored.gameObject.GetComponents<MonoBehaviour>();
            Assert.AreEqual(Array.ConvertAll(builtScripts, c => c.GetType().Name),
                            Array.ConvertAll(storedScripts, c => c.GetType().Name), where);
            for (int i = 0; i < builtScripts.Length; i++)
                CompareFields(builtScripts[i].GetType(), builtScripts[i], storedScripts[i], builtRoot, storedRoot,
                              where + ":" + builtScripts[i].GetType().Name);
            Assert.AreEqual(built.childCount, stored.childCount, where + " children");
            for (int i = 0; i < built.childCount; i++)
                CompareTrees(built.GetChild(i), stored.GetChild(i), builtRoot, storedRoot);
        }

        [Test]
        public void TheStoredTreeIsTheOneTheDescriptionReadersBuild()
        {
            var stored = Resources.Load("sonority/described") as GameObject;
            var document = Resources.Load("sonority/described-document") as TextAsset;
            Assert.IsNotNull(stored, "the stored tree");
            Assert.IsNotNull(document, "its description document");

            GameObject built = ReadDescription(Make("Described"), document, "Library", "hum", 2);

            Assert.AreEqual(2, built.transform.childCount);
            CompareTrees(built.transform, stored.transform, built.transform, stored.transform);
            // Not vacuous: the clips were found, and the regions take their sounds from the library.
            Transform low = stored.transform.Find("Library/hum_low.wav/hum_alt.wav");
            Assert.IsNotNull(low.GetComponent<ClipComponent>().clip);
            TimelineRegion whine = stored.transform.Find("Engine/Whine/hum_high").GetComponent<TimelineRegion>();
            Assert.AreEqual("hum_high.wav", whine.sourceComponent.name);
        }
    }
}
