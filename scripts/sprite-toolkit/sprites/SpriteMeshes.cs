using VantleEngine;

// What a sprite writes its quad through: an own mesh or a batcher's slot.
public interface ISpriteMesh
{
    SpriteRoot Sprite { get; set; }
    Texture Texture { get; }
    Material Material { get; }
    Vector3[] Vertices { get; }
    Vector2[] UVs { get; }
    Vector2[] SecondUVs { get; }
    bool WritesSecondUVs { get; set; }
    void Init();
    void PushVertices();
    void PushUVs();
    void SetVertexColor(Color color);
    void Hide(bool hide);
    bool IsHidden();
}

// The main-texture property both holders read.
internal static class SpriteMaterials
{
    public const string MainTexture = "_MainTex";
}

// A self-managed sprite's own mesh, on its object's mesh filter and renderer.
public class SpriteMesh : ISpriteMesh
{
    public SpriteRoot sprite;
    public MeshFilter meshFilter;
    public MeshRenderer meshRenderer;
    public Mesh mesh;
    public Texture texture;
    public Vector3[] vertices = new Vector3[4];
    public Color[] colors = new Color[4];
    public Vector2[] uvs = new Vector2[4];
    public Vector2[] uvs2 = new Vector2[4];
    public int[] triangles = new int[6];
    public bool writesSecondUVs;
    // The mesh that last took the corner colours: a colour it shows already is not written again.
    private Mesh m_ColoursWrittenTo;

    public SpriteRoot Sprite
    {
        get { return sprite; }
        set
        {
            sprite = value;
            if (sprite == null)
                return;
            if (sprite.SpriteMesh != this)
                sprite.SpriteMesh = this;
            GameObject go = sprite.gameObject;
            meshFilter = (MeshFilter)go.GetComponent(typeof(MeshFilter));
            if (meshFilter == null)
                meshFilter = (MeshFilter)go.AddComponent(typeof(MeshFilter));
            meshRenderer = (MeshRenderer)go.GetComponent(typeof(MeshRenderer));
            if (meshRenderer == null)
                meshRenderer = (MeshRenderer)go.AddComponent(typeof(MeshRenderer));
            mesh = meshFilter.sharedMesh;
            Material shared = meshRenderer.sharedMaterial;
            if (shared != null)
                texture = shared.GetTexture(SpriteMaterials.MainTexture);
        }
    }

    public Texture Texture { get { return texture; } }

    public Material Material { get { return meshRenderer != null ? meshRenderer.sharedMaterial : null; } }

    public Vector3[] Vertices { get { return vertices; } }
    public Vector2[] UVs { get { return uvs; } }
    public Vector2[] SecondUVs { get { return uvs2; } }

    public bool WritesSecondUVs
    {
        get { return writesSecondUVs; }
        set { writesSecondUVs = value; }
    }

    public Mesh Mesh
    {
        get
        {
            if (mesh == null)
                CreateMesh();
            return mesh;
        }
        set { mesh = value; }
    }

    public void SetMaterial(Material material)
    {
        if (meshRenderer != null)
            meshRenderer.sharedMaterial = material;
        texture = material != null ? material.GetTexture(SpriteMaterials.MainTexture) : null;
        if (sprite != null && texture != null)
            sprite.SetTextureFrom(texture);
    }

    public void SetWindingOrder(SpriteWinding winding)
    {
        int[] fixedOrder = SpriteQuad.NewTriangles();
        for (int i = 0; i < 6; ++i)
            triangles[i] = fixedOrder[i];
        if (mesh != null)
            mesh.triangles = triangles;
    }

    public void MakePersistent()
    {
        if (mesh != null)
            Object.DontDestroyOnLoad(mesh);
    }

    public void CreateMesh()
    {
        if (meshFilter == null)
            return;
        meshFilter.sharedMesh = new Mesh();
        mesh = meshFilter.sharedMesh;
        if (sprite != null && sprite.persistent)
            Object.DontDestroyOnLoad(mesh);
    }

    public void Init()
    {
        if (mesh == null)
            CreateMesh();
        if (mesh == null || sprite == null)
            return;
        mesh.Clear();
        mesh.vertices = vertices;
        mesh.uv = uvs;
        mesh.colors = colors;
        m_ColoursWrittenTo = mesh;
        mesh.triangles = triangles;
        SetWindingOrder(sprite.winding);
        if (!sprite.uvRectInitialized)
        {
            sprite.ResetUVRect();
            sprite.uvRectInitialized = true;
        }
        sprite.SetUVInset(sprite.uvInset);
        if (sprite.matchScreenPixels)
        {
            if (texture == null && meshRenderer != null && meshRenderer.sharedMaterial != null)
                texture = meshRenderer.sharedMaterial.GetTexture(SpriteMaterials.MainTexture);
            if (texture != null)
                sprite.SetTextureFrom(texture);
            sprite.SetCamera(sprite.renderCamera != null ? sprite.renderCamera : Camera.main);
        }
        else if (!sprite.hiddenAtStart)
            sprite.SetSize(sprite.width, sprite.height);
        mesh.RecalculateNormals();
        sprite.SetColor(sprite.color);
    }

    public void PushVertices()
    {
        if (mesh == null)
            return;
        mesh.vertices = vertices;
        mesh.RecalculateBounds();
    }

    public void PushUVs()
    {
        if (mesh == null)
            return;
        mesh.uv = uvs;
        if (writesSecondUVs)
            mesh.uv2 = uvs2;
    }

