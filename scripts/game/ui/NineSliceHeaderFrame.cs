using System.Collections.Generic;
using VantleEngine;

// A fixed-size nine-slice frame with a three-piece header band over its top and horizontal dividers, built
// and placed once at start at 200 pixels a unit. The header's ends move outwards by widening/200 and the
// band up by raise/200; it sits 0.2 in front of the frame.
public class NineSliceHeaderFrame : MonoBehaviour
{
    private static readonly string[] Roles = {"top-left", "top edge", "top-right", "left edge", "centre",
                                              "right edge", "bottom-left", "bottom edge", "bottom-right",
                                              "header-left", "header-middle", "header-right"};

    public Texture2D topLeftTexture;
    public Texture2D topEdgeTexture;
    public Texture2D topRightTexture;
    public Texture2D leftEdgeTexture;
    public Texture2D centreTexture;
    public Texture2D rightEdgeTexture;
    public Texture2D bottomLeftTexture;
    public Texture2D bottomEdgeTexture;
    public Texture2D bottomRightTexture;
    public Texture2D dividerTexture;
    public Texture2D headerLeftTexture;
    public Texture2D headerMiddleTexture;
    public Texture2D headerRightTexture;
    public Material material;
    public List<float> dividers = new List<float>();
    public AnimatedSprite topLeft;
    public AnimatedSprite topEdge;
    public AnimatedSprite topRight;
    public AnimatedSprite leftEdge;
    public AnimatedSprite centre;
    public AnimatedSprite rightEdge;
    public AnimatedSprite bottomLeft;
    public AnimatedSprite bottomEdge;
    public AnimatedSprite bottomRight;
    public AnimatedSprite headerLeft;
    public AnimatedSprite headerMiddle;
    public AnimatedSprite headerRight;
    public List<AnimatedSprite> builtDividers = new List<AnimatedSprite>();
    public float height;
    public float width;
    public float headerWidening;
    public float headerRaise;

    public void Start()
    {
        Build();
    }

    public AnimatedSprite CreatePiece(Texture2D texture)
    {
        return CreateSizedPiece(texture, UIScale.PixelsToUnits(texture.width), UIScale.PixelsToUnits(texture.height));
    }

    public AnimatedSprite CreateSizedPiece(Texture2D texture, float w, float h)
    {
        const float P = NineSlicePieces.FixedPixelsPerUnit;
        AnimatedSprite piece = NineSlicePieces.Create(transform, texture, material, false);
        piece.Setup(w, h, Vector2.zero, new Vector2(w * P, h * P));
        return piece;
    }

