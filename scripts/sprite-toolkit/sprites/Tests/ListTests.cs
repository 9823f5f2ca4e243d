using System.Collections.Generic;
using NUnit.Framework;

namespace SpriteToolkit.Tests
{
    internal class Item : IYQLinkedListItem<Item>
    {
        public readonly string label;
        public Item prev { get; set; }
        public Item next { get; set; }
        public Item(string l) { label = l; }
    }

    [TestFixture, Property("Label", "sprites")]
    public class LinkedListTests
    {
        private static List<string> Walk(YQLinkedList<Item> list)
        {
            var seen = new List<string>();
            for (Item i = list.Head; i != null; i = i.next)
                seen.Add(i.label);
            return seen;
        }

        private static YQLinkedList<Item> ListOf(params Item[] items)
        {
            var list = new YQLinkedList<Item>();
            foreach (Item i in items)
                list.Add(i);
            return list;
        }

        [Test]
        public void AddPutsItemsAtTheHeadAndRemoveRelinksTheNeighbours()
        {
            Item a = new Item("a"), b = new Item("b"), c = new Item("c");
            var list = ListOf(a, b, c);
            CollectionAssert.AreEqual(new[] { "c", "b", "a" }, Walk(list));
            Assert.AreEqual(3, list.Count);
            Assert.IsTrue(list.Remove(b));
            CollectionAssert.AreEqual(new[] { "c", "a" }, Walk(list));
            Assert.AreSame(c, a.prev);
            Assert.IsNull(b.next);
            Assert.IsNull(b.prev);
            Assert.IsTrue(list.Remove(c));
            Assert.AreSame(a, list.Head);
            Assert.IsTrue(list.Remove(a));
            Assert.IsTrue(list.Empty);
            Assert.AreEqual(0, list.Count);
        }

        // Removal takes the item as a member without walking the list; only a missing item or list is refused.
        [Test]
        public void RemovingNothingOrFromAnEmptyListIsRefused()
        {
            Item a = new Item("a"), b = new Item("b");
            var list = ListOf(a, b);
            Assert.IsFalse(list.Remove(null));
            Assert.IsFalse(new YQLinkedList<Item>().Remove(a));
            Assert.AreEqual(2, list.Count);
            CollectionAssert.AreEqual(new[] { "b", "a" }, Walk(list));
        }

        // The item removed during a walk, then what the walk visits.
        [TestCase("c", new[] { "c", "b", "a" })]
        [TestCase("b", new[] { "c", "b", "a" })]
        [TestCase("a", new[] { "c", "b", "a" })]
        public void AWalkThatRemovesItsItemGoesOnWithTheSuccessor(string removed, string[] visited)
        {
            Item a = new Item("a"), b = new Item("b"), c = new Item("c");
            var list = ListOf(a, b, c);
            var seen = new List<string>();
            YQLinkedListIterator<Item> it = list.Begin();
            while (!it.Done)
            {
                seen.Add(it.Current.label);
                if (it.Current.label == removed)
                    list.Remove(it.Current);
                it.Next();
            }
            CollectionAssert.AreEqual(visited, seen);
            Assert.AreEqual(2, list.Count);
            // The finished walk handed its iterator back: the next walk reuses it.
            Assert.AreSame(it, list.Begin());
        }

        [Test]
        public void TwoIteratorsOnTheRemovedItemBothMoveAndAnEmptyWalkIsDoneAtOnce()
        {
            Item a = new Item("a"), b = new Item("b"), c = new Item("c");
            var list = ListOf(a, b, c);
            YQLinkedListIterator<Item> first = list.Begin(), second = list.Begin();
            first.Next();
            second.Next();
            Assert.AreSame(b, first.Current);
            list.Remove(b);
            first.Next();
            second.Next();
            Assert.AreSame(a, first.Current);
            Assert.AreSame(a, second.Current);
            first.End();
            second.End();

            var empty = new YQLinkedList<Item>();
            YQLinkedListIterator<Item> walk = empty.Begin();
            Assert.IsTrue(walk.Done);
            walk.End();
            Assert.AreSame(walk, empty.Begin());
        }

