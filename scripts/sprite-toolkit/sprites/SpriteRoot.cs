using System;
using VantleEngine;

// The root of every sprite: a textured quad in one plane of its object, sized in world units, anchored,
// tinted, showing one rectangle of an atlas, drawn by an own mesh or a batcher slot.
public abstract class SpriteRoot : MonoBehaviour, IYQLinkedListItem<ISpriteAnimatable>, IRenderCameraUser
{
    // Clones made by Instantiate carry this in their name; such a sprite never destroys the found mesh.
    private const string kCopyMarker = "(Clone)";

    public SpriteBatcher batcher;
    [NonSerialized] public ISpriteMesh spriteMesh;
    [NonSerialized] private ISpriteAnimatable m_Prev;
    [NonSerialized] private ISpriteAnimatable m_Next;
    public Camera renderCamera;
    [NonSerialized] public SpriteResizedHandler resizedHandler;
    [NonSerialized] public ScreenPlacement screenPlacement;
    [NonSerialized] public SpriteRootSnapshot snapshot;
    [NonSerialized] public Mesh foundMesh;
    [NonSerialized] public SpriteBatcher savedBatcher;
    public bool managed;
    [NonSerialized] public bool attached;
    [NonSerialized] private Transform ownTransform;
    public int drawLayer;
    public bool persistent;
    public SpritePlane plane = SpritePlane.XY;
    public SpriteWinding winding = SpriteWinding.Standard;
    public float width;
    public float height;
    public Vector2 uvInset = Vector2.zero;
    public SpriteAnchor anchor = SpriteAnchor.FrameOffsets;
    public bool matchScreenPixels;
    public bool keepTexelDensity;
    [NonSerialized] public Vector2 uvInsetUV = Vector2.zero;
    [NonSerialized] public Vector2 uvInsetSize = Vector2.zero;
    [NonSerialized] public SPRITE_FRAME frame = SPRITE_FRAME.Create(0f);
    [NonSerialized] public Rect uvRect = new Rect(0, 0, 0, 0);
    [NonSerialized] public Vector2 halfSizeScale = new Vector2(0.5f, 0.5f);
    [NonSerialized] public Vector2 topLeftFactor = new Vector2(-1f, 1f);
    [NonSerialized] public Vector2 bottomRightFactor = new Vector2(1f, -1f);
    [NonSerialized] public Vector3 topLeft = Vector3.zero;
    [NonSerialized] public Vector3 bottomRight = Vector3.zero;
    [NonSerialized] public Vector3 unclippedTopLeft = Vector3.zero;
    [NonSerialized] public Vector3 unclippedBottomRight = Vector3.zero;
    [NonSerialized] public Vector2 cropTopLeft = new Vector2(1f, 1f);
    [NonSerialized] public Vector2 cropBottomRight = new Vector2(1f, 1f);
    [NonSerialized] public bool cropped;
    [NonSerialized] public Rect3D clipRect;
    [NonSerialized] public Rect localClipRect = new Rect(0, 0, 0, 0);
    [NonSerialized] public float clipLeft = 1f;
    [NonSerialized] public float clipRight = 1f;
    [NonSerialized] public float clipTop = 1f;
    [NonSerialized] public float clipBottom = 1f;
    [NonSerialized] public bool clipped;
    [NonSerialized] public bool isCopy;
    [NonSerialized] public bool uvRectInitialized;
    [NonSerialized] public bool started;
    [NonSerialized] public bool deleted;
    public Vector3 offset = Vector3.zero;
    public Color color = Color.white;
    [NonSerialized] public Vector2 screenSize = Vector2.zero;
    [NonSerialized] public Vector2 sizePerUV = Vector2.zero;
    [NonSerialized] public Vector2 texturePixelSize = Vector2.zero;
    [NonSerialized] public float worldUnitsPerPixel;
    public bool hiddenAtStart;
    [NonSerialized] public bool hidden;
    public bool clipExempt;

    // List links of the sprite animator.
    public virtual ISpriteAnimatable prev
    {
        get { return m_Prev; }
        set { m_Prev = value; }
    }

    public virtual ISpriteAnimatable next
    {
        get { return m_Next; }
        set { m_Next = value; }
    }

    public virtual void RefreshCamera()
    {
        SetCamera(renderCamera);
    }

