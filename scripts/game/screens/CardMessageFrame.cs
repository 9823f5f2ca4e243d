using System.Collections.Generic;
using VantleEngine;

// A framed box built from sprite pieces around a background picture, with a tab beside it that unrolls sideways
// to show a message. Sizes are UI units at 200 texture pixels a unit; every piece is placed by its upper-left
// corner. The race-event presentation owns the frames of its cards and tip bubble; the pop-up window's frame
// has no owner and stays idle.
public class CardMessageFrame : MonoBehaviour
{
    public const int Idle = 0, OpeningRight = 1, OpeningLeft = 2, TextFadeIn = 3;
    public const float PixelsPerUnit = 200f;
    public const float Piece = 0.16f;
    public const float TabWidth = 1.4f;
    public const float ScaledTabShare = 0.95f;
    public const float StepSeconds = 0.3f;
    public const string FrameRootName = "Frame Root";
    public const string AccentRootName = "Accent Root";
    public const string TextureProperty = "_MainTex";

    public Texture2D cornerTexture;
    public Texture2D edgeTextureH;
    public Texture2D edgeTextureV;
    public Texture2D fillTexture;
    public Texture2D dotTexture;
    public Texture2D ruleTexture;
    public GameObject piecePrefab;
    public SpriteText text;
    public GameObject cornerTopLeft, cornerTopRight, cornerBottomLeft, cornerBottomRight;
    public GameObject topEdge, leftEdge, rightEdge, bottomEdge;
    public GameObject accentTopPiece, accentBottom, accentEndEdge, accentEndTopCorner, accentEndBottomCorner, accentFill;
    public GameObject innerBottomStrip, bottomRule;
    public GameObject background;
    public List<AnimatedSprite> dots = new List<AnimatedSprite>(3);
    public RaceEventPresentation owner;
    public float accentWidth;
    public float width = 1f;
    public float height = 1f;
    public float textHeight = 1f;
    public float accentTop;
    public float modeClock;
    public int mode;
    public bool opensRight;

    private GameObject m_FrameRoot;
    private GameObject m_AccentRoot;
    // The sprites of the frame's pieces and background, found once when they are made: a card's fade tints
    // them every frame.
    private readonly List<SpriteRoot> m_FrameSprites = new List<SpriteRoot>();

    private GameObject[] FramePieces()
    {
        return new[] { cornerTopLeft, cornerTopRight, cornerBottomLeft, cornerBottomRight, topEdge, leftEdge,
                       rightEdge, bottomEdge, innerBottomStrip, bottomRule };
    }

    private GameObject[] AccentPieces()
    {
        return new[] { accentTopPiece, accentBottom, accentEndEdge, accentEndTopCorner, accentEndBottomCorner, accentFill };
    }

    // A sprite piece of the texture, w x h units; a negative size mirrors it on that axis.
    private GameObject CreatePiece(Texture2D texture, float w, float h, string pieceName, Transform parent)
    {
        var piece = (GameObject)Instantiate(piecePrefab);
        piece.name = pieceName;
        piece.transform.parent = parent;
        piece.transform.localScale = Vector3.one;
        piece.transform.localPosition = Vector3.zero;
        var sprite = (AnimatedSprite)piece.GetComponent(typeof(AnimatedSprite));
        // Through the sprite: it also takes the texture's pixel size, from which the set-up's pixel region
        // makes its UVs (the material alone left the pieces with the prefab's size and no picture).
        sprite.SetTexture(texture);
        float sw = w < 0f ? -1f : 1f, sh = h < 0f ? -1f : 1f;
        sprite.Setup(Mathf.Abs(w), Mathf.Abs(h), Vector2.zero, new Vector2(texture.width * sw, texture.height * sh));
        sprite.SetLayoutMode(SpriteAnchor.TopLeft);
        sprite.SetLowerLeftPixel(new Vector2(w >= 0f ? 0f : texture.width - 1, h >= 0f ? texture.height - 1 : 0f));
        return piece;
    }

