using System;
using VantleEngine;

// A short text in a speech-bubble frame. The frame is built from sprite pieces sized to the text (the
// serialized corner, edges, centre and tail, the other corners and edges mirrored from them), merged into a
// base layer and a colour layer; the bubble rises into place and fades in, and its colour layer runs a small
// colour program. States: 1 opening, 2 shown, 3 closing, 4 closed (the bubble's root is then destroyed).
public class BubbleMessage : MonoBehaviour
{
    public const float OpenSeconds = 0.2f;
    public const float RiseUnits = 0.07f;
    public const string ColourProperty = "_Color";
    public const string LayerName = "UI";
    public const float PulseRate = 0.9f;

    public SpriteRoot Corner;
    public SpriteRoot TopEdge;
    public SpriteRoot SideEdge;
    public SpriteRoot Centre;
    public SpriteRoot Tail;
    public SpriteText Text;
    public SpriteRoot ColourCorner;
    public SpriteRoot ColourTopEdge;
    public SpriteRoot ColourSideEdge;
    public SpriteRoot ColourTail;
    public Color[] Colours = { new Color(0f, 0f, 0f, 0f) };
    public float ColourPosition;
    public bool ColourPlaying;
    public float ColourRate = 1f;
    public bool ColourLoop;
    public AnimationCurve OpenCurve;
    public Material FrameMaterial;
    public GameObject BaseLayer;
    public GameObject ColourLayer;
    public float TextWidth;
    public float TextHeight;
    public int State;
    public float Timer;
    public Vector3 BasePosition;
    public bool MoveOnHide;
    public Vector3 HidePosition;
    [NonSerialized] public int layer;
    // The frame's rectangle in the bubble's local units, as the last layout placed it.
    [NonSerialized] public Rect Frame;

    // Raised with the bubble when its component is destroyed, whatever destroyed it.
    public event Action<BubbleMessage> Finished;

    // The pieces of each layer in BubblePiece order while they exist (the colour layer has no centre).
    [NonSerialized] public SpriteRoot[] BasePieces;
    [NonSerialized] public SpriteRoot[] ColourPieces;

    public int Layer
    {
        get { return layer; }
        set
        {
            layer = value;
            SetLayerRecursively(transform, value);
        }
    }

    private static void SetLayerRecursively(Transform t, int value)
    {
        t.gameObject.layer = value;
        foreach (Transform child in t)
            SetLayerRecursively(child, value);
    }

    private SpriteRoot Mirror(SpriteRoot piece, int kind)
    {
        if (piece == null)
            return null;
        var copy = (SpriteRoot)VantleEngine.Object.Instantiate(piece);
        copy.transform.parent = transform;
        copy.SetSize((kind & 1) != 0 ? -piece.width : piece.width, (kind & 2) != 0 ? -piece.height : piece.height);
        return copy;
    }

    private SpriteRoot[] MakePieces(SpriteRoot corner, SpriteRoot top, SpriteRoot side, SpriteRoot centre,
                                    SpriteRoot tail)
    {
        var pieces = new SpriteRoot[BubbleLayout.PieceCount];
        pieces[(int)BubblePiece.TopLeft] = corner;
        pieces[(int)BubblePiece.TopRight] = Mirror(corner, 1);
        pieces[(int)BubblePiece.BottomLeft] = Mirror(corner, 2);
        pieces[(int)BubblePiece.BottomRight] = Mirror(corner, 3);
        pieces[(int)BubblePiece.TopEdge] = top;
        pieces[(int)BubblePiece.BottomEdge] = Mirror(top, 2);
        pieces[(int)BubblePiece.LeftEdge] = side;
        pieces[(int)BubblePiece.RightEdge] = Mirror(side, 1);
        pieces[(int)BubblePiece.Centre] = centre;
        pieces[(int)BubblePiece.Tail] = tail;
        return pieces;
    }

    private static Vector2 SizeOf(SpriteRoot piece)
    {
        return piece != null ? new Vector2(piece.width, piece.height) : Vector2.zero;
    }

    public void Setup(string text, bool textIsFinal, float x, float y, float z, bool above, float tailPosition,
                      float characterSize)
    {
        Vector2 corner = SizeOf(Corner), top = SizeOf(TopEdge), side = SizeOf(SideEdge), tail = SizeOf(Tail);
        BasePieces = MakePieces(Corner, TopEdge, SideEdge, Centre, Tail);
        ColourPieces = MakePieces(ColourCorner, ColourTopEdge, ColourSideEdge, null, ColourTail);

        if (Text != null)
        {
            Text.SetCharacterSize(characterSize);
            Text.Text = textIsFinal ? text : LocalisationManager.GetString(text);
            TextWidth = BubbleLayout.TextWidth(Text.TotalWidth);
            TextHeight = BubbleLayout.TextHeight(Text.GetFontHeight(), Text.GetLineCount());
        }

        BubblePiecePlace[] places =
            BubbleLayout.Lay(TextWidth, TextHeight, corner, top, side, tail, above, tailPosition);
        for (int i = 0; i < BubbleLayout.PieceCount; ++i)
        {
            Place(BasePieces[i], places[i], 0f);
            Place(ColourPieces[i], places[i], -0.01f);
        }
        Frame = BubbleLayout.FrameRect(TextWidth, TextHeight, corner.x, tail.x, above, tailPosition);
        if (Text != null)
            Text.transform.localPosition =
                BubbleLayout.TextPosition(TextWidth, TextHeight, corner.x, tail.x, above, tailPosition);

        transform.localPosition = UIUtils.RoundVector3(x, y, z);
        BasePosition = transform.localPosition;

        State = 1;
        Timer = 0f;
        BaseLayer = Merge(BasePieces);
        ColourLayer = Merge(ColourPieces);
        // The text on the merged frame's layer, so the camera drawing the frame draws it too.
        int frameLayer = LayerMask.NameToLayer(LayerName);
        if (Text != null && frameLayer >= 0)
            Text.gameObject.layer = frameLayer;
        if (ColourLayer != null)
            ColourLayer.transform.localPosition += new Vector3(0f, 0f, 0.03f);
        ApplyPose(0f);
        if (ColourLayer != null && Colours != null && Colours.Length > 0)
            SetObjectColour(ColourLayer, Colours[0]);
        StartProgram(BubbleColours.Pulse, PulseRate, BubbleColours.PulseLoops);
    }

