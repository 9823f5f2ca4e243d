using VantleEngine;

// One row centred at a time with its neighbours beside it: dragged sideways, swiped to the previous or
// next row, settled by a damped spring; wraps round when at least a screen's worth of rows is held. A list
// made to fit holds rows that fit the screen still.
public class PagedList : ListContainer
{
    public const float CooldownSeconds = 0.2f;
    public const float CrossFraction = 0.51f;

    public event ListItemHandler CurrentChanged;
    public event ListItemHandler ItemSelected;
    public bool noWrap;
    // Rows that all fit the screen's width stand still, centred as one row: a tap makes a row current where it
    // stands, and a drag or a swipe moves nothing.
    public bool fitRow;
    public bool inputEnabled = true;
    public float pageChangeCooldown;
    public bool dragging;
    public int currentIndex;
    public float springVelocity;
    public float dragOffset;
    public bool pageCrossed;
    public float springPosition;

    private ListItemHandler m_OnSelected;
    private GestureHandler m_OnSwiped, m_OnDragBegan, m_OnDragMoved, m_OnDragEnded;

    public override void UpdateWidget()
    {
        if (pageChangeCooldown > 0f)
            pageChangeCooldown = Mathf.Max(0f, pageChangeCooldown - Time.deltaTime);
        PlaceRows();
    }

    public override void Update()
    {
        base.Update();
        OnLayoutDone();
    }