    // Builds the frame round the texture's picture; a frame without a texture is logged and left unbuilt.
    public void Setup(Texture2D texture, RaceEventPresentation frameOwner)
    {
        if (texture == null || piecePrefab == null)
        {
            Debug.LogError("CardMessageFrame: '" + name + "' has no " + (texture == null ? "picture" : "piece prefab"));
            return;
        }
        owner = frameOwner;
        SetMode(Idle);
        accentWidth = 0f;
        SetTextAlpha(0f);
        opensRight = true;
        float w = texture.width, h = texture.height;
        if (m_FrameRoot == null)
        {
            m_FrameRoot = new GameObject(FrameRootName);
            m_FrameRoot.transform.parent = transform;
            m_FrameRoot.transform.localScale = Vector3.one;
        }
        m_FrameRoot.transform.localPosition =
            new Vector3(-(w + 0.03f) * 0.5f / PixelsPerUnit, (h + 0.62f) * 0.5f / PixelsPerUnit, 0f) +
            new Vector3(0f, Piece, 0f);
        UIUtils.RoundLocalPosition(m_FrameRoot.transform);
        Transform root = m_FrameRoot.transform;
        if (text != null)
            text.transform.parent = root;

        background = CreatePiece(texture, w / PixelsPerUnit, h / PixelsPerUnit, "Background", root);
        background.transform.localPosition = new Vector3(0.015f, -0.015f, 0f);
        width = w / PixelsPerUnit - 0.32f + 0.03f;
        height = h / PixelsPerUnit - 0.32f + 0.31f;

        cornerTopLeft = CreatePiece(cornerTexture, Piece, Piece, "Corner Top Left", root);
        cornerTopRight = CreatePiece(cornerTexture, -Piece, Piece, "Corner Top Right", root);
        cornerBottomLeft = CreatePiece(cornerTexture, Piece, -Piece, "Corner Bottom Left", root);
        cornerBottomRight = CreatePiece(cornerTexture, -Piece, -Piece, "Corner Bottom Right", root);
        topEdge = CreatePiece(edgeTextureH, width, Piece, "Top Edge", root);
        leftEdge = CreatePiece(edgeTextureV, Piece, height, "Left Edge", root);
        rightEdge = CreatePiece(edgeTextureV, -Piece, height, "Right Edge", root);
        bottomEdge = CreatePiece(edgeTextureH, width, -Piece, "Bottom Edge", root);

        if (m_AccentRoot == null)
        {
            m_AccentRoot = new GameObject(AccentRootName);
            m_AccentRoot.transform.parent = root;
            m_AccentRoot.transform.localScale = Vector3.one;
        }
        m_AccentRoot.transform.localPosition = new Vector3(0f, 0f, 0.1f);
        Transform accent = m_AccentRoot.transform;
        accentTopPiece = CreatePiece(edgeTextureH, Piece, Piece, "Accent Top", accent);
        accentBottom = CreatePiece(edgeTextureH, Piece, -Piece, "Accent Bottom", accent);
        accentEndEdge = CreatePiece(edgeTextureV, -Piece, Piece, "Accent End Edge", accent);
        accentEndTopCorner = CreatePiece(cornerTexture, -Piece, Piece, "Accent End Top Corner", accent);
        accentEndBottomCorner = CreatePiece(cornerTexture, -Piece, -Piece, "Accent End Bottom Corner", accent);
        accentFill = CreatePiece(fillTexture, Piece, -Piece, "Accent Fill", accent);

        innerBottomStrip = CreatePiece(fillTexture, width + 0.04f, -Piece, "Inner Bottom Strip", root);
        bottomRule = CreatePiece(ruleTexture, width + 0.32f - 0.02f, 0.02f, "Bottom Rule", root);

        if (dots.Count == 0 && dotTexture != null)
            for (int i = 0; i < 3; i++)
            {
                GameObject dot = CreatePiece(dotTexture, 0.32f, 0.32f, "Dot " + i, root);
                var sprite = (AnimatedSprite)dot.GetComponent(typeof(AnimatedSprite));
                sprite.SetLayoutMode(SpriteAnchor.MiddleCenter);
                dot.transform.localPosition = new Vector3(0.4f * (i - 1) + (width + 0.32f) / 2f, -1.54f, -0.1f);
                dot.active = false;
                dots.Add(sprite);
            }

        if (transform.parent != null)
            transform.parent.position = UIUtils.RoundVector3(transform.parent.position.x, transform.parent.position.y,
                                                              transform.parent.position.z);
        m_FrameSprites.Clear();
        foreach (GameObject piece in FramePieces())
            AddSprite(piece);
        AddSprite(background);
        SetAccentAlpha(0f);
        Layout();
    }

