using System;
using NUnit.Framework;
using VantleEngine;

namespace SpriteToolkit.Tests
{
    [TestFixture, Property("Label", "sprites")]
    public class QuadTests
    {
        private static readonly Vector2 S = new Vector2(0.5f, 0.5f), T = new Vector2(-1f, 1f), B = new Vector2(1f, -1f);

        private static void AssertNear(float expected, float actual, string what)
        {
            Assert.AreEqual(expected, actual, 1e-5f, what);
        }

        private static void AssertVector(Vector3 expected, Vector3 actual, string what)
        {
            AssertNear(expected.x, actual.x, what + ".x");
            AssertNear(expected.y, actual.y, what + ".y");
            AssertNear(expected.z, actual.z, what + ".z");
        }

        private static void AssertRect(float x, float y, float w, float h, Rect r, string what)
        {
            AssertNear(x, r.x, what + " x");
            AssertNear(y, r.y, what + " y");
            AssertNear(w, r.width, what + " width");
            AssertNear(h, r.height, what + " height");
        }

        // Anchor, then the top-left and bottom-right corners of a 2 x 1 quad.
        [TestCase(SpriteAnchor.TopLeft, 0f, 0f, 2f, -1f)]
        [TestCase(SpriteAnchor.TopCenter, -1f, 0f, 1f, -1f)]
        [TestCase(SpriteAnchor.TopRight, -2f, 0f, 0f, -1f)]
        [TestCase(SpriteAnchor.MiddleLeft, 0f, 0.5f, 2f, -0.5f)]
        [TestCase(SpriteAnchor.MiddleCenter, -1f, 0.5f, 1f, -0.5f)]
        [TestCase(SpriteAnchor.MiddleRight, -2f, 0.5f, 0f, -0.5f)]
        [TestCase(SpriteAnchor.BottomLeft, 0f, 1f, 2f, 0f)]
        [TestCase(SpriteAnchor.BottomCenter, -1f, 1f, 1f, 0f)]
        [TestCase(SpriteAnchor.BottomRight, -2f, 1f, 0f, 0f)]
        [TestCase(SpriteAnchor.FrameOffsets, -1f, 0.5f, 1f, -0.5f)]
        public void AnchorsPlaceTheCorners(SpriteAnchor anchor, float tlx, float tly, float brx, float bry)
        {
            Vector3 tl = Vector3.zero, br = Vector3.zero;
            SpriteQuad.AnchorCorners(anchor, 2f, 1f, S, T, B, ref tl, ref br);
            AssertVector(new Vector3(tlx, tly, 0f), tl, anchor + " top-left");
            AssertVector(new Vector3(brx, bry, 0f), br, anchor + " bottom-right");
        }

        [Test]
        public void TrimmedFrameFactorsMoveTheQuadAndAnUnknownAnchorLeavesTheCorners()
        {
            Vector3 tl = Vector3.zero, br = Vector3.zero;
            SpriteQuad.AnchorCorners(SpriteAnchor.FrameOffsets, 4f, 2f, new Vector2(0.25f, 0.5f), new Vector2(-2f, 1f),
                                     new Vector2(2f, 0f), ref tl, ref br);
            AssertVector(new Vector3(-2f, 1f, 0f), tl, "trimmed top-left");
            AssertVector(new Vector3(2f, 0f, 0f), br, "trimmed bottom-right");
            SpriteQuad.AnchorCorners((SpriteAnchor)12, 9f, 9f, S, T, B, ref tl, ref br);
            AssertVector(new Vector3(-2f, 1f, 0f), tl, "unchanged");
        }

        // Plane, then the four vertices of a 2 x 1 middle-centre quad with offset (1, 2, 3).
        [TestCase(SpritePlane.XY, new float[] { 0, 2.5f, 3, 0, 1.5f, 3, 2, 1.5f, 3, 2, 2.5f, 3 })]
        [TestCase(SpritePlane.XZ, new float[] { 0, 2, 3.5f, 0, 2, 2.5f, 2, 2, 2.5f, 2, 2, 3.5f })]
        [TestCase(SpritePlane.ZY, new float[] { 1, 2.5f, 2, 1, 1.5f, 2, 1, 1.5f, 4, 1, 2.5f, 4 })]
        public void PlanesLayTheQuad(SpritePlane plane, float[] expected)
        {
            Vector3 tl = new Vector3(-1f, 0.5f, 0f), br = new Vector3(1f, -0.5f, 0f);
            var v = new Vector3[4];
            Assert.IsTrue(SpriteQuad.PlaneVertices(plane, new Vector3(1f, 2f, 3f), tl, br, v));
            for (int i = 0; i < 4; ++i)
                AssertVector(new Vector3(expected[3 * i], expected[3 * i + 1], expected[3 * i + 2]), v[i],
                             plane + " vertex " + i);
            Assert.IsFalse(SpriteQuad.PlaneVertices((SpritePlane)7, Vector3.zero, tl, br, v));
        }