    public override void OnDisable()
    {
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
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        if (dispatcher != null)
        {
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
        UpdateWidget();
        OnLayoutDone();
    }

    public override Vector2 GetSize()
    {
        return new Vector2(UIScale.GetUnitsPerScreenWidth(), listHeight);
    }

    public override void RemoveAllItems()
    {
        base.RemoveAllItems();
        currentIndex = 0;
    }

    public override void RemoveItem(ListItem item)
    {
        item.Selected -= Handler();
        base.RemoveItem(item);
    }

    public override void AddItem(ListItem item)
    {
        base.AddItem(item);
        item.Selected += Handler();
    }

    // The row at index gives its place to another (made when first needed); the old row goes as a removed
    // one does.
    public void ReplaceItem(int index, ListItem item)
    {
        ListItem old = items[index];
        old.Selected -= Handler();
        item.transform.parent = transform;
        item.transform.localPosition = old.transform.localPosition;
        items[index] = item;
        item.Selected += Handler();
        item.OnAdded();
        old.ReleasePress();
        old.Release();
        if (UIObjectPool.Instance != null)
            UIObjectPool.Instance.Return(old.gameObject);
        else
            Object.Destroy(old.gameObject);
    }

    public override void Layout()
    {
        bool wraps = Wraps();
        for (int i = 0; i < items.Count; ++i)
        {
            var arrows = items[i] as ArrowListItem;
            if (arrows != null)
                arrows.SetArrowsEnabled(!wraps);
        }
        dragging = false;
        springVelocity = 0f;
        dragOffset = 0f;
        pageCrossed = false;
        springPosition = 0f;
        base.Layout();
    }

    public int GetSideCount()
    {
        return SideCountFor(UIScale.GetUnitsPerScreenWidth(), GetItemWidth());
    }

    public static int SideCountFor(float screenWidth, float pitch)
    {
        return Mathf.CeilToInt((screenWidth - pitch) / 2f / pitch);
    }

    public int GetVisibleCount()
    {
        return 2 * GetSideCount() + 1;
    }

    public bool Wraps()
    {
        return !noWrap && items.Count >= GetVisibleCount();
    }

    public bool HoldsRowStill()
    {
        return fitRow && !Wraps() && items.Count * GetItemWidth() <= UIScale.GetUnitsPerScreenWidth() + 0.001f;
    }

    public float GetLeftMargin()
    {
        return (UIScale.GetUnitsPerScreenWidth() - GetItemWidth() * (GetVisibleCount() - 1)) / 2f;
    }

    public int GetCurrentIndex()
    {
        return currentIndex;
    }

    public ListItem GetCurrentItem()
    {
        return currentIndex >= 0 && currentIndex < items.Count ? items[currentIndex] : null;
    }

    public void SetCurrentIndex(int index)
    {
        int n = items.Count;
        currentIndex = index;
        if (Wraps())
        {
            if (currentIndex >= n)
                currentIndex = 0;
            else if (currentIndex < 0)
                currentIndex = n - 1;
        }
        else if (currentIndex >= n)
            currentIndex = n - 1;
        else if (currentIndex < 0)
            currentIndex = 0;
        if (dragging)
            pageChangeCooldown = CooldownSeconds;
        else
        {
            dragOffset = 0f;
            pageCrossed = false;
            if (n > 0)
                springPosition = items[currentIndex].transform.localPosition.x;
        }
        if (CurrentChanged != null)
            CurrentChanged(GetCurrentItem());
    }

    public bool IsInputEnabled()
    {
        return inputEnabled;
    }

    public void SetInputEnabled(bool value)
    {
        inputEnabled = value;
    }

    public bool IsDragging()
    {
        return dragging;
    }

    public static float PixelsToUnitsX(float pixels)
    {
        return pixels / Screen.width * UIScale.GetUnitsPerScreenWidth();
    }

    public float GetRowOffset(int index)
    {
        return RowOffsetFor(index, currentIndex, items.Count, GetSideCount(), Wraps(), GetItemWidth());
    }

    public static float RowOffsetFor(int index, int current, int count, int side, bool wraps, float pitch)
    {
        int d = index - current;
        if (wraps)
        {
            if (d < -side)
                d += count;
            if (d > count - (2 * side + 1) + side)
                d -= count;
        }
        return d * pitch;
    }

    public void StepSpring()
    {
        if (dragging)
            return;
        float target = GetRowOffset(currentIndex);
        if (springPosition == target)
            return;
        int steps = SpringSteps.Count(Time.deltaTime);
        float dt = Time.deltaTime / steps;
        for (int i = 0; i < steps && springPosition != target; ++i)
        {
            float a = (-5000f * (springPosition - target) - 800f * springVelocity) / 50f;
            springVelocity += a * dt;
            springPosition += springVelocity * dt;
            if (Mathf.Abs(springPosition - target) < 0.01f)
            {
                springPosition = target;
                springVelocity = 0f;
            }
        }
    }

    public float GetDragDisplayOffset()
    {
        float o = dragOffset;
        if (o > CrossFraction)
            o -= 1f;
        if (o < -CrossFraction)
            o += 1f;
        return o * GetItemWidth();
    }

    // Rows are written only when their rounded place changes, so a list at rest writes nothing.
    public void PlaceRows()
    {
        if (items.Count == 0)
            return;
        if (HoldsRowStill())
        {
            PlaceStillRows();
            return;
        }
        StepSpring();
        float shift = dragging ? GetDragDisplayOffset() : springPosition;
        for (int i = 0; i < items.Count; ++i)
        {
            UpdateEmphasis(i);
            Vector3 p = UIUtils.RoundVector3(GetRowOffset(i) + shift, 0f, 0f);
            Transform t = items[i].transform;
            if (t.localPosition != p)
                t.localPosition = p;
        }
    }

    private void PlaceStillRows()
    {
        float pitch = GetItemWidth();
        for (int i = 0; i < items.Count; ++i)
        {
            items[i].SetEmphasis(i == currentIndex ? 1f : 0f);
            Vector3 p = UIUtils.RoundVector3((i - (items.Count - 1) / 2f) * pitch, 0f, 0f);
            Transform t = items[i].transform;
            if (t.localPosition != p)
                t.localPosition = p;
        }
    }

    public void UpdateEmphasis(int index)
    {
        int n = items.Count;
        float o = dragOffset;
        float a = Mathf.Abs(o);
        bool current = index == currentIndex;
        bool previous = index == currentIndex - 1 || index == currentIndex - 1 + n;
        bool next = index == currentIndex + 1 || index == currentIndex + 1 - n;
        float v = 0f;
        if (current)
            v = a <= CrossFraction ? 1f - a : a;
        // Separate tests: in a two-row list the other row is both the previous and the next one.
        if (!current && ((previous && o > 0f) || (next && o < 0f)) && a <= CrossFraction)
            v = a;
        if (!current && ((previous && o < 0f) || (next && o > 0f)) && a > CrossFraction)
            v = 1f - a;
        items[index].SetEmphasis(v);
    }

    public void ApplyDrag(GenericTouch touch)
    {
        float m = PixelsToUnitsX(touch.deltaPosition.x) / GetItemWidth();
        float o = dragOffset + m;
        bool keep = true;
        if (o >= 1f && pageCrossed)
        {
            pageCrossed = false;
            o -= 1f;
        }
        else if (o <= -1f && pageCrossed)
        {
            pageCrossed = false;
            o += 1f;
        }
        if (o > CrossFraction && !pageCrossed)
        {
            if (!Wraps() && currentIndex == 0)
                keep = false;
            else
            {
                SetCurrentIndex(currentIndex - 1);
                pageCrossed = true;
            }
        }
        else if (o < -CrossFraction && !pageCrossed)
        {
            if (!Wraps() && currentIndex == items.Count - 1)
                keep = false;
            else
            {
                SetCurrentIndex(currentIndex + 1);
                pageCrossed = true;
            }
        }
        else if (o >= -CrossFraction && o < 0f && pageCrossed)
        {
            SetCurrentIndex(currentIndex - 1);
            pageCrossed = false;
        }
        else if (o > 0f && o <= CrossFraction && pageCrossed)
        {
            SetCurrentIndex(currentIndex + 1);
            pageCrossed = false;
        }
        if (keep)
            dragOffset = o;
    }

    private bool TakesGestures()
    {
        return state != 2 && state != 3 && inputEnabled;
    }

    public void OnDragBegan(GenericTouch touch)
    {
        if (!TakesGestures() || HoldsRowStill() || !HitTest(touch.position.x, touch.position.y))
            return;
        dragging = true;
        dragOffset = 0f;
        pageCrossed = false;
        ApplyDrag(touch);
    }

    public void OnDragMoved(GenericTouch touch)
    {
        if (dragging)
            ApplyDrag(touch);
    }

    public void OnDragEnded(GenericTouch touch)
    {
        if (!dragging || currentIndex < 0 || currentIndex >= items.Count)
            return;
        springPosition = items[currentIndex].transform.localPosition.x;
        dragOffset = 0f;
        pageCrossed = false;
        dragging = false;
        ApplyDrag(touch);
    }

    public void OnSwiped(GenericTouch touch)
    {
        if (!TakesGestures() || HoldsRowStill() || !HitTest(touch.position.x, touch.position.y) ||
            pageChangeCooldown != 0f)
            return;
        Vector2 v = touch.GetSwipeVelocity();
        if (v.x > 0f)
            SetCurrentIndex(currentIndex - 1);
        else if (v.x < 0f)
            SetCurrentIndex(currentIndex + 1);
    }

    private ListItemHandler Handler()
    {
        if (m_OnSelected == null)
            m_OnSelected = OnItemSelected;
        return m_OnSelected;
    }

    public void OnItemSelected(ListItem item)
    {
        if (state == 2 || state == 3 || dragging)
            return;
        if (ItemSelected != null)
            ItemSelected(item);
        int index = items.IndexOf(item);
        if (index >= 0)
            SetCurrentIndex(index);
    }
}
