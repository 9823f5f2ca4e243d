using System;
using System.Collections.Generic;
using VantleEngine;

// Orders slots by draw layer, ascending.
public class SpriteDrawLayerComparer : IComparer<BatchedSpriteMesh>
{
    public int Compare(BatchedSpriteMesh a, BatchedSpriteMesh b)
    {
        if (a.drawLayer > b.drawLayer)
            return 1;
        return a.drawLayer < b.drawLayer ? -1 : 0;
    }
}

// Draws many sprites as one skinned mesh: a slot of four vertices and one bone (the sprite's transform)
// per sprite; the arrays that changed are pushed to the mesh once per frame in the late update.
public class SpriteBatcher : MonoBehaviour
{
    private const string kBoundsUpdateMethod = "RequestBoundsUpdate";

    [NonSerialized] public YQLinkedList<BatchedSpriteMesh> freeSlots = new YQLinkedList<BatchedSpriteMesh>();
    [NonSerialized] public BatchedSpriteMesh[] slots;
    [NonSerialized] public YQLinkedList<BatchedSpriteMesh> activeSlots = new YQLinkedList<BatchedSpriteMesh>();
    [NonSerialized] public List<BatchedSpriteMesh> drawOrder = new List<BatchedSpriteMesh>();
    [NonSerialized] public SpriteDrawLayerComparer drawLayerComparer = new SpriteDrawLayerComparer();
    [NonSerialized] public List<SpriteRoot> pendingSprites;
    [NonSerialized] public SkinnedMeshRenderer skinnedRenderer;
    [NonSerialized] public Mesh mesh;
    [NonSerialized] public Texture texture;
    [NonSerialized] public Transform[] bones;
    [NonSerialized] public BoneWeight[] boneWeights;
    [NonSerialized] public Matrix4x4[] bindPoses;
    [NonSerialized] public Vector3[] vertices;
    [NonSerialized] public int[] triangles;
    [NonSerialized] public Vector2[] uvs;
    [NonSerialized] public Vector2[] uvs2;
    [NonSerialized] public Color[] colors;
    public SpriteWinding winding = SpriteWinding.Standard;
    public int allocBlockSize = 10;
    public bool autoUpdateBounds = true;
    public bool drawBoundingBox;
    public bool persistent;
    [NonSerialized] public bool initialized;
    [NonSerialized] public bool vertsChanged;
    [NonSerialized] public bool uvsChanged;
    [NonSerialized] public bool colorsChanged;
    [NonSerialized] public bool trisChanged;
    [NonSerialized] public bool updateBounds;
    [NonSerialized] public float boundsUpdateInterval;

    public void Awake()
    {
        if (pendingSprites == null)
            pendingSprites = new List<SpriteRoot>();
        skinnedRenderer = (SkinnedMeshRenderer)GetComponent(typeof(SkinnedMeshRenderer));
        if (skinnedRenderer == null)
        {
            Debug.LogError("The sprite batcher \"" + name + "\" has no SkinnedMeshRenderer to draw with; it draws nothing.");
            return;
        }
        if (skinnedRenderer.sharedMaterial != null)
            texture = skinnedRenderer.sharedMaterial.GetTexture(SpriteMaterials.MainTexture);
        if (skinnedRenderer.sharedMesh == null)
            skinnedRenderer.sharedMesh = new Mesh();
        mesh = skinnedRenderer.sharedMesh;
        if (persistent)
        {
            DontDestroyOnLoad(this);
            DontDestroyOnLoad(mesh);
        }
        EnlargeArrays(allocBlockSize);
        transform.rotation = Quaternion.identity;
        initialized = true;
        List<SpriteRoot> waiting = pendingSprites;
        pendingSprites = new List<SpriteRoot>();
        for (int i = 0; i < waiting.Count; ++i)
            AddSprite(waiting[i]);
    }

    private void InitArrays()
    {
        slots = new BatchedSpriteMesh[] { new BatchedSpriteMesh() };
        bones = new Transform[] { transform };
        bindPoses = new Matrix4x4[] { transform.worldToLocalMatrix * transform.localToWorldMatrix };
        vertices = new Vector3[4];
        uvs = new Vector2[4];
        colors = new Color[4];
        boneWeights = new BoneWeight[4];
        triangles = new int[6];
        slots[0].index = 0;
        for (int k = 0; k < 4; ++k)
            slots[0].vertexIndices[k] = k;
        SetBoneWeights(0);
    }

