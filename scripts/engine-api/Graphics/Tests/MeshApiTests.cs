using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class MeshApiTests
    {
        internal static Vector3[] Quad(float x0, float y0, float x1, float y1)
        {
            return new[] { new Vector3(x0, y0, 0f), new Vector3(x1, y0, 0f), new Vector3(x1, y1, 0f),
                           new Vector3(x0, y1, 0f) };
        }

        internal static Mesh QuadMesh(float x0, float y0, float x1, float y1)
        {
            var mesh = new Mesh();
            mesh.vertices = Quad(x0, y0, x1, y1);
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        internal static List<string> Logged()
        {
            var messages = new List<string>();
            for (int i = 0; i < Probe.LogCount(); i++)
                messages.Add(Probe.LogMessageAt(i));
            return messages;
        }

        private static Matrix4x4 Translation(float x, float y, float z)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m03 = x;
            m.m13 = y;
            m.m23 = z;
            return m;
        }

        [SetUp]
        public void ClearTheLog()
        {
            Probe.ClearLog();
        }

        [Test]
        public void AMeshBuiltFromScriptKeepsEveryChannel()
        {
            var mesh = new Mesh();
            Vector3[] positions = Quad(-1f, -2f, 3f, 4f);
            mesh.vertices = positions;
            var normals = new[] { new Vector3(0, 0, 1), new Vector3(0, 0, -1), new Vector3(0, 1, 0), new Vector3(0, -1, 0) };
            var tangents = new[] { new Vector4(1, 0, 0, -1), new Vector4(0, 1, 0, 1), new Vector4(0, 0, 1, 1),
                                   new Vector4(1, 1, 0, -1) };
            var uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            var uv2 = new[] { new Vector2(0.25f, 0), new Vector2(0.5f, 0), new Vector2(0.5f, 0.5f), new Vector2(0, 0.5f) };
            // Colours are stored as bytes: k/255 survives exactly.
            var colors = new[] { new Color(1, 0, 0, 1), new Color(0, 51 / 255f, 0, 1), new Color(0, 0, 1, 102 / 255f),
                                 new Color(1, 1, 1, 0) };
            mesh.normals = normals;
            mesh.tangents = tangents;
            mesh.uv = uv;
            Assert.AreEqual(0, mesh.uv2.Length, "no second texture-coordinate channel yet");
            mesh.secondaryUv = uv2;
            mesh.colors = colors;
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };

            Assert.AreEqual(4, mesh.vertexCount);
            CollectionAssert.AreEqual(positions, mesh.vertices);
            CollectionAssert.AreEqual(normals, mesh.normals);
            CollectionAssert.AreEqual(tangents, mesh.tangents);
            CollectionAssert.AreEqual(uv, mesh.uv);
            CollectionAssert.AreEqual(uv2, mesh.uv2);
            CollectionAssert.AreEqual(uv2, mesh.secondaryUv);
            CollectionAssert.AreEqual(colors, mesh.colors);
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 0, 2, 3 }, mesh.triangles);
            Assert.AreEqual(1, mesh.subMeshCount);
            Assert.AreNotSame(mesh.vertices, mesh.vertices, "each read is a new array");

            mesh.RecalculateBounds();
            Assert.AreEqual(new Bounds(new Vector3(1, 1, 0), new Vector3(4, 6, 0)), mesh.bounds);
            var box = new Bounds(new Vector3(5, 6, 7), new Vector3(2, 2, 2));
            mesh.bounds = box;
            Assert.AreEqual(box, mesh.bounds);

            mesh.Clear();
            Assert.AreEqual(0, mesh.vertexCount);
            Assert.AreEqual(0, mesh.vertices.Length);
            Assert.AreEqual(0, mesh.triangles.Length);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void AbsentChannelsReadAsEmptyArrays()
        {
            Mesh mesh = QuadMesh(0, 0, 1, 1);
            Assert.AreEqual(0, mesh.normals.Length);
            Assert.AreEqual(0, mesh.tangents.Length);
            Assert.AreEqual(0, mesh.uv.Length);
            Assert.AreEqual(0, mesh.uv2.Length);
            Assert.AreEqual(0, mesh.colors.Length);
            Assert.AreEqual(0, mesh.boneWeights.Length);
            Assert.AreEqual(0, mesh.bindposes.Length);
            mesh.uv = new Vector2[4];
            Assert.AreEqual(4, mesh.uv.Length);
            Assert.AreEqual(0, mesh.uv2.Length, "the second set stays absent");
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void PositionsPastSixteenBitIndicesAreRefusedWithTheirMessage()
        {
            const string refusal = "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";
            var mesh = new Mesh();
            foreach (int count in new[] { 65000, 65535 })
            {
                mesh.vertices = new Vector3[count];
                Assert.AreEqual(count, mesh.vertexCount);
            }
            CollectionAssert.IsEmpty(Logged());

            mesh.vertices = new Vector3[65536];
            Assert.AreEqual(65535, mesh.vertexCount, "the mesh keeps its positions");
            CollectionAssert.AreEqual(new[] { refusal }, Logged());
            Assert.AreEqual("Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics", Probe.LogFileAt(0));
            Assert.AreEqual(1158, Probe.LogLineAt(0));

            // The length is checked before the receiver: a destroyed mesh logs the same and raises nothing.
            Object.DestroyImmediate(mesh);
            Probe.ClearLog();
            mesh.vertices = new Vector3[70000];
            CollectionAssert.AreEqual(new[] { refusal }, Logged());
            Assert.Throws<NullReferenceException>(() => mesh.vertices = new Vector3[3]);
        }

        [Test]
        public void TriangleSettersForwardTheirFlagsAndRefuseBadIndices()
        {
            Mesh mesh = QuadMesh(0, 0, 1, 1);
            mesh.subMeshCount = 3;
            mesh.triangles = new[] { 0, 1, 2 };
            Assert.AreEqual(1, mesh.subMeshCount, "setting triangles leaves one sub-mesh");

            // (indices, sub-mesh, strip through SetTrianglesDontRebuildCollisionTriangles or null, message)
            var refusals = new object[][] {
                new object[] { new[] { 0, 1, 2 }, 5, null, "Failed setting triangles. Submesh index is out of bounds." },
                new object[] { new[] { 0, 1, 2 }, -1, null, "Failed setting triangles. Submesh index is out of bounds." },
                new object[] { new[] { 0, 1 }, 0, null,
                               "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3." },
                new object[] { new[] { 0, 1, 2, 3 }, 0, false,
                               "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3." },
                new object[] { new[] { 0, 1, 9 }, 0, null,
                               "Failed setting triangles. Some indices are referencing out of bounds vertices." },
            };
            foreach (object[] c in refusals)
            {
                Probe.ClearLog();
                if (c[2] == null)
                    mesh.SetTriangles((int[])c[0], (int)c[1]);
                else
                    mesh.SetTrianglesDontRebuildCollisionTriangles((int[])c[0], (bool)c[2], (int)c[1]);
                CollectionAssert.AreEqual(new[] { (string)c[3] }, Logged(), string.Join(",", (int[])c[0]));
                CollectionAssert.AreEqual(new[] { 0, 1, 2 }, mesh.GetTriangles(0), "the mesh is unchanged");
            }

            Probe.ClearLog();
            mesh.SetTrianglesDontRebuildCollisionTriangles(new[] { 0, 1, 3, 2 }, true, 0);
            CollectionAssert.IsEmpty(Logged());
            CollectionAssert.AreEqual(new[] { 0, 1, 3, 2 }, mesh.GetTriangleStrip(0), "four indices kept as a strip");
            Assert.AreEqual(6, mesh.GetTriangles(0).Length, "read back as two triangles");

            mesh.subMeshCount = 2;
            mesh.SetTriangleStrip(new[] { 3, 2, 0, 1 }, 1);
            mesh.SetTriangles(new[] { 2, 1, 0 }, 0);
            CollectionAssert.AreEqual(new[] { 3, 2, 0, 1 }, mesh.GetTriangleStrip(1));
            Assert.AreEqual(0, mesh.GetTriangleStrip(0).Length, "a triangle list has no strip");
            CollectionAssert.AreEqual(new[] { 2, 1, 0 }, mesh.GetTriangles(0));
            Assert.AreEqual(2, mesh.subMeshCount);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void ASubMeshCountTheEngineCannotHoldIsRefused()
        {
            Mesh mesh = QuadMesh(0, 0, 1, 1);
            foreach (int count in new[] { -1, int.MinValue, 65537, int.MaxValue })
            {
                Probe.ClearLog();
                mesh.subMeshCount = count;
                Assert.AreEqual(1, mesh.subMeshCount, count.ToString());
                Assert.AreEqual(1, Probe.LogCount(), count.ToString());
                StringAssert.StartsWith("Mesh.subMeshCount " + count + " is out of range", Probe.LogMessageAt(0));
            }
            mesh.subMeshCount = 0;
            Assert.AreEqual(0, mesh.subMeshCount);
            Object.DestroyImmediate(mesh);
        }

        [Test]
        public void SkinDataRoundTrips()
        {
            Mesh mesh = QuadMesh(0, 0, 1, 1);
            var weights = new BoneWeight[4];
            for (int i = 0; i < 4; i++)
            {
                weights[i].weight0 = 1f;
                weights[i].boneIndex0 = i % 2;
            }
            mesh.boneWeights = weights;
            var poses = new[] { Translation(1, 2, 3), Translation(-4, 5, -6) };
            mesh.bindposes = poses;
            CollectionAssert.AreEqual(weights, mesh.boneWeights);
            CollectionAssert.AreEqual(poses, mesh.bindposes);

            mesh.boneWeights = new BoneWeight[0];
            Assert.AreEqual(0, mesh.boneWeights.Length);
            mesh.bindposes = null;
            Assert.AreEqual(0, mesh.bindposes.Length);
            Object.DestroyImmediate(mesh);
        }

        // Only the array holds the source meshes' wrappers while the collector runs.
        private static CombineInstance[] TwoQuadsApart()
        {
            var sources = new CombineInstance[2];
            sources[0].mesh = QuadMesh(0, 0, 1, 1);
            sources[0].transform = Matrix4x4.identity;
            sources[1].mesh = QuadMesh(0, 0, 1, 1);
            sources[1].transform = Translation(10, 0, 0);
            return sources;
        }

        private static float MaxX(Mesh mesh)
        {
            float max = float.MinValue;
            foreach (Vector3 v in mesh.vertices)
                max = Math.Max(max, v.x);
            return max;
        }

        [Test]
        public void CombinedRecordsSurviveAForcedCollectionAndPassTheirFlags()
        {
            Assert.IsTrue(MeshApiProbe.CombineRecordMatches(), "the runtime's CombineInstance is the engine's");
            CombineInstance[] sources = TwoQuadsApart();
            for (int i = 0; i < 3; i++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            var target = new Mesh();
            target.CombineMeshes(sources);
            Assert.AreEqual(8, target.vertexCount);
            Assert.AreEqual(1, target.subMeshCount, "merged by default");
            Assert.AreEqual(11f, MaxX(target), "matrices used by default");

            target.CombineMeshes(sources, false);
            Assert.AreEqual(2, target.subMeshCount);
            Assert.AreEqual(11f, MaxX(target));

            target.CombineMeshes(sources, false, false);
            Assert.AreEqual(2, target.subMeshCount);
            Assert.AreEqual(1f, MaxX(target), "positions as they are");
            CollectionAssert.IsEmpty(Logged());

            target.CombineMeshes(null);
            Assert.AreEqual(0, target.vertexCount, "no records combine into an empty mesh");
        }

        [Test]
        public void ADestroyedMeshInACombineIsLeftOut()
        {
            CombineInstance[] sources = TwoQuadsApart();
            var target = new Mesh();
            target.CombineMeshes(sources);
            Assert.AreEqual(8, target.vertexCount);
            // Destroy the translated source; its record then holds no mesh.
            Mesh second = QuadMesh(0, 0, 1, 1);
            sources[1].mesh = second;
            Object.DestroyImmediate(second);
            target.CombineMeshes(sources);
            Assert.AreEqual(4, target.vertexCount);
            Assert.AreEqual(1f, MaxX(target));
        }

        [Test]
        public void AMeshFilterHandsOutItsOwnCopyAndStoresSharedMeshesUnresolved()
        {
            var go = new GameObject("filter");
            var filter = go.AddComponent("MeshFilter") as MeshFilter;
            Assert.IsNotNull(filter);
            Assert.IsNull(filter.sharedMesh);
            Mesh shared = QuadMesh(0, 0, 2, 2);
            filter.sharedMesh = shared;
            Assert.AreEqual(shared, filter.sharedMesh);

            Mesh own = filter.mesh;
            Assert.AreNotEqual(shared, own, "the filter's own copy");
            CollectionAssert.AreEqual(shared.vertices, own.vertices);
            Assert.AreEqual(own, filter.sharedMesh, "the copy is now the filter's mesh");
            Assert.AreEqual(own, filter.mesh, "made once");

            Mesh other = QuadMesh(0, 0, 1, 1);
            filter.mesh = other;
            Assert.AreEqual(other, filter.sharedMesh);

            Mesh gone = QuadMesh(0, 0, 1, 1);
            int goneID = gone.GetInstanceID();
            Object.DestroyImmediate(gone);
            filter.sharedMesh = gone;
            Assert.AreEqual(goneID, MeshApiProbe.SharedMeshID(filter), "the stored ID as it is");
            Assert.IsNull(filter.sharedMesh);
            filter.mesh = gone;
            Assert.AreEqual(0, MeshApiProbe.SharedMeshID(filter), "the own-mesh setter resolves");

            Object.DestroyImmediate(filter);
            Assert.Throws<NullReferenceException>(() => filter.sharedMesh = other);
            Assert.Throws<NullReferenceException>(() => { Mesh m = filter.mesh; });
            Object.DestroyImmediate(go);
            foreach (Mesh m in new[] { shared, own, other })
                Object.DestroyImmediate(m);
        }

        [Test]
        public void EveryMemberOfADestroyedMeshRaisesNullReference()
        {
            Mesh mesh = QuadMesh(0, 0, 1, 1);
            Mesh target = QuadMesh(0, 0, 1, 1);
            Object.DestroyImmediate(mesh);
            var calls = new TestDelegate[] {
                () => { var v = mesh.vertices; }, () => mesh.normals = new Vector3[4], () => { var t = mesh.tangents; },
                () => mesh.uv2 = null, () => { var c = mesh.colors; }, () => mesh.colors = null,
                () => { var b = mesh.bounds; }, () => mesh.bounds = new Bounds(),
                () => mesh.RecalculateBounds(), () => mesh.RecalculateNormals(), () => mesh.Optimize(),
                () => mesh.Clear(), () => { var t = mesh.triangles; }, () => mesh.triangles = new int[0],
                () => mesh.GetTriangles(0), () => mesh.SetTriangleStrip(new int[0], 0),
                () => { int n = mesh.vertexCount; }, () => mesh.subMeshCount = 1,
                () => mesh.CombineMeshes(new CombineInstance[0]), () => { var w = mesh.boneWeights; },
                () => mesh.bindposes = new Matrix4x4[0],
            };
            foreach (TestDelegate call in calls)
                Assert.Throws<NullReferenceException>(call);
            // A combine into a live mesh from a destroyed one is no receiver fault.
            var sources = new CombineInstance[1];
            sources[0].mesh = mesh;
            target.CombineMeshes(sources);
            Assert.AreEqual(0, target.vertexCount);
            Object.DestroyImmediate(target);
        }
    }
}
