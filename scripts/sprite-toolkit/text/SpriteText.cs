using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VantleEngine;

// Text drawn as one quad per character from a bitmap font, in a mesh of its own.
public partial class SpriteText : MonoBehaviour, IRenderCameraUser
{
    public enum AnchorPoint
    {
        TopLeft,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    }

    public enum LineAlignment
    {
        Left,
        Center,
        Right
    }

    // Where wrapping broke a line: inserted 1 when a line feed was added, 0 when white space became one.
    public struct NewlineInsertInfo
    {
        public int index;
        public int inserted;

        public NewlineInsertInfo(int index, int inserted)
        {
            this.index = index;
            this.inserted = inserted;
        }
    }

    // "[rgb(r,g,b,a)" and "[#RRGGBB]" / "[#RRGGBBAA]" colour the characters after them.
    public static readonly string listColorOpener = "[rgb(";
    public static readonly string hexColorOpener = "[#";
    private static readonly char[] kLineFeed = { '\n' };
    private static readonly char[] kComma = { ',' };
    private const string kDefaultMask = "*";
    private const string kEllipsis = "...";
    private const string kCloneMarker = "(Clone)";
    private const string kMainTexture = "_MainTex";

    public string text = "Hello World";
    [NonSerialized]
    public string tabSpaces = "    ";
    public TextAsset fontAsset;
    public string maskChar = kDefaultMask;
    [NonSerialized]
    public ScreenPlacement screenPlacement;
    // The control that owns this text: a UIControlBase or a UIControl3DBase.
    [NonSerialized]
    public IUIControlSetup parentControl;
    [NonSerialized]
    public Color[] charColors = new Color[0];
    public Camera renderCamera;
    [NonSerialized]
    public string lastDrawnText = "";
    [NonSerialized]
    public string plainText = "";
    [NonSerialized]
    public string displayString = "";
    [NonSerialized]
    public List<NewlineInsertInfo> newlineInserts = new List<NewlineInsertInfo>();
    [NonSerialized]
    public SpriteFont spriteFont;
    [NonSerialized]
    public SpriteTextSnapshot snapshot;
    [NonSerialized]
    public Mesh foundMesh;
    [NonSerialized]
    public Mesh mesh;
    [NonSerialized]
    public MeshRenderer meshRenderer;
    [NonSerialized]
    public MeshFilter meshFilter;
    [NonSerialized]
    public Texture fontTexture;
    [NonSerialized]
    public Vector3[] vertices;
    [NonSerialized]
    public int[] triangles;
    [NonSerialized]
    public Vector2[] uvs;
    [NonSerialized]
    public Color[] vertexColors;
    [NonSerialized]
    public StringBuilder displayBuilder = new StringBuilder();
    [NonSerialized]
    public StringBuilder plainBuilder = new StringBuilder();
    [NonSerialized]
    public List<int> colorStarts = new List<int>();
    [NonSerialized]
    public List<int> codePositions = new List<int>();
    [NonSerialized]
    public List<Color> colorValues = new List<Color>();
    [NonSerialized]
    public string[] lines;
    public float depthOffset;
    public float characterHeight = 1f;
    public float spacingFactor = 1f;
    public float lineSpacingFactor = 1.1f;
    [NonSerialized]
    public float lineStep;
    public AnchorPoint anchor = AnchorPoint.TopLeft;
    public LineAlignment alignment = LineAlignment.Left;
    public int tabWidth = 4;
    public Color color = Color.white;
    public bool matchScreenPixels;
    public float wrapWidth;
    public bool allowLineBreaks = true;
    public bool dropMissingGlyphs = true;
    public bool colorCodesEnabled = true;
    public bool masked;
    [NonSerialized]
    public bool clipped;
    [NonSerialized]
    public Rect3D clipRect;
    [NonSerialized]
    public Rect localClipRect;
    [NonSerialized]
    public Vector3 topLeft;
    [NonSerialized]
    public Vector3 bottomRight;
    [NonSerialized]
    public Vector3 unclippedTopLeft;
    [NonSerialized]
    public Vector3 unclippedBottomRight;
    [NonSerialized]
    public bool isClone;
    [NonSerialized]
    public bool awakeDone;
    [NonSerialized]
    public bool started;
    [NonSerialized]
    public bool textChanged = true;
    [NonSerialized]
    public Vector2 screenSize;
    [NonSerialized]
    public Vector2 textureSize;
    [NonSerialized]
    public float worldUnitsPerPixel;
    [NonSerialized]
    public float worldUnitsPerTexel;
    [NonSerialized]
    public Vector2 uvToWorld;
    public bool holdEditorRebuild;
    [NonSerialized]
    public bool hidden;
    public bool persistent;
    public bool neverClip;
    [NonSerialized]
    public int capacity;
    [NonSerialized]
    public float totalWidth;