    // Editor hooks: the player never calls them.
    public virtual void OnDrawGizmosSelectedHook()
    {
        CheckEditorChanges();
    }

    public virtual void OnDrawGizmos()
    {
        CheckEditorChanges();
    }

    // Compares the settings with the edit-time snapshot and rebuilds on a change; nothing while playing.
    public virtual void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            Start();
        RunEditorCheck(NewSnapshot);
    }

    // The check-compare-record steps of the edit-time check with the class's own snapshot.
    protected void RunEditorCheck(Func<SpriteRootSnapshot> make)
    {
        if (snapshot == null)
        {
            snapshot = make();
            snapshot.Capture(this);
        }
        snapshot.Validate(this);
        if (snapshot.DidChange(this))
        {
            InitMesh();
            snapshot.Capture(this);
        }
    }

    private SpriteRootSnapshot NewSnapshot()
    {
        return new SpriteRootSnapshot();
    }

    public abstract void SetState(int index);
    public abstract int GetStateIndex(string stateName);
    public abstract Vector2 GetDefaultPixelSize(AssetPathFromId pathFromId, AssetLoader loader);

    public virtual bool Clipped
    {
        get { return clipped; }
        set
        {
            if (clipExempt)
                return;
            if (value && !clipped)
            {
                clipped = true;
                ResizeFromFrame();
            }
            else if (!value && clipped)
                ClearClipRect();
        }
    }

    public virtual Rect3D ClipRect
    {
        get { return clipRect; }
        set
        {
            if (clipExempt)
                return;
            clipRect = value;
            Rect3D local = Rect3D.Transform(value, transform.worldToLocalMatrix);
            localClipRect = local.GetRect();
            clipped = true;
            ResizeFromFrame();
            WriteUVs();
        }
    }

    public virtual void Hide(bool hide)
    {
        if (spriteMesh != null)
            spriteMesh.Hide(hide);
        hidden = hide;
    }

    public bool IsHidden()
    {
        return hidden;
    }

    // Measures the screen size and the world size of a screen pixel at the sprite's depth.
    public virtual void SetCamera(Camera camera)
    {
        if (camera == null || !started)
            return;
        Plane p = new Plane(camera.transform.forward, camera.transform.position);
        if (Application.isPlaying)
            MeasureCamera(camera, p, true);
        else
        {
            screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
            if (screenSize.x == 0f)
                return;
            MeasureCamera(camera, p, !hiddenAtStart);
        }
    }

    private void MeasureCamera(Camera camera, Plane cameraPlane, bool resize)
    {
        renderCamera = camera;
        screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
        if (screenPlacement != null)
            screenPlacement.SetCamera(renderCamera);
        float d = cameraPlane.GetDistanceToPoint(OwnTransform.position);
        worldUnitsPerPixel = Vector3.Distance(camera.ScreenToWorldPoint(new Vector3(0f, 1f, d)),
                                              camera.ScreenToWorldPoint(new Vector3(0f, 0f, d)));
        if (resize)
            ResizeFromFrame();
    }

    public virtual Camera RenderCamera
    {
        get { return renderCamera; }
        set
        {
            renderCamera = value;
            SetCamera(value);
        }
    }

    public virtual void SetColor(Color c)
    {
        color = c;
        if (spriteMesh != null)
            spriteMesh.SetVertexColor(c);
    }

    public Color Color
    {
        get { return color; }
        set { SetColor(value); }
    }

    // The drawn rectangle under crop and clip, and the four UVs.
    public virtual void WriteUVs()
    {
        halfSizeScale = frame.halfSizeScale;
        topLeftFactor = frame.topLeftFactor;
        bottomRightFactor = frame.bottomRightFactor;
        if (cropped)
            uvRect = SpriteQuad.CroppedUVs(frame.uvArea, uvInsetUV, uvInsetSize, cropTopLeft, cropBottomRight,
                                           clipLeft, clipRight, clipTop, clipBottom);
        else if (clipped)
            uvRect = SpriteQuad.ClippedUVs(frame.uvArea, uvInsetUV, uvInsetSize, clipLeft, clipRight, clipTop,
                                           clipBottom);
        if (spriteMesh == null)
            return;
        SpriteQuad.QuadUVs(uvRect, spriteMesh.UVs);
        spriteMesh.PushUVs();
    }

    public virtual void ClearClipRect()
    {
        if (clipExempt)
            return;
        clipLeft = clipRight = clipTop = clipBottom = 1f;
        clipped = false;
        uvRect = frame.uvArea;
        SetUVInset(uvInset);
        ResizeFromFrame();
    }

    public virtual void Uncrop()
    {
        cropTopLeft = new Vector2(1f, 1f);
        cropBottomRight = new Vector2(1f, 1f);
        cropped = false;
        uvRect = frame.uvArea;
        SetUVInset(uvInset);
        ResizeFromFrame();
    }

    public virtual void CropBottom(float fraction)
    {
        cropTopLeft.y = 1f;
        cropBottomRight.y = Mathf.Clamp01(fraction);
        ApplyCrop();
    }

    public virtual void CropTop(float fraction)
    {
        cropTopLeft.y = Mathf.Clamp01(fraction);
        cropBottomRight.y = 1f;
        ApplyCrop();
    }

    public virtual void CropLeft(float fraction)
    {
        cropTopLeft.x = Mathf.Clamp01(fraction);
        cropBottomRight.x = 1f;
        ApplyCrop();
    }

    public virtual void CropRight(float fraction)
    {
        cropTopLeft.x = 1f;
        cropBottomRight.x = Mathf.Clamp01(fraction);
        ApplyCrop();
    }

    private void ApplyCrop()
    {
        if (cropTopLeft.x >= 1f && cropTopLeft.y >= 1f && cropBottomRight.x >= 1f && cropBottomRight.y >= 1f)
        {
            Uncrop();
            return;
        }
        cropped = true;
        WriteUVs();
        ResizeFromFrame();
    }

    // Stores the size and rebuilds the vertices.
    public virtual void SetSize(float w, float h)
    {
        width = w;
        height = h;
        if (spriteMesh == null)
            return;
        ComputeSizePerUV();
        ComputeCorners();
        if (SpriteQuad.PlaneVertices(plane, offset, topLeft, bottomRight, spriteMesh.Vertices))
            spriteMesh.PushVertices();
        if (resizedHandler != null)
            resizedHandler(width, height, this);
    }

    public void ComputeCorners()
    {
        SpriteQuad.AnchorCorners(anchor, width, height, halfSizeScale, topLeftFactor, bottomRightFactor, ref topLeft,
                                 ref bottomRight);
        unclippedTopLeft = topLeft + offset;
        unclippedBottomRight = bottomRight + offset;
        if (cropped)
            SpriteQuad.Crop(ref topLeft, ref bottomRight, cropTopLeft, cropBottomRight);
        if (clipped)
            SpriteQuad.Clip(ref topLeft, ref bottomRight, localClipRect, offset, ref clipLeft, ref clipRight,
                            ref clipTop, ref clipBottom);
        if (winding == SpriteWinding.Reversed)
            SpriteQuad.Mirror(ref topLeft, ref bottomRight);
    }

    public virtual void OnDestroy()
    {
        DestroyMesh();
    }

    public virtual void OnDisable()
    {
        if (managed && batcher != null)
        {
            savedBatcher = batcher;
            batcher.RemoveSprite(this);
        }
    }

    public virtual void OnEnable()
    {
        if (managed && batcher != null && started)
            Rejoin(batcher);
        else if (savedBatcher != null)
            Rejoin(savedBatcher);
    }

    // Joins the batcher again keeping the frame the sprite showed.
    private void Rejoin(SpriteBatcher into)
    {
        SPRITE_FRAME kept = frame;
        into.AddSprite(this);
        frame = kept;
        uvRect = frame.uvArea;
        SetUVInset(uvInset);
    }

    public virtual void DestroyMesh()
    {
        deleted = true;
        if (managed)
            return;
        SpriteMesh own = spriteMesh as SpriteMesh;
        if (Application.isPlaying && own != null)
        {
            if (own.mesh != null)
                Destroy(own.mesh);
            own.mesh = null;
        }
    }

    public virtual void ResetUVRect()
    {
        uvRect = frame.uvArea;
    }

    public virtual void CopyFrom(SpriteRoot s)
    {
        if (!managed)
        {
            SpriteMesh own = spriteMesh as SpriteMesh;
            if (spriteMesh != null && s.spriteMesh != null)
            {
                if (own != null)
                    own.SetMaterial(s.spriteMesh.Material);
            }
            else if (!s.managed)
            {
                Renderer mine = GetComponent<Renderer>(), theirs = s.GetComponent<Renderer>();
                if (mine != null && theirs != null)
                    mine.sharedMaterial = theirs.sharedMaterial;
            }
        }
        drawLayer = s.drawLayer;
        if (s.renderCamera != null)
            SetCamera(s.renderCamera);
        if (renderCamera == null)
            renderCamera = Camera.main;
        if (spriteMesh != null)
        {
            if (spriteMesh.Texture != null)
                SetTextureFrom(spriteMesh.Texture);
            else if (!managed)
            {
                SpriteMesh own = spriteMesh as SpriteMesh;
                Renderer mine = GetComponent<Renderer>();
                if (own != null && mine != null)
                {
                    own.SetMaterial(mine.sharedMaterial);
                    if (own.Texture != null)
                        SetTextureFrom(own.Texture);
                }
            }
        }
        plane = s.plane;
        winding = s.winding;
        offset = s.offset;
        anchor = s.anchor;
        uvInset = s.uvInset;
        keepTexelDensity = s.keepTexelDensity;
        matchScreenPixels = s.matchScreenPixels;
        clipExempt = s.clipExempt;
        uvRect = s.uvRect;
        halfSizeScale = s.halfSizeScale;
        topLeftFactor = s.topLeftFactor;
        bottomRightFactor = s.bottomRightFactor;
        width = s.width;
        height = s.height;
        SetColor(s.color);
    }

    public virtual void ResetToDefaults()
    {
        SetColor(Color.white);
        offset = Vector3.zero;
    }

    // Finds the screen placement, binds the holder's texture and writes the whole quad.
    public virtual void InitMesh()
    {
        screenPlacement = GetComponent<ScreenPlacement>();
        if (!Application.isPlaying && screenPlacement != null)
            screenPlacement.SetCamera(renderCamera);
        if (spriteMesh != null)
        {
            SpriteMesh own = spriteMesh as SpriteMesh;
            if (persistent && !managed && own != null)
                own.MakePersistent();
            if (spriteMesh.Texture != null)
                SetTextureFrom(spriteMesh.Texture);
            spriteMesh.Init();
        }
        if (!Application.isPlaying)
            ComputeSizePerUV();
    }

    public virtual void Start()
    {
        started = true;
        if (!managed)
        {
            if (Application.isPlaying && foundMesh != null && !isCopy)
                Destroy(foundMesh);
            foundMesh = null;
        }
        else if (spriteMesh != null)
            InitMesh();
        if (persistent)
        {
            DontDestroyOnLoad(this);
            SpriteMesh own = spriteMesh as SpriteMesh;
            if (own != null)
                own.MakePersistent();
        }
        if (spriteMesh == null && !managed)
            CreateOwnMesh();
        ComputeSizePerUV();
        if (spriteMesh != null && spriteMesh.Texture != null)
            SetTextureFrom(spriteMesh.Texture);
        if (renderCamera == null)
            renderCamera = Camera.main;
        SetCamera(renderCamera);
        if (clipped)
            WriteUVs();
        if (hiddenAtStart)
            Hide(true);
    }

    // Read at Awake: a sprite first shown in a race frame then measures at its start without making the
    // transform's wrapper there.
    private Transform OwnTransform
    {
        get
        {
            if (ownTransform == null)
                ownTransform = transform;
            return ownTransform;
        }
    }

    public virtual void Awake()
    {
        ownTransform = transform;
        screenSize = Vector2.zero;
        if (gameObject.name.EndsWith(kCopyMarker, StringComparison.Ordinal))
            isCopy = true;
        if (managed)
        {
            if (batcher != null)
                batcher.AddSprite(this);
            else
                Debug.LogError("The managed sprite \"" + name + "\" names no sprite batcher; it draws nothing.");
            return;
        }
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
        {
            foundMesh = filter.sharedMesh;
            filter.sharedMesh = null;
        }
        CreateOwnMesh();
    }

    // Size, shape and placement.
    public SpriteAnchor Anchor
    {
        get { return anchor; }
        set { SetLayoutMode(value); }
    }

    public void SetLayoutMode(SpriteAnchor a)
    {
        anchor = a;
        SetSize(width, height);
    }

    public void SetPlane(SpritePlane p)
    {
        plane = p;
        SetSize(width, height);
    }

    public void SetOffset(Vector3 o)
    {
        offset = o;
        SetSize(width, height);
    }

    public void SetWinding(SpriteWinding w)
    {
        winding = w;
        SpriteMesh own = spriteMesh as SpriteMesh;
        if (!managed && own != null)
            own.SetWindingOrder(w);
    }

    public void SetPixelSize(float w, float h)
    {
        SetSize(w * worldUnitsPerPixel, h * worldUnitsPerPixel);
    }

    public Vector2 GetSizeTimesPixelScale()
    {
        return new Vector2(width * worldUnitsPerPixel, height * worldUnitsPerPixel);
    }

    public Vector2 GetTexelSize()
    {
        return new Vector2(uvRect.width * texturePixelSize.x, uvRect.height * texturePixelSize.y);
    }

    public void ResizeFromFrame()
    {
        if (uvRect.width == 0f)
            uvRect.width = 1e-7f;
        if (uvRect.height == 0f)
            uvRect.height = 1e-7f;
        Vector2 size = SpriteQuad.SizeFromFrame(matchScreenPixels, keepTexelDensity, worldUnitsPerPixel,
                                                frame.uvArea, texturePixelSize, sizePerUV,
                                                new Vector2(width, height));
        SetSize(size.x, size.y);
    }

    public void ComputeSizePerUV()
    {
        if (frame.uvArea.width == 0f || frame.uvArea.height == 0f)
        {
            sizePerUV = Vector2.zero;
            return;
        }
        sizePerUV = new Vector2(width / frame.uvArea.width, height / frame.uvArea.height);
    }

    public Vector3[] GetVertices()
    {
        if (managed)
            return spriteMesh != null ? spriteMesh.Vertices : null;
        SpriteMesh own = spriteMesh as SpriteMesh;
        return own != null && own.mesh != null ? own.mesh.vertices : null;
    }

    public Vector3 TopLeft { get { return spriteMesh != null ? spriteMesh.Vertices[0] : Vector3.zero; } }
    public Vector3 BottomRight { get { return spriteMesh != null ? spriteMesh.Vertices[2] : Vector3.zero; } }

    public Vector3 UnclippedTopLeft
    {
        get
        {
            if (!started)
                Start();
            return unclippedTopLeft;
        }
    }

    public Vector3 UnclippedBottomRight
    {
        get
        {
            if (!started)
                Start();
            return unclippedBottomRight;
        }
    }

    public Vector3 GetCenterPoint()
    {
        if (spriteMesh == null)
            return Vector3.zero;
        Vector3 a = spriteMesh.Vertices[0], b = spriteMesh.Vertices[2];
        return a + (b - a) * 0.5f;
    }

    // Frame and UVs.
    public void SetFrame(SPRITE_FRAME f)
    {
        frame = f;
        uvRect = f.uvArea;
        SetUVInset(uvInset);
        if (matchScreenPixels || keepTexelDensity)
            ResizeFromFrame();
    }

    public void SetUVs(Rect uv)
    {
        frame.uvArea = uv;
        uvRect = uv;
        SetUVInset(uvInset);
        if (!Application.isPlaying)
            ComputeSizePerUV();
        if (matchScreenPixels || keepTexelDensity)
            ResizeFromFrame();
    }

    public void SetPixelRect(float x, float y, float w, float h)
    {
        Vector2 p0 = PixelCoordToUV((int)x, (int)(y + h));
        Vector2 p1 = PixelCoordToUV((int)(x + w), (int)y);
        uvRect = new Rect(p0.x, p0.y, p1.x - p0.x, p1.y - p0.y);
        frame.uvArea = uvRect;
        SetUVInset(uvInset);
        if (matchScreenPixels || keepTexelDensity)
            ResizeFromFrame();
    }

    public Rect UVRect { get { return uvRect; } }

    public void SetUVInset(Vector2 pixels)
    {
        uvInset = pixels;
        uvInsetUV = PixelSizeToUV(uvInset);
        uvInsetSize = uvInsetUV * -2f;
        uvRect = SpriteQuad.Inset(uvRect, uvInsetUV);
        WriteUVs();
    }

    public void SetUVInset(float x, float y)
    {
        SetUVInset(new Vector2(x, y));
    }

    public void SetUVInset()
    {
        SetUVInset(uvInset);
    }

    public Vector2 PixelSizeToUV(Vector2 pixels)
    {
        return SpriteQuad.PixelSizeToUV(pixels, texturePixelSize);
    }

    public Vector2 PixelSizeToUV(int x, int y)
    {
        return PixelSizeToUV(new Vector2(x, y));
    }

    public Vector2 PixelCoordToUV(Vector2 pixel)
    {
        return SpriteQuad.PixelCoordToUV(pixel, texturePixelSize);
    }

    public Vector2 PixelCoordToUV(int x, int y)
    {
        return PixelCoordToUV(new Vector2(x, y));
    }

    // Texture, material.
    public void SetTexture(Texture texture)
    {
        if (managed)
            return;
        Renderer r = GetComponent<Renderer>();
        if (r == null)
            return;
        r.material.mainTexture = texture;
        SetTextureFrom(texture);
        RefreshCamera();
    }

    public void SetMaterial(Material material)
    {
        if (managed)
            return;
        Renderer r = GetComponent<Renderer>();
        if (r == null)
            return;
        r.sharedMaterial = material;
        SetTextureFrom(material != null ? material.mainTexture : null);
        RefreshCamera();
    }

    public void SetTextureFrom(Texture texture)
    {
        if (texture == null)
            return;
        SetTexturePixelSize(texture.width, texture.height);
    }

    public void SetTexturePixelSize(int pw, int ph)
    {
        Vector2 old = texturePixelSize;
        texturePixelSize = new Vector2(pw, ph);
        sizePerUV = SpriteQuad.SizePerUVAfterTextureChange(sizePerUV, width, height, frame.uvArea, old,
                                                           texturePixelSize);
    }

    public void RefreshTexturePixelSize()
    {
        if (managed)
        {
            if (spriteMesh != null && spriteMesh.Material != null && spriteMesh.Material.mainTexture != null)
                SetTextureFrom(spriteMesh.Material.mainTexture);
            return;
        }
        Renderer r = GetComponent<Renderer>();
        if (r != null && r.sharedMaterial != null && r.sharedMaterial.mainTexture != null)
            SetTextureFrom(r.sharedMaterial.mainTexture);
    }

    // Batching and the mesh holder.
    public bool Managed
    {
        get { return managed; }
        set
        {
            if (value)
            {
                if (!managed)
                    DestroyOwnMesh();
                managed = true;
                return;
            }
            if (managed)
            {
                if (batcher != null)
                    batcher.RemoveSprite(this);
                batcher = null;
            }
            managed = false;
            if (!(spriteMesh is SpriteMesh))
                CreateOwnMesh();
        }
    }

    public void SetDrawLayer(int layer)
    {
        if (!managed)
            return;
        drawLayer = layer;
        BatchedSpriteMesh slot = spriteMesh as BatchedSpriteMesh;
        if (slot != null)
            slot.drawLayer = layer;
        if (batcher != null)
            batcher.SortDrawingOrder();
    }

    public bool Attached
    {
        get { return attached; }
        set { attached = value; }
    }

    public ISpriteMesh SpriteMesh
    {
        get { return spriteMesh; }
        set
        {
            spriteMesh = value;
            if (value == null)
                return;
            if (value.Sprite != this)
                value.Sprite = this;
            if (managed)
            {
                BatchedSpriteMesh slot = value as BatchedSpriteMesh;
                if (slot != null)
                    batcher = slot.batcher;
            }
        }
    }

    public void CreateOwnMesh()
    {
        SpriteMesh own = new SpriteMesh();
        spriteMesh = own;
        own.Sprite = this;
    }

    public void DestroyOwnMesh()
    {
        if (spriteMesh != null)
            spriteMesh.Sprite = null;
        spriteMesh = null;
        Renderer r = GetComponent<Renderer>();
        if (r != null)
            DestroyImmediate(r);
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter != null)
            DestroyImmediate(filter);
    }

    public bool IsStarted()
    {
        return started;
    }
}

// The packing tools' delegates: an asset identifier to its path, a path and type to the asset, a path to
// its identifier.
public delegate string AssetPathFromId(string id);
public delegate VantleEngine.Object AssetLoader(string path, Type type);
public delegate string AssetIdFromPath(string path);
