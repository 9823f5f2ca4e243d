using VantleEngine;

// The settings a sprite was last built with while scenes are edited; the sprite rebuilds when they differ.
public class SpriteRootSnapshot
{
    public SpriteBatcher batcher;
    public Camera renderCamera;
    public bool managed;
    public int drawLayer;
    public SpritePlane plane;
    public SpriteWinding winding;
    public float width;
    public float height;
    public Vector2 uvInset;
    public SpriteAnchor anchor;
    public Vector3 offset;
    public Color color;
    public bool matchScreenPixels;
    public bool keepTexelDensity;
    public bool hiddenAtStart;

    public virtual void ApplyDrawLayerChange(SpriteRoot s)
    {
        if (!s.managed)
        {
            s.drawLayer = 0;
            return;
        }
        s.SetDrawLayer(s.drawLayer);
    }

    public virtual void ApplyBatcherChange(SpriteRoot s)
    {
        if (!s.managed)
        {
            s.batcher = null;
            return;
        }
        SpriteBatcher target = s.batcher;
        if (batcher != null)
            batcher.RemoveSprite(s);
        if (target != null)
            target.AddSprite(s);
    }

    public virtual void ApplyManagedChange(SpriteRoot s)
    {
        bool wanted = s.managed;
        s.managed = managed;
        s.Managed = wanted;
    }

    public virtual bool DidChange(SpriteRoot s)
    {
        if (s.managed != managed)
        {
            ApplyManagedChange(s);
            return true;
        }
        if (s.batcher != batcher)
        {
            ApplyBatcherChange(s);
            return true;
        }
        if (s.drawLayer != drawLayer)
        {
            ApplyDrawLayerChange(s);
            return true;
        }
        if (s.plane != plane || s.winding != winding || s.width != width || s.height != height)
            return true;
        if (s.uvInset.x != uvInset.x || s.uvInset.y != uvInset.y || s.anchor != anchor)
            return true;
        if (s.offset.x != offset.x || s.offset.y != offset.y || s.offset.z != offset.z || !Same(s.color, color) ||
            s.matchScreenPixels != matchScreenPixels || s.keepTexelDensity != keepTexelDensity)
            return true;
        if (s.renderCamera != renderCamera)
            return true;
        if (s.hiddenAtStart != hiddenAtStart)
        {
            s.Hide(s.hiddenAtStart);
            return true;
        }
        return false;
    }

    public virtual bool Validate(SpriteRoot s)
    {
        if (s.matchScreenPixels)
            s.keepTexelDensity = true;
        return true;
    }

    public virtual void Capture(SpriteRoot s)
    {
        batcher = s.batcher;
        renderCamera = s.renderCamera;
        managed = s.managed;
        drawLayer = s.drawLayer;
        plane = s.plane;
        winding = s.winding;
        width = s.width;
        height = s.height;
        uvInset = s.uvInset;
        anchor = s.anchor;
        offset = s.offset;
        color = s.color;
        matchScreenPixels = s.matchScreenPixels;
        keepTexelDensity = s.keepTexelDensity;
        hiddenAtStart = s.hiddenAtStart;
    }

    protected static bool Same(Color a, Color b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    protected static bool Same(Vector2 a, Vector2 b)
    {
        return a.x == b.x && a.y == b.y;
    }
}

public class RegionSpriteSnapshot : SpriteRootSnapshot
{
    public Vector2 lowerLeftPixel;
    public Vector2 pixelDimensions;

    public override void Capture(SpriteRoot s)
    {
        base.Capture(s);
        RegionSprite r = (RegionSprite)s;
        lowerLeftPixel = r.lowerLeftPixel;
        pixelDimensions = r.pixelDimensions;
    }

    public override bool DidChange(SpriteRoot s)
    {
        if (base.DidChange(s))
            return true;
        RegionSprite r = (RegionSprite)s;
        return !Same(r.lowerLeftPixel, lowerLeftPixel) || !Same(r.pixelDimensions, pixelDimensions);
    }
}

public class AnimatedSpriteSnapshot : SpriteRootSnapshot
{
    public Vector2 lowerLeftPixel;
    public Vector2 pixelDimensions;

    public override void Capture(SpriteRoot s)
    {
        base.Capture(s);
        AnimatedSprite a = (AnimatedSprite)s;
        lowerLeftPixel = a.lowerLeftPixel;
        pixelDimensions = a.pixelDimensions;
    }

    public override bool DidChange(SpriteRoot s)
    {
        if (base.DidChange(s))
            return true;
        AnimatedSprite a = (AnimatedSprite)s;
        return !Same(a.lowerLeftPixel, lowerLeftPixel) || !Same(a.pixelDimensions, pixelDimensions);
    }
}
