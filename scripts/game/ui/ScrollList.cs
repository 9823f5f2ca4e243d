using System.Collections.Generic;
using VantleEngine;

// Rows stacked from the top at a fixed height and spacing, scrolled by dragging and flinging, sprung back
// when pulled past either end; dividers between rows and a bar at the right edge.
public class ScrollList : ListContainer
{
    public const string UILayerName = UIMaterialNames.UILayer;
    public const string BarObjectName = "Scroll Bar";
    public const string DividerPrefix = "Divider ";
    public const string TextureProperty = UIMaterialNames.MainTexture;
    public const float BarWidth = 0.03f;
    public const float BarHoldSeconds = 0.6f;
    public const float BarFadeSeconds = 1.5f;
    public const string DividerPoolName = "ui/pool/scrollsprite";

    public Texture barTexture;
    public Texture dividerTexture;
    public Material barMaterial;
    public AnimatedSprite scrollBar;
    public List<AnimatedSprite> dividers = new List<AnimatedSprite>();
    public ScrollState scroll;
    public event ListItemHandler ItemSelected;
    public Color barColour = Color.gray;
    public float top = 2f;
    public float bottom = -2f;
    public float rowHeight = 0.2f;
    public float rowSpacing = 0.03f;
    public float barHoldTimer;
    public float barFadeTimer;
    public bool barHolding;
    public bool barFading;
    public bool barAlwaysVisible = true;
    public bool scrolling;
    public bool inputEnabled = true;

    private readonly List<Transform> m_RowTransforms = new List<Transform>();
    // Each row's sprites and texts, clipped to the window while the row reaches past it.
    private readonly List<RowClip> m_RowClips = new List<RowClip>();
    private float m_ClippedAt = float.NaN;
    private bool m_Disabling;
    private Vector3 m_ClippedWhere;
    private ListItemHandler m_OnSelected;
    private GestureHandler m_OnSwiped, m_OnDragBegan, m_OnDragMoved, m_OnDragEnded;

    public float GetVisibleHeight()
    {
        return top - bottom;
    }

    public float GetContentHeight()
    {
        int n = items.Count;
        return rowHeight * n + rowSpacing * (n - 1);
    }

    public override void UpdateWidget()
    {
        UpdateScrollBar();
        float h = GetVisibleHeight();
        float p = scroll != null ? scroll.position : 0f;
        float pitch = rowHeight + rowSpacing;
        float y = h / 2f - rowHeight / 2f + p;
        if (m_RowTransforms.Count != items.Count)
            CacheRowTransforms();
        for (int i = 0; i < m_RowTransforms.Count; ++i, y -= pitch)
            m_RowTransforms[i].localPosition = new Vector3(0f, y, 0f);
        y = h / 2f - (rowHeight + rowSpacing / 2f) + p;
        for (int j = 0; j < dividers.Count; ++j, y -= pitch)
            dividers[j].transform.localPosition = new Vector3(0f, y, 0f);
        ClipRows(h, p);
        if (!scrolling && scroll != null)
            scroll.Step();
    }

    // Rows and dividers that reach past the window are clipped to it, so that none draws over the screen's
    // header or footer; those inside it are drawn whole. Done again only when the rows or the list moved.
    private void ClipRows(float h, float p)
    {
        Vector3 where = transform.position;
        if (m_RowClips.Count == m_RowTransforms.Count && p == m_ClippedAt &&
            where.x == m_ClippedWhere.x && where.y == m_ClippedWhere.y && where.z == m_ClippedWhere.z)
            return;
        CacheRowClips();
        m_ClippedAt = p;
        m_ClippedWhere = where;
        float w = UIScale.GetUnitsPerScreenWidth();
        Matrix4x4 toWorld = transform.localToWorldMatrix;
        var window = new Rect3D(toWorld.MultiplyPoint3x4(new Vector3(-w / 2f, h / 2f, 0f)),
                                toWorld.MultiplyPoint3x4(new Vector3(w / 2f, h / 2f, 0f)),
                                toWorld.MultiplyPoint3x4(new Vector3(-w / 2f, -h / 2f, 0f)));
        float pitch = rowHeight + rowSpacing;
        float y = h / 2f - rowHeight / 2f + p;
        for (int i = 0; i < m_RowClips.Count; ++i, y -= pitch)
            m_RowClips[i].Clip(window, !RowInside(y, rowHeight / 2f, h));
        y = h / 2f - (rowHeight + rowSpacing / 2f) + p;
        for (int j = 0; j < dividers.Count; ++j, y -= pitch)
            if (dividers[j] != null)
            {
                if (!RowInside(y, rowSpacing / 2f, h))
                    dividers[j].ClipRect = window;
                else if (dividers[j].Clipped)
                    dividers[j].ClearClipRect();
            }
    }

