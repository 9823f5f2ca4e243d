using System.Collections.Generic;
using VantleEngine;

// The lists' base; until the lists are built, rows are kept in order and given back to the pool.
public abstract class ListContainer : UIWidget
{
    public float itemWidth = 0.9f;
    public float listHeight = 0.61f;
    public List<ListItem> items = new List<ListItem>();
    public event System.Action LayoutChanged;
    private float m_CachedItemWidth = -1f;

    public override void UpdateWidget()
    {
    }

    public virtual void AddItem(ListItem item)
    {
        item.transform.parent = transform;
        items.Add(item);
    }

    public virtual void RemoveAllItems()
    {
        foreach (ListItem item in items)
            if (item != null)
            {
                if (UIObjectPool.Instance != null)
                    UIObjectPool.Instance.Return(item.gameObject);
                else
                    Object.Destroy(item.gameObject);
            }
        items.Clear();
    }

    public virtual void Layout()
    {
        if (LayoutChanged != null)
            LayoutChanged();
    }

    public float GetItemWidth()
    {
        if (m_CachedItemWidth == -1f)
        {
            float w = itemWidth == -1f ? UIScale.GetUnitsPerScreenWidth() / 5f : itemWidth;
            int n = (int)Mathf.Round(w * 100f);
            n -= n % 2;
            m_CachedItemWidth = n / 100f;
        }
        return m_CachedItemWidth;
    }
}

// Rows side by side; until built, only its selection event.
public class HorizontalList : ListContainer
{
    public event ListItemHandler ItemSelected;

    public void RaiseItemSelected(ListItem item)
    {
        if (ItemSelected != null)
            ItemSelected(item);
    }
}

// Rows stacked and scrolled; until built, only its selection event.
public class ScrollList : ListContainer
{
    public event ListItemHandler ItemSelected;

    public void RaiseItemSelected(ListItem item)
    {
        if (ItemSelected != null)
            ItemSelected(item);
    }
}

// One row centred at a time; until built, its two events and the current index.
public class PagedList : ListContainer
{
    public event ListItemHandler ItemSelected;
    public event ListItemHandler CurrentChanged;
    public int currentIndex;

    public ListItem GetCurrentItem()
    {
        return currentIndex >= 0 && currentIndex < items.Count ? items[currentIndex] : null;
    }

    public void SetCurrentIndex(int index)
    {
        currentIndex = index;
        if (CurrentChanged != null)
            CurrentChanged(GetCurrentItem());
    }

    public void RaiseItemSelected(ListItem item)
    {
        if (ItemSelected != null)
            ItemSelected(item);
    }
}