    private void AddSprite(GameObject piece)
    {
        var sprite = piece != null ? (SpriteRoot)piece.GetComponent(typeof(SpriteRoot)) : null;
        if (sprite != null)
            m_FrameSprites.Add(sprite);
    }

    // Destroys the background and the sixteen pieces; the roots and the dots stay.
    public void Clear()
    {
        m_FrameSprites.Clear();
        if (background != null)
            Destroy(background);
        background = null;
        foreach (GameObject piece in FramePieces())
            if (piece != null)
                Destroy(piece);
        foreach (GameObject piece in AccentPieces())
            if (piece != null)
                Destroy(piece);
        cornerTopLeft = cornerTopRight = cornerBottomLeft = cornerBottomRight = null;
        topEdge = leftEdge = rightEdge = bottomEdge = innerBottomStrip = bottomRule = null;
        accentTopPiece = accentBottom = accentEndEdge = accentEndTopCorner = accentEndBottomCorner = accentFill = null;
    }

    public void ShowMessage(string message, float top, bool right)
    {
        if (text == null)
            return;
        text.SetText(message);
        accentTop = top;
        textHeight = UIUtils.Round2(text.GetLineCount() * text.LineStep - Piece - 0.02f);
        SetMode(right ? OpeningRight : OpeningLeft);
    }

    public void SetMode(int value)
    {
        mode = value;
        modeClock = 0f;
        if (value == OpeningRight)
            opensRight = true;
        else if (value == OpeningLeft)
            opensRight = false;
    }

    private static void Colour(GameObject piece, float alpha)
    {
        if (piece == null)
            return;
        var sprite = (SpriteRoot)piece.GetComponent(typeof(SpriteRoot));
        if (sprite != null)
            sprite.SetColor(new Color(1f, 1f, 1f, alpha));
    }

    public void SetAlpha(float alpha)
    {
        float a = Mathf.Clamp01(alpha);
        if (m_FrameSprites.Count > 0)
        {
            var c = new Color(1f, 1f, 1f, a);
            foreach (SpriteRoot sprite in m_FrameSprites)
                if (sprite != null)
                    sprite.SetColor(c);
            return;
        }
        foreach (GameObject piece in FramePieces())
            Colour(piece, a);
        Colour(background, a);
    }

    public void SetBackgroundAlpha(float alpha)
    {
        Colour(background, alpha);
    }

    public void SetAccentAlpha(float alpha)
    {
        foreach (GameObject piece in AccentPieces())
            Colour(piece, alpha);
    }

    public void SetTextAlpha(float alpha)
    {
        // The text is laid out again on every colour change: a text that shows the colour already is left.
        if (text != null && text.Color != new Color(1f, 1f, 1f, alpha))
            text.SetColor(new Color(1f, 1f, 1f, alpha));
    }

    public void ShowDots()
    {
        foreach (AnimatedSprite dot in dots)
            dot.gameObject.active = true;
    }

    public GameObject GetDot(int i)
    {
        return dots[i].gameObject;
    }

    public GameObject GetBackground()
    {
        return background;
    }

    public float GetTotalWidth()
    {
        return width + 0.32f;
    }

    public bool IsIdle()
    {
        return mode == Idle;
    }

    public GameObject GetFrameRoot()
    {
        return m_FrameRoot;
    }

