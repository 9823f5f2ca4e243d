using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class MaterialApiTests : GraphicsFixture
    {
        // One pass drawing the property colour, whatever the depth and facing.
        internal const string kFlatShader =
            "Shader \"Test/Flat\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }" +
            " SubShader { Pass { Cull Off ZTest Always ZWrite Off Color [_Color] } } }";
        private const int kRed = unchecked((int)0xFF0000FF), kBlue = unchecked((int)0xFFFF0000);

        private static string Rgba(int pixel)
        {
            return string.Format("({0}, {1}, {2}, {3})", pixel & 255, (pixel >> 8) & 255, (pixel >> 16) & 255,
                                 (pixel >> 24) & 255);
        }

        private const int kSize = 64;

        // A render texture cleared to blue, active, with vertices taken in clip space.
        private void DrawInto()
        {
            RenderTexture target = ClearedTarget(kSize, kSize, Color.blue);
            RenderTexture.active = target;
            GraphicsProbe.SetIdentityMatrices();
        }

        private static int ReadPixel(int x, int y)
        {
            byte[] p = GraphicsProbe.TargetPixels(x, y, 1, 1);
            return p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        }

        private static void AssertPixel(int expected, int x, int y, string what)
        {
            Assert.AreEqual(Rgba(expected), Rgba(ReadPixel(x, y)), what);
        }

        [SetUp]
        public void ClearTheLog()
        {
            Probe.ClearLog();
        }

        [Test]
        public void AQuadDrawnWithAMaterialMadeFromScriptTextIsItsColour()
        {
            var material = new Material(kFlatShader);
            material.color = Color.red;
            Mesh quad = MeshApiTests.QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f);
            const int w = kSize, h = kSize;

            DrawInto();
            Assert.IsTrue(material.SetPass(0));
            Graphics.DrawMeshNow(quad, Matrix4x4.identity);
            AssertPixel(kRed, w / 2, h / 2, "the quad's centre");
            AssertPixel(kBlue, 2, 2, "outside the quad");
            CollectionAssert.IsEmpty(MeshApiTests.Logged());
            Object.DestroyImmediate(quad);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void ASubMeshIndexBelowMinusOneDrawsTheFirstSubMesh()
        {
            var material = new Material(kFlatShader);
            material.SetColor("_Color", Color.red);
            var mesh = new Mesh();
            var positions = new Vector3[8];
            MeshApiTests.Quad(-0.9f, -0.5f, -0.1f, 0.5f).CopyTo(positions, 0);
            MeshApiTests.Quad(0.1f, -0.5f, 0.9f, 0.5f).CopyTo(positions, 4);
            mesh.vertices = positions;
            mesh.subMeshCount = 2;
            mesh.SetTriangles(new[] { 0, 1, 2, 0, 2, 3 }, 0);
            mesh.SetTriangles(new[] { 4, 5, 6, 4, 6, 7 }, 1);
            const int h = kSize, left = kSize / 4, right = kSize * 3 / 4;

            // (sub-mesh index, left drawn, right drawn)
            var cases = new object[][] { new object[] { -5, true, false }, new object[] { int.MinValue, true, false },
                                         new object[] { -1, true, true }, new object[] { 0, true, false },
                                         new object[] { 1, false, true }, new object[] { 7, false, true } };
            foreach (object[] c in cases)
            {
                DrawInto();
                Assert.IsTrue(material.SetPass(0));
                Graphics.DrawMeshNow(mesh, Matrix4x4.identity, (int)c[0]);
                AssertPixel((bool)c[1] ? kRed : kBlue, left, h / 2, "left, index " + c[0]);
                AssertPixel((bool)c[2] ? kRed : kBlue, right, h / 2, "right, index " + c[0]);
            }
            Object.DestroyImmediate(mesh);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void SetPassRefusesPassesTheShaderDoesNotHave()
        {
            var material = new Material(kFlatShader);
            Assert.AreEqual("Test/Flat", material.name);
            foreach (int pass in new[] { -1, 1, int.MaxValue })
            {
                Probe.ClearLog();
                Assert.IsFalse(material.SetPass(pass));
                CollectionAssert.AreEqual(
                    new[] { "Trying to access pass " + pass +
                            ", but material 'Test/Flat' subshader (0) has only 1 valid passes." },
                    MeshApiTests.Logged());
                Assert.AreEqual("Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics", Probe.LogFileAt(0));
                Assert.AreEqual(1710, Probe.LogLineAt(0));
            }
            Object.DestroyImmediate(material);
        }

        [Test]
        public void DrawingAfterThePassesShaderIsGoneIsRefused()
        {
            var material = new Material(kFlatShader);
            material.color = Color.red;
            Mesh quad = MeshApiTests.QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f);
            const int w = kSize, h = kSize;
            Assert.IsTrue(material.SetPass(0));
            Assert.Throws<NullReferenceException>(() => Graphics.DrawMeshNow(null, Matrix4x4.identity));

            Object.DestroyImmediate(material.shader);
            DrawInto();
            Probe.ClearLog();
            Graphics.DrawMeshNow(quad, Matrix4x4.identity);
            CollectionAssert.AreEqual(new[] { "DrawMesh requires material.SetPass before!" }, MeshApiTests.Logged());
            AssertPixel(kBlue, w / 2, h / 2, "nothing drawn");
            Object.DestroyImmediate(quad);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void LevelsOfDetailChooseTheSubShaderAndSetPassKeepsTheFirst()
        {
            // The detailed sub-shader draws green, the simple one red.
            var material = new Material(
                "Shader \"Test/Levels\" { SubShader { LOD 300 Pass { Cull Off ZTest Always Color (0, 1, 0, 1) } }" +
                " SubShader { LOD 100 Pass { Cull Off ZTest Always Color (1, 0, 0, 1) } } }");
            Shader shader = material.shader;
            Assert.AreEqual(0, MeshApiProbe.ForwardSubShader(shader));
            shader.maximumLOD = 200;
            Assert.AreEqual(1, MeshApiProbe.ForwardSubShader(shader));
            shader.maximumLOD = 50;
            Assert.AreEqual(-1, MeshApiProbe.ForwardSubShader(shader), "no sub-shader that simple");
            shader.maximumLOD = 1000;
            Assert.AreEqual(0, MeshApiProbe.ForwardSubShader(shader));
            try
            {
                // A shader's own limit wins over the global one until it is -1 again.
                Shader.globalMaximumLOD = 150;
                Assert.AreEqual(0, MeshApiProbe.ForwardSubShader(shader));
                shader.maximumLOD = -1;
                Assert.AreEqual(1, MeshApiProbe.ForwardSubShader(shader));

                // SetPass puts a pass of the first sub-shader on the device, whatever the level.
                Mesh quad = Keep(MeshApiTests.QuadMesh(-1f, -1f, 1f, 1f));
                DrawInto();
                Assert.IsTrue(material.SetPass(0));
                Graphics.DrawMeshNow(quad, Matrix4x4.identity);
                AssertPixel(unchecked((int)0xFF00FF00), kSize / 2, kSize / 2, "the first sub-shader's colour");
            }
            finally
            {
                Shader.globalMaximumLOD = int.MaxValue;
            }
            Assert.AreEqual(0, MeshApiProbe.ForwardSubShader(shader));
            Shader.WarmupAllShaders();
            CollectionAssert.IsEmpty(MeshApiTests.Logged(), "warming every loaded shader up");
            Object.DestroyImmediate(material);
        }

        [Test]
        public void PropertiesByNameAndTheirShortcuts()
        {
            var material = new Material(kFlatShader);
            Assert.IsTrue(material.HasProperty("_Color"));
            Assert.IsFalse(material.HasProperty("_Missing"));
            Assert.AreEqual(Color.white, material.color, "the shader's default");

            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            Assert.AreEqual(new Color(0.25f, 0.5f, 0.75f, 1f), material.GetColor("_Color"));
            material.SetColor("_Color", new Color(1f, 0f, 0.5f, 0.25f));
            Assert.AreEqual(new Color(1f, 0f, 0.5f, 0.25f), material.color);
            material.SetVector("_Tint", new Vector4(1, 2, 3, 4));
            Assert.AreEqual(new Color(1, 2, 3, 4), material.GetColor("_Tint"), "a vector is stored as a colour");

            material.SetFloat("_Shininess", 0.125f);
            Assert.AreEqual(0.125f, material.GetFloat("_Shininess"));
            Assert.IsNull(material.GetTexture("_MainTex"));
            Assert.IsNull(material.mainTexture);
            material.SetTextureOffset("_MainTex", new Vector2(0.5f, 0.25f));
            material.SetTextureScale("_MainTex", new Vector2(2f, 3f));
            material.SetMatrix("_Matrix", Matrix4x4.identity);

            material.renderQueue = 3000;
            Assert.AreEqual(unchecked((int)0x80000BB8), MeshApiProbe.MaterialQueueField(material), "bit 31 kept");

            Shader shader = material.shader;
            Assert.AreEqual("Test/Flat", shader.name);
            var second = new Material(shader);
            Assert.AreEqual(shader, second.shader);
            Assert.AreEqual("Test/Flat", second.name);
            var other = new Material("Shader \"Test/Other\" { SubShader { Pass { } } }");
            second.shader = other.shader;
            Assert.AreEqual("Test/Other", second.shader.name);

            Assert.Throws<NullReferenceException>(() => new Material((Shader)null));
            Object.DestroyImmediate(second);
            Assert.Throws<NullReferenceException>(() => second.SetFloat("_Shininess", 1f));
            Assert.Throws<NullReferenceException>(() => second.SetColor("_Color", Color.red));
            Assert.Throws<NullReferenceException>(() => { Color c = second.color; });
            Assert.Throws<NullReferenceException>(() => second.SetPass(0));
            Assert.Throws<NullReferenceException>(() => second.renderQueue = 1);
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(other);
        }

        [Test]
        public void RendererMaterialSlotsHoldStoredIDs()
        {
            var go = new GameObject("renderer");
            var renderer = go.AddComponent("MeshRenderer") as Renderer;
            Assert.IsNotNull(renderer);
            MeshApiProbe.SetRendererMaterialSlots(renderer, new Material[0]);
            Assert.IsNull(renderer.sharedMaterial);
            Assert.AreEqual(0, MeshApiProbe.RendererMaterialIDs(renderer).Length, "reading made no slot");

            var a = new Material(kFlatShader);
            var b = new Material(kFlatShader);
            var c = new Material(kFlatShader);
            renderer.material = a;
            CollectionAssert.AreEqual(new[] { a.GetInstanceID() }, MeshApiProbe.RendererMaterialIDs(renderer));
            MeshApiProbe.SetRendererMaterialSlots(renderer, new[] { a, b, c });
            renderer.sharedMaterial = c;
            CollectionAssert.AreEqual(new[] { c.GetInstanceID(), b.GetInstanceID(), c.GetInstanceID() },
                                      MeshApiProbe.RendererMaterialIDs(renderer), "only slot 0 changes");
            Assert.AreEqual(c, renderer.sharedMaterial);

            var gone = new Material(kFlatShader);
            int goneID = gone.GetInstanceID();
            Object.DestroyImmediate(gone);
            renderer.material = gone;
            Assert.AreEqual(goneID, MeshApiProbe.RendererMaterialIDs(renderer)[0], "the stored ID as it is");
            Assert.IsNull(renderer.sharedMaterial);
            renderer.sharedMaterial = null;
            Assert.AreEqual(0, MeshApiProbe.RendererMaterialIDs(renderer)[0]);

            // The renderer's own copies.
            renderer.sharedMaterial = a;
            Material own = renderer.material;
            Assert.AreNotEqual(a, own);
            Assert.AreEqual(own, renderer.sharedMaterial);
            Assert.AreEqual(own, renderer.material, "copied once");
            Material[] all = renderer.materials;
            Assert.AreEqual(3, all.Length);
            Assert.AreEqual(own, all[0]);
            Assert.AreNotEqual(b, all[1]);
            Assert.AreEqual(all[1], renderer.materials[1]);

            Object.DestroyImmediate(go);
            foreach (Material m in new[] { a, b, c, own, all[1], all[2] })
                Object.DestroyImmediate(m);
        }

        [Test]
        public void RendererSwitchesBoundsAndLightmapFields()
        {
            var go = new GameObject("bounded");
            go.transform.position = new Vector3(2, 0, 0);
            var filter = go.AddComponent("MeshFilter") as MeshFilter;
            var renderer = go.AddComponent("MeshRenderer") as Renderer;
            Mesh quad = MeshApiTests.QuadMesh(-0.5f, -0.5f, 0.5f, 0.5f);
            filter.sharedMesh = quad;
            Bounds bounds = renderer.bounds;
            Assert.AreEqual(new Vector3(2, 0, 0), bounds.center);
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 0), bounds.extents);

            Assert.IsTrue(renderer.enabled);
            renderer.enabled = false;
            Assert.IsFalse(renderer.enabled);
            renderer.lightmapIndex = 3;
            Assert.AreEqual(3, renderer.lightmapIndex);
            renderer.lightmapIndex = 255;
            Assert.AreEqual(-1, renderer.lightmapIndex, "255 reads as none");
            renderer.lightmapTilingOffset = new Vector4(0.5f, 0.25f, 0.125f, 0.75f);
            Assert.AreEqual(new Vector4(0.5f, 0.25f, 0.125f, 0.75f), renderer.lightmapTilingOffset);

            Object.DestroyImmediate(renderer);
            Assert.Throws<NullReferenceException>(() => { bool e = renderer.enabled; });
            Assert.Throws<NullReferenceException>(() => { Bounds b = renderer.bounds; });
            Assert.Throws<NullReferenceException>(() => renderer.sharedMaterial = null);
            Assert.Throws<NullReferenceException>(() => renderer.lightmapTilingOffset = new Vector4(0, 0, 0, 0));
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(quad);
        }

        [Test]
        public void ASkinnedRendererTakesItsMeshAndStoredBoneIDs()
        {
            var go = new GameObject("skinned");
            var renderer = go.AddComponent("SkinnedMeshRenderer") as SkinnedMeshRenderer;
            Assert.IsNotNull(renderer);
            Mesh mesh = MeshApiTests.QuadMesh(0, 0, 1, 1);
            renderer.sharedMesh = mesh;
            Assert.AreEqual(mesh, renderer.sharedMesh);
            renderer.sharedMesh = null;
            Assert.IsNull(renderer.sharedMesh);

            var bone = new GameObject("bone").transform;
            var gone = new GameObject("gone").transform;
            int goneID = gone.GetInstanceID();
            Object.DestroyImmediate(gone.gameObject);
            renderer.bones = new[] { bone, null, gone };
            CollectionAssert.AreEqual(new[] { bone.GetInstanceID(), 0, goneID }, MeshApiProbe.BoneIDs(renderer));
            renderer.bones = null;
            Assert.AreEqual(0, MeshApiProbe.BoneIDs(renderer).Length);

            Object.DestroyImmediate(renderer);
            Assert.Throws<NullReferenceException>(() => renderer.bones = new Transform[0]);
            Assert.Throws<NullReferenceException>(() => { Mesh m = renderer.sharedMesh; });
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(bone.gameObject);
            Object.DestroyImmediate(mesh);
        }
    }
}
