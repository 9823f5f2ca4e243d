using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class DrawingTests : GraphicsFixture
    {
        // One pass inverting the texture, a second adding the tint on top.
        private const string kInvertThenAdd =
            "Shader \"Test/InvertThenAdd\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { }" +
            " _Tint (\"Tint\", Color) = (0.25, 0, 0, 0) } SubShader {" +
            " Pass { ZTest Always Cull Off ZWrite Off Fog { Mode Off } SetTexture [_MainTex] { Combine one - texture } }" +
            " Pass { ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend One One" +
            " SetTexture [_MainTex] { constantColor [_Tint] Combine constant } } } }";
        private const string kInvert =
            "Shader \"Test/Invert\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } SubShader {" +
            " Pass { ZTest Always Cull Off ZWrite Off Fog { Mode Off } SetTexture [_MainTex] { Combine one - texture } } } }";

        private static readonly byte[] kRed = { 255, 0, 0, 255 }, kGreen = { 0, 255, 0, 255 }, kBlue = { 0, 0, 255, 255 };

        // Sampled texel for texel, whatever the filter would blend.
        private Texture2D Uploaded(int width, int height, Func<int, int, byte[]> pixel)
        {
            Texture2D texture = TextureOf(width, height, pixel);
            texture.filterMode = FilterMode.Point;
            texture.Apply(false, false);
            return texture;
        }

        private static byte[] GradientTexel(int x, int y)
        {
            return new byte[] { (byte)(20 + 25 * x), (byte)(30 + 20 * y), (byte)(90 + 10 * (x + y)), 200 };
        }

        // An 8 x 8 texture: a two-texel red frame round a green inside.
        private Texture2D FramedTexture()
        {
            return Uploaded(8, 8, (x, y) => x < 2 || x > 5 || y < 2 || y > 5 ? kRed : kGreen);
        }

        private static byte[] TargetOf(RenderTexture target)
        {
            RenderTexture.active = target;
            return GraphicsProbe.TargetPixels(0, 0, target.width, target.height);
        }

        // A pixel in GUI coordinates: y from the top.
        private static byte[] GUIPixel(byte[] rgba, int width, int height, int x, int y)
        {
            return PixelAt(rgba, width, x, height - 1 - y);
        }

        private static byte Clamp(double v)
        {
            return (byte)Math.Max(0, Math.Min(255, Math.Round(v)));
        }

        private static void DrawTexture(RenderTexture target, Rect screen, Texture texture, Rect source, int left,
                                        int right, int top, int bottom, Color32 color, Material material)
        {
            RenderTexture.active = target;
            GraphicsProbe.SetGUIMatrices(target.width, target.height);
            var arguments = new InternalDrawTextureArguments {
                screenRect = screen, texture = texture, sourceRect = source, leftBorder = left,
                rightBorder = right, topBorder = top, bottomBorder = bottom, color = color, material = material
            };
            Graphics.DrawTexture(ref arguments);
        }

        [Test]
        public void BeginTakesTheFourScriptModesAndRaisesForOthers()
        {
            foreach (int mode in new[] { 4, 5, 7, 1 })
            {
                GL.Begin(mode);
                GL.End();
            }
            foreach (int mode in new[] { 2, 0, 3, 6, 8, -1 })
            {
                var e = Assert.Throws<VantleException>(() => GL.Begin(mode), "mode " + mode);
                Assert.AreEqual("Invalid mode for GL.Begin", e.Message);
            }
        }

        [Test]
        public void BlitWithoutAMaterialIsLoggedAndDrawsNothing()
        {
            RenderTexture target = ClearedTarget(8, 8, Color.green);
            Texture2D source = TextureOf(8, 8, (x, y) => new byte[] { 255, 0, 0, 255 });
            source.Apply(false, false);
            Probe.ClearLog();
            Graphics.Blit(source, target, null);
            Assert.AreEqual(1, Probe.LogCount());
            Assert.AreEqual("Graphics.Blit: material is null", Probe.LogMessageAt(0));
            Assert.AreEqual("Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics", Probe.LogFileAt(0));
            Assert.AreEqual(1, Probe.LogModeAt(0) & 1);
            RenderTexture.active = target;
            AssertPixel(new byte[] { 0, 255, 0, 255 }, GraphicsProbe.TargetPixels(4, 4, 1, 1), "target centre");
        }

        [Test]
        public void BlitDrawsTheSourceThroughTheMaterialsPassesIntoTheDestination()
        {
            const int size = 8;
            var material = Keep(new Material(kInvertThenAdd));
            Texture2D source = Uploaded(size, size, GradientTexel);
            // (pass or null for the form without one, the inverting pass drawn, the adding pass drawn)
            var cases = new object[][] {
                new object[] { null, true, true }, new object[] { -1, true, true }, new object[] { 0, true, false },
                new object[] { 1, false, true }, new object[] { 2, false, false }, new object[] { -2, false, false }
            };
            foreach (object[] c in cases)
            {
                string what = "pass " + (c[0] ?? "omitted");
                bool inverted = (bool)c[1], added = (bool)c[2];
                RenderTexture target = ClearedTarget(size, size, Color.green);
                Probe.ClearLog();
                if (c[0] == null)
                    Graphics.Blit(source, target, material);
                else
                    Graphics.Blit(source, target, material, (int)c[0]);
                Assert.AreSame(target, RenderTexture.active, what + ": the destination is the render target");
                if (inverted || added)
                    CollectionAssert.IsEmpty(LoggedErrors(), what);
                else
                    CollectionAssert.AreEqual(new[] { "Invalid pass number for Graphics.Blit" }, LoggedErrors(), what);

                byte[] seen = TargetOf(target);
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                    {
                        byte[] texel = GradientTexel(x, y);
                        var expected = (byte[])kGreen.Clone();
                        if (inverted)
                            for (int i = 0; i < 4; ++i)
                                expected[i] = (byte)(255 - texel[i]);
                        if (added)
                            expected[0] = Clamp(expected[0] + 0.25 * 255);
                        AssertPixel(expected, PixelAt(seen, size, x, y), string.Format("{0}, ({1}, {2})", what, x, y), 3);
                    }
            }
        }

        [Test]
        public void BlitWithoutAMaterialCopiesTextureAndRenderTextureSourcesUpright()
        {
            const int size = 8;
            Texture2D source = Uploaded(size, size, GradientTexel);
            RenderTexture first = ClearedTarget(size, size, Color.blue);
            RenderTexture second = ClearedTarget(size, size, Color.blue);
            first.filterMode = FilterMode.Point;
            Probe.ClearLog();

            Graphics.Blit(source, first);
            Assert.AreSame(first, RenderTexture.active);
            byte[] copied = TargetOf(first);
            Graphics.Blit(first, second);
            Assert.AreSame(second, RenderTexture.active);
            byte[] copiedAgain = TargetOf(second);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                {
                    string at = string.Format("({0}, {1})", x, y);
                    AssertPixel(GradientTexel(x, y), PixelAt(copied, size, x, y), "from the texture " + at);
                    AssertPixel(GradientTexel(x, y), PixelAt(copiedAgain, size, x, y), "from the render texture " + at);
                }
            CollectionAssert.IsEmpty(LoggedErrors());
        }

        [Test]
        public void DrawTextureTintsAndBlendsTheTextureInsideItsRectangleOnly()
        {
            const int size = 32;
            Func<int, int, byte[]> texel = (i, j) => new byte[] { (byte)(40 + 50 * i), (byte)(30 + 60 * j),
                                                                   (byte)(200 - 40 * i), 255 };
            Texture2D texture = Uploaded(4, 4, texel);
            RenderTexture target = ClearedTarget(size, size, Color.blue);
            var tint = new Color32(128, 64, 128, 96);
            Probe.ClearLog();

            // 4 x 6 pixels per texel; the texture's bottom row at the rectangle's bottom (y grows down).
            DrawTexture(target, new Rect(8, 4, 16, 24), texture, new Rect(0, 0, 1, 1), 0, 0, 0, 0, tint, null);
            byte[] seen = TargetOf(target);
            byte[] tints = { tint.r, tint.g, tint.b, tint.a };
            double alpha = Math.Min(1.0, 255 * tint.a * 2.0 / (255 * 255));
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                {
                    var expected = new byte[4];
                    for (int c = 0; c < 4; ++c)
                    {
                        double drawn = Math.Min(1.0, texel(i, j)[c] * tints[c] * 2.0 / (255 * 255));
                        expected[c] = Clamp(255 * (drawn * alpha + kBlue[c] / 255.0 * (1 - alpha)));
                    }
                    AssertPixel(expected, GUIPixel(seen, size, size, 8 + 4 * i + 2, 4 + 6 * (3 - j) + 3),
                                string.Format("texel ({0}, {1})", i, j), 3);
                }
            // Just outside each edge and in the corners.
            foreach (int[] p in new[] { new[] { 7, 16 }, new[] { 24, 16 }, new[] { 16, 3 }, new[] { 16, 28 },
                                        new[] { 0, 0 }, new[] { 31, 31 } })
                AssertPixel(kBlue, GUIPixel(seen, size, size, p[0], p[1]), string.Format("outside ({0}, {1})", p[0], p[1]));
            CollectionAssert.IsEmpty(LoggedErrors());
        }

        [Test]
        public void DrawTextureKeepsItsBordersAndDrawsOnlyTheSourceRectangle()
        {
            const int size = 48, left = 8, right = 39, top = 8, bottom = 39, middle = 24;
            Texture2D texture = FramedTexture();
            var opaque = new Color32(128, 128, 128, 255);
            Rect whole = new Rect(0, 0, 1, 1), inside = new Rect(0.25f, 0.25f, 0.5f, 0.5f);
            // (source, left, right, top, bottom border; red 5 pixels in from the left, right, top, bottom edge)
            var cases = new object[][] {
                new object[] { whole, 0, 0, 0, 0, true, true, true, true },
                new object[] { whole, 2, 2, 2, 2, false, false, false, false },
                new object[] { whole, 2, 0, 0, 2, false, true, true, false },
                new object[] { whole, 0, 2, 2, 0, true, false, false, true },
                new object[] { inside, 0, 0, 0, 0, false, false, false, false },
            };
            foreach (object[] c in cases)
            {
                string what = string.Format("source {0}, borders {1} {2} {3} {4}", c[0], c[1], c[2], c[3], c[4]);
                RenderTexture target = ClearedTarget(size, size, Color.blue);
                DrawTexture(target, new Rect(8, 8, 32, 32), texture, (Rect)c[0], (int)c[1], (int)c[2], (int)c[3],
                            (int)c[4], opaque, null);
                byte[] seen = TargetOf(target);
                Func<bool, byte[]> red = r => r ? kRed : kGreen;
                AssertPixel(red((bool)c[5]), GUIPixel(seen, size, size, left + 5, middle), what + ", left");
                AssertPixel(red((bool)c[6]), GUIPixel(seen, size, size, right - 5, middle), what + ", right");
                AssertPixel(red((bool)c[7]), GUIPixel(seen, size, size, middle, top + 5), what + ", top");
                AssertPixel(red((bool)c[8]), GUIPixel(seen, size, size, middle, bottom - 5), what + ", bottom");
                AssertPixel(c[0].Equals(inside) ? kGreen : kRed, GUIPixel(seen, size, size, left, top), what + ", corner");
                AssertPixel(kGreen, GUIPixel(seen, size, size, middle, middle), what + ", centre");
                AssertPixel(kBlue, GUIPixel(seen, size, size, left - 1, middle), what + ", outside");
            }
        }

        [Test]
        public void DrawTextureDrawsWithTheGivenMaterialAndRefusesANullTexture()
        {
            const int size = 48;
            var material = Keep(new Material(kInvert));
            Texture2D texture = FramedTexture();
            RenderTexture target = ClearedTarget(size, size, Color.blue);
            var white = new Color32(255, 255, 255, 255);
            Probe.ClearLog();

            DrawTexture(target, new Rect(8, 8, 32, 32), texture, new Rect(0, 0, 1, 1), 0, 0, 0, 0, white, material);
            byte[] seen = TargetOf(target);
            AssertPixel(new byte[] { 255, 0, 255, 0 }, GUIPixel(seen, size, size, 24, 24), "inverted green");
            AssertPixel(new byte[] { 0, 255, 255, 0 }, GUIPixel(seen, size, size, 9, 24), "inverted red");
            AssertPixel(kBlue, GUIPixel(seen, size, size, 7, 24), "outside");
            CollectionAssert.IsEmpty(LoggedErrors());

            target = ClearedTarget(size, size, Color.blue);
            DrawTexture(target, new Rect(0, 0, size, size), null, new Rect(0, 0, 1, 1), 0, 0, 0, 0, white, material);
            Assert.AreEqual(1, Probe.LogCount());
            Assert.AreEqual("DrawGUITexture: texture is null", Probe.LogMessageAt(0));
            Assert.AreEqual("Runtime/Camera/RenderLayers/GUITexture", Probe.LogFileAt(0));
            Assert.AreEqual(522, Probe.LogLineAt(0));
            Assert.AreEqual(1, Probe.LogModeAt(0) & 1);
            AssertPixel(kBlue, GUIPixel(TargetOf(target), size, size, 24, 24), "nothing drawn");
        }
    }
}