        [Test]
        public void TheReversedWindingMirrorsTheXCornersAndTheOwnMeshKeepsItsIndices()
        {
            Vector3 tl = new Vector3(-1f, 0.5f, 0f), br = new Vector3(1f, -0.5f, 0f);
            SpriteQuad.Mirror(ref tl, ref br);
            AssertVector(new Vector3(1f, 0.5f, 0f), tl, "mirrored vertex 0");
            AssertVector(new Vector3(-1f, -0.5f, 0f), br, "mirrored vertex 2");
            CollectionAssert.AreEqual(new[] { 0, 3, 1, 3, 2, 1 }, SpriteQuad.NewTriangles());
        }

        // Crop fractions (L, T, R, B) on a top-left quad of 4 x 2: the corners kept.
        [TestCase(1f, 1f, 0.25f, 1f, 0f, 0f, 1f, -2f)] // crop right: right edge at x = 1
        [TestCase(0.25f, 1f, 1f, 1f, 3f, 0f, 4f, -2f)] // crop left: left edge at x = 3
        [TestCase(1f, 0.5f, 1f, 1f, 0f, -1f, 4f, -2f)] // crop top: top edge halfway down
        [TestCase(1f, 1f, 1f, 0.5f, 0f, 0f, 4f, -1f)] // crop bottom: bottom edge halfway up
        public void CropsKeepTheirFraction(float l, float t, float r, float b, float tlx, float tly, float brx, float bry)
        {
            Vector3 tl = Vector3.zero, br = new Vector3(4f, -2f, 0f);
            SpriteQuad.Crop(ref tl, ref br, new Vector2(l, t), new Vector2(r, b));
            AssertVector(new Vector3(tlx, tly, 0f), tl, "top-left");
            AssertVector(new Vector3(brx, bry, 0f), br, "bottom-right");
        }

        [Test]
        public void ACropMovesOnlyItsOwnUVEdge()
        {
            Rect frame = new Rect(0.5f, 0.25f, 0.25f, 0.5f);
            Rect right = SpriteQuad.CroppedUVs(frame, Vector2.zero, Vector2.zero, new Vector2(1f, 1f),
                                               new Vector2(0.25f, 1f), 1f, 1f, 1f, 1f);
            AssertRect(0.5f, 0.25f, 0.0625f, 0.5f, right, "crop right");
            Rect top = SpriteQuad.CroppedUVs(frame, Vector2.zero, Vector2.zero, new Vector2(1f, 0.5f), new Vector2(1f, 1f),
                                             1f, 1f, 1f, 1f);
            AssertRect(0.5f, 0.25f, 0.25f, 0.25f, top, "crop top keeps the bottom half");
        }

        // A clip rectangle (x, y, w, h) in the space of a 4 x 2 middle-centre quad: corners and fractions.
        [TestCase(-1f, -5f, 10f, 10f, -1f, 1f, 2f, -1f, 0.75f, 1f, 1f, 1f)]
        [TestCase(-5f, -5f, 6f, 10f, -2f, 1f, 1f, -1f, 1f, 0.75f, 1f, 1f)]
        [TestCase(-5f, -5f, 10f, 5.5f, -2f, 0.5f, 2f, -1f, 1f, 1f, 0.75f, 1f)]
        [TestCase(-5f, 0f, 10f, 10f, -2f, 1f, 2f, 0f, 1f, 1f, 1f, 0.5f)]
        public void ClippingTrimsEachSide(float x, float y, float w, float h, float tlx, float tly, float brx, float bry,
                                         float cl, float cr, float ct, float cb)
        {
            Vector3 tl = new Vector3(-2f, 1f, 0f), br = new Vector3(2f, -1f, 0f);
            float l = 9, r = 9, t = 9, b = 9;
            SpriteQuad.Clip(ref tl, ref br, new Rect(x, y, w, h), Vector3.zero, ref l, ref r, ref t, ref b);
            AssertVector(new Vector3(tlx, tly, 0f), tl, "top-left");
            AssertVector(new Vector3(brx, bry, 0f), br, "bottom-right");
            AssertNear(cl, l, "left fraction");
            AssertNear(cr, r, "right fraction");
            AssertNear(ct, t, "top fraction");
            AssertNear(cb, b, "bottom fraction");
        }

