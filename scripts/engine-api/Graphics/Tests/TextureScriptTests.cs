using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    // What a script's texture calls leave on the engine object: the created-by-script mark of a render texture,
    // and Apply's mip-map rebuild, which a compressed texture never gets.
    [TestFixture, Property("Label", "fidelity-1")]
    public class TextureScriptTests : GraphicsFixture
    {
        [Test]
        public void ARenderTextureAScriptMakesIsMarkedAndAPooledOneIsNot()
        {
            var made = Keep(new RenderTexture(16, 16, 0, RenderTextureFormat.ARGB32));
            Assert.IsTrue(GraphicsProbe.RenderTextureMadeByScript(made));
            RenderTexture pooled = RenderTexture.GetTemporary(16, 16, 0, RenderTextureFormat.ARGB32);
            try
            {
                Assert.IsFalse(GraphicsProbe.RenderTextureMadeByScript(pooled), "the engine's pool made it");
            }
            finally
            {
                RenderTexture.ReleaseTemporary(pooled);
            }
        }

        private static byte[] Filled(int count, byte r, byte g, byte b)
        {
            var pixels = new byte[count * 4];
            for (int i = 0; i < count; i++)
            {
                pixels[i * 4] = r;
                pixels[i * 4 + 1] = g;
                pixels[i * 4 + 2] = b;
                pixels[i * 4 + 3] = 255;
            }
            return pixels;
        }

        [Test]
        public void ApplyRebuildsTheMipMapsOnlyWhenAsked()
        {
            var texture = Keep(new Texture2D(4, 4, TextureFormat.ARGB32, true));
            Assert.IsTrue(GraphicsProbe.SetTexturePixels(texture, Filled(16, 255, 0, 0)));
            texture.Apply(false, false);
            byte[] level1 = GraphicsProbe.TextureLevelPixels(texture, 1);
            Assert.IsNotNull(level1, "a second level");
            Assert.AreNotEqual(255, level1[0], "not rebuilt: the second level is as it was");
            texture.Apply(true, false);
            CollectionAssert.AreEqual(Filled(4, 255, 0, 0), GraphicsProbe.TextureLevelPixels(texture, 1),
                                      "rebuilt from the first level");
        }

        [Test]
        public void ApplyAskedToRebuildACompressedTexturesMipMapsUploadsWithoutRebuilding()
        {
            var texture = Keep(new Texture2D(8, 8, TextureFormat.DXT1, true));
            Assert.AreEqual((int)TextureFormat.DXT1, GraphicsProbe.TextureFacts(texture)[0]);
            Probe.ClearLog();
            texture.Apply(true, false);
            for (int i = 0; i < Probe.LogCount(); i++)
                StringAssert.DoesNotContain("mipmaps", Probe.LogMessageAt(i));
            Assert.AreEqual(1, GraphicsProbe.TextureFacts(texture)[2], "still readable");
        }
    }
}