    // Whether a row centred at y, reaching half its height either side, lies inside the window of height h.
    public static bool RowInside(float y, float halfHeight, float h)
    {
        const float slack = 0.005f;
        return y + halfHeight <= h / 2f + slack && y - halfHeight >= -h / 2f - slack;
    }

    // Whether the row's middle is inside the window, so that a tap on it may select it.
    public bool RowShown(ListItem item)
    {
        int i = items.IndexOf(item);
        if (i < 0)
            return true;
        float h = GetVisibleHeight();
        float p = scroll != null ? scroll.position : 0f;
        float y = h / 2f - rowHeight / 2f - i * (rowHeight + rowSpacing) + p;
        return RowInside(y, 0f, h);
    }

    private void CacheRowClips()
    {
        if (m_RowClips.Count > m_RowTransforms.Count)
            UnclipRows();
        for (int i = m_RowClips.Count; i < m_RowTransforms.Count; ++i)
            m_RowClips.Add(new RowClip(m_RowTransforms[i]));
    }

    private class RowClip
    {
        private readonly Transform m_Row;
        private SpriteRoot[] m_Sprites;
        private SpriteText[] m_Texts;

        public RowClip(Transform row)
        {
            m_Row = row;
        }

        // The row's pieces are looked up at each clip: a row may build its buttons after it was added.
        public void Clip(Rect3D window, bool clip)
        {
            if (!clip && m_Sprites == null)
                return;
            if (clip && m_Row != null)
            {
                m_Sprites = m_Row.GetComponentsInChildren<SpriteRoot>(true);
                m_Texts = m_Row.GetComponentsInChildren<SpriteText>(true);
            }
            if (m_Sprites == null)
                return;
            foreach (SpriteRoot sprite in m_Sprites)
                if (sprite != null)
                {
                    if (clip)
                        sprite.ClipRect = window;
                    else
                        sprite.ClearClipRect();
                }
            foreach (SpriteText text in m_Texts)
                if (text != null)
                {
                    if (clip)
                        text.SetClippingRect(window);
                    else
                        text.ClearClipping();
                }
            if (!clip)
                m_Sprites = null;
        }
    }

    // Rows leave the list whole: they go back to the pool and may be shown elsewhere.
    private void UnclipRows()
    {
        foreach (RowClip clip in m_RowClips)
            clip.Clip(new Rect3D(), false);
        m_RowClips.Clear();
        m_ClippedAt = float.NaN;
    }

    // The rows' transforms, kept beside the rows so that placing them each frame asks the engine for nothing.
    private void CacheRowTransforms()
    {
        m_RowTransforms.Clear();
        // A row destroyed with the scene (the list is disabled last when the scene ends) has no transform.
        for (int i = 0; i < items.Count; ++i)
            if (items[i] != null)
                m_RowTransforms.Add(items[i].transform);
    }

    public override void OnDisable()
    {
        if (scrollBar != null)
            Object.Destroy(scrollBar.gameObject);
        scrollBar = null;
        // The list may be going with its screen: what is left under it goes too.
        m_Disabling = true;
        RemoveAllItems();
        m_Disabling = false;
        if (scroll != null)
            scroll.Detach();
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        if (dispatcher == null || m_OnSwiped == null)
            return;
        dispatcher.Swiped -= m_OnSwiped;
        dispatcher.DragBegan -= m_OnDragBegan;
        dispatcher.DragMoved -= m_OnDragMoved;
        dispatcher.DragEnded -= m_OnDragEnded;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (scroll != null)
            scroll.Detach();
        scroll = new ScrollState(this);
        scrolling = false;
        transform.localPosition = Vector3.zero;
        scrollBar = MakeSprite(BarObjectName, barTexture);
        scrollBar.Setup(BarWidth, GetVisibleHeight(), Vector2.zero, Vector2.one);
        scrollBar.Color = barColour;
        scrollBar.transform.localPosition = new Vector3(UIScale.GetUnitsPerScreenWidth() / 2f - 0.05f, 0f, 0f);
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        if (dispatcher == null)
            return;
        if (m_OnSwiped == null)
        {
            m_OnSwiped = OnSwiped;
            m_OnDragBegan = OnDragBegan;
            m_OnDragMoved = OnDragMoved;
            m_OnDragEnded = OnDragEnded;
        }
        dispatcher.Swiped += m_OnSwiped;
        dispatcher.DragBegan += m_OnDragBegan;
        dispatcher.DragMoved += m_OnDragMoved;
        dispatcher.DragEnded += m_OnDragEnded;
    }

    public override Vector2 GetSize()
    {
        return new Vector2(UIScale.GetUnitsPerScreenWidth(), GetVisibleHeight());
    }

    public override void RemoveAllItems()
    {
        base.RemoveAllItems();
        scrolling = false;
        if (scroll != null)
            scroll.Reset();
    }