        [Test]
        public void AClipRectangleRightOfTheQuadCollapsesItOntoTheRectanglesLeftEdge()
        {
            Vector3 tl = new Vector3(-2f, 1f, 0f), br = new Vector3(2f, -1f, 0f);
            float l = 1, r = 1, t = 1, b = 1;
            SpriteQuad.Clip(ref tl, ref br, new Rect(5f, -5f, 3f, 10f), Vector3.zero, ref l, ref r, ref t, ref b);
            Assert.LessOrEqual(l, 0f);
            AssertNear(5f, tl.x, "left corner");
            AssertNear(5f, br.x, "right corner");

            // A quad of zero width is not clipped.
            Vector3 tl0 = new Vector3(1f, 1f, 0f), br0 = new Vector3(1f, -1f, 0f);
            float l0 = 7, r0 = 7, t0 = 7, b0 = 7;
            SpriteQuad.Clip(ref tl0, ref br0, new Rect(2f, -5f, 3f, 10f), Vector3.zero, ref l0, ref r0, ref t0, ref b0);
            AssertNear(7f, l0, "untouched fraction");
            AssertNear(1f, tl0.x, "untouched corner");
        }

        [Test]
        public void ClippedUVsFollowTheFractionsAndTheInsetPullsTheFarEdgesInTwice()
        {
            Rect frame = new Rect(0f, 0f, 1f, 1f);
            AssertRect(0.25f, 0.5f, 0.5f, 0.25f, SpriteQuad.ClippedUVs(frame, Vector2.zero, Vector2.zero, 0.75f, 0.75f, 0.75f, 0.5f),
                       "clipped");
            Vector2 i = new Vector2(0.125f, 0.25f);
            Rect inset = SpriteQuad.ClippedUVs(frame, i, i * -2f, 1f, 1f, 1f, 1f);
            AssertRect(0.125f, 0.25f, 0.625f, 0.25f, inset, "inset through clipping");
            AssertRect(0.125f, 0.25f, 0.75f, 0.5f, SpriteQuad.Inset(frame, i), "inset of the rectangle");
        }

        [Test]
        public void TheFourUVsRunFromTopLeftAntiClockwise()
        {
            var uvs = new Vector2[4];
            SpriteQuad.QuadUVs(new Rect(0.25f, 0.5f, 0.125f, 0.25f), uvs);
            float[] expected = { 0.25f, 0.75f, 0.25f, 0.5f, 0.375f, 0.5f, 0.375f, 0.75f };
            for (int k = 0; k < 4; ++k)
            {
                AssertNear(expected[2 * k], uvs[k].x, "u " + k);
                AssertNear(expected[2 * k + 1], uvs[k].y, "v " + k);
            }
        }

        // Pixel conversions on a 256 x 256 texture; coordinates divide by the size less one.
        [TestCase(0f, 0f, 0f, 1f)]
        [TestCase(255f, 255f, 1f, 0f)]
        [TestCase(51f, 102f, 0.2f, 0.6f)]
        public void PixelCoordinatesDivideBySizeLessOne(float x, float y, float u, float v)
        {
            Vector2 uv = SpriteQuad.PixelCoordToUV(new Vector2(x, y), new Vector2(256f, 256f));
            AssertNear(u, uv.x, "u");
            AssertNear(v, uv.y, "v");
        }

        [Test]
        public void PixelSizesDivideBySizeAndAnUnknownTextureGivesZero()
        {
            Vector2 uv = SpriteQuad.PixelSizeToUV(new Vector2(64f, 32f), new Vector2(256f, 256f));
            AssertNear(0.25f, uv.x, "width");
            AssertNear(0.125f, uv.y, "height");
            Assert.AreEqual(Vector2.zero, SpriteQuad.PixelSizeToUV(new Vector2(4f, 4f), new Vector2(0f, 256f)));
            Assert.AreEqual(Vector2.zero, SpriteQuad.PixelCoordToUV(new Vector2(4f, 4f), new Vector2(256f, 0f)));
        }

        [Test]
        public void AnInsetOfOnePixelShrinksTheRectangleByOneTexelEachSide()
        {
            Vector2 insetUV = SpriteQuad.PixelSizeToUV(new Vector2(1f, 1f), new Vector2(256f, 256f));
            Rect once = SpriteQuad.Inset(new Rect(0f, 0f, 1f, 1f), insetUV);
            AssertRect(1f / 256f, 1f / 256f, 1f - 2f / 256f, 1f - 2f / 256f, once, "once");
            AssertRect(2f / 256f, 2f / 256f, 1f - 4f / 256f, 1f - 4f / 256f, SpriteQuad.Inset(once, insetUV), "again");
        }