    public void Build()
    {
        if (topLeft != null)
            return;
        string missing = NineSlicePieces.Missing(Roles, new Texture[] {
            topLeftTexture, topEdgeTexture, topRightTexture, leftEdgeTexture, centreTexture, rightEdgeTexture,
            bottomLeftTexture, bottomEdgeTexture, bottomRightTexture, headerLeftTexture, headerMiddleTexture,
            headerRightTexture});
        if (missing != null)
        {
            Debug.LogError("NineSliceHeaderFrame '" + name + "': its " + missing +
                           " texture is missing; nothing is built.");
            return;
        }
        const float D = NineSlicePieces.FixedPixelsPerUnit;
        float W = width, H = height;
        topLeft = CreatePiece(topLeftTexture);
        topRight = CreatePiece(topRightTexture);
        bottomLeft = CreatePiece(bottomLeftTexture);
        bottomRight = CreatePiece(bottomRightTexture);
        topEdge = CreatePiece(topEdgeTexture);
        leftEdge = CreatePiece(leftEdgeTexture);
        rightEdge = CreatePiece(rightEdgeTexture);
        bottomEdge = CreatePiece(bottomEdgeTexture);
        centre = CreatePiece(centreTexture);
        headerLeft = CreatePiece(headerLeftTexture);
        headerRight = CreatePiece(headerRightTexture);
        headerMiddle = CreatePiece(headerMiddleTexture);
        NineSlicePieces.BuildDividers("NineSliceHeaderFrame '" + name + "'", "divider", dividerTexture, dividers,
                                      false, D, W, H, CreateSizedPiece, builtDividers, true);
        // Stored only: the pieces take their pivots when they start.
        topLeft.anchor = SpriteAnchor.BottomRight;
        topRight.anchor = SpriteAnchor.BottomLeft;
        bottomLeft.anchor = SpriteAnchor.TopRight;
        bottomRight.anchor = SpriteAnchor.TopLeft;
        topEdge.anchor = SpriteAnchor.BottomCenter;
        leftEdge.anchor = SpriteAnchor.MiddleRight;
        rightEdge.anchor = SpriteAnchor.MiddleLeft;
        bottomEdge.anchor = SpriteAnchor.TopCenter;
        centre.anchor = SpriteAnchor.MiddleCenter;
        headerLeft.anchor = SpriteAnchor.BottomRight;
        headerRight.anchor = SpriteAnchor.BottomLeft;
        headerMiddle.anchor = SpriteAnchor.BottomCenter;

        AnimatedSprite[] nine = Nine();
        NineSlicePieces.SizeEdges(nine, W, H, topEdgeTexture.height / D, leftEdgeTexture.width / D,
                                  rightEdgeTexture.width / D, bottomEdgeTexture.height / D);
        headerMiddle.SetSize(W - headerLeft.width - headerRight.width + headerWidening / 100f,
                             headerMiddleTexture.height / D);

        NineSlicePieces.PlaceRim(nine, W, H, leftEdge.transform.localPosition.y, rightEdge.transform.localPosition.y);
        float widen = headerWidening / 200f, raise = headerRaise / 200f;
        NineSlicePieces.MoveTo(headerLeft, headerLeft.width - W / 2f - widen, H / 2f - headerLeft.height + raise,
                               NineSlicePieces.LocalZ(headerLeft) - 0.2f);
        NineSlicePieces.MoveTo(headerRight, W / 2f - headerRight.width + widen, H / 2f - headerRight.height + raise,
                               NineSlicePieces.LocalZ(headerRight) - 0.2f);
        NineSlicePieces.MoveTo(headerMiddle, NineSlicePieces.LocalX(headerMiddle),
                               H / 2f - headerMiddle.height + raise, NineSlicePieces.LocalZ(headerMiddle) - 0.2f);
        NineSlicePieces.PlaceDividers(builtDividers, dividers, false, W, H, NineSlicePieces.LocalZ(centre) - 0.03f);
    }

    private AnimatedSprite[] Nine()
    {
        return new[] {topLeft, topEdge, topRight, leftEdge, centre, rightEdge, bottomLeft, bottomEdge, bottomRight};
    }

    public void SetHidden(bool hidden)
    {
        NineSlicePieces.Hide(Nine(), hidden);
        NineSlicePieces.Hide(headerLeft, hidden);
        NineSlicePieces.Hide(headerMiddle, hidden);
        NineSlicePieces.Hide(headerRight, hidden);
        NineSlicePieces.Hide(builtDividers, hidden);
    }

    public void OnDrawGizmos()
    {
        Vector3 p = transform.position;
        NineSlicePieces.DrawOutline(p, width, height);
        Gizmos.DrawWireCube(p + new Vector3(0f, height / 2f - 0.25f, 0f), new Vector3(width, 0.5f, 0f));
    }

    public void OnDestroy()
    {
        ReleaseReferences();
    }

    public void ReleaseReferences()
    {
        topLeftTexture = topEdgeTexture = topRightTexture = leftEdgeTexture = centreTexture = null;
        rightEdgeTexture = bottomLeftTexture = bottomEdgeTexture = bottomRightTexture = null;
        dividerTexture = headerLeftTexture = headerMiddleTexture = headerRightTexture = null;
        material = null;
        dividers = null;
        topLeft = topEdge = topRight = leftEdge = centre = rightEdge = bottomLeft = bottomEdge = bottomRight = null;
        headerLeft = headerMiddle = headerRight = null;
        builtDividers = null;
    }
}