    private static void Place(SpriteRoot piece, BubblePiecePlace place, float z)
    {
        if (piece == null)
            return;
        piece.SetLayoutMode(place.Mode);
        piece.SetSize(place.Size.x, place.Size.y);
        piece.transform.localPosition = place.Position + new Vector3(0f, 0f, z);
    }

    private GameObject Merge(SpriteRoot[] pieces)
    {
        var objects = new GameObject[pieces.Length];
        bool any = false;
        for (int i = 0; i < pieces.Length; ++i)
            if (pieces[i] != null)
            {
                objects[i] = pieces[i].gameObject;
                any = true;
            }
        if (!any)
            return null;
        return ChildMeshMerger.Combine(objects, FrameMaterial, LayerName, transform);
    }

    public void StartProgram(Color[] keys, float rate, bool loop)
    {
        Colours = keys;
        ColourRate = rate;
        ColourLoop = loop;
        ColourPosition = 0f;
        ColourPlaying = true;
    }

    public Color CurrentColour
    {
        get { return BubbleColours.At(Colours, ColourPosition); }
    }

    public static Color GetObjectColour(GameObject o)
    {
        Renderer r = o != null ? o.renderer : null;
        if (r == null || r.material == null)
            return Color.white;
        return r.material.GetColor(ColourProperty);
    }

    public static void SetObjectColour(GameObject o, Color c)
    {
        Renderer r = o != null ? o.renderer : null;
        if (r != null && r.material != null)
            r.material.SetColor(ColourProperty, c);
    }

    private static void SetObjectAlpha(GameObject o, float a)
    {
        Color c = GetObjectColour(o);
        SetObjectColour(o, new Color(c.r, c.g, c.b, a));
    }

    // Every layer at the alpha: the frame, the text and the colour layer.
    public void SetAlpha(float a)
    {
        SetObjectAlpha(BaseLayer, a);
        SetObjectAlpha(ColourLayer, a);
        if (Text != null)
        {
            Color c = Text.Color;
            Text.SetColor(new Color(c.r, c.g, c.b, a));
        }
    }

    // The opening pose for t (0 closed, 1 open): faded by the open curve and lowered by up to 0.07 units.
    public void ApplyPose(float t)
    {
        float a = OpenCurve != null ? OpenCurve.Evaluate(t) : t;
        SetObjectAlpha(BaseLayer, a);
        if (Text != null)
        {
            Color c = Text.Color;
            Text.SetColor(new Color(c.r, c.g, c.b, a));
        }
        if (ColourLayer != null)
        {
            if (ColourPlaying)
            {
                Color c = CurrentColour;
                SetObjectColour(ColourLayer, new Color(c.r, c.g, c.b, c.a * a));
            }
            else
                SetObjectAlpha(ColourLayer, a);
        }
        transform.localPosition = BasePosition + new Vector3(0f, -RiseUnits * (1f - t), 0f);
    }

    public void Close()
    {
        if (State == 3 || State == 4)
            return;
        State = 3;
        ColourPlaying = false;
        Timer = 0f;
    }

    public void Open()
    {
        State = 2;
        gameObject.SetActiveRecursively(true);
    }

    public bool IsClosed()
    {
        return State == 4;
    }

    public void DestroyBubble()
    {
        Transform parent = transform.parent;
        VantleEngine.Object.Destroy(parent != null ? parent.gameObject : gameObject);
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        switch (State)
        {
        case 1:
        case 3:
        {
            Timer += delta != 0f ? delta : Time.fixedDeltaTime;
            float t = Mathf.Min(Timer / OpenSeconds, 1f);
            ApplyPose(State == 1 ? t : 1f - t);
            if (Timer >= OpenSeconds)
                State = State == 1 ? 2 : 4;
            break;
        }
        case 2:
            if (ColourPlaying)
            {
                Color c = BubbleColours.Step(Colours, ref ColourPosition, ref ColourPlaying, ColourRate, ColourLoop,
                                             delta);
                SetObjectColour(ColourLayer, c);
            }
            break;
        case 4:
            DestroyBubble();
            break;
        }
    }

    public void OnDestroy()
    {
        Action<BubbleMessage> finished = Finished;
        if (finished != null)
            finished(this);
        Corner = TopEdge = SideEdge = Centre = Tail = null;
        ColourCorner = ColourTopEdge = ColourSideEdge = ColourTail = null;
        BasePieces = ColourPieces = null;
    }
}
