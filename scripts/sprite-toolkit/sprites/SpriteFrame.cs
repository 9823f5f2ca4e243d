using System;
using VantleEngine;

// Where one frame sits in its atlas and how the quad lies round the origin when anchored by the frame.
public struct SPRITE_FRAME
{
    public Rect uvArea;
    public Vector2 halfSizeScale;
    public Vector2 topLeftFactor;
    public Vector2 bottomRightFactor;

    public static SPRITE_FRAME Create(float unused)
    {
        SPRITE_FRAME f;
        f.uvArea = new Rect(0, 0, 0, 0);
        f.halfSizeScale = new Vector2(0.5f, 0.5f);
        f.topLeftFactor = new Vector2(-1f, 1f);
        f.bottomRightFactor = new Vector2(1f, -1f);
        return f;
    }

    public static SPRITE_FRAME FromData(SpriteFrameData data)
    {
        SPRITE_FRAME f;
        f.uvArea = data.uvArea;
        f.halfSizeScale = data.halfSizeScale;
        f.topLeftFactor = data.topLeftFactor;
        f.bottomRightFactor = data.bottomRightFactor;
        return f;
    }
}

// The frame record as an object, the form authored animation data stores.
[Serializable]
public class SpriteFrameData
{
    public Rect uvArea = new Rect(0, 0, 0, 0);
    public Vector2 halfSizeScale = new Vector2(0.5f, 0.5f);
    public Vector2 topLeftFactor = new Vector2(-1f, 1f);
    public Vector2 bottomRightFactor = new Vector2(1f, -1f);

    public SpriteFrameData()
    {
    }

    public SpriteFrameData(SpriteFrameData other)
    {
        CopyFrom(other);
    }

    public SpriteFrameData(SPRITE_FRAME frame)
    {
        CopyFrom(frame);
    }

    public void CopyFrom(SPRITE_FRAME f)
    {
        uvArea = f.uvArea;
        halfSizeScale = f.halfSizeScale;
        topLeftFactor = f.topLeftFactor;
        bottomRightFactor = f.bottomRightFactor;
    }

    public void CopyFrom(SpriteFrameData f)
    {
        uvArea = f.uvArea;
        halfSizeScale = f.halfSizeScale;
        topLeftFactor = f.topLeftFactor;
        bottomRightFactor = f.bottomRightFactor;
    }

    public SPRITE_FRAME ToFrame()
    {
        return SPRITE_FRAME.FromData(this);
    }
}

// A rectangle with four corners in space: sprite and control clipping rectangles.
public struct Rect3D
{
    public Vector3 topLeftCorner;
    public Vector3 topRightCorner;
    public Vector3 bottomLeftCorner;
    public Vector3 bottomRightCorner;
    public float cachedWidth;
    public float cachedHeight;

    public Rect3D(Vector3 tl, Vector3 tr, Vector3 bl)
    {
        topLeftCorner = topRightCorner = bottomLeftCorner = bottomRightCorner = Vector3.zero;
        cachedWidth = cachedHeight = 0f;
        FromPoints(tl, tr, bl);
    }

    public Rect3D(Rect r)
    {
        topLeftCorner = topRightCorner = bottomLeftCorner = bottomRightCorner = Vector3.zero;
        cachedWidth = cachedHeight = 0f;
        FromRect(r);
    }

    public void FromPoints(Vector3 tl, Vector3 tr, Vector3 bl)
    {
        topLeftCorner = tl;
        topRightCorner = tr;
        bottomLeftCorner = bl;
        bottomRightCorner = tr + (bl - tl);
        cachedWidth = float.NaN;
        cachedHeight = float.NaN;
    }

    // y up: the rectangle's top edge is r.y + r.height.
    public void FromRect(Rect r)
    {
        FromPoints(new Vector3(r.x, r.y + r.height, 0f), new Vector3(r.x + r.width, r.y + r.height, 0f),
                   new Vector3(r.x, r.y, 0f));
    }

    public Vector3 TopLeft { get { return topLeftCorner; } }
    public Vector3 TopRight { get { return topRightCorner; } }
    public Vector3 BottomLeft { get { return bottomLeftCorner; } }
    public Vector3 BottomRight { get { return bottomRightCorner; } }

    public float Width
    {
        get
        {
            if (float.IsNaN(cachedWidth))
                cachedWidth = Vector3.Distance(topLeftCorner, topRightCorner);
            return cachedWidth;
        }
    }

    public float Height
    {
        get
        {
            if (float.IsNaN(cachedHeight))
                cachedHeight = Vector3.Distance(topLeftCorner, bottomLeftCorner);
            return cachedHeight;
        }
    }

    public Rect GetRect()
    {
        return Rect.MinMaxRect(bottomLeftCorner.x, bottomLeftCorner.y, topRightCorner.x, topLeftCorner.y);
    }

    public void Transform(Matrix4x4 m)
    {
        topLeftCorner = m.MultiplyPoint3x4(topLeftCorner);
        topRightCorner = m.MultiplyPoint3x4(topRightCorner);
        bottomLeftCorner = m.MultiplyPoint3x4(bottomLeftCorner);
        bottomRightCorner = m.MultiplyPoint3x4(bottomRightCorner);
        cachedWidth = float.NaN;
        cachedHeight = float.NaN;
    }

    public static Rect3D Transform(Rect3D r, Matrix4x4 m)
    {
        Rect3D result = new Rect3D();
        result.FromPoints(m.MultiplyPoint3x4(r.topLeftCorner), m.MultiplyPoint3x4(r.topRightCorner),
                          m.MultiplyPoint3x4(r.bottomLeftCorner));
        return result;
    }
}
