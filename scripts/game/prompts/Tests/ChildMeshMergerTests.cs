using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace GamePrompts.Tests
{
    [TestFixture, Property("Label", "game-ui-services")]
    public class ChildMeshMergerTests
    {
        private GameObject m_Parent;

        [SetUp]
        public void MakeParent()
        {
            VantleHost.Probe.SetUpFrames();
            m_Parent = new GameObject("Parent");
        }

        [TearDown]
        public void DestroyParent()
        {
            VantleEngine.Object.DestroyImmediate(m_Parent);
        }

        // A quad of one unit at x under the parent.
        private GameObject Quad(string name, float x)
        {
            var go = new GameObject(name);
            go.transform.parent = m_Parent.transform;
            go.transform.localPosition = new Vector3(x, 0f, 0f);
            var mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(1f, 1f, 0f),
                                    new Vector3(0f, 1f, 0f) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            ((MeshFilter)go.AddComponent(typeof(MeshFilter))).sharedMesh = mesh;
            go.AddComponent(typeof(MeshRenderer));
            return go;
        }

        [Test]
        public void NullsAreLeftAloneAndTheSourcesAreGoneInWorldPlace()
        {
            GameObject a = Quad("A", 0f), b = Quad("B", 5f);
            var material = new Material("Shader \"Merged\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
            GameObject merged = ChildMeshMerger.Combine(new[] { a, null, b }, material, "UI", m_Parent.transform);
            Assert.AreSame(m_Parent.transform, merged.transform.parent);
            Assert.AreSame(material, merged.renderer.sharedMaterial);
            Mesh mesh = ((MeshFilter)merged.GetComponent(typeof(MeshFilter))).sharedMesh;
            Assert.AreEqual(8, mesh.vertexCount);
            Assert.AreEqual(12, mesh.triangles.Length);
            float maxX = float.MinValue;
            foreach (Vector3 v in mesh.vertices)
                maxX = Mathf.Max(maxX, v.x);
            Assert.AreEqual(6f, maxX, 1e-5f, "vertices in world space");
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(a);
            Assert.IsFalse(b);
            Assert.AreEqual(1, m_Parent.transform.childCount, "only the merged object remains");
        }

        [Test]
        public void TheBehaviourMergesItsSourcesOnceAndRemovesItself()
        {
            GameObject a = Quad("A", 0f), b = Quad("B", 1f);
            var merger = (ChildMeshMerger)m_Parent.AddComponent(typeof(ChildMeshMerger));
            merger.sources = new[] { a, b };
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsNull(m_Parent.GetComponent(typeof(ChildMeshMerger)));
            Assert.AreEqual(1, m_Parent.transform.childCount);
        }
    }
}