    // ---- camera ----

    public virtual void RefreshCamera() { CalcPixelSize(renderCamera); }

    public virtual void SetCamera(Camera camera) { CalcPixelSize(camera); }

    public virtual Camera RenderCamera
    {
        get { return renderCamera; }
        set { SetRenderCamera(value); }
    }

    public virtual void SetRenderCamera(Camera camera)
    {
        renderCamera = camera;
        CalcPixelSize(camera);
    }

    public virtual void CalcPixelSize(Camera camera)
    {
        if (camera == null || !started)
            return;
        if (!MeasureCamera(camera))
            return;
        if (Application.isPlaying || !holdEditorRebuild)
            RefreshScale();
    }

    // Refreshes screenSize and worldUnitsPerPixel from the camera; false when editing with no screen yet.
    private bool MeasureCamera(Camera camera)
    {
        var plane = new Plane(camera.transform.forward, camera.transform.position);
        screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
        if (!Application.isPlaying && screenSize.x == 0f)
            return false;
        renderCamera = camera;
        if (screenPlacement != null)
            screenPlacement.SetCamera(renderCamera);
        float d = plane.GetDistanceToPoint(transform.position);
        worldUnitsPerPixel = Vector3.Distance(camera.ScreenToWorldPoint(new Vector3(0f, 1f, d)),
                                              camera.ScreenToWorldPoint(new Vector3(0f, 0f, d)));
        return true;
    }

    // ---- editor hooks ----

    public virtual void OnDrawGizmosSelectedHook() { CheckEditorChanges(); }

    public virtual void OnDrawGizmos() { CheckEditorChanges(); }

