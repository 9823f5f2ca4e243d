using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class GLTests : GraphicsFixture
    {
        // Vertex colours only, no depth test, back faces culled.
        private const string kVertexColorShader =
            "Shader \"Test/GL Vertex Color\" { SubShader { Pass { " +
            "BindChannels { Bind \"vertex\", vertex Bind \"color\", color } " +
            "Lighting Off ZTest Always ZWrite Off Cull Back } } }";

        private static readonly byte[] kBlack = { 0, 0, 0, 255 };

        private struct Draw
        {
            public string name;
            public int mode;
            public float[] xy;     // clip-space x, y per vertex
            public Color[] colors; // one per vertex
            public bool revert;
            public int[][] lit;    // pixels (x, y) of the 16 x 16 target that take the colour
            public byte[] color;
            public int[][] unlit;  // pixels that stay black
        }

        private static Color[] Same(Color c, int n)
        {
            var colors = new Color[n];
            for (int i = 0; i < n; ++i)
                colors[i] = c;
            return colors;
        }

        [Test]
        public void EachModeDrawsItsPrimitivesWithTheirColours()
        {
            var material = new Material(kVertexColorShader);
            Keep(material);
            // Clockwise faces are front faces; the left half, the right half, the top half, a line.
            var draws = new[]
            {
                new Draw { name = "quads (7)", mode = 7, xy = new[] { -1f, -1f, -1f, 1f, 0f, 1f, 0f, -1f },
                           colors = Same(Color.red, 4), lit = new[] { new[] { 2, 2 }, new[] { 6, 13 } },
                           color = new byte[] { 255, 0, 0, 255 }, unlit = new[] { new[] { 10, 8 } } },
                new Draw { name = "triangles (4)", mode = 4, xy = new[] { 0f, -1f, 0f, 1f, 1f, 1f, 0f, -1f, 1f, 1f, 1f, -1f },
                           colors = Same(Color.green, 6), lit = new[] { new[] { 9, 2 }, new[] { 14, 14 } },
                           color = new byte[] { 0, 255, 0, 255 }, unlit = new[] { new[] { 4, 8 } } },
                new Draw { name = "triangle strip (5)", mode = 5, xy = new[] { -1f, 1f, 1f, 1f, -1f, 0f, 1f, 0f },
                           colors = Same(Color.blue, 4), lit = new[] { new[] { 1, 12 }, new[] { 14, 9 } },
                           color = new byte[] { 0, 0, 255, 255 }, unlit = new[] { new[] { 8, 4 } } },
                new Draw { name = "counter-clockwise quad culled", mode = 7, xy = new[] { -1f, -1f, 1f, -1f, 1f, 1f, -1f, 1f },
                           colors = Same(Color.white, 4), lit = new int[0][], color = kBlack,
                           unlit = new[] { new[] { 8, 8 }, new[] { 1, 1 } } },
                new Draw { name = "counter-clockwise quad with reverted back faces", mode = 7, revert = true,
                           xy = new[] { -1f, -1f, 1f, -1f, 1f, 1f, -1f, 1f }, colors = Same(Color.white, 4),
                           lit = new[] { new[] { 8, 8 }, new[] { 1, 14 } }, color = new byte[] { 255, 255, 255, 255 },
                           unlit = new int[0][] },
                new Draw { name = "colours per vertex", mode = 7, xy = new[] { -1f, -1f, -1f, 1f, 1f, 1f, 1f, -1f },
                           colors = new[] { new Color(1f, 0f, 1f, 1f), new Color(1f, 0f, 1f, 1f), new Color(1f, 0f, 1f, 1f),
                                            new Color(1f, 0f, 1f, 1f) },
                           lit = new[] { new[] { 0, 0 }, new[] { 15, 15 } }, color = new byte[] { 255, 0, 255, 255 },
                           unlit = new int[0][] },
                new Draw { name = "lines (1)", mode = 1, xy = new[] { -1f, 0.0625f, 1f, 0.0625f },
                           colors = Same(Color.yellow, 2), lit = new[] { new[] { 3, 8 }, new[] { 12, 8 } },
                           color = new byte[] { 255, 235, 4, 255 }, unlit = new[] { new[] { 3, 3 }, new[] { 12, 13 } } },
            };
            foreach (Draw d in draws)
            {
                RenderTexture target = ClearedTarget(16, 16, Color.black);
                RenderTexture.active = target;
                GraphicsProbe.SetIdentityMatrices();
                Assert.IsTrue(material.SetPass(0), d.name);
                GL.SetRevertBackfacing(d.revert);
                GL.Begin(d.mode);
                for (int v = 0; v < d.colors.Length; ++v)
                {
                    GL.Color(d.colors[v]);
                    GL.Vertex3(d.xy[2 * v], d.xy[2 * v + 1], 0f);
                }
                GL.End();
                GL.SetRevertBackfacing(false);
                byte[] pixels = GraphicsProbe.TargetPixels(0, 0, 16, 16);
                RenderTexture.active = null;
                foreach (int[] p in d.lit)
                    AssertPixel(d.color, PixelAt(pixels, 16, p[0], p[1]), d.name + " at " + p[0] + "," + p[1]);
                foreach (int[] p in d.unlit)
                    AssertPixel(kBlack, PixelAt(pixels, 16, p[0], p[1]), d.name + " at " + p[0] + "," + p[1]);
            }
        }

        // The texture's colour straight from its first stage.
        private const string kTexturedShader =
            "Shader \"Test/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } " +
            "SubShader { Pass { Lighting Off ZTest Always ZWrite Off Cull Off " +
            "SetTexture [_MainTex] { combine texture } } } }";

        [Test]
        public void AScriptMeshDrawnWithAMaterialsPassShowsATextureLoadedFromItsOwnPNG()
        {
            Texture2D painted = TextureOf(4, 4, (x, y) => new byte[] { 255, 0, 0, 255 });
            Texture2D loaded = Keep(new Texture2D(1, 1));
            Assert.IsTrue(loaded.LoadImage(painted.EncodeToPNG()));
            var material = Keep(new Material(kTexturedShader));
            material.mainTexture = loaded;
            var mesh = Keep(new Mesh());
            mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, 0f), new Vector3(-0.5f, 0.5f, 0f),
                                    new Vector3(0.5f, 0.5f, 0f), new Vector3(0.5f, -0.5f, 0f) };
            mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f), new Vector2(1f, 0f) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };

            RenderTexture target = ClearedTarget(16, 16, Color.black);
            RenderTexture.active = target;
            GraphicsProbe.SetIdentityMatrices();
            Assert.IsTrue(material.SetPass(0));
            Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            byte[] pixels = GraphicsProbe.TargetPixels(0, 0, 16, 16);
            RenderTexture.active = null;
            AssertPixel(new byte[] { 255, 0, 0, 255 }, PixelAt(pixels, 16, 8, 8), "quad centre");
            AssertPixel(kBlack, PixelAt(pixels, 16, 1, 1), "outside the quad");
        }
    }
}
