using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class RenderTextureTests : GraphicsFixture
    {
        // Facts: width, height, colour format, depth format, sRGB, created, discard hint.
        [Test]
        public void TheConstructorSetsSizeDepthFormatAndTheColourSpacesReadWriteFlag()
        {
            var texture = Keep(new RenderTexture(40, 24, 24, RenderTextureFormat.RGB565));
            int srgb = QualitySettings.activeColorSpace == ColorSpace.Linear ? 1 : 0;
            CollectionAssert.AreEqual(new[] { 40, 24, 4, 2, srgb, 0, 0 }, GraphicsProbe.RenderTextureFacts(texture));
            Assert.AreEqual(40, texture.width);
            Assert.AreEqual(24, texture.height);
            Texture asTexture = texture;
            Assert.AreEqual(40, asTexture.width, "the size through the base class");
        }

        [Test]
        public void DepthBitsBecomeTheDepthFormat()
        {
            var texture = Keep(new RenderTexture(8, 8, 0, RenderTextureFormat.ARGB32));
            int[][] cases = { new[] { 24, 2 }, new[] { 16, 1 }, new[] { 1, 1 }, new[] { 17, 2 }, new[] { 0, 0 }, new[] { -5, 0 } };
            foreach (int[] c in cases)
            {
                texture.depth = c[0];
                Assert.AreEqual(c[1], GraphicsProbe.RenderTextureFacts(texture)[3], "depth " + c[0]);
            }
        }

        [Test]
        public void ACreatedTextureKeepsItsDescriptionAndReleaseDestroysTheSurfaces()
        {
            var texture = Keep(new RenderTexture(16, 8, 16, RenderTextureFormat.ARGB32));
            texture.isPowerOfTwo = true;
            CollectionAssert.AreEqual(new[] { 16, 8, 0, 1 },
                                      new ArraySegment<int>(GraphicsProbe.RenderTextureFacts(texture), 0, 4));
            Assert.IsTrue(texture.Create());
            Assert.AreEqual(1, GraphicsProbe.RenderTextureFacts(texture)[5]);
            texture.width = 32;
            texture.height = 32;
            texture.depth = 0;
            texture.format = RenderTextureFormat.RGB565;
            CollectionAssert.AreEqual(new[] { 16, 8, 0, 1 },
                                      new ArraySegment<int>(GraphicsProbe.RenderTextureFacts(texture), 0, 4));
            texture.DiscardContents();
            texture.Release();
            Assert.AreEqual(0, GraphicsProbe.RenderTextureFacts(texture)[5]);
            texture.width = 32;
            Assert.AreEqual(32, texture.width);
        }

        [Test]
        public void TemporaryTexturesComeFromThePool()
        {
            RenderTexture first = RenderTexture.GetTemporary(32, 16, 16, RenderTextureFormat.ARGB32);
            Assert.IsNotNull(first);
            CollectionAssert.AreEqual(new[] { 32, 16, 0, 1 },
                                      new ArraySegment<int>(GraphicsProbe.RenderTextureFacts(first), 0, 4));
            RenderTexture.ReleaseTemporary(first);
            // The four-argument form is the default read-write mode: the same description gets the same texture.
            RenderTexture again = RenderTexture.GetTemporary(32, 16, 16, RenderTextureFormat.ARGB32,
                                                             RenderTextureReadWrite.Default);
            Assert.AreSame(first, again);
            RenderTexture other = RenderTexture.GetTemporary(32, 16, 24, RenderTextureFormat.ARGB32);
            Assert.AreNotSame(again, other);
            Assert.AreEqual(2, GraphicsProbe.RenderTextureFacts(other)[3]);
            RenderTexture.ReleaseTemporary(again);
            RenderTexture.ReleaseTemporary(other);
            RenderTexture.ReleaseTemporary(null);
        }

        [Test]
        public void TemporaryTexturesFromScriptsCarryTheDiscardHint()
        {
            RenderTexture first = RenderTexture.GetTemporary(24, 8, 0, RenderTextureFormat.ARGB32);
            Assert.AreEqual(1, GraphicsProbe.RenderTextureFacts(first)[6], "a new temporary");
            RenderTexture.ReleaseTemporary(first);
            RenderTexture again = RenderTexture.GetTemporary(24, 8, 0, RenderTextureFormat.ARGB32,
                                                             RenderTextureReadWrite.Default);
            Assert.AreSame(first, again);
            Assert.AreEqual(1, GraphicsProbe.RenderTextureFacts(again)[6], "a reused temporary");
            RenderTexture.ReleaseTemporary(again);
        }

        [Test]
        public void TheActiveTargetIsTheTextureSetOrTheScreen()
        {
            var texture = Keep(new RenderTexture(8, 8, 0, RenderTextureFormat.ARGB32));
            Assert.IsTrue(texture.Create());
            RenderTexture.active = texture;
            Assert.AreSame(texture, RenderTexture.active);
            RenderTexture.active = null;
            Assert.IsNull(RenderTexture.active);
        }

        [Test]
        public void ADestroyedRenderTextureRaisesNullReference()
        {
            var texture = new RenderTexture(8, 8, 0, RenderTextureFormat.ARGB32);
            VantleEngine.Object.DestroyImmediate(texture);
            Assert.Throws<NullReferenceException>(() => texture.Create());
            Assert.Throws<NullReferenceException>(() => texture.Release());
            Assert.Throws<NullReferenceException>(() => texture.DiscardContents());
            Assert.Throws<NullReferenceException>(() => { var w = texture.width; });
            Assert.Throws<NullReferenceException>(() => texture.height = 3);
            Assert.Throws<NullReferenceException>(() => texture.depth = 16);
            Assert.Throws<NullReferenceException>(() => texture.format = RenderTextureFormat.ARGB32);
        }
    }
}