    // Adds count slots; returns the index of the first new one.
    public int EnlargeArrays(int count)
    {
        int first;
        if (slots == null)
        {
            InitArrays();
            --count;
            first = 0;
        }
        else
            first = slots.Length;
        int total = slots.Length + count;
        slots = Grown(slots, total);
        bones = Grown(bones, total);
        bindPoses = Grown(bindPoses, total);
        vertices = Grown(vertices, total * 4);
        boneWeights = Grown(boneWeights, total * 4);
        uvs = Grown(uvs, total * 4);
        colors = Grown(colors, total * 4);
        triangles = Grown(triangles, total * 6);
        for (int i = 0; i < first; ++i)
            slots[i].SetBuffers(vertices, uvs, uvs2, colors);
        Matrix4x4 bindPose = transform.worldToLocalMatrix * transform.localToWorldMatrix;
        for (int i = first; i < total; ++i)
        {
            BatchedSpriteMesh slot = new BatchedSpriteMesh();
            slots[i] = slot;
            slot.index = i;
            slot.Batcher = this;
            slot.SetBuffers(vertices, uvs, uvs2, colors);
            for (int k = 0; k < 4; ++k)
                slot.vertexIndices[k] = slot.uvIndices[k] = slot.colorIndices[k] = 4 * i + k;
            freeSlots.Add(slot);
            WriteGroup(i, 4 * i, SpriteWinding.Standard);
            drawOrder.Add(slot);
            bones[i] = transform;
            bindPoses[i] = bindPose;
            SetBoneWeights(i);
        }
        vertsChanged = uvsChanged = colorsChanged = trisChanged = true;
        return first;
    }

    private static T[] Grown<T>(T[] old, int length)
    {
        T[] grown = new T[length];
        if (old != null)
            Array.Copy(old, grown, Math.Min(old.Length, length));
        return grown;
    }

    private void SetBoneWeights(int slot)
    {
        for (int k = 0; k < 4; ++k)
        {
            BoneWeight w = new BoneWeight();
            w.boneIndex0 = slot;
            w.weight0 = 1f;
            boneWeights[4 * slot + k] = w;
        }
    }

    // The six indices at draw position p for the slot whose vertices start at v.
    private void WriteGroup(int p, int v, SpriteWinding w)
    {
        int t = 6 * p;
        if (w == SpriteWinding.Reversed)
        {
            triangles[t] = v;
            triangles[t + 1] = v + 1;
            triangles[t + 2] = v + 3;
            triangles[t + 3] = v + 3;
            triangles[t + 4] = v + 1;
            triangles[t + 5] = v + 2;
            return;
        }
        triangles[t] = v;
        triangles[t + 1] = v + 3;
        triangles[t + 2] = v + 1;
        triangles[t + 3] = v + 3;
        triangles[t + 4] = v + 2;
        triangles[t + 5] = v + 1;
    }

    public BatchedSpriteMesh AddSprite(SpriteRoot sprite)
    {
        if (sprite == null)
            return null;
        if (sprite.batcher == this && sprite.attached)
            return sprite.spriteMesh as BatchedSpriteMesh;
        if (!initialized)
        {
            if (pendingSprites == null)
                pendingSprites = new List<SpriteRoot>();
            pendingSprites.Add(sprite);
            return null;
        }
        if (freeSlots.Empty)
            EnlargeArrays(allocBlockSize);
        BatchedSpriteMesh slot = freeSlots.Head;
        freeSlots.Remove(slot);
        int s = slot.index;
        sprite.SpriteMesh = slot;
        sprite.batcher = this;
        sprite.attached = true;
        slot.drawLayer = sprite.drawLayer;
        Transform bone = sprite.transform;
        bones[s] = bone;
        bindPoses[s] = bone.worldToLocalMatrix * bone.localToWorldMatrix;
        activeSlots.Add(slot);
        slot.active = true;
        slot.Init();
        SortDrawingOrder();
        trisChanged = vertsChanged = uvsChanged = true;
        return slot;
    }