    // When the owner draws its cards larger the tab keeps about its length on the screen (a little shorter), so
    // that a tab opening left and one opening right both fit beside the frames.
    private float TabLength()
    {
        float scale = owner != null ? owner.CardScale() : 1f;
        return scale > 1f ? ScaledTabShare * TabWidth / scale : TabWidth;
    }

    private float Ease(float t)
    {
        float x = Mathf.Clamp01(t);
        if (owner != null && owner.curveB != null)
            return owner.curveB.Evaluate(x);
        return x;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        if (mode == Idle)
            return;
        modeClock += dt;
        float t = modeClock / StepSeconds;
        float c = Ease(t);
        switch (mode)
        {
        case OpeningRight:
        case OpeningLeft:
            SetAccentAlpha(1f);
            accentWidth = (mode == OpeningRight ? TabLength() : -TabLength()) * c;
            if (t >= 1f)
                SetMode(TextFadeIn);
            break;
        case TextFadeIn:
            SetTextAlpha(c);
            if (t >= 1f)
                SetMode(Idle);
            break;
        }
        Layout();
    }

    private static void Place(GameObject piece, Vector3 position)
    {
        if (piece != null)
            piece.transform.localPosition = position;
    }

    private static Vector3 At(GameObject piece)
    {
        return piece != null ? piece.transform.localPosition : Vector3.zero;
    }

    private static void Size(GameObject piece, float w, float h)
    {
        if (piece == null)
            return;
        var sprite = (SpriteRoot)piece.GetComponent(typeof(SpriteRoot));
        if (sprite != null)
            sprite.SetSize(w, h);
    }

    public void Layout()
    {
        if (cornerTopLeft == null)
            return;
        Place(cornerTopLeft, new Vector3(0f, 0f, 0.1f));
        Place(topEdge, At(cornerTopLeft) + new Vector3(Piece, 0f, 0f));
        Place(cornerTopRight, At(topEdge) + new Vector3(width, 0f, 0f));
        Place(leftEdge, At(cornerTopLeft) + new Vector3(0f, -Piece, 0f));
        Place(rightEdge, At(cornerTopRight) + new Vector3(0f, -Piece, 0f));
        Place(cornerBottomLeft, At(leftEdge) + new Vector3(0f, -height, 0f));
        Place(bottomEdge, At(cornerBottomLeft) + new Vector3(Piece, 0f, 0f));
        Place(cornerBottomRight, At(bottomEdge) + new Vector3(width, 0f, 0f));
        Place(innerBottomStrip, At(bottomEdge) + new Vector3(-0.02f, Piece, -0.02f));
        Place(bottomRule, At(cornerBottomLeft) + new Vector3(0f, Piece, -0.12f));

        float s = opensRight ? 1f : -1f;
        Vector3 top = opensRight ? At(cornerTopRight) + new Vector3(Piece, -accentTop, 0f)
                                 : At(cornerTopLeft) + new Vector3(0f, -accentTop, 0f);
        Place(accentTopPiece, top);
        Place(accentBottom, top + new Vector3(0f, -textHeight - Piece, 0f));
        Place(accentEndEdge, top + new Vector3(accentWidth, -Piece, 0f));
        Place(accentEndTopCorner, top + new Vector3(accentWidth, 0f, 0f));
        Place(accentEndBottomCorner, At(accentBottom) + new Vector3(accentWidth, 0f, 0f));
        Place(accentFill, top);
        if (text != null)
            text.transform.localPosition = opensRight ? top + new Vector3(0.07f, -0.08f, 0f)
                                                      : At(accentEndTopCorner) + new Vector3(-0.06f, -0.08f, 0f);
        Place(accentTopPiece, top + new Vector3(-0.1f * s, 0f, 0f));
        Size(accentTopPiece, accentWidth + 0.1f * s, Piece);
        Size(accentBottom, accentWidth, Piece);
        Size(accentEndEdge, Piece * s, textHeight);
        Size(accentEndTopCorner, Piece * s, Piece);
        Size(accentEndBottomCorner, Piece * s, Piece);
        Size(accentFill, accentWidth, textHeight + Piece);
    }
}
