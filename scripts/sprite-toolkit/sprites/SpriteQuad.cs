using VantleEngine;

// The arithmetic of a sprite's quad: corners by anchor, crop, clip and winding, the four vertices in their
// plane, the drawn UV rectangle and pixel conversions. Vertex order 0 top-left, 1 bottom-left,
// 2 bottom-right, 3 top-right; UV origin at the texture's bottom-left.
public static class SpriteQuad
{
    // Fixed index list of an own mesh: the sprite mirrors its corners for the other winding.
    public static int[] NewTriangles()
    {
        return new int[] { 0, 3, 1, 3, 2, 1 };
    }

    // Corners relative to the offset (y up). An anchor outside the enumeration leaves them as they were.
    public static void AnchorCorners(SpriteAnchor anchor, float w, float h, Vector2 s, Vector2 t, Vector2 b,
                                     ref Vector3 tl, ref Vector3 br)
    {
        switch (anchor)
        {
        case SpriteAnchor.TopLeft: Set(ref tl, ref br, 0f, 0f, w, -h); break;
        case SpriteAnchor.TopCenter: Set(ref tl, ref br, -w / 2f, 0f, w / 2f, -h); break;
        case SpriteAnchor.TopRight: Set(ref tl, ref br, -w, 0f, 0f, -h); break;
        case SpriteAnchor.MiddleLeft: Set(ref tl, ref br, 0f, h / 2f, w, -h / 2f); break;
        case SpriteAnchor.MiddleCenter: Set(ref tl, ref br, -w / 2f, h / 2f, w / 2f, -h / 2f); break;
        case SpriteAnchor.MiddleRight: Set(ref tl, ref br, -w, h / 2f, 0f, -h / 2f); break;
        case SpriteAnchor.BottomLeft: Set(ref tl, ref br, 0f, h, w, 0f); break;
        case SpriteAnchor.BottomCenter: Set(ref tl, ref br, -w / 2f, h, w / 2f, 0f); break;
        case SpriteAnchor.BottomRight: Set(ref tl, ref br, -w, h, 0f, 0f); break;
        case SpriteAnchor.FrameOffsets:
            Set(ref tl, ref br, w * s.x * t.x, h * s.y * t.y, w * s.x * b.x, h * s.y * b.y);
            break;
        }
    }

    private static void Set(ref Vector3 tl, ref Vector3 br, float x0, float y0, float x1, float y1)
    {
        tl.x = x0;
        tl.y = y0;
        br.x = x1;
        br.y = y1;
    }

    // L, T: cropTopLeft; R, B: cropBottomRight; each line uses the values the lines before it wrote.
    public static void Crop(ref Vector3 tl, ref Vector3 br, Vector2 cropTopLeft, Vector2 cropBottomRight)
    {
        tl.x = br.x - (br.x - tl.x) * cropTopLeft.x;
        tl.y = br.y - (br.y - tl.y) * cropTopLeft.y;
        br.x = tl.x - (tl.x - br.x) * cropBottomRight.x;
        br.y = tl.y - (tl.y - br.y) * cropBottomRight.y;
    }

    // Clips the corners against a rectangle in the object's space; the four fractions are the visible
    // share on each side. Nothing for a quad of zero width or height.
    public static void Clip(ref Vector3 tl, ref Vector3 br, Rect localClipRect, Vector3 offset, ref float clipLeft,
                            ref float clipRight, ref float clipTop, ref float clipBottom)
    {
        if (br.x - tl.x == 0f || tl.y - br.y == 0f)
            return;
        float x0 = localClipRect.x - offset.x, y0 = localClipRect.y - offset.y;
        float l = tl.x, r = br.x, t = tl.y, b = br.y;

        if (x0 > tl.x)
        {
            clipLeft = 1f - (x0 - l) / (r - l);
            tl.x = Mathf.Clamp(x0, l, r);
            if (clipLeft <= 0f)
                tl.x = br.x = x0;
        }
        else
            clipLeft = 1f;

        float xr = x0 + localClipRect.width;
        if (xr < br.x)
        {
            clipRight = (xr - l) / (r - l);
            br.x = Mathf.Clamp(xr, l, r);
            if (clipRight <= 0f)
                tl.x = br.x = xr;
        }
        else
            clipRight = 1f;

        float yt = y0 + localClipRect.height;
        if (yt < tl.y)
        {
            clipTop = (yt - b) / (t - b);
            tl.y = Mathf.Clamp(yt, b, t);
            if (clipTop <= 0f)
                tl.y = br.y = yt;
        }
        else
            clipTop = 1f;

        if (y0 > br.y)
        {
            clipBottom = 1f - (y0 - b) / (t - b);
            br.y = Mathf.Clamp(y0, b, t);
            if (clipBottom <= 0f)
                tl.y = br.y = y0;
        }
        else
            clipBottom = 1f;
    }

    // The reversed winding mirrors the quad about the local y axis.
    public static void Mirror(ref Vector3 tl, ref Vector3 br)
    {
        tl.x = -tl.x;
        br.x = -br.x;
    }

