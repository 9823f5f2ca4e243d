using VantleEngine;

// One frame piece's place in a bubble: the piece it is made from, how it is mirrored, its layout mode
// (a sprite anchor), its size and its local position.
public struct BubblePiecePlace
{
    public int MirrorKind; // 0 none, 1 horizontally, 2 vertically, 3 both
    public SpriteAnchor Mode;
    public Vector2 Size;
    public Vector3 Position;

    public BubblePiecePlace(int mirrorKind, SpriteAnchor mode, Vector2 size, Vector3 position)
    {
        MirrorKind = mirrorKind;
        Mode = mode;
        Size = size;
        Position = position;
    }
}

// The frame pieces of a bubble, in the order they are laid out.
public enum BubblePiece
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopEdge = 4,
    BottomEdge = 5,
    LeftEdge = 6,
    RightEdge = 7,
    Centre = 8,
    Tail = 9
}

// Lays a bubble's frame out around its measured text: the corners, edges and centre sized to the text, the
// tail at the bubble's origin and the frame shifted against it by the tail position.
public static class BubbleLayout
{
    public const int PieceCount = 10;

    // The measured text size, each half rounded to two decimals.
    public static float TextWidth(float measuredWidth)
    {
        return 2f * UIUtils.Round2((measuredWidth + 0.25f) / 2f);
    }

    public static float TextHeight(float fontHeight, int lineCount)
    {
        return 2f * UIUtils.Round2(((fontHeight + 0.05f) * lineCount + 0.2f) / 2f);
    }

    // dy: the frame stands above the origin with the flag set, else hangs below it.
    public static float FrameOffsetY(float textHeight, bool above)
    {
        return above ? 0.03f : -textHeight;
    }

    // dx: the frame's shift against the tail for a tail position of 0 to 1 (0.5 the middle).
    public static float FrameOffsetX(float textWidth, float cornerWidth, float tailWidth, float tailPosition)
    {
        return UIUtils.Round2((0.5f - tailPosition) * 2f * (textWidth / 2f - cornerWidth - tailWidth / 2f));
    }

    // The places of the ten pieces for the given piece sizes (the serialized corner, top edge, side edge and
    // tail), in BubblePiece order.
    public static BubblePiecePlace[] Lay(float W, float H, Vector2 corner, Vector2 topEdge, Vector2 sideEdge,
                                         Vector2 tail, bool above, float tailPosition)
    {
        float cw = corner.x, ch = corner.y, sw = sideEdge.x;
        float dx = FrameOffsetX(W, cw, tail.x, tailPosition);
        float dy = FrameOffsetY(H, above);
        var places = new BubblePiecePlace[PieceCount];
        places[(int)BubblePiece.TopLeft] =
            new BubblePiecePlace(0, SpriteAnchor.TopLeft, corner, new Vector3(dx - W / 2f, H + dy, 0f));
        places[(int)BubblePiece.TopRight] = new BubblePiecePlace(1, SpriteAnchor.TopLeft, new Vector2(-cw, ch),
                                                                 new Vector3(dx + W / 2f, H + dy, 0f));
        places[(int)BubblePiece.BottomLeft] =
            new BubblePiecePlace(2, SpriteAnchor.TopLeft, new Vector2(cw, -ch), new Vector3(dx - W / 2f, dy, 0f));
        places[(int)BubblePiece.BottomRight] =
            new BubblePiecePlace(3, SpriteAnchor.TopLeft, new Vector2(-cw, -ch), new Vector3(dx + W / 2f, dy, 0f));
        Vector2 top = new Vector2(W - 2f * cw, topEdge.y);
        places[(int)BubblePiece.TopEdge] =
            new BubblePiecePlace(0, SpriteAnchor.TopCenter, top, new Vector3(dx, H + dy, 0f));
        places[(int)BubblePiece.BottomEdge] =
            new BubblePiecePlace(2, SpriteAnchor.TopCenter, new Vector2(top.x, -top.y), new Vector3(dx, dy, 0f));
        Vector2 left = new Vector2(sw, H - 2f * ch);
        places[(int)BubblePiece.LeftEdge] =
            new BubblePiecePlace(0, SpriteAnchor.TopRight, left, new Vector3(dx - W / 2f + sw, H - ch + dy, 0f));
        places[(int)BubblePiece.RightEdge] = new BubblePiecePlace(
            1, SpriteAnchor.TopRight, new Vector2(-left.x, left.y), new Vector3(dx + W / 2f - sw, H - ch + dy, 0f));
        places[(int)BubblePiece.Centre] = new BubblePiecePlace(0, SpriteAnchor.MiddleCenter, new Vector2(top.x, left.y),
                                                               new Vector3(dx, H / 2f + dy, 0f));
        float tailHeight = System.Math.Abs(tail.y);
        places[(int)BubblePiece.Tail] = above
            ? new BubblePiecePlace(0, SpriteAnchor.BottomCenter, new Vector2(tail.x, -tailHeight),
                                   new Vector3(0f, top.y + 0.02f, -0.01f))
            : new BubblePiecePlace(0, SpriteAnchor.BottomCenter, new Vector2(tail.x, tailHeight),
                                   new Vector3(0f, 0.01f - tailHeight, -0.01f));
        return places;
    }

    // Where the text sits: centred in the frame, slightly in front of it.
    public static Vector3 TextPosition(float W, float H, float cornerWidth, float tailWidth, bool above,
                                       float tailPosition)
    {
        float dx = FrameOffsetX(W, cornerWidth, tailWidth, tailPosition);
        return new Vector3(dx, H / 2f + FrameOffsetY(H, above) - 0.02f, -0.01f);
    }

    // The frame's rectangle in the bubble's local units: x from its left edge, y from its bottom edge.
    public static Rect FrameRect(float W, float H, float cornerWidth, float tailWidth, bool above, float tailPosition)
    {
        float dx = FrameOffsetX(W, cornerWidth, tailWidth, tailPosition);
        return new Rect(dx - W / 2f, FrameOffsetY(H, above), W, H);
    }
}