    public BatchedSpriteMesh AddSprite(GameObject go)
    {
        SpriteRoot sprite = go != null ? (SpriteRoot)go.GetComponent(typeof(SpriteRoot)) : null;
        return sprite != null ? AddSprite(sprite) : null;
    }

    public SpriteRoot CreateSprite(VantleEngine.Object prefab, Vector3 position, Quaternion rotation)
    {
        GameObject copy = Instantiate(prefab, position, rotation) as GameObject;
        if (copy == null)
        {
            Debug.LogError("The sprite batcher \"" + name + "\" makes sprites from game objects only.");
            return null;
        }
        SpriteRoot sprite = (SpriteRoot)copy.GetComponent(typeof(SpriteRoot));
        if (sprite == null)
            return null;
        AddSprite(sprite);
        return sprite;
    }

    public SpriteRoot CreateSprite(VantleEngine.Object prefab)
    {
        return CreateSprite(prefab, Vector3.zero, Quaternion.identity);
    }

    public void RemoveSprite(SpriteRoot sprite)
    {
        BatchedSpriteMesh slot = sprite != null ? sprite.spriteMesh as BatchedSpriteMesh : null;
        if (slot == null)
            return;
        if (sprite.batcher == this)
        {
            sprite.batcher = null;
            sprite.attached = false;
        }
        RemoveSprite(slot);
    }

    // Releases an active slot: its quad collapses to the origin and its bone goes back to the batcher at
    // once; a free slot is left as it is.
    public void RemoveSprite(BatchedSpriteMesh slot)
    {
        if (slot == null || !slot.active || !ReferenceEquals(slot.batcher, this))
            return;
        activeSlots.Remove(slot);
        slot.active = false;
        for (int k = 0; k < 4; ++k)
            vertices[slot.vertexIndices[k]] = Vector3.zero;
        if (this != null)
        {
            bones[slot.index] = transform;
            if (skinnedRenderer != null)
                skinnedRenderer.bones = bones;
        }
        slot.ClearHidden();
        if (slot.sprite != null)
            slot.sprite.SpriteMesh = null;
        slot.sprite = null;
        freeSlots.Add(slot);
        vertsChanged = true;
    }

    public bool ContainsSprite(SpriteRoot sprite)
    {
        if (!activeSlots.Rewind())
            return false;
        do
        {
            if (activeSlots.Current.sprite == sprite)
                return true;
        } while (activeSlots.MoveNext());
        return false;
    }

    public void SortDrawingOrder()
    {
        drawOrder.Sort(drawLayerComparer);
        for (int p = 0; p < drawOrder.Count; ++p)
            WriteGroup(p, drawOrder[p].vertexIndices[0], winding);
        trisChanged = true;
    }

    public void MoveToFront(BatchedSpriteMesh slot)
    {
        int p = drawOrder.IndexOf(slot);
        if (p < 0)
            return;
        MoveGroup(p, drawOrder.Count - 1);
    }

    public void MoveToBack(BatchedSpriteMesh slot)
    {
        int p = drawOrder.IndexOf(slot);
        if (p < 0)
            return;
        MoveGroup(p, 0);
    }

    public void MoveInFrontOf(BatchedSpriteMesh a, BatchedSpriteMesh b)
    {
        int pa = drawOrder.IndexOf(a), pb = drawOrder.IndexOf(b);
        if (pa < 0 || pa > pb)
            return;
        MoveGroup(pa, pb);
    }

    public void MoveBehind(BatchedSpriteMesh a, BatchedSpriteMesh b)
    {
        int pa = drawOrder.IndexOf(a), pb = drawOrder.IndexOf(b);
        if (pa < 0 || pb < 0 || pa < pb)
            return;
        MoveGroup(pa, pb);
    }

    // Takes the slot at position from, with its six indices, to position to; the ones between shift by one.
    private void MoveGroup(int from, int to)
    {
        BatchedSpriteMesh slot = drawOrder[from];
        int[] kept = new int[6];
        Array.Copy(triangles, 6 * from, kept, 0, 6);
        int step = to > from ? 1 : -1;
        for (int q = from; q != to; q += step)
        {
            Array.Copy(triangles, 6 * (q + step), triangles, 6 * q, 6);
            drawOrder[q] = drawOrder[q + step];
        }
        Array.Copy(kept, 0, triangles, 6 * to, 6);
        drawOrder[to] = slot;
        trisChanged = true;
    }

