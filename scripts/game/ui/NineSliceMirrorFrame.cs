using System.Collections.Generic;
using VantleEngine;

// A nine-slice frame whose right-hand corners and edge are mirrored copies of the left-hand textures, with an
// optional patterned strip under its top edge and a badge at its top-left, at the screen's pixels a unit. The
// frame's transform is its centre, y up; setting Width or Height lays it out again. Hiding leaves the badge
// alone; dividers keep the length they were built with.
public class NineSliceMirrorFrame : MonoBehaviour
{
    private static readonly string[] Roles = {"top corner", "top edge", "side edge", "centre", "bottom corner",
                                              "bottom edge"};

    public Texture2D topCornerTexture;
    public Texture2D topEdgeTexture;
    public Texture2D sideEdgeTexture;
    public Texture2D centreTexture;
    public Texture2D bottomCornerTexture;
    public Texture2D bottomEdgeTexture;
    public Texture2D verticalDividerTexture;
    public Texture2D horizontalDividerTexture;
    public Texture2D stripPatternTexture;
    public Texture2D stripTexture;
    public Texture2D badgeTexture;
    public Material pieceMaterial;
    public Material stripMaterial;
    public List<float> verticalDividers = new List<float>();
    public List<float> horizontalDividers = new List<float>();
    public AnimatedSprite topLeft;
    public AnimatedSprite topEdge;
    public AnimatedSprite topRight;
    public AnimatedSprite strip;
    public AnimatedSprite badge;
    public AnimatedSprite leftEdge;
    public AnimatedSprite centre;
    public AnimatedSprite rightEdge;
    public AnimatedSprite bottomLeft;
    public AnimatedSprite bottomEdge;
    public AnimatedSprite bottomRight;
    public List<AnimatedSprite> builtVerticalDividers = new List<AnimatedSprite>();
    public List<AnimatedSprite> builtHorizontalDividers = new List<AnimatedSprite>();
    public float height;
    public float width;
    public bool hasStrip;
    public bool hasBadge;
    public float stripInset;

    public float Width
    {
        get { return width; }
        set
        {
            width = value;
            Layout();
        }
    }

    public float Height
    {
        get { return height; }
        set
        {
            height = value;
            Layout();
        }
    }

    public void Start()
    {
        Build();
        Layout();
    }

    public AnimatedSprite CreatePiece(Texture2D texture, bool mirrored)
    {
        return CreateSizedPiece(texture, UIScale.PixelsToUnits(texture.width), UIScale.PixelsToUnits(texture.height),
                                mirrored);
    }

    public AnimatedSprite CreateSizedPiece(Texture2D texture, float w, float h, bool mirrored)
    {
        float P = UIScale.GetPixelsPerUnit();
        AnimatedSprite piece = NineSlicePieces.Create(transform, texture, pieceMaterial, mirrored);
        piece.Setup(w, h, new Vector2(0f, h * P - 1f), new Vector2(w * P, h * P));
        return piece;
    }

    private AnimatedSprite CreateUnmirroredPiece(Texture2D texture, float w, float h)
    {
        return CreateSizedPiece(texture, w, h, false);
    }

    private AnimatedSprite[] Nine()
    {
        return new[] {topLeft, topEdge, topRight, leftEdge, centre, rightEdge, bottomLeft, bottomEdge, bottomRight};
    }

    public AnimatedSprite CreateStrip(Texture2D texture, Texture2D pattern, float w, float h, bool turned)
    {
        var o = new GameObject(UIMaterialNames.StripObject);
        var piece = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
        Transform t = o.transform;
        t.parent = transform;
        t.localPosition = Vector3.zero;
        int layer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
        if (layer >= 0)
            o.layer = layer;
        Renderer r = o.renderer;
        if (r != null && stripMaterial != null)
        {
            r.sharedMaterial = stripMaterial;
            Material own = r.material;
            own.SetTexture(UIMaterialNames.MainTexture, texture);
            own.SetTexture(UIMaterialNames.PatternTexture, pattern);
            own.SetFloat(UIMaterialNames.RepeatFactor, w * UIScale.GetPixelsPerUnit() / pattern.width);
        }
        if (turned)
            t.localRotation = Quaternion.Euler(0f, 180f, 0f);
        piece.Setup(w, h, new Vector2(0f, texture.height - 1), new Vector2(texture.width, texture.height));
        return piece;
    }

