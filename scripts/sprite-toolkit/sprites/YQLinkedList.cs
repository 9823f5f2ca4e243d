using System.Collections.Generic;

// A doubly linked list of items that carry their own links, walked by its own cursor or by pooled
// iterators that the list moves when the item they stand on is removed.
public class YQLinkedList<T> where T : class, IYQLinkedListItem<T>
{
    protected List<YQLinkedListIterator<T>> activeIters = new List<YQLinkedListIterator<T>>();
    protected List<YQLinkedListIterator<T>> freeIters = new List<YQLinkedListIterator<T>>();
    protected T head;
    protected T cursor;
    protected T lookAhead;
    protected int count;

    public int Count { get { return count; } }
    public bool Empty { get { return head == null; } }
    public T Head { get { return head; } }

    public T Current
    {
        get { return cursor; }
        set { cursor = value; }
    }

    // At the head; the item's own prev is not touched.
    public void Add(T item)
    {
        if (head != null)
        {
            item.next = head;
            head.prev = item;
        }
        head = item;
        ++count;
    }

    // Removes a member without looking for it: callers remove only items of this list.
    public bool Remove(T item)
    {
        if (head == null || item == null)
            return false;
        if (head.Equals(item))
        {
            head = item.next;
            // An iterator standing on the old head steps onto the new head next.
            for (int i = 0; i < activeIters.Count; ++i)
                if (activeIters[i].current != null && activeIters[i].current.Equals(item))
                    activeIters[i].StandBefore(head);
        }
        else
        {
            for (int i = 0; i < activeIters.Count; ++i)
                if (activeIters[i].current != null && activeIters[i].current.Equals(item))
                    activeIters[i].current = item.prev;
            if (item.next != null)
            {
                item.prev.next = item.next;
                item.next.prev = item.prev;
            }
            else if (item.prev != null)
                item.prev.next = null;
        }
        item.next = null;
        item.prev = null;
        --count;
        return true;
    }

    public bool Contains(T item)
    {
        for (T walk = head; walk != null; walk = walk.next)
            if (walk.Equals(item))
                return true;
        return false;
    }

    public void Clear()
    {
        if (head == null)
            return;
        cursor = head;
        while (cursor != null)
        {
            T following = cursor.next;
            cursor.prev = null;
            cursor.next = null;
            cursor = following;
        }
        head = null;
        count = 0;
    }

    public YQLinkedListIterator<T> Begin()
    {
        YQLinkedListIterator<T> it;
        if (freeIters.Count > 0)
        {
            it = freeIters[freeIters.Count - 1];
            freeIters.RemoveAt(freeIters.Count - 1);
        }
        else
            it = new YQLinkedListIterator<T>();
        activeIters.Add(it);
        it.Begin(this);
        return it;
    }

    public void EndIteration(YQLinkedListIterator<T> it)
    {
        if (activeIters.Remove(it))
            freeIters.Add(it);
    }

    public bool Rewind()
    {
        cursor = head;
        if (cursor == null)
        {
            lookAhead = null;
            return false;
        }
        lookAhead = cursor.next;
        return true;
    }

    public bool MoveNext()
    {
        cursor = lookAhead;
        if (cursor != null)
            lookAhead = cursor.next;
        return cursor != null;
    }
}

public class YQLinkedListIterator<T> where T : class, IYQLinkedListItem<T>
{
    public T current;
    public YQLinkedList<T> list;
    // Set back before the head: the next step lands on this item.
    private T m_Pending;
    private bool m_BeforeHead;

    public bool Begin(YQLinkedList<T> l)
    {
        list = l;
        current = l.Head;
        m_BeforeHead = false;
        m_Pending = null;
        return current == null;
    }

    internal void StandBefore(T newHead)
    {
        current = null;
        m_Pending = newHead;
        m_BeforeHead = true;
    }

    public T Current
    {
        get { return current; }
        set
        {
            current = value;
            m_BeforeHead = false;
        }
    }

    public bool Done { get { return current == null && !m_BeforeHead; } }

    public bool Next()
    {
        if (Step())
            return true;
        End();
        return false;
    }

    public bool NextNoRemove()
    {
        return Step();
    }

    private bool Step()
    {
        if (m_BeforeHead)
        {
            m_BeforeHead = false;
            current = m_Pending;
            m_Pending = null;
        }
        else if (current != null)
            current = current.next;
        return current != null;
    }

    public void End()
    {
        if (list != null)
            list.EndIteration(this);
    }
}

// Puts any value in a YQLinkedList.
public class YQLinkedListCell<V> : IYQLinkedListItem<YQLinkedListCell<V>>
{
    public V value;
    private YQLinkedListCell<V> m_Prev, m_Next;

    public YQLinkedListCell(V v)
    {
        value = v;
    }

    public YQLinkedListCell<V> prev
    {
        get { return m_Prev; }
        set { m_Prev = value; }
    }

    public YQLinkedListCell<V> next
    {
        get { return m_Next; }
        set { m_Next = value; }
    }
}