    public override void RemoveItem(ListItem item)
    {
        if (dividers.Count > 0)
        {
            if (dividers[0] != null)
                GiveBackDivider(dividers[0]);
            dividers.RemoveAt(0);
        }
        item.Selected -= Handler();
        UnclipRows();
        base.RemoveItem(item);
        CacheRowTransforms();
    }

    public override void AddItem(ListItem item)
    {
        base.AddItem(item);
        item.Selected += Handler();
        item.transform.position = transform.position;
        m_RowTransforms.Add(item.transform);
        m_ClippedAt = float.NaN;
        float h = GetVisibleHeight();
        float c = GetContentHeight();
        float length = c >= h ? h * (h / c) : h;
        if (scrollBar != null)
            scrollBar.Setup(BarWidth, length, Vector2.zero, Vector2.one);
        if (items.Count > 1 && rowSpacing != 0f && dividerTexture != null)
        {
            AnimatedSprite divider = TakeDivider(DividerPrefix + items.Count);
            divider.Setup(UIScale.GetUnitsPerScreenWidth(), rowSpacing, Vector2.zero,
                          new Vector2(dividerTexture.width, dividerTexture.height));
            divider.transform.position = transform.position;
            dividers.Add(divider);
        }
    }

    public override void Layout()
    {
        base.Layout();
        barHolding = false;
        barFading = false;
    }

    private AnimatedSprite MakeSprite(string objectName, Texture texture)
    {
        var o = new GameObject(objectName);
        o.AddComponent(typeof(MeshFilter));
        var renderer = (MeshRenderer)o.AddComponent(typeof(MeshRenderer));
        PlaceSprite(o, renderer, texture);
        return (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
    }

    private void PlaceSprite(GameObject o, Renderer renderer, Texture texture)
    {
        int layer = LayerMask.NameToLayer(UILayerName);
        if (layer >= 0)
            o.layer = layer;
        o.transform.parent = transform;
        o.transform.localPosition = Vector3.zero;
        if (barMaterial != null)
            renderer.sharedMaterial = SpriteMaterial(renderer, barMaterial, texture);
    }

    // A divider from the UI object pool, set up as a made one; made when the pool has none.
    private AnimatedSprite TakeDivider(string objectName)
    {
        GameObject o = UIObjectPool.Instance != null ? UIObjectPool.Instance.Get(DividerPoolName, false) : null;
        var divider = o != null ? o.GetComponent(typeof(AnimatedSprite)) as AnimatedSprite : null;
        var renderer = o != null ? o.GetComponent(typeof(Renderer)) as Renderer : null;
        if (divider == null || renderer == null)
        {
            if (o != null)
                Object.Destroy(o);
            return MakeSprite(objectName, dividerTexture);
        }
        o.name = objectName;
        PlaceSprite(o, renderer, dividerTexture);
        return divider;
    }

    // A pooled divider goes back whole; any other is destroyed, as is every divider of a list being disabled.
    private void GiveBackDivider(AnimatedSprite divider)
    {
        GameObject o = divider.gameObject;
        if (m_Disabling || UIObjectPool.Instance == null)
        {
            Object.Destroy(o);
            return;
        }
        if (divider.Clipped)
            divider.ClearClipRect();
        UIObjectPool.Instance.Return(o);
    }

    private struct SpriteMaterialEntry
    {
        public Material source;
        public Texture texture;
        public Material made;
    }

    private static readonly List<SpriteMaterialEntry> s_SpriteMaterials = new List<SpriteMaterialEntry>();

    // The renderer's copy of the bar's material with a texture in it, made once for each material and texture
    // and shared by the sprites that show them.
    private static Material SpriteMaterial(Renderer renderer, Material source, Texture texture)
    {
        if (texture == null)
            return source;
        for (int i = s_SpriteMaterials.Count - 1; i >= 0; --i)
        {
            SpriteMaterialEntry entry = s_SpriteMaterials[i];
            if (entry.made == null || entry.source == null)
                s_SpriteMaterials.RemoveAt(i);
            else if (entry.source == source && entry.texture == texture)
                return entry.made;
        }
        renderer.sharedMaterial = source;
        Material copy = renderer.material;
        copy.SetTexture(TextureProperty, texture);
        s_SpriteMaterials.Add(new SpriteMaterialEntry { source = source, texture = texture, made = copy });
        return copy;
    }

    public void UpdateScrollBar()
    {
        if (scrollBar == null)
            return;
        if (!barAlwaysVisible)
        {
            if (scrolling)
            {
                barHoldTimer = BarHoldSeconds;
                barHolding = true;
                barFading = false;
            }
            float a = 0f;
            if (barHolding)
            {
                a = 1f;
                barHoldTimer -= Time.deltaTime;
                if (barHoldTimer <= 0f)
                {
                    barHolding = false;
                    barFadeTimer = BarFadeSeconds;
                    barFading = true;
                }
            }
            if (barFading)
            {
                barFadeTimer -= Time.deltaTime;
                if (barFadeTimer <= 0f)
                    barFading = false;
                a = barFadeTimer / BarFadeSeconds;
            }
            scrollBar.SetColor(new Color(1f, 1f, 1f, a));
        }
        float hv = GetVisibleHeight();
        float p = scroll != null ? scroll.position : 0f;
        float f = BarFraction(p, GetContentHeight(), hv);
        float barHeight = scrollBar.height;
        scrollBar.transform.localPosition =
            new Vector3(UIScale.GetUnitsPerScreenWidth() / 2f - 0.05f,
                        -(hv - barHeight) / 2f + (1f - f) * (hv - barHeight), -0.3f);
    }

    // 0 when the content fits the window: C = H would divide 0 by 0.
    public static float BarFraction(float position, float content, float visible)
    {
        if (content <= visible)
            return 0f;
        return Mathf.Clamp01(position / (content - visible));
    }

    private bool TakesGestures()
    {
        return state != 2 && state != 3 && inputEnabled;
    }

    public void OnDragBegan(GenericTouch touch)
    {
        if (TakesGestures() && HitTest(touch.position.x, touch.position.y))
            scrolling = true;
    }

    public void OnDragMoved(GenericTouch touch)
    {
        if (!scrolling)
            return;
        float k = scroll.position < 0f || scroll.position > scroll.contentBottom ? 0.4f : 1f;
        float m = touch.deltaPosition.y / Screen.height * UIScale.GetUnitsPerScreenHeight() * k;
        scroll.Jump(scroll.position + m);
    }

    public void OnDragEnded(GenericTouch touch)
    {
        if (!scrolling)
            return;
        scrolling = false;
        Vector2 v = touch.GetSwipeVelocity();
        scroll.SetTarget(scroll.target + v.y * Time.fixedDeltaTime * 0.04f);
    }

    public void OnSwiped(GenericTouch touch)
    {
        if (!scrolling || !TakesGestures() || !HitTest(touch.position.x, touch.position.y))
            return;
        Vector2 v = touch.GetSwipeVelocity();
        scroll.SetTarget(scroll.target + v.y * Time.fixedDeltaTime * 0.12f);
    }

    private ListItemHandler Handler()
    {
        if (m_OnSelected == null)
            m_OnSelected = OnItemSelected;
        return m_OnSelected;
    }

    public void OnItemSelected(ListItem item)
    {
        if (state == 2 || state == 3 || scrolling || !RowShown(item))
            return;
        if (ItemSelected != null)
            ItemSelected(item);
    }
}

// The scroll list's position, its spring target and velocity, and the limits it may be pulled to.
public class ScrollState
{
    public ScrollList owner;
    public float velocity;
    public float target;
    public float position;
    public float minPosition;
    public float maxPosition;
    public float contentTop;
    public float contentBottom;

