#pragma once

#include <cstddef>

// Intrusive doubly linked lists: objects embed their nodes, so joining and leaving a list never
// allocates. An unlinked node has both links null; a list's head links to itself when empty.
class ListElement
{
public:
    ListElement() = default;
    // A copy starts unlinked; assignment keeps the node's own links.
    ListElement(const ListElement&) {}
    ListElement& operator=(const ListElement&) { return *this; }
    // A node that goes away while linked leaves its list first.
    ~ListElement() { RemoveFromList(); }

    bool IsInList() const { return m_Prev != nullptr; }
    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

    // Joins the neighbours to each other; an unlinked node is left alone.
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }

    // Links this node just before position (unlinking it first); nothing when position is this node.
    void InsertInList(ListElement* position)
    {
        if (position == this)
            return;
        RemoveFromList();
        m_Prev = position->m_Prev;
        m_Next = position;
        m_Prev->m_Next = this;
        position->m_Prev = this;
    }

protected:
    template <class T> friend class List;
    template <class T> friend class ListWalker;

    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};

// A node that knows its owner.
template <class T> class ListNode : public ListElement
{
public:
    explicit ListNode(T* data = nullptr) : m_Data(data) {}

    T* GetData() const { return m_Data; }
    void SetData(T* data) { m_Data = data; }
    ListNode* GetPrevNode() const { return static_cast<ListNode*>(m_Prev); }
    ListNode* GetNextNode() const { return static_cast<ListNode*>(m_Next); }

    // position's list gains node just before position.
    static void InsertBefore(ListNode& position, ListNode& node) { node.InsertInList(&position); }

private:
    T* m_Data;
};

template <class T> class ListIterator
{
public:
    explicit ListIterator(ListElement* node) : m_Node(node) {}
    T& operator*() const { return *static_cast<T*>(m_Node); }
    T* operator->() const { return static_cast<T*>(m_Node); }
    ListIterator& operator++()
    {
        m_Node = m_Node->GetNext();
        return *this;
    }
    ListIterator& operator--()
    {
        m_Node = m_Node->GetPrev();
        return *this;
    }
    bool operator==(const ListIterator& o) const { return m_Node == o.m_Node; }
    bool operator!=(const ListIterator& o) const { return m_Node != o.m_Node; }
    T* GetNode() const { return static_cast<T*>(m_Node); }

private:
    ListElement* m_Node;
};

// A ring of T nodes (T derives from ListElement) through a head; the list owns nothing.
template <class T> class List
{
public:
    typedef ListIterator<T> iterator;

    List() { Reset(); }
    ~List() { Clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    iterator begin() { return iterator(m_Root.m_Next); }
    iterator end() { return iterator(&m_Root); }
    T& Front() { return *static_cast<T*>(m_Root.m_Next); }
    T& Back() { return *static_cast<T*>(m_Root.m_Prev); }

    // Moves the node (from any list) to the end.
    void PushBack(T& node) { static_cast<ListElement&>(node).InsertInList(&m_Root); }
    void PushFront(T& node) { static_cast<ListElement&>(node).InsertInList(m_Root.m_Next); }
    void InsertBefore(iterator position, T& node)
    {
        static_cast<ListElement&>(node).InsertInList(position.GetNode());
    }

    // Unlinks every node and empties the list.
    void Clear()
    {
        ListElement* node = m_Root.m_Next;
        while (node != &m_Root)
        {
            ListElement* next = node->m_Next;
            node->m_Prev = nullptr;
            node->m_Next = nullptr;
            node = next;
        }
        Reset();
    }

    // Moves every node of source, in order, to the end of this list.
    void AppendAll(List& source)
    {
        if (&source == this || source.IsEmpty())
            return;
        ListElement* first = source.m_Root.m_Next;
        ListElement* last = source.m_Root.m_Prev;
        first->m_Prev = m_Root.m_Prev;
        m_Root.m_Prev->m_Next = first;
        last->m_Next = &m_Root;
        m_Root.m_Prev = last;
        source.Reset();
    }

    void Swap(List& other) { SwapRings(m_Root, other.m_Root); }

    size_t Size() const
    {
        size_t count = 0;
        for (const ListElement* node = m_Root.m_Next; node != &m_Root; node = node->m_Next)
            ++count;
        return count;
    }

private:
    template <class U> friend class ListWalker;

    void Reset()
    {
        m_Root.m_Prev = &m_Root;
        m_Root.m_Next = &m_Root;
    }

    // Exchanges the rings of two heads; an emptied head links to itself.
    static void SwapRings(ListElement& a, ListElement& b)
    {
        ListElement* aFirst = a.m_Next == &a ? nullptr : a.m_Next;
        ListElement* aLast = a.m_Prev;
        ListElement* bFirst = b.m_Next == &b ? nullptr : b.m_Next;
        ListElement* bLast = b.m_Prev;
        TakeRing(a, bFirst, bLast);
        TakeRing(b, aFirst, aLast);
    }
    static void TakeRing(ListElement& head, ListElement* first, ListElement* last)
    {
        if (!first)
        {
            head.m_Prev = head.m_Next = &head;
            return;
        }
        head.m_Next = first;
        head.m_Prev = last;
        first->m_Prev = &head;
        last->m_Next = &head;
    }

    // The head is linked to itself, never unlinked: its destructor must not touch it.
    struct Root : ListElement
    {
        ~Root()
        {
            m_Prev = nullptr;
            m_Next = nullptr;
        }
    };
    Root m_Root;
};

// Walks a snapshot of a list while the visited code may link or unlink nodes. Nodes unlinked before
// their turn are skipped; nodes linked during the walk land after the visited ones and are not visited.
template <class T> class ListWalker
{
public:
    explicit ListWalker(List<T>& list) : m_List(list) { m_Held.Swap(list); }
    // A walk stopped early hands the nodes it still holds back to the list, in order.
    ~ListWalker() { m_List.AppendAll(m_Held); }
    ListWalker(const ListWalker&) = delete;
    ListWalker& operator=(const ListWalker&) = delete;

    bool Next()
    {
        if (m_Held.IsEmpty())
        {
            m_Current = nullptr;
            return false;
        }
        m_Current = &m_Held.Front();
        m_List.PushBack(*m_Current);
        return true;
    }
    T* GetCurrentNode() const { return m_Current; }

private:
    List<T>& m_List;
    List<T> m_Held;
    T* m_Current = nullptr;
};