    public virtual void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            Start();
        if (snapshot == null)
        {
            snapshot = new SpriteTextSnapshot();
            snapshot.Capture(this);
        }
        snapshot.Validate(this);
        if (!snapshot.DidChange(this))
            return;
        textChanged = true;
        Init();
        lastDrawnText = "";
        PrepareText(text);
        RefreshScale();
        snapshot.Capture(this);
    }

    public virtual void Hide(bool hide)
    {
        hidden = hide;
        if (meshRenderer != null)
            meshRenderer.enabled = !hide;
    }

    public bool IsHidden() { return hidden; }

    public virtual void Copy(SpriteText source)
    {
        depthOffset = source.depthOffset;
        characterHeight = source.characterHeight;
        lineSpacingFactor = source.lineSpacingFactor;
        lineStep = source.lineStep;
        anchor = source.anchor;
        alignment = source.alignment;
        tabWidth = source.tabWidth;
        allowLineBreaks = source.allowLineBreaks;
        wrapWidth = source.wrapWidth;
        dropMissingGlyphs = source.dropMissingGlyphs;
        colorCodesEnabled = source.colorCodesEnabled;
        masked = source.masked;
        maskChar = source.maskChar;
        neverClip = source.neverClip;
        fontTexture = source.fontTexture;
        SetTextureSize(fontTexture);
        fontAsset = source.fontAsset;
        spriteFont = SpriteFontCache.GetFont(fontAsset);
        RecomputeLineStep();
        color = source.color;
        text = source.text;
        PrepareText(text);
        matchScreenPixels = source.matchScreenPixels;
        CalcPixelSize(source.renderCamera);
        holdEditorRebuild = source.holdEditorRebuild;
        Hide(source.hidden);
    }

    public virtual void OnDestroy() { DeleteMesh(); }

    public virtual void OnDisable()
    {
        if (Application.isPlaying && TweenAnimator.Exists())
        {
            TweenAnimator.instance.Stop(gameObject);
            TweenAnimator.instance.Stop(this);
        }
    }

    public void OnEnable()
    {
        var control = parentControl as SpriteRoot;
        if (control != null)
            Hide(control.hidden);
    }

    public virtual void Init()
    {
        screenPlacement = GetComponent(typeof(ScreenPlacement)) as ScreenPlacement;
        if (!Application.isPlaying && screenPlacement != null)
            screenPlacement.SetCamera(renderCamera);
        if (fontAsset == null && UIManager.Exists())
            fontAsset = UIManager.instance.defaultFont;
        if (meshRenderer != null && meshRenderer.sharedMaterial == null && UIManager.Exists())
            meshRenderer.sharedMaterial = UIManager.instance.defaultFontMaterial;
        if (meshRenderer != null && meshRenderer.sharedMaterial != null)
            fontTexture = meshRenderer.sharedMaterial.mainTexture;
        if (fontAsset != null)
        {
            spriteFont = SpriteFontCache.GetFont(fontAsset);
            if (spriteFont == null)
                Debug.LogWarning("The text \"" + name + "\" has no font: the definition \"" + fontAsset.name +
                                 "\" could not be read.");
        }
        if (mesh == null)
            CreateMesh();
        if (persistent)
            SetPersistent(true);
        if (fontTexture != null)
            SetTextureSize(fontTexture);
        tabSpaces = new string(' ', Math.Max(0, tabWidth));
    }

    public virtual void Start()
    {
        if (started)
            return;
        started = true;
        if (!isClone && Application.isPlaying && foundMesh != null)
        {
            Destroy(foundMesh);
            foundMesh = null;
        }
        if (renderCamera == null)
        {
            if (UIManager.Exists() && UIManager.instance.uiCameras != null &&
                UIManager.instance.uiCameras.Length > 0)
                renderCamera = UIManager.instance.uiCameras[0].camera;
            else
                renderCamera = Camera.main;
        }
        CalcPixelSize(renderCamera);
        PrepareText(text);
        UpdateMesh();
    }

    public virtual void Awake()
    {
        if (awakeDone)
            return;
        awakeDone = true;
        if (name.EndsWith(kCloneMarker, StringComparison.Ordinal))
            isClone = true;
        meshFilter = GetComponent(typeof(MeshFilter)) as MeshFilter;
        meshRenderer = GetComponent(typeof(MeshRenderer)) as MeshRenderer;
        if (meshFilter != null)
        {
            foundMesh = meshFilter.sharedMesh;
            meshFilter.sharedMesh = null;
        }
        Init();
    }

    private void CreateMesh()
    {
        if (meshFilter == null)
            return;
        meshFilter.sharedMesh = new Mesh();
        mesh = meshFilter.sharedMesh;
        if (persistent)
            DontDestroyOnLoad(mesh);
    }

    public void DeleteMesh()
    {
        if (!Application.isPlaying)
            return;
        if (mesh != null)
            Destroy(mesh);
        mesh = null;
    }

    // ---- public operations ----

    public void SetText(string s)
    {
        if (!awakeDone)
            Awake();
        if (spriteFont == null)
        {
            // Kept for when a font arrives, so that nothing set before it is lost; nothing is laid out without one.
            text = s;
            return;
        }
        if (!started)
            Start();
        textChanged = true;
        if (dropMissingGlyphs)
            s = spriteFont.StripMissingGlyphs(s);
        PrepareText(s);
        UpdateMesh();
    }

    public string Text
    {
        get { return text; }
        set { SetText(value); }
    }

    public string PlainText
    {
        get { return plainText; }
    }

    public string DisplayString
    {
        get { return displayString; }
    }

    public void SetColor(Color c)
    {
        color = c;
        if (!Recolour())
            SetText(text);
    }

    public Color Color
    {
        get { return color; }
        set { SetColor(value); }
    }

    public void SetFont(TextAsset definition, Material material)
    {
        fontAsset = definition;
        ApplyFont(SpriteFontCache.GetFont(definition), material);
    }

    public void ApplyFont(SpriteFont font, Material material)
    {
        fontAsset = font != null ? font.definition : null;
        spriteFont = font;
        var drawer = GetComponent(typeof(Renderer)) as Renderer;
        if (drawer != null)
            drawer.sharedMaterial = material;
        fontTexture = material != null ? material.GetTexture(kMainTexture) : null;
        SetTextureSize(fontTexture);
        RecomputeLineStep();
        RefreshScale();
        Relayout();
    }

    public void SetCharacterSize(float height)
    {
        if (spriteFont == null)
            return;
        matchScreenPixels = false;
        characterHeight = height;
        SetTextureSize(fontTexture);
        RecomputeLineStep();
        Relayout();
    }

    public void SetLineSpacing(float factor)
    {
        lineSpacingFactor = factor;
        if (spriteFont == null)
            return;
        RecomputeLineStep();
        Relayout();
    }

    public float CharacterSpacing
    {
        get { return spacingFactor; }
        set
        {
            spacingFactor = value;
            Relayout();
        }
    }

    public void SetAnchor(AnchorPoint a)
    {
        anchor = a;
        Relayout();
    }

    public AnchorPoint Anchor
    {
        get { return anchor; }
        set { SetAnchor(value); }
    }

    public void SetAlignment(LineAlignment a)
    {
        alignment = a;
        Relayout();
    }

    public void Relayout()
    {
        textChanged = true;
        PrepareText(text);
        UpdateMesh();
    }

    public float GetFontHeight()
    {
        return spriteFont == null ? 0f : spriteFont.Baseline * worldUnitsPerTexel;
    }

    public int GetLineCount()
    {
        int count = 1;
        foreach (char c in displayString)
            if (c == '\n')
                ++count;
        return count;
    }

    public float GetWidth(string s)
    {
        return spriteFont == null ? 0f : spriteFont.MeasureWidth(s) * worldUnitsPerTexel * spacingFactor;
    }

    public float LineStep
    {
        get { return lineStep; }
    }

    public float TotalWidth
    {
        get { return totalWidth; }
    }

    public void SetPersistent(bool keep)
    {
        if (!keep)
            return;
        DontDestroyOnLoad(gameObject);
        if (mesh != null)
            DontDestroyOnLoad(mesh);
        persistent = true;
    }

    public bool IsPersistent() { return persistent; }

    public IUIControlSetup ParentControl
    {
        get { return parentControl; }
        set { parentControl = value; }
    }

    // ---- sizes ----

    private void RecomputeLineStep()
    {
        if (spriteFont != null)
            lineStep = lineSpacingFactor * spriteFont.LineHeight * worldUnitsPerTexel;
    }

    public void SetTextureSize(Texture texture)
    {
        if (spriteFont == null || texture == null)
            return;
        textureSize = new Vector2(texture.width, texture.height);
        worldUnitsPerTexel = spriteFont.Size != 0 ? characterHeight / spriteFont.Size : 0f;
        uvToWorld = new Vector2(worldUnitsPerTexel * textureSize.x, worldUnitsPerTexel * textureSize.y);
    }

    public void RefreshScale()
    {
        if (spriteFont == null)
            return;
        if (matchScreenPixels)
        {
            characterHeight = spriteFont.Size * worldUnitsPerPixel;
            worldUnitsPerTexel = worldUnitsPerPixel;
            uvToWorld = new Vector2(worldUnitsPerPixel * textureSize.x, worldUnitsPerPixel * textureSize.y);
        }
        lineStep = lineSpacingFactor * spriteFont.LineHeight * worldUnitsPerTexel;
        UpdateMesh();
    }

    // ---- preparing a string ----

    public void PrepareText(string s)
    {
        colorStarts.Clear();
        codePositions.Clear();
        colorValues.Clear();
        newlineInserts.Clear();
        text = s;
        // A new layout: the next mesh build splits the new display string into lines.
        textChanged = true;
        if (string.IsNullOrEmpty(s) || spriteFont == null)
        {
            plainText = "";
            displayString = "";
            return;
        }
        if (s.IndexOf('\t') >= 0)
            s = s.Replace("\t", tabSpaces);
        // Both openers start with a bracket: a text without one has no codes.
        if (colorCodesEnabled && s.IndexOf('[') >= 0)
        {
            FindCodes(s, listColorOpener);
            FindCodes(s, hexColorOpener);
        }
        if (string.IsNullOrEmpty(maskChar))
            maskChar = kDefaultMask;
        float k = worldUnitsPerTexel * spacingFactor;
        var wrap = new WrapState { remaining = wrapWidth, lastSpaceOut = -1, lastSpaceIn = -1 };
        bool wrapping = wrapWidth > 0f && allowLineBreaks;
        displayBuilder.Length = 0;

        if (codePositions.Count == 0 && !wrapping && !masked && allowLineBreaks)
        {
            // Shown as given: the display string is the plain text itself, not copied through the builder.
            plainText = displayString = s;
            if (charColors.Length < s.Length)
                charColors = new Color[s.Length];
            for (int d = 0; d < s.Length; ++d)
                charColors[d] = color;
            return;
        }
        if (codePositions.Count == 0)
        {
            plainText = s;
            if (wrapping)
            {
                for (int i = 0; i < s.Length; ++i)
                    WrapCharacter(s, i, k, false, ref wrap);
            }
            else if (masked)
                displayBuilder.Append(maskChar[0], s.Length);
            else
                displayBuilder.Append(s);
            EndPreparing(k);
            for (int d = 0; d < displayString.Length; ++d)
                charColors[d] = color;
            return;
        }

        codePositions.Sort();
        codePositions.Add(-1);
        plainBuilder.Length = 0;
        int pos = 0, c = 0;
        while (pos < s.Length)
        {
            if (pos == codePositions[c])
            {
                if (string.CompareOrdinal(s, pos, listColorOpener, 0, listColorOpener.Length) == 0)
                    pos = ReadCode(s, pos + listColorOpener.Length, codePositions[c], ')', true);
                else if (string.CompareOrdinal(s, pos, hexColorOpener, 0, hexColorOpener.Length) == 0)
                    pos = ReadCode(s, pos + hexColorOpener.Length, codePositions[c], ']', false);
                ++c;
                // Codes swallowed by an earlier code's argument are passed over.
                while (codePositions[c] >= 0 && codePositions[c] < pos)
                    ++c;
            }
            else if (wrapping)
            {
                WrapCharacter(s, pos, k, true, ref wrap);
                ++pos;
            }
            else
            {
                int next = codePositions[c] < 0 ? s.Length : codePositions[c];
                plainBuilder.Append(s, pos, next - pos);
                if (masked)
                {
                    for (int i = pos; i < next; ++i)
                        if (spriteFont.HasGlyph(s[i]))
                            displayBuilder.Append(maskChar[0]);
                }
                else
                    displayBuilder.Append(s, pos, next - pos);
                pos = next;
            }
        }
        if (colorStarts.Count == 0)
        {
            colorStarts.Add(0);
            colorValues.Add(color);
        }
        EndPreparing(k);
        plainText = plainBuilder.ToString();
        Color cur = color;
        int at = 0;
        for (int d = 0; d < displayString.Length; ++d)
        {
            // Every colour starting at this index is taken, the last one holding.
            while (at < colorStarts.Count && colorStarts[at] == d)
            {
                cur = colorValues[at];
                ++at;
            }
            charColors[d] = cur;
        }
    }

    private void FindCodes(string s, string opener)
    {
        for (int at = s.IndexOf(opener, 0, StringComparison.Ordinal); at >= 0;
             at = at + 1 < s.Length ? s.IndexOf(opener, at + 1, StringComparison.Ordinal) : -1)
            codePositions.Add(at);
    }

    // Reads one code's argument from start to the closing character; returns the position after it.
    private int ReadCode(string s, int start, int codeAt, char closing, bool list)
    {
        int end = s.IndexOf(closing, codeAt);
        if (end < 0 || end < start)
            end = end < 0 ? s.Length : start;
        string argument = s.Substring(start, end - start);
        colorStarts.Add(displayBuilder.Length);
        colorValues.Add(list ? ParseListColor(argument) : ParseHexColor(argument));
        return Math.Min(s.Length, end + 1);
    }

    private void EndPreparing(float k)
    {
        if (!allowLineBreaks)
            TruncateToOneLine(k);
        displayString = Holds(displayBuilder, plainText) ? plainText : displayBuilder.ToString();
        if (charColors.Length < displayString.Length)
            charColors = new Color[displayString.Length];
    }

    // Whether the builder holds exactly the string: a display string that is its plain text is not copied.
    private static bool Holds(StringBuilder b, string s)
    {
        if (s == null || b.Length != s.Length)
            return false;
        for (int i = 0; i < s.Length; ++i)
            if (b[i] != s[i])
                return false;
        return true;
    }

    private struct WrapState
    {
        public float remaining;
        public int lastSpaceOut;
        public int lastSpaceIn;
    }

    private void WrapCharacter(string s, int i, float k, bool coded, ref WrapState state)
    {
        char ch = s[i];
        if (char.IsWhiteSpace(ch))
        {
            if (ch == '\n')
                state.remaining = wrapWidth;
            state.lastSpaceOut = displayBuilder.Length;
            state.lastSpaceIn = i;
        }
        displayBuilder.Append(masked && ch != '\n' ? maskChar[0] : ch);
        if (coded)
            plainBuilder.Append(ch);
        float w = i == state.lastSpaceIn + 1 || i <= 0 ? spriteFont.GetAdvance(ch)
                                                       : spriteFont.GetAdvanceAfter(s[i - 1], ch);
        state.remaining -= w * k;
        if (!(state.remaining < 0f))
            return;
        state.remaining = wrapWidth - k * spriteFont.MeasureRange(displayBuilder, state.lastSpaceOut + 1, i);
        if (state.remaining >= 0f)
        {
            if (state.lastSpaceOut >= 0)
            {
                displayBuilder[state.lastSpaceOut] = '\n';
                newlineInserts.Add(new NewlineInsertInfo(state.lastSpaceIn, 0));
            }
        }
        else if (displayBuilder.Length > 0)
        {
            int at = displayBuilder.Length - 1;
            displayBuilder.Insert(at, '\n');
            state.remaining = wrapWidth - k * spriteFont.GetAdvance(ch);
            newlineInserts.Add(new NewlineInsertInfo(coded ? plainBuilder.Length - 1 : i, 1));
            // Colours that start at or after the break move with it; earlier ones stay.
            if (coded)
                for (int e = colorStarts.Count - 1;
                     e >= 0 && colorStarts[e] > state.lastSpaceOut && colorStarts[e] >= at; --e)
                    colorStarts[e] = colorStarts[e] + 1;
        }
    }

    private void TruncateToOneLine(float k)
    {
        string built = displayBuilder.ToString();
        int feed = built.IndexOf('\n');
        if (feed >= 0)
        {
            displayBuilder.Length = feed;
            displayBuilder.Append(kEllipsis);
        }
        if (wrapWidth > 0f &&
            k * spriteFont.MeasureRange(displayBuilder, 0, displayBuilder.Length - 1) > wrapWidth)
        {
            float e = k * spriteFont.MeasureWidth(kEllipsis);
            int n = 0;
            float w;
            do
            {
                ++n;
                w = k * spriteFont.MeasureRange(displayBuilder, 0, displayBuilder.Length - 1 - n);
            } while (!(w + e <= wrapWidth) && w != 0f);
            n = Math.Max(0, Math.Min(n, displayBuilder.Length));
            displayBuilder.Length -= n;
            displayBuilder.Append(kEllipsis);
        }
        if (masked)
            for (int i = 0; i < displayBuilder.Length; ++i)
                displayBuilder[i] = maskChar[0];
    }

    public Color ParseListColor(string t)
    {
        string[] parts = t.Split(kComma);
        if (parts.Length != 4)
            return color;
        var values = new float[4];
        for (int i = 0; i < 4; ++i)
            if (!float.TryParse(parts[i], NumberStyles.Float, CultureInfo.InvariantCulture, out values[i]))
                return color;
        return new Color(values[0], values[1], values[2], values[3]) * color;
    }

    public Color ParseHexColor(string t)
    {
        if (t.Length < 6)
            return color;
        int r, g, b, a = 255;
        if (!HexPair(t, 0, out r) || !HexPair(t, 2, out g) || !HexPair(t, 4, out b) ||
            (t.Length == 8 && !HexPair(t, 6, out a)))
            return color;
        return new Color(r / 255f, g / 255f, b / 255f, a / 255f) * color;
    }

    private static bool HexPair(string t, int at, out int value)
    {
        return int.TryParse(t.Substring(at, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture,
                            out value);
    }
}
