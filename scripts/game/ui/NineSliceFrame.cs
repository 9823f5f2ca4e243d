using System.Collections.Generic;
using VantleEngine;

// A frame built at start from nine textures (four corners, four stretched edges, a stretched centre) and
// optional vertical and horizontal dividers, at 200 pixels a unit. The frame's transform is its centre, y up;
// setting Width or Height lays it out again. Dividers keep the length they were built with.
public class NineSliceFrame : MonoBehaviour
{
    private static readonly string[] Roles = {"top-left", "top edge", "top-right", "left edge", "centre",
                                              "right edge", "bottom-left", "bottom edge", "bottom-right"};

    public Texture2D topLeftTexture;
    public Texture2D topEdgeTexture;
    public Texture2D topRightTexture;
    public Texture2D leftEdgeTexture;
    public Texture2D centreTexture;
    public Texture2D rightEdgeTexture;
    public Texture2D bottomLeftTexture;
    public Texture2D bottomEdgeTexture;
    public Texture2D bottomRightTexture;
    public Texture2D verticalDividerTexture;
    public Texture2D horizontalDividerTexture;
    public Material material;
    public List<float> verticalDividers = new List<float>();
    public List<float> horizontalDividers = new List<float>();
    public AnimatedSprite topLeft;
    public AnimatedSprite topEdge;
    public AnimatedSprite topRight;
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

    public AnimatedSprite CreatePiece(Texture2D texture)
    {
        return CreateSizedPiece(texture, UIScale.PixelsToUnits(texture.width), UIScale.PixelsToUnits(texture.height));
    }

    public AnimatedSprite CreateSizedPiece(Texture2D texture, float w, float h)
    {
        const float P = NineSlicePieces.FixedPixelsPerUnit;
        AnimatedSprite piece = NineSlicePieces.Create(transform, texture, material, false);
        piece.Setup(w, h, new Vector2(0f, h * P - 1f), new Vector2(w * P, h * P));
        return piece;
    }

    public void Build()
    {
        if (topLeft != null)
            return;
        string missing = NineSlicePieces.Missing(Roles, new Texture[] {
            topLeftTexture, topEdgeTexture, topRightTexture, leftEdgeTexture, centreTexture, rightEdgeTexture,
            bottomLeftTexture, bottomEdgeTexture, bottomRightTexture});
        if (missing != null)
        {
            Debug.LogError("NineSliceFrame '" + name + "': its " + missing + " texture is missing; nothing is built.");
            return;
        }
        topLeft = CreatePiece(topLeftTexture);
        topRight = CreatePiece(topRightTexture);
        bottomLeft = CreatePiece(bottomLeftTexture);
        bottomRight = CreatePiece(bottomRightTexture);
        topEdge = CreatePiece(topEdgeTexture);
        leftEdge = CreatePiece(leftEdgeTexture);
        rightEdge = CreatePiece(rightEdgeTexture);
        bottomEdge = CreatePiece(bottomEdgeTexture);
        centre = CreatePiece(centreTexture);
        BuildDividers();
        topLeft.SetLayoutMode(SpriteAnchor.BottomRight);
        topRight.SetLayoutMode(SpriteAnchor.BottomLeft);
        bottomLeft.SetLayoutMode(SpriteAnchor.TopRight);
        bottomRight.SetLayoutMode(SpriteAnchor.TopLeft);
        topEdge.SetLayoutMode(SpriteAnchor.BottomCenter);
        leftEdge.SetLayoutMode(SpriteAnchor.MiddleRight);
        rightEdge.SetLayoutMode(SpriteAnchor.MiddleLeft);
        bottomEdge.SetLayoutMode(SpriteAnchor.TopCenter);
        centre.SetLayoutMode(SpriteAnchor.MiddleCenter);
    }

    private AnimatedSprite[] Nine()
    {
        return new[] {topLeft, topEdge, topRight, leftEdge, centre, rightEdge, bottomLeft, bottomEdge, bottomRight};
    }

    private void BuildDividers()
    {
        const float D = NineSlicePieces.FixedPixelsPerUnit;
        string frame = "NineSliceFrame '" + name + "'";
        NineSlicePieces.BuildDividers(frame, "vertical divider", verticalDividerTexture, verticalDividers, true, D,
                                      width, height, CreateSizedPiece, builtVerticalDividers, false);
        NineSlicePieces.BuildDividers(frame, "horizontal divider", horizontalDividerTexture, horizontalDividers,
                                      false, D, width, height, CreateSizedPiece, builtHorizontalDividers, false);
    }

    public void Layout()
    {
        if (topLeft == null)
            return;
        const float D = NineSlicePieces.FixedPixelsPerUnit;
        AnimatedSprite[] nine = Nine();
        NineSlicePieces.SizeEdges(nine, width, height, topEdgeTexture.height / D, leftEdgeTexture.width / D,
                                  rightEdgeTexture.width / D, bottomEdgeTexture.height / D);
        NineSlicePieces.PlaceRim(nine, width, height, leftEdge.transform.localPosition.y,
                                 rightEdge.transform.localPosition.y);
        float z = NineSlicePieces.LocalZ(centre) - 0.02f;
        NineSlicePieces.PlaceDividers(builtVerticalDividers, verticalDividers, true, width, height, z);
        NineSlicePieces.PlaceDividers(builtHorizontalDividers, horizontalDividers, false, width, height, z);
    }

    public void SetHidden(bool hidden)
    {
        NineSlicePieces.Hide(Nine(), hidden);
        NineSlicePieces.Hide(builtVerticalDividers, hidden);
        NineSlicePieces.Hide(builtHorizontalDividers, hidden);
    }

    public void OnDrawGizmos()
    {
        NineSlicePieces.DrawOutline(transform.position, width, height);
    }

    public void OnDestroy()
    {
        ReleaseReferences();
    }

    public void ReleaseReferences()
    {
        topLeftTexture = topEdgeTexture = topRightTexture = leftEdgeTexture = centreTexture = null;
        rightEdgeTexture = bottomLeftTexture = bottomEdgeTexture = bottomRightTexture = null;
        verticalDividerTexture = horizontalDividerTexture = null;
        material = null;
        verticalDividers = horizontalDividers = null;
        topLeft = topEdge = topRight = leftEdge = centre = rightEdge = bottomLeft = bottomEdge = bottomRight = null;
        builtVerticalDividers = builtHorizontalDividers = null;
    }
}
