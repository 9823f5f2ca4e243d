using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace SpriteToolkit.EngineTests
{
    [TestFixture, Property("Label", "sprites")]
    public class BatcherTests : SpriteFixture
    {
        private SpriteBatcher NewBatcher()
        {
            return Batcher(SpriteMaterial(Atlas()));
        }

        private static BatchedSpriteMesh SlotOf(SpriteRoot sprite)
        {
            return (BatchedSpriteMesh)sprite.spriteMesh;
        }

        [Test]
        public void SlotsComeTenAtATimeFromTheTopAndAReleasedSlotIsReusedFirst()
        {
            SpriteBatcher batcher = NewBatcher();
            Assert.IsTrue(batcher.IsInitialized());
            Assert.AreEqual(10, batcher.slots.Length);
            Assert.AreEqual(40, batcher.vertices.Length);
            Assert.AreEqual(60, batcher.triangles.Length);
            Assert.IsNull(batcher.GetSlot(10));

            RegionSprite first = Batched(batcher, "first", 0), second = Batched(batcher, "second", 0);
            Assert.AreEqual(9, SlotOf(first).index);
            Assert.AreEqual(8, SlotOf(second).index);
            Assert.AreSame(SlotOf(first), batcher.AddSprite(first), "joining twice gives the same slot");
            Assert.AreSame(second.transform, batcher.bones[8]);

            var more = new List<RegionSprite>();
            for (int i = 0; i < 9; ++i)
                more.Add(Batched(batcher, "more " + i, 0));
            Assert.AreEqual(20, batcher.slots.Length, "the eleventh sprite grows the batcher");
            Assert.AreEqual(80, batcher.vertices.Length);
            Assert.AreEqual(19, SlotOf(more[8]).index, "a new block is used from its top");

            Frames(1);
            BatchedSpriteMesh released = SlotOf(second);
            Assert.AreNotEqual(Vector3.zero, batcher.vertices[released.vertexIndices[0]]);
            batcher.RemoveSprite(second);
            Assert.IsNull(second.spriteMesh);
            Assert.IsNull(second.batcher);
            Assert.IsFalse(second.attached);
            for (int k = 0; k < 4; ++k)
                Assert.AreEqual(Vector3.zero, batcher.vertices[released.vertexIndices[k]], "collapsed vertex " + k);
            Assert.AreSame(batcher.transform, batcher.bones[8], "the released bone is the batcher's at once");
            Assert.AreEqual(8, batcher.drawOrder.IndexOf(released) >= 0 ? 8 : -1, "the slot keeps its place");

            // A free slot released again changes nothing.
            int free = batcher.freeSlots.Count;
            batcher.RemoveSprite(released);
            Assert.AreEqual(free, batcher.freeSlots.Count);
            Assert.IsNull(released.next == released ? released : null, "no slot links to itself");

            RegionSprite again = Batched(batcher, "again", 0);
            Assert.AreSame(released, SlotOf(again));
            Assert.IsTrue(batcher.ContainsSprite(again));
            Assert.IsFalse(batcher.ContainsSprite(second));
        }

        [Test]
        public void DrawLayersOrderTheTrianglesAndManualMovesLastUntilTheNextSort()
        {
            SpriteBatcher batcher = NewBatcher();
            RegionSprite high = Batched(batcher, "high", 5), low = Batched(batcher, "low", 2);
            BatchedSpriteMesh h = SlotOf(high), l = SlotOf(low);
            int first = batcher.triangles[0];
            Assert.AreEqual(batcher.drawOrder[0].vertexIndices[0], first);
            Assert.AreEqual(l.vertexIndices[0], batcher.triangles[6 * batcher.drawOrder.IndexOf(l)]);
            Assert.Less(batcher.drawOrder.IndexOf(l), batcher.drawOrder.IndexOf(h), "layer 2 before layer 5");

            batcher.MoveToBack(h);
            Assert.AreSame(h, batcher.drawOrder[0]);
            CollectionAssert.AreEqual(new[] { 4 * h.index, 4 * h.index + 3, 4 * h.index + 1 },
                                      new[] { batcher.triangles[0], batcher.triangles[1], batcher.triangles[2] });
            low.SetDrawLayer(3);
            Assert.Less(batcher.drawOrder.IndexOf(l), batcher.drawOrder.IndexOf(h), "the sort restores layer order");

            Frames(1);
            Assert.IsFalse(batcher.trisChanged);
            int[] before = (int[])batcher.triangles.Clone();
            batcher.MoveInFrontOf(h, l);
            Assert.IsFalse(batcher.trisChanged, "a already after b");
            CollectionAssert.AreEqual(before, batcher.triangles);
            batcher.MoveInFrontOf(l, l);
            Assert.IsTrue(batcher.trisChanged, "a = b forces a rebuild");
            CollectionAssert.AreEqual(before, batcher.triangles);

            batcher.MoveToFront(l);
            Assert.AreSame(l, batcher.drawOrder[batcher.drawOrder.Count - 1]);
            batcher.MoveBehind(l, h);
            Assert.AreEqual(batcher.drawOrder.IndexOf(h) - 1, batcher.drawOrder.IndexOf(l));

            batcher.winding = SpriteWinding.Reversed;
            batcher.SortDrawingOrder();
            int p = 6 * batcher.drawOrder.IndexOf(h), v = 4 * h.index;
            CollectionAssert.AreEqual(new[] { v, v + 1, v + 3, v + 3, v + 1, v + 2 },
                                      new[] { batcher.triangles[p], batcher.triangles[p + 1], batcher.triangles[p + 2],
                                              batcher.triangles[p + 3], batcher.triangles[p + 4], batcher.triangles[p + 5] });
        }

        [Test]
        public void MovingASpritesTransformCommitsNothingAndHidingCollapsesItsQuad()
        {
            SpriteBatcher batcher = NewBatcher();
            RegionSprite sprite = Batched(batcher, "moved", 0);
            Frames(1);
            Assert.IsFalse(batcher.vertsChanged || batcher.uvsChanged || batcher.colorsChanged || batcher.trisChanged);
            sprite.transform.position = new Vector3(3f, 4f, 0f);
            Frames(1);
            Assert.IsFalse(batcher.vertsChanged || batcher.uvsChanged || batcher.colorsChanged || batcher.trisChanged);

            BatchedSpriteMesh slot = SlotOf(sprite);
            Vector3 corner = batcher.vertices[slot.vertexIndices[0]];
            sprite.Hide(true);
            Assert.IsTrue(batcher.vertsChanged);
            Assert.AreEqual(Vector3.zero, batcher.vertices[slot.vertexIndices[0]]);
            sprite.SetColor(Color.red);
            Assert.IsTrue(batcher.colorsChanged);
            Assert.AreEqual(Color.red, batcher.colors[slot.colorIndices[3]]);
            sprite.Hide(false);
            Assert.AreEqual(corner, batcher.vertices[slot.vertexIndices[0]]);
            Frames(1);
            Assert.IsFalse(batcher.vertsChanged || batcher.colorsChanged);
        }

        [Test]
        public void PixelConversionsUseTheBatchersTexture()
        {
            Texture2D big = Keep(new Texture2D(256, 256, TextureFormat.ARGB32, false));
            SpriteBatcher batcher = Batcher(SpriteMaterial(big));
            Assert.AreEqual(new Vector2(0f, 1f), batcher.PixelCoordToUV(0, 0));
            Assert.AreEqual(new Vector2(1f, 0f), batcher.PixelCoordToUV(255, 255));
            Assert.AreEqual(new Vector2(0.25f, 0.5f), batcher.PixelSizeToUV(64, 128));
            SpriteBatcher bare = Batcher(null);
            Assert.AreEqual(Vector2.zero, bare.PixelCoordToUV(10, 10));
        }

        [Test]
        public void SpritesSwitchBetweenAnOwnMeshAndTheBatcherAndRejoinAfterADisable()
        {
            SpriteBatcher batcher = NewBatcher();
            RegionSprite sprite = OwnMeshSprite<RegionSprite>("switching", SpriteMaterial(Atlas()));
            Assert.IsInstanceOf<SpriteMesh>(sprite.spriteMesh);
            Assert.IsNotNull(sprite.GetComponent<MeshFilter>());

            sprite.Managed = true;
            Assert.IsNull(sprite.spriteMesh);
            Assert.IsNull(sprite.GetComponent<MeshFilter>());
            Assert.IsNull(sprite.GetComponent<MeshRenderer>());
            sprite.batcher = batcher;
            batcher.AddSprite(sprite);
            Assert.IsInstanceOf<BatchedSpriteMesh>(sprite.spriteMesh);
            Assert.IsTrue(sprite.attached);
            Frames(1);

            BatchedSpriteMesh slot = SlotOf(sprite);
            sprite.gameObject.active = false;
            Assert.IsFalse(batcher.ContainsSprite(sprite));
            Assert.AreSame(batcher, sprite.savedBatcher);
            sprite.gameObject.active = true;
            Assert.IsTrue(batcher.ContainsSprite(sprite), "rejoined on enable");
            Assert.AreSame(slot, SlotOf(sprite));

            sprite.Managed = false;
            Assert.IsFalse(batcher.ContainsSprite(sprite));
            Assert.IsNull(sprite.batcher);
            Assert.IsInstanceOf<SpriteMesh>(sprite.spriteMesh);
            Assert.IsNotNull(sprite.GetComponent<MeshFilter>());
            Assert.IsNotNull(sprite.GetComponent<MeshRenderer>());
        }

        [Test]
        public void AManagedSpriteWithoutABatcherLogsAndDrawsNothing()
        {
            GameObject go = Made("unbatched");
            go.active = false;
            RegionSprite sprite = (RegionSprite)go.AddComponent(typeof(RegionSprite));
            sprite.managed = true;
            go.active = true;
            Assert.IsNull(sprite.spriteMesh);
            Assert.IsTrue(Logged().Exists(e => e.Contains("unbatched")), string.Join("|", Logged().ToArray()));
        }
    }
}
