using System;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class TextureTests : GraphicsFixture
    {
        private const int kTexture2DClassID = 28;
        private static readonly byte[] kRed = { 255, 0, 0, 255 };
        private static readonly byte[] kBlue = { 0, 0, 255, 255 };

        [Test]
        public void ConstructorsGiveTheFormatMipMapsAndGammaColourSpace()
        {
            var plain = Keep(new Texture2D(12, 7));
            // Format, mip maps, readable, colour space (1: stored as gamma).
            int[] facts = GraphicsProbe.TextureFacts(plain);
            CollectionAssert.AreEqual(new[] { 5, 1, 1, 1 }, new[] { facts[0], facts[1], facts[2], facts[3] });
            Assert.AreEqual(TextureFormat.ARGB32, plain.format);
            Assert.AreEqual(12, plain.width);
            Assert.AreEqual(7, plain.height);

            var rgb = Keep(new Texture2D(4, 4, TextureFormat.RGB24, false));
            facts = GraphicsProbe.TextureFacts(rgb);
            CollectionAssert.AreEqual(new[] { 3, 0, 1, 1 }, new[] { facts[0], facts[1], facts[2], facts[3] });
            Assert.AreEqual(TextureFormat.RGB24, rgb.format);
        }

        [Test]
        public void InvalidParametersRaiseAndLeaveNoTextureBehind()
        {
            var cases = new[] { new[] { -1, 4, 5 }, new[] { 4, -2, 5 }, new[] { 100000, 4, 5 }, new[] { 4, 4, 99 } };
            foreach (int[] c in cases)
            {
                int before = GraphicsProbe.CountObjectsOfClass(kTexture2DClassID);
                var e = Assert.Throws<VantleException>(() => new Texture2D(c[0], c[1], (TextureFormat)c[2], false),
                                                       string.Join(",", c));
                Assert.AreEqual("Failed to create texture because of invalid parameters.", e.Message);
                Assert.AreEqual(before, GraphicsProbe.CountObjectsOfClass(kTexture2DClassID), string.Join(",", c));
            }
        }

        [Test]
        public void SizeSettersOfAPlainTextureRaiseTheBaseException()
        {
            Texture texture = Keep(new Texture2D(2, 2));
            var width = Assert.Throws<Exception>(() => texture.width = 4);
            Assert.AreEqual(typeof(Exception), width.GetType());
            var height = Assert.Throws<Exception>(() => texture.height = 4);
            Assert.AreEqual(typeof(Exception), height.GetType());
            Assert.AreEqual(2, texture.width);
        }

        [Test]
        public void TheSizeAccessorsAreTheFirstNewVirtualSlotsInTheirOrder()
        {
            string[] order = { "set_height", "get_height", "set_width", "get_width" };
            MethodInfo[] virtuals = Array.FindAll(
                typeof(Texture).GetMethods(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic |
                                           BindingFlags.DeclaredOnly),
                m => m.IsVirtual && (m.Attributes & MethodAttributes.NewSlot) != 0);
            Array.Sort(virtuals, (a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
            CollectionAssert.AreEqual(order, Array.ConvertAll(virtuals, m => m.Name));
            // The render texture overrides all four.
            foreach (string name in order)
                Assert.AreEqual(typeof(RenderTexture),
                                typeof(RenderTexture).GetMethod(name).DeclaringType, name);
        }

        [Test]
        public void AnUnreadableTextureRefusesPixelAccessWithItsName()
        {
            var texture = Keep(new Texture2D(4, 4, TextureFormat.ARGB32, false));
            texture.name = "Lamp";
            texture.Apply(false, true);
            Assert.AreEqual(0, GraphicsProbe.TextureFacts(texture)[2]);
            const string message = "Texture 'Lamp' is not readable, the texture memory can not be accessed from " +
                                   "scripts. You can make the texture readable in the Texture Import Settings.";
            Assert.AreEqual(message, Assert.Throws<VantleException>(() => texture.Apply(true, false)).Message);
            Assert.AreEqual(message, Assert.Throws<VantleException>(() => texture.EncodeToPNG()).Message);
            Assert.AreEqual(message,
                            Assert.Throws<VantleException>(() => texture.ReadPixels(new Rect(0, 0, 1, 1), 0, 0)).Message);
        }

        [Test]
        public void ADestroyedTextureRaisesNullReferenceBeforeAnythingElse()
        {
            var texture = new Texture2D(4, 4);
            VantleEngine.Object.DestroyImmediate(texture);
            Assert.Throws<NullReferenceException>(() => texture.Apply(false, false));
            Assert.Throws<NullReferenceException>(() => texture.EncodeToPNG());
            Assert.Throws<NullReferenceException>(() => texture.ReadPixels(new Rect(0, 0, 1, 1), 0, 0));
            Assert.Throws<NullReferenceException>(() => texture.LoadImage(new byte[4]));
            Assert.Throws<NullReferenceException>(() => { var f = texture.format; });
            Assert.Throws<NullReferenceException>(() => { var w = texture.width; });
            Assert.Throws<NullReferenceException>(() => texture.filterMode = FilterMode.Point);
        }

        [Test]
        public void PNGBytesFromEncodeToPNGLoadBackIntoTheSamePixels()
        {
            Texture2D source = TextureOf(5, 3, (x, y) => new[] { (byte)(x * 50), (byte)(y * 100), (byte)(x + y), (byte)(255 - x) });
            byte[] png = source.EncodeToPNG();
            Assert.IsNotNull(png);
            CollectionAssert.AreEqual(new byte[] { 0x89, (byte)'P', (byte)'N', (byte)'G' },
                                      new[] { png[0], png[1], png[2], png[3] });

            var loaded = Keep(new Texture2D(1, 1));
            Assert.IsTrue(loaded.LoadImage(png));
            Assert.AreEqual(5, loaded.width);
            Assert.AreEqual(3, loaded.height);
            CollectionAssert.AreEqual(GraphicsProbe.TexturePixels(source), GraphicsProbe.TexturePixels(loaded));
        }

        [Test]
        public void BytesThatAreNoImageLoadThePlaceholderAndAnswerTrue()
        {
            foreach (byte[] bytes in new[] { null, new byte[0], new byte[] { 1, 2, 3, 4, 5, 6, 7, 8 } })
            {
                var texture = Keep(new Texture2D(2, 2));
                Probe.ClearLog();
                Assert.IsTrue(texture.LoadImage(bytes));
                Assert.AreEqual(8, texture.width);
                Assert.AreEqual(8, texture.height);
                Assert.AreEqual(TextureFormat.RGB24, texture.format);
                CollectionAssert.AreEqual(new[] { "LoadImage: the bytes are neither a PNG nor a JPEG image" },
                                          LoggedErrors());
            }
        }

        [Test]
        public void ReadPixelsWritesOnlyInsideTheTextureWhateverTheDestination()
        {
            RenderTexture target = ClearedTarget(16, 16, Color.red);
            // Source rectangle, destination, and the red part of the 8 x 8 texture afterwards (x0, y0, x1, y1):
            // a destination outside the texture moves the source, the far edges are cut off, a source corner
            // below the target's is cut off without moving the destination.
            var cases = new[]
            {
                new { source = new Rect(0, 0, 4, 4), x = 2, y = 3, red = new[] { 2, 3, 6, 7 } },
                new { source = new Rect(0, 0, 6, 6), x = -3, y = -2, red = new[] { 0, 0, 3, 4 } },
                new { source = new Rect(0, 0, 6, 6), x = 5, y = 6, red = new[] { 5, 6, 8, 8 } },
                new { source = new Rect(0, 0, 6, 6), x = -100000, y = 100000, red = new[] { 0, 0, 0, 0 } },
                new { source = new Rect(-4, -4, 12, 12), x = -2, y = 1, red = new[] { 0, 1, 6, 8 } },
                new { source = new Rect(0, 0, 6, 6), x = int.MaxValue - 2, y = 0, red = new[] { 0, 0, 0, 0 } },
                new { source = new Rect(0, 0, 6, 6), x = 0, y = int.MinValue, red = new[] { 0, 0, 0, 0 } },
                new { source = new Rect(0, 0, 6, 6), x = 1, y = int.MaxValue, red = new[] { 0, 0, 0, 0 } },
                new { source = new Rect(3e9f, -3e9f, 6, 6), x = 0, y = 0, red = new[] { 0, 0, 0, 0 } },
                new { source = new Rect(float.NaN, 0, 6, 6), x = 1, y = 1, red = new[] { 1, 1, 7, 7 } },
            };
            foreach (var c in cases)
            {
                Texture2D texture = TextureOf(8, 8, (x, y) => kBlue);
                RenderTexture.active = target;
                texture.ReadPixels(c.source, c.x, c.y);
                RenderTexture.active = null;
                byte[] pixels = GraphicsProbe.TexturePixels(texture);
                Assert.AreEqual(8 * 8 * 4, pixels.Length);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                    {
                        bool red = x >= c.red[0] && x < c.red[2] && y >= c.red[1] && y < c.red[3];
                        AssertPixel(red ? kRed : kBlue, PixelAt(pixels, 8, x, y),
                                    string.Format("pixel ({0}, {1}) after reading {2} to ({3}, {4})", x, y,
                                                  c.source, c.x, c.y));
                    }
            }
        }

        [Test]
        public void FilterAndWrapModesReachTheTexture()
        {
            var texture = Keep(new Texture2D(4, 4));
            texture.filterMode = FilterMode.Point;
            texture.wrapMode = TextureWrapMode.Clamp;
            int[] facts = GraphicsProbe.TextureFacts(texture);
            Assert.AreEqual(0, facts[4]);
            Assert.AreEqual(1, facts[5]);
            texture.filterMode = FilterMode.Trilinear;
            Assert.AreEqual(2, GraphicsProbe.TextureFacts(texture)[4]);
        }
    }
}
