using VantleEngine;

// Nine sprites of a prefab arranged around a width and a height. One corner texture serves the four corners
// and one edge texture each side: the pieces on the right and at the bottom are mirrored by negative sizes.
// The origin is the top-left corner, y downwards negative; the sprites' pivots are top-left. The top edge may
// be missing.
public class NineSpriteFrame : MonoBehaviour
{
    public SpriteRoot topLeft;
    public SpriteRoot topEdge;
    public SpriteRoot topRight;
    public SpriteRoot leftEdge;
    public SpriteRoot centre;
    public SpriteRoot rightEdge;
    public SpriteRoot bottomLeft;
    public SpriteRoot bottomEdge;
    public SpriteRoot bottomRight;
    public float width;
    public float height;

    public virtual void Layout(int unused)
    {
        float cw = Mathf.Abs(topLeft.width), ch = Mathf.Abs(topLeft.height);
        float mw = width - 2f * cw, mh = height - 2f * ch;
        Place(topLeft, cw, ch, 0f, 0f);
        if (topEdge != null)
            Place(topEdge, mw, ch, cw, 0f);
        Place(topRight, -cw, ch, width, 0f);
        Place(leftEdge, cw, mh, 0f, -ch);
        Place(centre, mw, mh, cw, -ch);
        Place(rightEdge, -cw, mh, width, -ch);
        Place(bottomLeft, cw, -ch, 0f, -height);
        Place(bottomEdge, mw, -ch, cw, -height);
        Place(bottomRight, -cw, -ch, width, -height);
    }

    public virtual void SetHidden(bool hidden)
    {
        Enable(topLeft, !hidden);
        Enable(topEdge, !hidden);
        Enable(topRight, !hidden);
        Enable(leftEdge, !hidden);
        Enable(centre, !hidden);
        Enable(rightEdge, !hidden);
        Enable(bottomLeft, !hidden);
        Enable(bottomEdge, !hidden);
        Enable(bottomRight, !hidden);
    }

    public void Show()
    {
        SetHidden(false);
    }

    public void Hide()
    {
        SetHidden(true);
    }

    // Size first, then the local position with the sprite's own z.
    public static void Place(SpriteRoot sprite, float w, float h, float x, float y)
    {
        sprite.SetSize(w, h);
        Transform t = sprite.transform;
        t.localPosition = new Vector3(x, y, t.localPosition.z);
    }

    public static void Enable(Component part, bool on)
    {
        if (part == null)
            return;
        Renderer r = part.renderer;
        if (r != null)
            r.enabled = on;
    }
}
