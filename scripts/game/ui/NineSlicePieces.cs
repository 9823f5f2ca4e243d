using System.Collections.Generic;
using VantleEngine;

// The pieces of the nine-slice frames: child sprites named after their texture, on the UI layer, each drawn
// with its own copy of the frame's material holding its texture. The nine of a frame are passed in texture
// order: top-left, top edge, top-right, left edge, centre, right edge, bottom-left, bottom edge, bottom-right.
public static class NineSlicePieces
{
    public delegate AnimatedSprite SizedPieceMaker(Texture2D texture, float w, float h);

    public const int TopLeft = 0, TopEdge = 1, TopRight = 2, LeftEdge = 3, Centre = 4, RightEdge = 5;
    public const int BottomLeft = 6, BottomEdge = 7, BottomRight = 8;

    // Edge thickness and texture regions of the fixed-scale frames.
    public const float FixedPixelsPerUnit = 200f;

    public static AnimatedSprite Create(Transform frame, Texture texture, Material material, bool mirrored)
    {
        var o = new GameObject(texture.name);
        var sprite = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
        Transform t = o.transform;
        t.parent = frame;
        t.localPosition = Vector3.zero;
        if (mirrored)
            t.localScale = new Vector3(-1f, 1f, 1f);
        int layer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
        if (layer >= 0)
            o.layer = layer;
        Renderer r = o.renderer;
        if (r != null && material != null)
        {
            r.sharedMaterial = material;
            r.material.SetTexture(UIMaterialNames.MainTexture, texture);
        }
        return sprite;
    }

    public static void Resize(SpriteRoot piece, float w, float h)
    {
        if (piece != null)
            piece.SetSize(w, h);
    }

    public static void MoveTo(SpriteRoot piece, float x, float y)
    {
        if (piece == null)
            return;
        Transform t = piece.transform;
        t.localPosition = new Vector3(x, y, t.localPosition.z);
    }

    public static void MoveTo(SpriteRoot piece, float x, float y, float z)
    {
        if (piece != null)
            piece.transform.localPosition = new Vector3(x, y, z);
    }

    public static float LocalX(SpriteRoot piece)
    {
        return piece != null ? piece.transform.localPosition.x : 0f;
    }

    public static float LocalZ(SpriteRoot piece)
    {
        return piece != null ? piece.transform.localPosition.z : 0f;
    }

    public static void Hide(SpriteRoot piece, bool hidden)
    {
        if (piece != null)
            piece.Hide(hidden);
    }

    public static void Hide(System.Collections.Generic.List<AnimatedSprite> pieces, bool hidden)
    {
        if (pieces == null)
            return;
        foreach (AnimatedSprite piece in pieces)
            Hide(piece, hidden);
    }

    // The first missing texture's role, or null when all are there; the frame logs it and builds nothing.
    public static string Missing(string[] roles, Texture[] textures)
    {
        for (int i = 0; i < textures.Length; ++i)
            if (textures[i] == null)
                return roles[i];
        return null;
    }

    public static void Hide(AnimatedSprite[] pieces, bool hidden)
    {
        foreach (AnimatedSprite piece in pieces)
            Hide(piece, hidden);
    }

    // The edges stretched between the corners and the centre filling what they leave, for a W x H frame.
    public static void SizeEdges(AnimatedSprite[] p, float W, float H, float topH, float leftW, float rightW,
                                 float bottomH)
    {
        p[TopEdge].SetSize(W - p[TopLeft].width - p[TopRight].width, topH);
        p[LeftEdge].SetSize(leftW, H - p[TopLeft].height - p[BottomLeft].height);
        p[RightEdge].SetSize(rightW, H - p[TopRight].height - p[BottomRight].height);
        p[BottomEdge].SetSize(W - p[BottomLeft].width - p[BottomRight].width, bottomH);
        p[Centre].SetSize(W - p[LeftEdge].width - p[RightEdge].width, H - p[TopEdge].height - p[BottomEdge].height);
    }

    // Corners at the frame's corners, top and bottom edges against its sides (x kept), the side edges against
    // theirs at the heights given.
    public static void PlaceRim(AnimatedSprite[] p, float W, float H, float leftY, float rightY)
    {
        MoveTo(p[TopLeft], p[TopLeft].width - W / 2f, H / 2f - p[TopLeft].height);
        MoveTo(p[TopRight], W / 2f - p[TopRight].width, H / 2f - p[TopRight].height);
        MoveTo(p[BottomLeft], p[BottomLeft].width - W / 2f, p[BottomLeft].height - H / 2f);
        MoveTo(p[BottomRight], W / 2f - p[BottomRight].width, p[BottomRight].height - H / 2f);
        MoveTo(p[TopEdge], LocalX(p[TopEdge]), H / 2f - p[TopEdge].height);
        MoveTo(p[BottomEdge], LocalX(p[BottomEdge]), p[BottomEdge].height - H / 2f);
        MoveTo(p[LeftEdge], p[LeftEdge].width - W / 2f, leftY);
        MoveTo(p[RightEdge], W / 2f - p[RightEdge].width, rightY);
    }

    // One centred divider per position: vertical ones the frame's height less 0.04, horizontal ones its width
    // less 0.04, as thick as the texture at D pixels a unit. A pivot only stored takes effect when the piece
    // starts.
    public static void BuildDividers(string frame, string kind, Texture2D texture, List<float> positions,
                                     bool vertical, float D, float W, float H, SizedPieceMaker make,
                                     List<AnimatedSprite> built, bool storePivotOnly)
    {
        if (positions.Count == 0)
            return;
        if (texture == null)
        {
            Debug.LogError(frame + ": its " + kind + " texture is missing.");
            return;
        }
        foreach (float unused in positions)
        {
            AnimatedSprite d = vertical ? make(texture, texture.width / D, H - 0.04f)
                                        : make(texture, W - 0.04f, texture.height / D);
            if (storePivotOnly)
                d.anchor = SpriteAnchor.MiddleCenter;
            else
                d.SetLayoutMode(SpriteAnchor.MiddleCenter);
            built.Add(d);
        }
    }

    // Vertical dividers at x from the left side, horizontal ones at y from the top side, at depth z.
    public static void PlaceDividers(List<AnimatedSprite> built, List<float> positions, bool vertical, float W,
                                     float H, float z)
    {
        for (int i = 0; i < built.Count && i < positions.Count; ++i)
            if (vertical)
                MoveTo(built[i], positions[i] - W / 2f, 0f, z);
            else
                MoveTo(built[i], 0f, positions[i] + H / 2f, z);
    }

    public static void DrawOutline(Vector3 centre, float w, float h)
    {
        Gizmos.color = Color.green;
        Gizmos.DrawWireCube(centre, new Vector3(w, h, 0f));
    }
}