    public void Build()
    {
        if (topLeft != null)
            return;
        string missing = NineSlicePieces.Missing(Roles, new Texture[] {
            topCornerTexture, topEdgeTexture, sideEdgeTexture, centreTexture, bottomCornerTexture, bottomEdgeTexture});
        if (missing != null)
        {
            Debug.LogError("NineSliceMirrorFrame '" + name + "': its " + missing + " texture is missing; nothing is built.");
            return;
        }
        float P = UIScale.GetPixelsPerUnit();
        topLeft = CreatePiece(topCornerTexture, false);
        topRight = CreatePiece(topCornerTexture, true);
        bottomLeft = CreatePiece(bottomCornerTexture, false);
        bottomRight = CreatePiece(bottomCornerTexture, true);
        topEdge = CreatePiece(topEdgeTexture, false);
        leftEdge = CreatePiece(sideEdgeTexture, false);
        rightEdge = CreatePiece(sideEdgeTexture, true);
        bottomEdge = CreatePiece(bottomEdgeTexture, false);
        centre = CreatePiece(centreTexture, false);
        if (hasBadge)
        {
            if (badgeTexture != null)
                badge = CreatePiece(badgeTexture, false);
            else
                Debug.LogError("NineSliceMirrorFrame '" + name + "': its badge texture is missing.");
        }
        if (hasStrip)
        {
            if (stripTexture != null && stripPatternTexture != null)
                strip = CreateStrip(stripTexture, stripPatternTexture, width - 2f * stripInset,
                                    stripPatternTexture.height / P, false);
            else
                Debug.LogError("NineSliceMirrorFrame '" + name + "': its strip or pattern texture is missing.");
        }
        string frame = "NineSliceMirrorFrame '" + name + "'";
        NineSlicePieces.BuildDividers(frame, "vertical divider", verticalDividerTexture, verticalDividers, true, P,
                                      width, height, CreateUnmirroredPiece, builtVerticalDividers, false);
        NineSlicePieces.BuildDividers(frame, "horizontal divider", horizontalDividerTexture, horizontalDividers,
                                      false, P, width, height, CreateUnmirroredPiece, builtHorizontalDividers, false);
        topLeft.SetLayoutMode(SpriteAnchor.BottomRight);
        topRight.SetLayoutMode(SpriteAnchor.BottomRight);
        bottomLeft.SetLayoutMode(SpriteAnchor.TopRight);
        bottomRight.SetLayoutMode(SpriteAnchor.TopRight);
        topEdge.SetLayoutMode(SpriteAnchor.BottomCenter);
        leftEdge.SetLayoutMode(SpriteAnchor.MiddleRight);
        rightEdge.SetLayoutMode(SpriteAnchor.MiddleRight);
        bottomEdge.SetLayoutMode(SpriteAnchor.TopCenter);
        centre.SetLayoutMode(SpriteAnchor.MiddleCenter);
        if (badge != null)
            badge.SetLayoutMode(SpriteAnchor.TopRight);
        if (strip != null)
            strip.SetLayoutMode(SpriteAnchor.TopCenter);
        topLeft.SetLowerLeftPixel(0, topCornerTexture.height - 1);
        topRight.SetLowerLeftPixel(0, topCornerTexture.height - 1);
        topEdge.SetLowerLeftPixel(0, topEdgeTexture.height - 1);
    }

    // Badge and strip sit in front of the centre; every pass places from the sizes alone, so a size set twice
    // ends where one setting does.
    public void Layout()
    {
        if (topLeft == null)
            return;
        float P = UIScale.GetPixelsPerUnit();
        float W = width, H = height;
        AnimatedSprite[] nine = Nine();
        NineSlicePieces.SizeEdges(nine, W, H, topEdgeTexture.height / P, sideEdgeTexture.width / P,
                                  sideEdgeTexture.width / P, bottomEdgeTexture.height / P);
        if (strip != null)
            strip.SetSize(W - 2f * stripInset, stripPatternTexture.height / P);
        NineSlicePieces.PlaceRim(nine, W, H, -(topLeft.height - bottomLeft.height) / 2f,
                                 -(topRight.height - bottomRight.height) / 2f);
        NineSlicePieces.MoveTo(centre, NineSlicePieces.LocalX(centre), -(topEdge.height - bottomEdge.height) / 2f);
        float front = NineSlicePieces.LocalZ(centre);
        if (badge != null)
            NineSlicePieces.MoveTo(badge, leftEdge.width - W / 2f - 0.07f, H / 2f - 0.26f, front - 0.01f);
        if (strip != null)
            NineSlicePieces.MoveTo(strip, NineSlicePieces.LocalX(strip), H / 2f - topEdge.height, front - 0.01f);
        float z = front - 0.02f;
        NineSlicePieces.PlaceDividers(builtVerticalDividers, verticalDividers, true, W, H, z);
        NineSlicePieces.PlaceDividers(builtHorizontalDividers, horizontalDividers, false, W, H, z);
    }

    public void SetHidden(bool hidden)
    {
        NineSlicePieces.Hide(Nine(), hidden);
        NineSlicePieces.Hide(strip, hidden);
        NineSlicePieces.Hide(builtVerticalDividers, hidden);
        NineSlicePieces.Hide(builtHorizontalDividers, hidden);
    }

    public void SetBadgeVisible(bool visible)
    {
        if (badge != null)
            badge.gameObject.SetActiveRecursively(visible);
    }

    public void OnDrawGizmos()
    {
        Vector3 p = transform.position;
        NineSlicePieces.DrawOutline(p, width, height);
        Gizmos.DrawWireCube(p, new Vector3(width - 0.5f, height - 0.42f, 0f));
    }

    public void OnDestroy()
    {
        ReleaseReferences();
    }

    public void ReleaseReferences()
    {
        topCornerTexture = topEdgeTexture = sideEdgeTexture = centreTexture = bottomCornerTexture = null;
        bottomEdgeTexture = verticalDividerTexture = horizontalDividerTexture = null;
        stripPatternTexture = stripTexture = badgeTexture = null;
        pieceMaterial = stripMaterial = null;
        verticalDividers = horizontalDividers = null;
        topLeft = topEdge = topRight = strip = badge = leftEdge = centre = rightEdge = null;
        bottomLeft = bottomEdge = bottomRight = null;
        builtVerticalDividers = builtHorizontalDividers = null;
    }
}
