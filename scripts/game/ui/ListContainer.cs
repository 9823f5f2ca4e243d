using System.Collections.Generic;
using VantleEngine;

// The lists' base: rows in display order, parented under the list, given the list's state and handed back
// to the UI object pool when removed; every re-layout is announced.
public abstract class ListContainer : UIWidget
{
    public List<ListItem> items = new List<ListItem>();
    public event System.Action LayoutChanged;
    public float itemWidth = 0.9f;
    public float listHeight = 0.61f;
    public float cachedItemWidth = -1f;

    public override void ApplyState(int value)
    {
        for (int i = 0; i < items.Count; ++i)
            items[i].SetState(value);
    }

    public override void OnEnable()
    {
        for (int i = 0; i < items.Count; ++i)
            items[i].OnAdded();
    }

    // Rows already destroyed (a level going away) are only dropped.
    public virtual void RemoveAllItems()
    {
        while (items.Count > 0)
        {
            if (items[0] == null)
                items.RemoveAt(0);
            else
                RemoveItem(items[0]);
        }
        items.Clear();
    }

    // The row lets go of its press first: a row removed while pressed would keep the claim and leave
    // every other row dead.
    public virtual void RemoveItem(ListItem item)
    {
        item.ReleasePress();
        item.Release();
        if (UIObjectPool.Instance != null)
            UIObjectPool.Instance.Return(item.gameObject);
        else
            Object.Destroy(item.gameObject);
        items.Remove(item);
    }

    public virtual void AddItem(ListItem item)
    {
        item.transform.parent = transform;
        items.Add(item);
        item.OnAdded();
    }

    public virtual void Layout()
    {
        if (LayoutChanged != null)
            LayoutChanged();
        UpdateWidget();
        OnLayoutDone();
    }

    public virtual void OnLayoutDone()
    {
    }

    public float GetItemWidth()
    {
        if (cachedItemWidth == -1f)
            cachedItemWidth = PitchFor(itemWidth, UIScale.GetUnitsPerScreenWidth());
        return cachedItemWidth;
    }

    // A multiple of 0.02 units; -1 asks for a fifth of the screen's width.
    public static float PitchFor(float configured, float screenWidth)
    {
        float w = configured == -1f ? screenWidth / 5f : configured;
        int n = (int)Mathf.Round(w * 100f);
        n -= n % 2;
        return n / 100f;
    }

    public int GetCount()
    {
        return items.Count;
    }

    public int GetLastIndex()
    {
        return items.Count - 1;
    }

    public ListItem GetItem(int index)
    {
        return items[index];
    }

    public void DisableItems()
    {
        for (int i = 0; i < items.Count; ++i)
            items[i].SetState(2);
    }
}

// Rows side by side at the row pitch, centred on the list's origin.
public class HorizontalList : ListContainer
{
    public event ListItemHandler ItemSelected;
    private ListItemHandler m_OnSelected;

    public override void UpdateWidget()
    {
    }

    public override void OnDisable()
    {
    }

    public override void OnEnable()
    {
        base.OnEnable();
        for (int i = 0; i < items.Count; ++i)
        {
            var arrows = items[i] as ArrowListItem;
            if (arrows != null)
                arrows.SetArrowsEnabled(true);
        }
    }

    public override Vector2 GetSize()
    {
        return new Vector2(UIScale.GetUnitsPerScreenWidth(), listHeight);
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

    public override void Layout()
    {
        float w = GetItemWidth();
        int n = items.Count;
        for (int i = 0; i < n; ++i)
            items[i].transform.localPosition = new Vector3(-n * w / 2f + w / 2f + i * w, 0f, 0f);
        base.Layout();
    }

    private ListItemHandler Handler()
    {
        if (m_OnSelected == null)
            m_OnSelected = OnItemSelected;
        return m_OnSelected;
    }

    private void OnItemSelected(ListItem item)
    {
        if (state == 2 || state == 3)
            return;
        if (ItemSelected != null)
            ItemSelected(item);
    }
}