        [Test]
        public void PixelSizingGivesOneTexelPerScreenPixelOrKeepsTheTexelDensity()
        {
            // One world unit per pixel, a frame of 64 x 32 texels of a 256 x 256 texture.
            Rect frame = new Rect(0f, 0f, 0.25f, 0.125f);
            Vector2 matched = SpriteQuad.SizeFromFrame(true, false, 1f, frame, new Vector2(256f, 256f), Vector2.zero,
                                                       new Vector2(5f, 5f));
            AssertNear(64f, matched.x, "matched width");
            AssertNear(32f, matched.y, "matched height");
            Vector2 kept = SpriteQuad.SizeFromFrame(false, true, 1f, frame, new Vector2(256f, 256f), new Vector2(8f, 4f),
                                                    new Vector2(5f, 5f));
            AssertNear(2f, kept.x, "kept width");
            AssertNear(0.5f, kept.y, "kept height");
            Vector2 plain = SpriteQuad.SizeFromFrame(false, true, 1f, frame, Vector2.zero, new Vector2(0f, 4f),
                                                     new Vector2(5f, 6f));
            AssertNear(5f, plain.x, "no density: the size stays");
            AssertNear(6f, plain.y, "no density: the size stays");
        }

        [Test]
        public void ATextureTwiceAsWideDoublesTheSizePerUV()
        {
            Rect frame = new Rect(0f, 0f, 0.5f, 0.5f);
            Vector2 before = new Vector2(8f, 8f);
            Vector2 after = SpriteQuad.SizePerUVAfterTextureChange(before, 4f, 4f, frame, new Vector2(256f, 256f),
                                                                   new Vector2(512f, 256f));
            AssertNear(16f, after.x, "x");
            AssertNear(8f, after.y, "y");
            Assert.AreEqual(before, SpriteQuad.SizePerUVAfterTextureChange(before, 4f, 4f, frame, Vector2.zero,
                                                                           new Vector2(512f, 256f)));
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class FrameRecordTests
    {
        [Test]
        public void ARectangleFromARectKeepsItsCornersSizesAndRect()
        {
            Rect3D r = new Rect3D(new Rect(1f, 2f, 3f, 4f));
            Assert.AreEqual(new Vector3(1f, 6f, 0f), r.TopLeft);
            Assert.AreEqual(new Vector3(4f, 6f, 0f), r.TopRight);
            Assert.AreEqual(new Vector3(1f, 2f, 0f), r.BottomLeft);
            Assert.AreEqual(new Vector3(4f, 2f, 0f), r.BottomRight);
            Assert.IsTrue(float.IsNaN(r.cachedWidth));
            Assert.AreEqual(3f, r.Width);
            Assert.AreEqual(4f, r.Height);
            Assert.AreEqual(3f, r.cachedWidth);
            Rect back = r.GetRect();
            Assert.AreEqual(new Rect(1f, 2f, 3f, 4f), back);
        }

        [Test]
        public void TransformsMoveTheCornersAndForgetTheSizes()
        {
            Rect3D r = new Rect3D(new Rect(0f, 0f, 2f, 1f));
            Assert.AreEqual(2f, r.Width);
            Matrix4x4 m = Matrix4x4.identity;
            m.m00 = 2f;
            m.m11 = 3f;
            m.m03 = 10f;
            Rect3D moved = Rect3D.Transform(r, m);
            Assert.AreEqual(new Vector3(10f, 3f, 0f), moved.TopLeft);
            Assert.AreEqual(new Vector3(14f, 0f, 0f), moved.BottomRight);
            r.Transform(m);
            Assert.IsTrue(float.IsNaN(r.cachedWidth));
            Assert.AreEqual(4f, r.Width);
            Assert.AreEqual(new Rect(10f, 0f, 4f, 3f), r.GetRect());
        }

        [Test]
        public void ANewFrameAndANewFrameRecordAgreeFieldByField()
        {
            SPRITE_FRAME f = SPRITE_FRAME.Create(42f);
            SpriteFrameData d = new SpriteFrameData();
            Assert.AreEqual(d.uvArea, f.uvArea);
            Assert.AreEqual(d.halfSizeScale, f.halfSizeScale);
            Assert.AreEqual(new Vector2(-1f, 1f), f.topLeftFactor);
            Assert.AreEqual(d.bottomRightFactor, f.bottomRightFactor);
            d.uvArea = new Rect(0.5f, 0.25f, 0.125f, 0.0625f);
            SPRITE_FRAME back = new SpriteFrameData(d).ToFrame();
            Assert.AreEqual(d.uvArea, back.uvArea);
        }
    }
}
