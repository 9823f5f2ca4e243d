using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    [TestFixture, Property("Label", "race-scene")]
    public class BubbleLayoutTests
    {
        // A two-line text measured 1.23 wide in a font 0.16 high: 1.48 x 0.62. Pieces: corner 0.06 square, top
        // edge 0.1 x 0.05, side edge 0.06 x 0.1, tail 0.08 x 0.06.
        private const float W = 1.48f, H = 0.62f;
        private static readonly Vector2 Corner = new Vector2(0.06f, 0.06f), Top = new Vector2(0.1f, 0.05f),
                                        Side = new Vector2(0.06f, 0.1f), Tail = new Vector2(0.08f, 0.06f);

        // Each piece with the frame at dx = dy = 0: mirror kind, mode, size, position.
        private static readonly object[][] Pieces = {
            new object[] { BubblePiece.TopLeft, 0, SpriteAnchor.TopLeft, 0.06f, 0.06f, -0.74f, 0.62f },
            new object[] { BubblePiece.TopRight, 1, SpriteAnchor.TopLeft, -0.06f, 0.06f, 0.74f, 0.62f },
            new object[] { BubblePiece.BottomLeft, 2, SpriteAnchor.TopLeft, 0.06f, -0.06f, -0.74f, 0f },
            new object[] { BubblePiece.BottomRight, 3, SpriteAnchor.TopLeft, -0.06f, -0.06f, 0.74f, 0f },
            new object[] { BubblePiece.TopEdge, 0, SpriteAnchor.TopCenter, 1.36f, 0.05f, 0f, 0.62f },
            new object[] { BubblePiece.BottomEdge, 2, SpriteAnchor.TopCenter, 1.36f, -0.05f, 0f, 0f },
            new object[] { BubblePiece.LeftEdge, 0, SpriteAnchor.TopRight, 0.06f, 0.5f, -0.68f, 0.56f },
            new object[] { BubblePiece.RightEdge, 1, SpriteAnchor.TopRight, -0.06f, 0.5f, 0.68f, 0.56f },
            new object[] { BubblePiece.Centre, 0, SpriteAnchor.MiddleCenter, 1.36f, 0.5f, 0f, 0.31f },
        };

        // Tail position, layout flag -> dx, dy, the tail's height and position.
        public static readonly object[] Cases = {
            new object[] { 0f, true, 0.64f, 0.03f, -0.06f, 0.07f },
            new object[] { 0.5f, true, 0f, 0.03f, -0.06f, 0.07f },
            new object[] { 1f, true, -0.64f, 0.03f, -0.06f, 0.07f },
            new object[] { 0f, false, 0.64f, -0.62f, 0.06f, -0.05f },
            new object[] { 0.5f, false, 0f, -0.62f, 0.06f, -0.05f },
            new object[] { 1f, false, -0.64f, -0.62f, 0.06f, -0.05f },
        };

        private static void Near(float expected, float actual, string what)
        {
            Assert.AreEqual(expected, actual, 1e-5f, what);
        }

        [TestCaseSource("Cases")]
        public void TheFrameIsLaidOutAroundTheTextAndShiftedAgainstTheTail(float tailPosition, bool above, float dx,
                                                                         float dy, float tailHeight, float tailY)
        {
            BubblePiecePlace[] places = BubbleLayout.Lay(W, H, Corner, Top, Side, Tail, above, tailPosition);
            Assert.AreEqual(BubbleLayout.PieceCount, places.Length);
            foreach (object[] piece in Pieces)
            {
                BubblePiecePlace p = places[(int)(BubblePiece)piece[0]];
                string what = piece[0] + " at " + tailPosition + (above ? " above" : " below");
                Assert.AreEqual(piece[1], p.MirrorKind, what + ": mirror");
                Assert.AreEqual(piece[2], p.Mode, what + ": mode");
                Near((float)piece[3], p.Size.x, what + ": width");
                Near((float)piece[4], p.Size.y, what + ": height");
                Near((float)piece[5] + dx, p.Position.x, what + ": x");
                Near((float)piece[6] + dy, p.Position.y, what + ": y");
                Near(0f, p.Position.z, what + ": z");
            }
            BubblePiecePlace tail = places[(int)BubblePiece.Tail];
            Assert.AreEqual(SpriteAnchor.BottomCenter, tail.Mode);
            Assert.AreEqual(0, tail.MirrorKind);
            Near(0.08f, tail.Size.x, "tail width");
            Near(tailHeight, tail.Size.y, "tail height");
            Assert.AreEqual(new Vector3(0f, tailY, -0.01f).ToString(), tail.Position.ToString(), "the tail stays at x 0");
            Vector3 text = BubbleLayout.TextPosition(W, H, Corner.x, Tail.x, above, tailPosition);
            Near(dx, text.x, "text x");
            Near(0.29f + dy, text.y, "text y");
            Near(-0.01f, text.z, "text z");
            Rect frame = BubbleLayout.FrameRect(W, H, Corner.x, Tail.x, above, tailPosition);
            Near(dx - 0.74f, frame.x, "frame left");
            Near(dy, frame.y, "frame bottom");
        }

        // measured width -> text width; font height, line count -> text height: each half rounded to two decimals.
        [TestCase(1.23f, 1.48f)]
        [TestCase(2.0f, 2.24f)] // a half of 1.125 rounds to the even 1.12
        [TestCase(0f, 0.24f)]
        public void TheTextWidthIsTheMeasuredWidthPlusAQuarterInHundredths(float measured, float expected)
        {
            Near(expected, BubbleLayout.TextWidth(measured), "width of " + measured);
        }

        [TestCase(0.16f, 2, 0.62f)]
        [TestCase(0.15f, 1, 0.4f)]
        [TestCase(0.1f, 4, 0.8f)]
        public void TheTextHeightCountsEachLineAtTheFontHeightAndAMargin(float font, int lines, float expected)
        {
            Near(expected, BubbleLayout.TextHeight(font, lines), font + " x " + lines + " lines");
        }
    }
}
