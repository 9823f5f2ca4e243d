using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace SpriteToolkit.Tests
{
    [TestFixture, Property("Label", "sprites")]
    public class FrameAnimationTests
    {
        // Frame i sits at u = i / 10, so a frame tells its index.
        private static FrameAnimation Animation(int count, int loops, bool pingPong)
        {
            var anim = new FrameAnimation();
            var frames = new SPRITE_FRAME[count];
            for (int i = 0; i < count; ++i)
            {
                frames[i] = SPRITE_FRAME.Create(0f);
                frames[i].uvArea = new Rect(i / 10f, 0f, 0.1f, 0.1f);
            }
            anim.SetAnim(frames);
            anim.loopCycles = loops;
            anim.loopReverse = pingPong;
            return anim;
        }

        private static string Played(FrameAnimation anim, int limit = 40)
        {
            var seen = new List<string>();
            SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
            while (seen.Count < limit && anim.GetNextFrame(ref f))
                seen.Add(Mathf.RoundToInt(f.uvArea.x * 10f).ToString());
            return string.Join(" ", seen.ToArray());
        }

        [TestCase(0, false, false, "0 1 2 3")]
        [TestCase(1, false, false, "0 1 2 3 0 1 2 3")]
        [TestCase(0, true, false, "0 1 2 3 2 1 0")]
        [TestCase(1, true, false, "0 1 2 3 2 1 0 1 2 3 2 1 0")]
        [TestCase(1, false, true, "3 2 1 0 3 2 1 0")]
        [TestCase(0, true, true, "3 2 1 0")]
        public void FourFramesPlayInTheirOrderUntilTheEnd(int loops, bool pingPong, bool reverse, string expected)
        {
            FrameAnimation anim = Animation(4, loops, pingPong);
            anim.Reset();
            if (reverse)
                anim.PrepareReverse();
            Assert.AreEqual(expected, Played(anim));
            // The cursor stays where the animation ended.
            SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
            Assert.IsFalse(anim.GetNextFrame(ref f));
        }

        [Test]
        public void EndlessAnimationsNeverEndAndEmptyOnesEndAtOnce()
        {
            FrameAnimation anim = Animation(3, -1, true);
            Assert.AreEqual("0 1 2 1 0 1 2 1 0 1", Played(anim, 10));
            SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
            f.uvArea = new Rect(9f, 9f, 9f, 9f);
            Assert.IsFalse(new FrameAnimation().GetNextFrame(ref f));
            Assert.AreEqual(9f, f.uvArea.x, "not written");
        }

        // Loops, ping-pong, position: cursor, loops done, direction.
        [TestCase(2, false, 1f, 0, 3, 1)]
        [TestCase(1, true, 0.375f, 2, 0, -1)]
        [TestCase(1, true, 0.125f, 1, 0, 1)]
        [TestCase(0, false, 0.5f, 1, 0, 1)]
        [TestCase(-1, true, 2f, 3, 0, 1)]
        public void SetPositionPlacesTheCursor(int loops, bool pingPong, float position, int cursor, int loopsDone,
                                              int direction)
        {
            FrameAnimation anim = Animation(4, loops, pingPong);
            anim.SetPosition(position);
            Assert.AreEqual(cursor, anim.GetCurPosition(), "cursor");
            Assert.AreEqual(loopsDone, anim.numLoops, "loops");
            Assert.AreEqual(direction, anim.StepDirection, "direction");
        }

        [Test]
        public void CountsDurationsAndTheClampedCursor()
        {
            FrameAnimation anim = Animation(4, 0, true);
            anim.framerate = 8f;
            anim.CalcLength();
            Assert.AreEqual(0.5f, anim.GetLength());
            Assert.AreEqual(1f, anim.GetDuration());
            Assert.AreEqual(8, anim.GetFramesDisplayed());
            anim.loopCycles = -1;
            Assert.AreEqual(-1, anim.GetFramesDisplayed());
            anim.loopCycles = -3;
            Assert.AreEqual(-1f, anim.GetDuration());
            anim.SetCurrentFrame(-5);
            Assert.AreEqual(-1, anim.GetCurPosition());
            anim.SetCurrentFrame(11);
            Assert.AreEqual(5, anim.GetCurPosition());
            anim.framerate = 0f;
            anim.CalcLength();
            Assert.IsTrue(float.IsInfinity(anim.GetLength()));
        }

        [Test]
        public void TheCurrentFrameReadsMinusOneAsFrameZero()
        {
            FrameAnimation anim = Animation(4, 0, false);
            anim.Reset();
            Assert.AreEqual(0f, anim.GetCurrentFrame().uvArea.x);
        }

        [Test]
        public void GridsBuildRowsDownTheTextureAndWrappedRowsRestartAtTheLeftEdge()
        {
            var anim = new FrameAnimation();
            SPRITE_FRAME[] grid = anim.BuildUVAnim(new Vector2(0.25f, 0.75f), new Vector2(0.25f, 0.25f), 2, 1, 3);
            Assert.AreEqual(new Rect(0.25f, 0.75f, 0.25f, 0.25f), grid[0].uvArea);
            Assert.AreEqual(new Rect(0.5f, 0.75f, 0.25f, 0.25f), grid[1].uvArea);
            // Past the grid: an all-zero record, not the defaults.
            Assert.AreEqual(Vector2.zero, grid[2].halfSizeScale);
            SPRITE_FRAME[] none = anim.BuildUVAnim(new Vector2(0.5f, 0.5f), new Vector2(0.1f, 0.1f), 0, 0, 2);
            Assert.AreEqual(new Rect(0.5f, 0.5f, 0.1f, 0.1f), none[0].uvArea);

            SPRITE_FRAME[] wrapped = anim.BuildWrappedUVAnim(new Vector2(0.5f, 0.75f), new Vector2(0.25f, 0.25f), 4);
            float[] expected = { 0.5f, 0.75f, 0.75f, 0.75f, 0f, 0.5f, 0.25f, 0.5f };
            for (int i = 0; i < 4; ++i)
            {
                Assert.AreEqual(expected[2 * i], wrapped[i].uvArea.x, 1e-6f, "x " + i);
                Assert.AreEqual(expected[2 * i + 1], wrapped[i].uvArea.y, 1e-6f, "y " + i);
            }
        }

        [Test]
        public void CopiesHaveNoListIndexAndTheirOwnFrames()
        {
            FrameAnimation anim = Animation(3, 2, true);
            anim.index = 4;
            anim.name = "Blink";
            FrameAnimation copy = anim.Clone();
            Assert.AreEqual(-1, copy.index);
            Assert.AreEqual("Blink", copy.name);
            Assert.AreEqual(2, copy.loopCycles);
            Assert.AreNotSame(anim.frames, copy.frames);
            Assert.AreEqual(anim.frames[2].uvArea, copy.frames[2].uvArea);
        }

        [Test]
        public void SourcesBecomeFramesWithTheirSettings()
        {
            var source = new StateAnimSource("Pressed");
            source.frameGUIDs = new[] { "a", "b" };
            source.Validate();
            source.frames[1].uvArea = new Rect(0.5f, 0.5f, 0.25f, 0.25f);
            source.loopCycles = 3;
            source.onAnimEnd = AnimEndAction.Hide;
            var anim = new FrameAnimation();
            anim.SetAnim(source, 7);
            Assert.AreEqual(2, anim.GetFrameCount());
            Assert.AreEqual(7, anim.index);
            Assert.AreEqual("Pressed", anim.name);
            Assert.AreEqual(3, anim.loopCycles);
            Assert.AreEqual(AnimEndAction.Hide, anim.onAnimEnd);
            Assert.AreEqual(new Rect(0.5f, 0.5f, 0.25f, 0.25f), anim.GetFrame(1).uvArea);
            var untouched = new FrameAnimation();
            untouched.SetAnim(null, 3);
            Assert.AreEqual(-1, untouched.index);
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class MultiFrameAnimationTests
    {
        private static GridFrameAnimation Clip(string letter, int count)
        {
            var clip = new GridFrameAnimation();
            clip.name = letter;
            var frames = new SPRITE_FRAME[count];
            for (int i = 0; i < count; ++i)
            {
                frames[i] = SPRITE_FRAME.Create(0f);
                // a -> 0.1 .., b -> 0.2 ..; the frame index in y.
                frames[i].uvArea = new Rect(letter == "a" ? 0.1f : 0.2f, i / 10f, 0.1f, 0.1f);
            }
            clip.SetAnim(frames);
            return clip;
        }

        private static MultiFrameAnimation TwoClips(int loops, bool pingPong)
        {
            var multi = new MultiFrameAnimation();
            multi.AddClip(Clip("a", 3));
            multi.AddClip(Clip("b", 3));
            multi.loopCycles = loops;
            multi.loopReverse = pingPong;
            return multi;
        }

        private static string Played(MultiFrameAnimation anim, int limit = 40)
        {
            var seen = new List<string>();
            SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
            while (seen.Count < limit && anim.GetNextFrame(ref f))
                seen.Add((f.uvArea.x < 0.15f ? "a" : "b") + Mathf.RoundToInt(f.uvArea.y * 10f));
            return string.Join(" ", seen.ToArray());
        }

        [TestCase(0, false, false, "a0 a1 a2 b0 b1 b2")]
        [TestCase(1, false, false, "a0 a1 a2 b0 b1 b2 a0 a1 a2 b0 b1 b2")]
        [TestCase(0, false, true, "b2 b1 b0 a1 a0")]
        [TestCase(0, true, false, "a0 a1 a2 b0 b1 b2 a1 a0")]
        public void ClipsPlayOneAfterAnother(int loops, bool pingPong, bool reverse, string expected)
        {
            MultiFrameAnimation multi = TwoClips(loops, pingPong);
            multi.Reset();
            if (reverse)
                multi.PrepareReverse();
            Assert.AreEqual(expected, Played(multi));
        }

        [Test]
        public void OneClipPingPongingWithoutEndTurnsLikeAFrameAnimation()
        {
            var multi = new MultiFrameAnimation();
            multi.AddClip(Clip("a", 3));
            multi.loopReverse = true;
            multi.loopCycles = -1;
            Assert.AreEqual("a0 a1 a2 a1 a0 a1 a2 a1 a0", Played(multi, 9));
        }

        [Test]
        public void CopiesCloneTheClipsAndKeepTheirCountersAtTheStart()
        {
            MultiFrameAnimation multi = TwoClips(1, false);
            multi.index = 5;
            multi.frameCounter = 9;
            MultiFrameAnimation copy = multi.Clone();
            Assert.AreEqual(0, copy.index);
            Assert.AreEqual(-1, copy.frameCounter);
            Assert.AreNotSame(multi.clips[0], copy.clips[0]);
            Assert.AreEqual(multi.clips[1].frames[2].uvArea, copy.clips[1].frames[2].uvArea);
            // The clips' frames only: the multi-animation's own loop is not counted.
            Assert.AreEqual(6, copy.GetFramesDisplayed());
        }

        [Test]
        public void AClipWithoutFramesStillAdvancesAndLeavesTheFrame()
        {
            var multi = new MultiFrameAnimation();
            multi.AddClip(new GridFrameAnimation());
            multi.AddClip(Clip("b", 1));
            SPRITE_FRAME f = SPRITE_FRAME.Create(0f);
            f.uvArea = new Rect(7f, 7f, 7f, 7f);
            Assert.IsTrue(multi.GetNextFrame(ref f));
            Assert.AreEqual(0.2f, f.uvArea.x, 1e-6f, "the next clip's frame");
        }
    }

    [TestFixture, Property("Label", "managed-build,reliability-2")]
    public class BuildRoadTests
    {
        [Test]
        public void AssemblyComesFromTheBundleWithSymbols()
        {
            string path = typeof(SpriteQuad).Assembly.Location;
            string dir = Path.GetDirectoryName(path);
            Assert.AreEqual("Assembly-CSharp-firstpass.dll", Path.GetFileName(path));
            Assert.AreEqual("Managed", Path.GetFileName(dir));
            Assert.AreEqual("Data", Path.GetFileName(Path.GetDirectoryName(dir)));
            Assert.IsTrue(File.Exists(path + ".mdb"), "debug symbols beside " + path);
        }

        [Test]
        public void StackTracesCarrySourceLines()
        {
            var anim = new FrameAnimation();
            var e = Assert.Throws<IndexOutOfRangeException>(() => anim.GetFrame(3));
#if DEBUG
            // Unoptimised assemblies keep every frame, the throwing method's included.
            StringAssert.Contains("FrameAnimations.cs:", e.StackTrace);
#else
            // Optimised, the throwing method may be inlined into the caller, whose line the trace keeps.
            StringAssert.IsMatch("FrameAnimations?(Tests)?\\.cs:[0-9]+", e.StackTrace);
#endif
        }
    }
}