    // The four vertices in the plane; false (nothing written) for a plane outside the enumeration.
    public static bool PlaneVertices(SpritePlane plane, Vector3 o, Vector3 tl, Vector3 br, Vector3[] v)
    {
        switch (plane)
        {
        case SpritePlane.XY:
            v[0] = new Vector3(o.x + tl.x, o.y + tl.y, o.z);
            v[1] = new Vector3(o.x + tl.x, o.y + br.y, o.z);
            v[2] = new Vector3(o.x + br.x, o.y + br.y, o.z);
            v[3] = new Vector3(o.x + br.x, o.y + tl.y, o.z);
            return true;
        case SpritePlane.XZ:
            v[0] = new Vector3(o.x + tl.x, o.y, o.z + tl.y);
            v[1] = new Vector3(o.x + tl.x, o.y, o.z + br.y);
            v[2] = new Vector3(o.x + br.x, o.y, o.z + br.y);
            v[3] = new Vector3(o.x + br.x, o.y, o.z + tl.y);
            return true;
        case SpritePlane.ZY:
            v[0] = new Vector3(o.x, o.y + tl.y, o.z + tl.x);
            v[1] = new Vector3(o.x, o.y + br.y, o.z + tl.x);
            v[2] = new Vector3(o.x, o.y + br.y, o.z + br.x);
            v[3] = new Vector3(o.x, o.y + tl.y, o.z + br.x);
            return true;
        }
        return false;
    }

    // The drawn rectangle under a crop: i the inset in UV, d = -2i; the clip fractions apply too.
    public static Rect CroppedUVs(Rect uv, Vector2 i, Vector2 d, Vector2 cropTopLeft, Vector2 cropBottomRight,
                                  float cl, float cr, float ct, float cb)
    {
        float ux = uv.x, uy = uv.y, uw = uv.width, uh = uv.height;
        Rect r = new Rect();
        r.x = ux + uw + i.x - uw * cropTopLeft.x * cl;
        r.y = uy + uh + i.y - uh * cropBottomRight.y * cb;
        r.width = ux + d.x + uw * cropBottomRight.x * cr - r.x;
        r.height = uy + d.y + uh * cropTopLeft.y * ct - r.y;
        return r;
    }

    // The drawn rectangle under clipping alone.
    public static Rect ClippedUVs(Rect uv, Vector2 i, Vector2 d, float cl, float cr, float ct, float cb)
    {
        Rect m = Rect.MinMaxRect(uv.x + i.x, uv.y + i.y, uv.x + uv.width + d.x, uv.y + uv.height + d.y);
        float mx0 = m.xMin, mx1 = m.xMax, my0 = m.yMin, my1 = m.yMax;
        Rect r = new Rect();
        r.x = Mathf.Lerp(mx1, mx0, cl);
        r.y = Mathf.Lerp(my1, my0, cb);
        r.width = Mathf.Lerp(mx0, mx1, cr) - r.x;
        r.height = Mathf.Lerp(my0, my1, ct) - r.y;
        return r;
    }

    // 0 (x, y + h), 1 (x, y), 2 (x + w, y), 3 (x + w, y + h).
    public static void QuadUVs(Rect r, Vector2[] uvs)
    {
        uvs[0] = new Vector2(r.x, r.y + r.height);
        uvs[1] = new Vector2(r.x, r.y);
        uvs[2] = new Vector2(r.x + r.width, r.y);
        uvs[3] = new Vector2(r.x + r.width, r.y + r.height);
    }

    // Each edge moves in by the inset; the right and top edges by twice that once the UVs are written.
    public static Rect Inset(Rect r, Vector2 insetUV)
    {
        Vector2 size = insetUV * -2f;
        r.x += insetUV.x;
        r.y += insetUV.y;
        r.width += size.x;
        r.height += size.y;
        return r;
    }

    public static Vector2 PixelSizeToUV(Vector2 pixels, Vector2 textureSize)
    {
        if (textureSize.x == 0f || textureSize.y == 0f)
            return Vector2.zero;
        return new Vector2(pixels.x / textureSize.x, pixels.y / textureSize.y);
    }

    // A pixel coordinate with the origin at the top-left, divided by the size less one.
    public static Vector2 PixelCoordToUV(Vector2 pixel, Vector2 textureSize)
    {
        if (textureSize.x == 0f || textureSize.y == 0f)
            return Vector2.zero;
        return new Vector2(pixel.x / (textureSize.x - 1f), 1f - pixel.y / (textureSize.y - 1f));
    }

    // The size a frame gives: one texel per screen pixel, or the kept world size per unit of UV; the size
    // as it is otherwise.
    public static Vector2 SizeFromFrame(bool matchScreenPixels, bool keepTexelDensity, float worldUnitsPerPixel,
                                        Rect frameUVs, Vector2 texturePixelSize, Vector2 sizePerUV, Vector2 size)
    {
        if (matchScreenPixels)
            return new Vector2(worldUnitsPerPixel * frameUVs.width * texturePixelSize.x,
                               worldUnitsPerPixel * frameUVs.height * texturePixelSize.y);
        if (keepTexelDensity && sizePerUV.x != 0f && sizePerUV.y != 0f)
            return new Vector2(frameUVs.width * sizePerUV.x, frameUVs.height * sizePerUV.y);
        return size;
    }

    // World size of one unit of UV, kept across a change of texture size.
    public static Vector2 SizePerUVAfterTextureChange(Vector2 sizePerUV, float width, float height, Rect frameUVs,
                                                      Vector2 oldPixelSize, Vector2 newPixelSize)
    {
        if (frameUVs.width == 0f || frameUVs.height == 0f || oldPixelSize.x == 0f || oldPixelSize.y == 0f)
            return sizePerUV;
        return new Vector2(width / (frameUVs.width * oldPixelSize.x) * newPixelSize.x,
                           height / (frameUVs.height * oldPixelSize.y) * newPixelSize.y);
    }
}
