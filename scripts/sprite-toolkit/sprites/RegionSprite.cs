using System;
using VantleEngine;

// A sprite showing one pixel region of its texture (origin at the texture's top-left).
public class RegionSprite : SpriteRoot
{
    public Vector2 lowerLeftPixel = Vector2.zero;
    public Vector2 pixelDimensions = Vector2.zero;
    [NonSerialized] public bool adoptUICamera;

    public static RegionSprite Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static RegionSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (RegionSprite)go.AddComponent(typeof(RegionSprite));
    }

    public void Setup(float w, float h, Vector2 lowerLeft, Vector2 pixelSize)
    {
        SetupFull(w, h, lowerLeft, pixelSize, spriteMesh != null ? spriteMesh.Material : null);
    }

    public void SetupFull(float w, float h, Vector2 lowerLeft, Vector2 pixelSize, Material material)
    {
        width = w;
        height = h;
        lowerLeftPixel = lowerLeft;
        pixelDimensions = pixelSize;
        SpriteMesh own = spriteMesh as SpriteMesh;
        if (!managed && own != null)
            own.SetMaterial(material);
        InitMesh();
    }

    public void SetLowerLeftPixel(Vector2 lowerLeft)
    {
        lowerLeftPixel = lowerLeft;
        RegionUVs.Place(this, lowerLeftPixel, pixelDimensions);
        SetUVInset(uvInset);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
    }

    public void SetLowerLeftPixel(int x, int y)
    {
        SetLowerLeftPixel(new Vector2(x, y));
    }

    public void SetPixelDimensions(Vector2 size)
    {
        pixelDimensions = size;
        RegionUVs.Size(this, pixelDimensions);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
    }

    public void SetPixelDimensions(int x, int y)
    {
        SetPixelDimensions(new Vector2(x, y));
    }

    public override void ResetUVRect()
    {
        RegionUVs.Reset(this, lowerLeftPixel, pixelDimensions);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        base.CopyFrom(s);
        RegionSprite other = s as RegionSprite;
        if (other == null)
            return;
        lowerLeftPixel = other.lowerLeftPixel;
        pixelDimensions = other.pixelDimensions;
        ResetUVRect();
        SetUVInset(other.uvInset);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
        else
            SetSize(other.width, other.height);
    }

    public override Vector2 GetDefaultPixelSize(AssetPathFromId pathFromId, AssetLoader loader)
    {
        return pixelDimensions;
    }

    public override void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (screenSize.x == 0f || screenSize.y == 0f)
            base.Start();
        RunEditorCheck(() => new RegionSpriteSnapshot());
    }

    public override void Awake()
    {
        base.Awake();
        InitMesh();
    }

    public override void InitMesh()
    {
        adoptUICamera = renderCamera == null;
        base.InitMesh();
    }

    public override void Start()
    {
        base.Start();
        if (UIManager.Exists() && adoptUICamera)
        {
            UIManager manager = UIManager.instance;
            if (manager != null && manager.uiCameras != null && manager.uiCameras.Length > 0)
                SetCamera(manager.uiCameras[0].camera);
        }
    }

    public override void SetState(int index)
    {
    }

    public override int GetStateIndex(string stateName)
    {
        return -1;
    }
}

// The UV rectangle of a pixel region, shared by the two region sprites.
internal static class RegionUVs
{
    public static void Place(SpriteRoot s, Vector2 lowerLeft, Vector2 size)
    {
        Vector2 uv = s.PixelCoordToUV(lowerLeft);
        s.uvRect.x = uv.x;
        s.uvRect.y = uv.y;
        Size(s, size);
    }

    public static void Size(SpriteRoot s, Vector2 size)
    {
        Vector2 d = s.PixelSizeToUV(size);
        float right = s.uvRect.x + d.x, top = s.uvRect.y + d.y;
        s.uvRect.width = right - s.uvRect.x;
        s.uvRect.height = top - s.uvRect.y;
    }

    public static void Reset(SpriteRoot s, Vector2 lowerLeft, Vector2 size)
    {
        Place(s, lowerLeft, size);
        s.frame.uvArea = s.uvRect;
    }
}