    public BatchedSpriteMesh GetSlot(int index)
    {
        if (slots == null || index < 0 || index >= slots.Length)
            return null;
        return slots[index];
    }

    public void MarkVerticesChanged()
    {
        vertsChanged = true;
    }

    public void MarkUVsChanged()
    {
        uvsChanged = true;
    }

    public void MarkColorsChanged()
    {
        colorsChanged = true;
    }

    public void RequestBoundsUpdate()
    {
        updateBounds = true;
    }

    public void ScheduleBoundsUpdate(float seconds)
    {
        boundsUpdateInterval = seconds;
        InvokeRepeating(kBoundsUpdateMethod, seconds, seconds);
    }

    public void CancelBoundsUpdate()
    {
        CancelInvoke(kBoundsUpdateMethod);
    }

    public bool IsInitialized()
    {
        return initialized;
    }

    public Vector2 PixelSizeToUV(Vector2 pixels)
    {
        if (texture == null)
            return Vector2.zero;
        return new Vector2(pixels.x / texture.width, pixels.y / texture.height);
    }

    public Vector2 PixelSizeToUV(int x, int y)
    {
        return PixelSizeToUV(new Vector2(x, y));
    }

    public Vector2 PixelCoordToUV(Vector2 pixel)
    {
        if (texture == null)
            return Vector2.zero;
        return new Vector2(pixel.x / (texture.width - 1), 1f - pixel.y / (texture.height - 1));
    }

    public Vector2 PixelCoordToUV(int x, int y)
    {
        return PixelCoordToUV(new Vector2(x, y));
    }

    public virtual void OnDrawGizmos()
    {
        if (drawBoundingBox)
            DrawBounds();
    }

    public void OnDrawGizmosSelected()
    {
        DrawBounds();
    }

    private void DrawBounds()
    {
        if (skinnedRenderer == null)
            return;
        Gizmos.color = new Color(1f, 1f, 0f, 1f);
        Bounds bounds = skinnedRenderer.bounds;
        DrawCenterCross(bounds);
        Gizmos.DrawWireCube(bounds.center, bounds.size);
    }

    private void DrawCenterCross(Bounds bounds)
    {
        Vector3 size = bounds.size, c = bounds.center;
        float h = 0.015f * Mathf.Max(size.x, Mathf.Max(size.y, size.z));
        Gizmos.DrawLine(c - Vector3.up * h, c + Vector3.up * h);
        Gizmos.DrawLine(c - Vector3.right * h, c + Vector3.right * h);
        Gizmos.DrawLine(c - Vector3.forward * h, c + Vector3.forward * h);
    }

    // The edit-time commit; the late update commits while playing.
    public virtual void Update()
    {
        if (Application.isPlaying)
            return;
        Commit(false);
    }

    public virtual void LateUpdate()
    {
        Commit(true);
    }

    private void Commit(bool playing)
    {
        if (mesh == null)
            return;
        if (trisChanged)
        {
            vertsChanged = uvsChanged = colorsChanged = trisChanged = updateBounds = false;
            skinnedRenderer.bones = bones;
            mesh.Clear();
            mesh.vertices = vertices;
            mesh.bindposes = bindPoses;
            mesh.boneWeights = boneWeights;
            mesh.uv = uvs;
            mesh.colors = colors;
            mesh.triangles = triangles;
            if (playing)
            {
                mesh.RecalculateNormals();
                if (autoUpdateBounds)
                    mesh.RecalculateBounds();
            }
            return;
        }
        if (vertsChanged)
        {
            vertsChanged = false;
            if (autoUpdateBounds || !playing)
                updateBounds = true;
            mesh.vertices = vertices;
        }
        if (updateBounds)
        {
            mesh.RecalculateBounds();
            updateBounds = false;
        }
        if (colorsChanged)
        {
            colorsChanged = false;
            mesh.colors = colors;
        }
        if (uvsChanged)
        {
            uvsChanged = false;
            mesh.uv = uvs;
        }
    }
}