        [Test]
        public void ClearUnlinksEveryItemAndTheCursorReadsAheadOfRemovals()
        {
            Item a = new Item("a"), b = new Item("b"), c = new Item("c");
            var list = ListOf(a, b, c);
            var seen = new List<string>();
            if (list.Rewind())
                do
                {
                    seen.Add(list.Current.label);
                    list.Remove(list.Current);
                } while (list.MoveNext());
            CollectionAssert.AreEqual(new[] { "c", "b", "a" }, seen);

            list = ListOf(a, b, c);
            list.Clear();
            Assert.AreEqual(0, list.Count);
            Assert.IsTrue(list.Empty);
            foreach (Item i in new[] { a, b, c })
                Assert.IsTrue(i.prev == null && i.next == null, i.label + " keeps no links");
            Assert.IsFalse(list.Rewind());
        }

        [Test]
        public void CellsCarryPlainValues()
        {
            var list = new YQLinkedList<YQLinkedListCell<int>>();
            list.Add(new YQLinkedListCell<int>(4));
            list.Add(new YQLinkedListCell<int>(7));
            Assert.AreEqual(7, list.Head.value);
            Assert.AreEqual(4, list.Head.next.value);
        }
    }

    internal class Stepped : ISpriteAnimatable
    {
        public readonly string label;
        public readonly List<string> log;
        public bool leaveWhenStepped;
        public ISpriteAnimatable prev { get; set; }
        public ISpriteAnimatable next { get; set; }
        public Stepped(string l, List<string> shared) { label = l; log = shared; }

        public bool StepAnim(float time)
        {
            log.Add(label + ":" + time);
            if (leaveWhenStepped)
                SpriteAnimator.Remove(this);
            return false;
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class AnimatorListTests
    {
        [SetUp]
        public void Fresh()
        {
            SpriteAnimator.ResetState();
        }

        [Test]
        public void APassStepsTheLastAddedFirstAndRemovalsRelink()
        {
            var log = new List<string>();
            Stepped a = new Stepped("a", log), b = new Stepped("b", log), c = new Stepped("c", log);
            SpriteAnimator.Link(a);
            SpriteAnimator.Link(b);
            SpriteAnimator.Link(c);
            SpriteAnimator.Pass(0.5f);
            CollectionAssert.AreEqual(new[] { "c:0.5", "b:0.5", "a:0.5" }, log);
            SpriteAnimator.Remove(b);
            Assert.AreSame(a, c.next);
            Assert.AreSame(c, a.prev);
            Assert.IsNull(b.next);
            Assert.IsNull(b.prev);
            SpriteAnimator.Remove(c);
            Assert.AreSame(a, SpriteAnimator.Head);
            SpriteAnimator.Remove(a);
            Assert.IsNull(SpriteAnimator.Head);
            Assert.IsNull(a.next);
        }

        // The item that leaves the list while it is stepped; every item is still stepped once.
        [TestCase("c")]
        [TestCase("b")]
        [TestCase("a")]
        public void AnItemLeavingDuringAPassDoesNotStopThePass(string leaving)
        {
            var log = new List<string>();
            var items = new[] { new Stepped("a", log), new Stepped("b", log), new Stepped("c", log) };
            foreach (Stepped s in items)
            {
                s.leaveWhenStepped = s.label == leaving;
                SpriteAnimator.Link(s);
            }
            SpriteAnimator.Pass(1f);
            CollectionAssert.AreEqual(new[] { "c:1", "b:1", "a:1" }, log);
            log.Clear();
            SpriteAnimator.Pass(2f);
            Assert.AreEqual(2, log.Count);
            CollectionAssert.DoesNotContain(log, leaving + ":2");
        }

        [Test]
        public void RemovingAnItemThatIsNotListedChangesNothing()
        {
            var log = new List<string>();
            Stepped a = new Stepped("a", log), stray = new Stepped("x", log);
            SpriteAnimator.Link(a);
            SpriteAnimator.Remove(stray);
            Assert.AreSame(a, SpriteAnimator.Head);
            Assert.IsNull(stray.next);
        }
    }
}
