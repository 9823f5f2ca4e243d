using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;

namespace GameServices.Tests
{
    // Least-recently-used order, eviction of the oldest unreferenced entry past the size, the reference floor.
    [TestFixture, Property("Label", "services-assets")]
    public class MemoryAssetCacheTests
    {
        // A cache of count entries "a0".."a(count-1)", version 1, with the given entries unreferenced.
        private static MemoryAssetCache Filled(int count, params int[] unreferenced)
        {
            var cache = new MemoryAssetCache();
            for (int i = 0; i < count; i++)
                cache.Add("a" + i, 1, null);
            foreach (int i in unreferenced)
                cache.Entries[i].ReleaseReference();
            return cache;
        }

        private static List<string> Names(MemoryAssetCache cache)
        {
            return cache.Entries.Select(e => e.name).ToList();
        }

        [TestCase(29, new int[] { 0 }, 30, null, TestName = "the 30th addition evicts nothing")]
        [TestCase(30, new int[] { 4, 9 }, 30, "a4", TestName = "the 31st addition evicts the oldest unreferenced entry")]
        [TestCase(30, new int[0], 31, null, TestName = "with all 30 held the cache grows to 31")]
        public void AddingPastTheSizeEvictsAtMostOneUnreferencedEntry(int count, int[] unreferenced, int after, string evicted)
        {
            MemoryAssetCache cache = Filled(count, unreferenced);
            MemoryAsset gone = evicted == null ? null : cache.Find(evicted, 1);
            MemoryAsset added = cache.Add("new", 2, null);
            Assert.AreEqual(after, cache.Entries.Count);
            Assert.AreSame(added, cache.Entries.Last());
            Assert.AreEqual(1, added.references);
            var expected = Enumerable.Range(0, count).Select(i => "a" + i).Where(n => n != evicted).ToList();
            expected.Add("new");
            CollectionAssert.AreEqual(expected, Names(cache));
            if (gone != null)
            {
                Assert.IsNull(gone.name);
                Assert.AreEqual(0, gone.version);
            }
        }

        [Test]
        public void AddingACachedNameAndVersionAddsAReferenceAndMovesItLastWhileFindKeepsTheOrder()
        {
            MemoryAssetCache cache = Filled(3);
            MemoryAsset first = cache.Entries[0];
            Assert.AreSame(first, cache.Find("a0", 1));
            Assert.IsNull(cache.Find("a0", 2));
            CollectionAssert.AreEqual(new[] { "a0", "a1", "a2" }, Names(cache));
            Assert.AreSame(first, cache.Add("a0", 1, null));
            Assert.AreEqual(2, first.references);
            CollectionAssert.AreEqual(new[] { "a1", "a2", "a0" }, Names(cache));
            Assert.AreSame(cache.Entries[0], cache.TakeToEnd("a1", 1));
            CollectionAssert.AreEqual(new[] { "a2", "a0", "a1" }, Names(cache));
        }

        [Test]
        public void ReleasingStopsAtZeroAndUnloadingDropsUnusedThenEverything()
        {
            var asset = new MemoryAsset("x", 3, null);
            asset.ReleaseReference();
            asset.ReleaseReference();
            Assert.AreEqual(0, asset.references);

            MemoryAssetCache cache = Filled(4, 1, 3);
            cache.UnloadUnused();
            CollectionAssert.AreEqual(new[] { "a0", "a2" }, Names(cache));
            MemoryAsset held = cache.Entries[0];
            cache.UnloadAll();
            Assert.AreEqual(0, cache.Entries.Count);
            Assert.IsNull(held.name);
            cache.UnloadAll();
            Assert.AreEqual(0, cache.Entries.Count);
        }
    }
}