    public void SetVertexColor(Color color)
    {
        if (ReferenceEquals(mesh, m_ColoursWrittenTo) && mesh != null && HasColour(colors, color))
            return;
        for (int i = 0; i < 4; ++i)
            colors[i] = color;
        if (mesh != null)
        {
            mesh.colors = colors;
            m_ColoursWrittenTo = mesh;
        }
    }

    // Whether all four corners hold exactly that colour.
    public static bool HasColour(Color[] corners, Color c)
    {
        for (int i = 0; i < 4; ++i)
            if (!SameColour(corners[i], c))
                return false;
        return true;
    }

    // Exactly the same channels (Color's == allows a difference).
    internal static bool SameColour(Color a, Color b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    public void Hide(bool hide)
    {
        if (meshRenderer != null)
            meshRenderer.enabled = !hide;
    }

    public bool IsHidden()
    {
        return meshRenderer == null || !meshRenderer.enabled;
    }
}

// One slot of a sprite batcher: copies its quad into the batcher's shared arrays.
public class BatchedSpriteMesh : ISpriteMesh, IYQLinkedListItem<BatchedSpriteMesh>
{
    public SpriteRoot sprite;
    public SpriteBatcher batcher;
    // In its batcher's active slots rather than its free ones.
    internal bool active;
    private BatchedSpriteMesh m_Prev, m_Next;
    public Vector3[] vertices = new Vector3[4];
    public Vector2[] uvs = new Vector2[4];
    public Vector2[] uvs2 = new Vector2[4];
    public Material material;
    public Texture texture;
    public Vector3[] sharedVertices;
    public Vector2[] sharedUVs;
    public Vector2[] sharedUVs2;
    public Color[] sharedColors;
    public bool hidden;
    public int index;
    public int drawLayer;
    public bool writesSecondUVs;
    public int[] vertexIndices = new int[4];
    public int[] uvIndices = new int[4];
    public int[] colorIndices = new int[4];

    public BatchedSpriteMesh prev
    {
        get { return m_Prev; }
        set { m_Prev = value; }
    }

    public BatchedSpriteMesh next
    {
        get { return m_Next; }
        set { m_Next = value; }
    }

    public SpriteRoot Sprite
    {
        get { return sprite; }
        set
        {
            sprite = value;
            if (sprite != null)
                SetVertexColor(sprite.color);
        }
    }

    public SpriteBatcher Batcher
    {
        get { return batcher; }
        set
        {
            batcher = value;
            material = null;
            texture = null;
            if (batcher == null)
                return;
            Renderer renderer = batcher.skinnedRenderer;
            if (renderer != null)
                material = renderer.sharedMaterial;
            if (material != null)
                texture = material.GetTexture(SpriteMaterials.MainTexture);
        }
    }

    public Texture Texture { get { return texture; } }
    public Material Material { get { return material; } }
    public Vector3[] Vertices { get { return vertices; } }
    public Vector2[] UVs { get { return uvs; } }
    public Vector2[] SecondUVs { get { return uvs2; } }

    public bool WritesSecondUVs
    {
        get { return writesSecondUVs; }
        set { writesSecondUVs = value; }
    }

    public void SetBuffers(Vector3[] verts, Vector2[] uv, Vector2[] uv2, Color[] cols)
    {
        sharedVertices = verts;
        sharedUVs = uv;
        sharedUVs2 = uv2;
        sharedColors = cols;
    }

    public void ClearHidden()
    {
        hidden = false;
    }

    public void Init()
    {
        if (sprite == null || !sprite.started)
            return;
        if (!sprite.uvRectInitialized)
        {
            sprite.ResetUVRect();
            sprite.uvRectInitialized = true;
        }
        sprite.SetUVInset(sprite.uvInset);
        if (sprite.matchScreenPixels)
        {
            if (texture != null)
                sprite.SetTextureFrom(texture);
            sprite.SetCamera(sprite.renderCamera != null ? sprite.renderCamera : Camera.main);
        }
        else if (!sprite.hiddenAtStart)
            sprite.SetSize(sprite.width, sprite.height);
        sprite.SetColor(sprite.color);
    }

    public void PushVertices()
    {
        if (hidden || sharedVertices == null)
            return;
        for (int i = 0; i < 4; ++i)
            sharedVertices[vertexIndices[i]] = vertices[i];
        if (batcher != null)
            batcher.vertsChanged = true;
    }

    public void PushUVs()
    {
        if (sharedUVs == null)
            return;
        for (int i = 0; i < 4; ++i)
            sharedUVs[uvIndices[i]] = uvs[i];
        if (writesSecondUVs && sharedUVs2 != null)
            for (int i = 0; i < 4; ++i)
                sharedUVs2[uvIndices[i]] = uvs2[i];
        if (batcher != null)
            batcher.uvsChanged = true;
    }

    public void SetVertexColor(Color color)
    {
        if (sharedColors == null)
            return;
        bool same = true;
        for (int i = 0; i < 4 && same; ++i)
            same = SpriteMesh.SameColour(sharedColors[colorIndices[i]], color);
        if (same)
            return;
        for (int i = 0; i < 4; ++i)
            sharedColors[colorIndices[i]] = color;
        if (batcher != null)
            batcher.colorsChanged = true;
    }

    public void Hide(bool hide)
    {
        if (hide)
        {
            for (int i = 0; i < 4; ++i)
                vertices[i] = Vector3.zero;
            PushVertices();
            hidden = true;
            return;
        }
        hidden = false;
        if (sprite == null)
            return;
        if (sprite.matchScreenPixels)
            sprite.ResizeFromFrame();
        else
            sprite.SetSize(sprite.width, sprite.height);
    }

    public bool IsHidden()
    {
        return hidden;
    }
}