    public ScrollState(ScrollList list)
    {
        owner = list;
        owner.LayoutChanged += OnLayoutChanged;
    }

    // Stops following the owner's layout (the list makes a new state on every enable).
    public void Detach()
    {
        if (owner != null)
            owner.LayoutChanged -= OnLayoutChanged;
    }

    public float GetPosition()
    {
        return position;
    }

    public float GetTarget()
    {
        return target;
    }

    public float GetVelocity()
    {
        return velocity;
    }

    public void SetVelocity(float value)
    {
        velocity = value;
    }

    public void SetPosition(float p)
    {
        position = Mathf.Clamp(p, minPosition, maxPosition);
    }

    public void SetTarget(float t)
    {
        float h = owner.GetVisibleHeight();
        target = Mathf.Clamp(t, minPosition + 0.4f * h, maxPosition - 0.4f * h);
    }

    public void Jump(float p)
    {
        velocity = 0f;
        SetPosition(p);
        SetTarget(position);
    }

    public void Reset()
    {
        velocity = 0f;
        target = 0f;
        position = 0f;
    }

    public void OnLayoutChanged()
    {
        float h = owner.GetVisibleHeight();
        float c = owner.GetContentHeight();
        contentTop = 0f;
        contentBottom = h < c ? c - h : 0f;
        minPosition = contentTop - 0.4f * h;
        maxPosition = contentBottom + 0.4f * h;
    }

    public void Step()
    {
        if (position == target)
            return;
        int steps = SpringSteps.Count(Time.deltaTime);
        float dt = Time.deltaTime / steps;
        for (int i = 0; i < steps && position != target; ++i)
        {
            float a = (-9000f * (position - target) - 1000f * velocity) / 50f;
            velocity += a * dt;
            SetPosition(position + velocity * dt);
            if (Mathf.Abs(position - target) < 0.01f)
                SetPosition(target);
        }
    }
}
