/*
 * Checks an intrusive doubly linked list through small items that carry their own link node. The
 * tests push, insert, swap, append and remove nodes, then read the order back as a string of
 * one-letter names, so "CA" means C comes before A. A node sits in at most one list, which is why
 * pushing it elsewhere also shortens the list it came from. The last test changes the list while a
 * walker goes through it.
 */
#include "Runtime/Utilities/LinkedList.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The node gets a pointer to its owner, which GetData() hands back, so an Item has to stay at its
// address while linked.
struct Item
{
    explicit Item(char n) : name(n), node(this) {}
    char name;
    ListNode<Item> node;
};
typedef List<ListNode<Item>> ItemList;

std::string Names(ItemList& list)
{
    std::string s;
    for (ListNode<Item>& n : list)
        s += n.GetData()->name;
    return s;
}
} // namespace

TEST(IntrusiveList, PushMovesBetweenListsAndRemoveUnlinks)
{
    Item a('A'), b('B'), c('C');
    ItemList first, second;
    first.PushBack(a.node);
    first.PushBack(b.node);
    second.PushBack(c.node);
    // No removal is needed first: the push unlinks A from its old list, leaving "B" there.
    second.PushBack(a.node); // moves A
    EXPECT_EQ(Names(first), "B");
    EXPECT_EQ(Names(second), "CA");
    EXPECT_EQ(second.Size(), 2u);

    ListNode<Item>::InsertBefore(c.node, b.node);
    EXPECT_EQ(Names(second), "BCA");
    EXPECT_TRUE(first.IsEmpty());
    // Inserting a node before itself has to leave the order alone instead of unlinking it from its
    // own neighbour.
    ListNode<Item>::InsertBefore(b.node, b.node);
    EXPECT_EQ(Names(second), "BCA");

    Item lonely('L');
    lonely.node.RemoveFromList();
    EXPECT_FALSE(lonely.node.IsInList());

    ItemList single;
    single.PushBack(lonely.node);
    lonely.node.RemoveFromList();
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_EQ(single.Size(), 0u);
    EXPECT_EQ(lonely.node.GetPrev(), nullptr);
    EXPECT_EQ(lonely.node.GetNext(), nullptr);

    second.Clear();
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_FALSE(a.node.IsInList());
    EXPECT_FALSE(b.node.IsInList());
}

TEST(IntrusiveList, SwapAndAppendAllKeepOrder)
{
    Item a('A'), b('B'), c('C'), d('D');
    ItemList empty, three;
    three.PushBack(a.node);
    three.PushBack(b.node);
    three.PushBack(c.node);
    empty.Swap(three);
    EXPECT_EQ(Names(empty), "ABC");
    EXPECT_TRUE(three.IsEmpty());
    EXPECT_EQ(three.Size(), 0u);
    // Both heads still form proper rings: pushing works on each.
    three.PushBack(d.node);
    EXPECT_EQ(Names(three), "D");
    EXPECT_EQ(&empty.Back(), &c.node);

    three.AppendAll(empty);
    EXPECT_EQ(Names(three), "DABC");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(&three.Back(), &c.node);
    empty.PushBack(b.node);
    EXPECT_EQ(Names(three), "DAC");
    EXPECT_EQ(Names(empty), "B");
}

TEST(IntrusiveList, NodeLeavesItsListWhenDestroyed)
{
    ItemList list;
    Item a('A');
    {
        Item temporary('T');
        // The temporary is destroyed before the list, so its destructor has to unlink it or the
        // list would keep a dangling node.
        list.PushBack(a.node);
        list.PushBack(temporary.node);
    }
    EXPECT_EQ(Names(list), "A");
}

TEST(IntrusiveList, WalkerVisitsTheSnapshot)
{
    Item a('A'), b('B'), c('C'), d('D');
    ItemList list;
    list.PushBack(a.node);
    list.PushBack(b.node);
    list.PushBack(c.node);

    std::string visited;
    {
        ListWalker<ListNode<Item>> walker(list);
        while (walker.Next())
        {
            Item* item = walker.GetCurrentNode()->GetData();
            visited += item->name;
            // C is removed before the walker reaches it and is not visited. D is pushed during the
            // walk, so it stays in the list but is not visited either: "AB" visited, "ABD" left.
            if (item == &a)
                c.node.RemoveFromList();
            if (item == &b)
                list.PushBack(d.node);
        }
    }
    EXPECT_EQ(visited, "AB");
    EXPECT_EQ(Names(list), "ABD");

    // Stopped after the first node: the rest go back in order.
    {
        ListWalker<ListNode<Item>> walker(list);
        ASSERT_TRUE(walker.Next());
    }
    EXPECT_EQ(Names(list), "ABD");
}
