using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    [TestFixture, Property("Label", "sprites")]
    public class AnimatorClockTests : SpriteFixture
    {
        // The first row of the atlas as a looping four-cell clip at 10 frames per second.
        private AnimatedSprite Cycling()
        {
            AnimatedSprite sprite = OwnMeshSprite<AnimatedSprite>("cycling", SpriteMaterial(Atlas()));
            var clip = new GridFrameAnimation();
            clip.lowerLeftPixel = new Vector2(0f, 15f);
            clip.cellSize = new Vector2(16f, 16f);
            clip.framesPerRow = 4;
            clip.rowCount = 1;
            clip.totalFrames = 4;
            clip.loopCycles = -1;
            var cycle = new MultiFrameAnimation();
            cycle.name = "Cycle";
            cycle.framerate = 10f;
            cycle.AddClip(clip);
            sprite.AddAnimation(cycle);
            cycle.BuildFrames(sprite);
            sprite.width = sprite.height = 16f;
            return sprite;
        }

        private static int Cell(SpriteRoot sprite)
        {
            return Mathf.RoundToInt(sprite.uvRect.x * 4f);
        }

        [Test]
        public void TheClipShowsCellKAfterKTenthsOfASecondOfRealTime()
        {
            AnimatedSprite sprite = Cycling();
            sprite.PlayAnim(0);
            Assert.IsTrue(sprite.IsAnimating());
            Assert.IsTrue(SpriteAnimator.IsRunning);
            Assert.AreEqual(0, Cell(sprite));
            for (int k = 1; k <= 6; ++k)
            {
                Frames(1, kTenthAndABit);
                Assert.AreEqual(k % 4, Cell(sprite), "after " + k + " tenths");
            }
        }

        [Test]
        public void TimeSpentPausedIsLeftOutAndATimeScaleOfZeroDoesNotStopTheClip()
        {
            AnimatedSprite sprite = Cycling();
            sprite.PlayAnim(0);
            Frames(1, kTenthAndABit);
            Assert.AreEqual(1, Cell(sprite));
            SpriteProbe.SetPause(2);
            SpriteProbe.PassTime(5.0);
            SpriteProbe.SetPause(0);
            Frames(1, kTenthAndABit);
            Assert.AreEqual(2, Cell(sprite), "five paused seconds are not counted");

            Time.timeScale = 0f;
            Frames(2, kTenthAndABit);
            Assert.AreEqual(0, Cell(sprite), "real time goes on at a time scale of 0");
        }

        [Test]
        public void DisablingPausesTheSpriteAndEnablingResumesIt()
        {
            AnimatedSprite sprite = Cycling();
            sprite.PlayAnim(0);
            Frames(1, kTenthAndABit);
            sprite.gameObject.active = false;
            Assert.IsTrue(sprite.animating, "still marked animating while disabled");
            Frames(3, kTenthAndABit);
            sprite.gameObject.active = true;
            Assert.AreEqual(1, Cell(sprite));
            Frames(1, kTenthAndABit);
            Assert.AreEqual(2, Cell(sprite));

            sprite.Hide(true);
            Assert.IsFalse(sprite.IsAnimating(), "hiding stops the clip");
            sprite.Hide(false);
            Frames(2, kTenthAndABit);
            Assert.AreEqual(2, Cell(sprite), "showing again does not restart it");
        }

        [Test]
        public void AGoneAnimatorIsMadeAgainAndPumpsWhenASpriteAnimatesNext()
        {
            AnimatedSprite sprite = Cycling();
            sprite.PlayAnim(0);
            Frames(1, kTenthAndABit);
            Object.DestroyImmediate(SpriteAnimator.Instance.gameObject);
            Assert.IsFalse(SpriteAnimator.IsRunning);
            sprite.StopAnim();
            sprite.PlayAnim(0);
            Assert.IsTrue(SpriteAnimator.IsRunning);
            Frames(1, kTenthAndABit);
            Assert.AreEqual(1, Cell(sprite));
        }

        [Test]
        public void PlayRequestsOutsideTheListAreLoggedAndChangeNothing()
        {
            AnimatedSprite sprite = Cycling();
            sprite.PlayAnim(0);
            MultiFrameAnimation playing = sprite.CurrentAnim;
            sprite.PlayAnim(-1);
            sprite.PlayAnim(1);
            sprite.PlayAnimByName("cycle");
            Assert.AreSame(playing, sprite.CurrentAnim);
            Assert.AreEqual(3, Logged().FindAll(l => l.Contains("cycling")).Count, string.Join("|", Logged().ToArray()));
            Assert.AreEqual(0, sprite.GetStateIndex("CYCLE"), "state lookup ignores case");
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class EndActionTests : SpriteFixture
    {
        private int m_Calls;
        private readonly List<string> m_Order = new List<string>();

        private static FrameAnimation TwoFrames(string name, AnimEndAction end, int index)
        {
            var source = new StateAnimSource(name);
            source.frameGUIDs = new[] { "a", "b" };
            source.Validate();
            source.frames[0].uvArea = new Rect(0f, 0.75f, 0.25f, 0.25f);
            source.frames[1].uvArea = new Rect(0.25f, 0.75f, 0.25f, 0.25f);
            source.framerate = 10f;
            source.onAnimEnd = end;
            var anim = new FrameAnimation();
            anim.SetAnim(source, index);
            return anim;
        }

        private AtlasStateSprite Stateful(AnimEndAction end)
        {
            AtlasStateSprite sprite = OwnMeshSprite<AtlasStateSprite>("stateful", SpriteMaterial(Atlas()));
            FrameAnimation idle = TwoFrames("Idle", AnimEndAction.DoNothing, 0);
            idle.loopCycles = -1;
            sprite.animations = new[] { idle, TwoFrames("Ending", end, 1) };
            sprite.defaultAnimIndex = 0;
            sprite.width = sprite.height = 16f;
            m_Calls = 0;
            m_Order.Clear();
            sprite.SetAnimCompleteDelegate(s =>
            {
                ++m_Calls;
                m_Order.Add(s.IsAnimating() ? "animating" : "stopped");
            });
            return sprite;
        }

        // End action, then: handler calls (Destroy tells it before the object goes and again after), hidden,
        // active, destroyed, animating afterwards.
        [TestCase(AnimEndAction.DoNothing, 1, false, true, false, false)]
        [TestCase(AnimEndAction.RevertToStatic, 1, false, true, false, false)]
        [TestCase(AnimEndAction.PlayDefaultAnim, 1, false, true, false, true)]
        [TestCase(AnimEndAction.Hide, 1, true, true, false, false)]
        [TestCase(AnimEndAction.Deactivate, 1, false, false, false, true)]
        [TestCase(AnimEndAction.Destroy, 2, false, true, true, false)]
        public void EachEndActionCallsTheHandlerOnceAndDestroyTwice(AnimEndAction end, int calls, bool hidden, bool active,
                                                     bool destroyed, bool animating)
        {
            AtlasStateSprite sprite = Stateful(end);
            GameObject go = sprite.gameObject;
            sprite.PlayAnim(1);
            Frames(3, kTenthAndABit);
            Assert.AreEqual(calls, m_Calls, "handler calls");
            if (destroyed)
            {
                Assert.IsFalse(go, "the object is gone after the frame");
                return;
            }
            Assert.AreEqual(hidden, sprite.IsHidden(), "hidden");
            Assert.AreEqual(active, go.active, "active");
            Assert.AreEqual(animating, sprite.animating, "animating");
            if (end == AnimEndAction.PlayDefaultAnim)
            {
                CollectionAssert.AreEqual(new[] { "animating" }, m_Order, "called before the default starts");
                Assert.AreEqual("Idle", sprite.CurrentAnim.name);
            }
            else if (end != AnimEndAction.Deactivate)
                Assert.IsNull(sprite.CurrentAnim, "the ended animation is let go");
        }

        [Test]
        public void AOneFrameStillCallsTheHandlerAtOnceWithoutTheAnimator()
        {
            AtlasStateSprite sprite = Stateful(AnimEndAction.DoNothing);
            FrameAnimation still = TwoFrames("Still", AnimEndAction.DoNothing, 2);
            still.SetAnim(new[] { still.frames[1] });
            sprite.PlayAnim(still, 0);
            Assert.AreEqual(1, m_Calls);
            Assert.IsFalse(sprite.IsAnimating());
            Assert.AreEqual(0.25f, sprite.uvRect.x, 1e-6f, "the frame is shown");
        }

        [Test]
        public void AStartFrameIsShownAtOnceAndDoAnimLeavesAPlayingAnimationAlone()
        {
            AtlasStateSprite sprite = Stateful(AnimEndAction.DoNothing);
            FrameAnimation idle = sprite.animations[0];
            sprite.PlayAnimByIndex(0, 1);
            Assert.AreEqual(1, idle.GetCurPosition());
            Assert.AreEqual(0.25f, sprite.uvRect.x, 1e-6f);
            sprite.DoAnim(0);
            Assert.AreEqual(1, idle.GetCurPosition(), "still where it was");
            sprite.PlayAnimByName("idle");
            sprite.PlayAnim(-1);
            Assert.AreSame(idle, sprite.CurrentAnim);
            Assert.AreEqual(2, Logged().FindAll(l => l.Contains("stateful")).Count);
            Assert.AreEqual(0, sprite.GetStateIndex("IDLE"));
        }

        [Test]
        public void ACursorPastTheFramesIsLoggedNotThrown()
        {
            FrameAnimation anim = TwoFrames("Reversed", AnimEndAction.DoNothing, 0);
            anim.PrepareReverse();
            Assert.AreEqual(0.25f, anim.GetCurrentFrame().uvArea.x, 1e-6f, "the last frame");
            Assert.AreEqual(0.5f, new FrameAnimation().GetCurrentFrame().halfSizeScale.x, "a default frame");
            Assert.AreEqual(2, Logged().Count);
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class SequenceTests : SpriteFixture
    {
        private AtlasStateSprite Step(string name, Material material)
        {
            AtlasStateSprite sprite = OwnMeshSprite<AtlasStateSprite>(name, material);
            var source = new StateAnimSource("Go");
            source.frameGUIDs = new[] { "a", "b", "c" };
            source.Validate();
            for (int i = 0; i < 3; ++i)
                source.frames[i].uvArea = new Rect(i * 0.25f, 0.75f, 0.25f, 0.25f);
            source.framerate = 10f;
            var anim = new FrameAnimation();
            anim.SetAnim(source, 0);
            sprite.animations = new[] { anim };
            sprite.width = sprite.height = 16f;
            return sprite;
        }

        private AnimSequencePlayer Player(bool pingPong, int loops, out AtlasStateSprite[] steps)
        {
            Material material = SpriteMaterial(Atlas());
            steps = new[] { Step("A", material), Step("B", material), Step("C", material) };
            var sequence = new AnimSequence();
            sequence.name = "ABC";
            sequence.pingPong = pingPong;
            sequence.loopCycles = loops;
            sequence.steps = new AnimSequenceStep[4];
            for (int i = 0; i < 3; ++i)
            {
                sequence.steps[i] = new AnimSequenceStep();
                sequence.steps[i].sprite = steps[i];
                sequence.steps[i].animName = "Go";
            }
            AnimSequencePlayer player = (AnimSequencePlayer)Made("Player").AddComponent(typeof(AnimSequencePlayer));
            player.sequences = new[] { sequence };
            return player;
        }

        // Each frame's current step and direction, repeats folded.
        private static string Run(AnimSequencePlayer player, int frames)
        {
            var seen = new List<string>();
            for (int i = 0; i < frames; ++i)
            {
                AnimSequence q = player.CurrentSequence;
                string now = q.CurrentSprite().name + (q.direction > 0 ? "+" : "-");
                if (seen.Count == 0 || seen[seen.Count - 1] != now)
                    seen.Add(now);
                Frames(1, kTenthAndABit);
            }
            return string.Join(" ", seen.ToArray());
        }

        [Test]
        public void APingPongSequenceRunsOutAndBackThenReportsItsEnd()
        {
            AtlasStateSprite[] steps;
            AnimSequencePlayer player = Player(true, 0, out steps);
            int done = 0;
            player.SetDoneHandler(p => ++done);
            player.PlaySequence("ABC");
            Assert.AreEqual(3, player.CurrentSequence.steps.Length, "the empty step is dropped");
            Assert.IsFalse(steps[0].IsHidden());
            Assert.IsTrue(steps[1].IsHidden() && steps[2].IsHidden(), "only the playing step shows");
            Assert.AreEqual("A+ B+ C+ C- B- A-", Run(player, 40));
            Assert.AreEqual(1, done);
            Assert.IsFalse(player.IsPlaying());
            Assert.IsFalse(steps[0].IsHidden(), "the last shown sprite stays");
        }

        [Test]
        public void ASequenceWithoutUsableStepsLogsAndChangesNothing()
        {
            var empty = new AnimSequence();
            empty.name = "Empty";
            empty.steps = new AnimSequenceStep[] { null, new AnimSequenceStep() };
            AnimSequencePlayer player = (AnimSequencePlayer)Made("Empty Player").AddComponent(typeof(AnimSequencePlayer));
            player.sequences = new[] { empty };
            player.PlaySequence(0);
            player.PauseSequence();
            player.UnpauseSequence();
            player.StopSequence();
            Assert.AreEqual(0, empty.steps.Length);
            Assert.IsNull(player.CurrentSprite());
            Assert.IsFalse(player.IsCurrentHidden());
            Assert.IsTrue(Logged().Exists(l => l.Contains("Empty")), string.Join("|", Logged().ToArray()));
        }

        [Test]
        public void WithoutPingPongEachPassStartsAgainAtTheFirstStep()
        {
            AtlasStateSprite[] steps;
            AnimSequencePlayer player = Player(false, 1, out steps);
            int done = 0;
            player.SetDoneHandler(p => ++done);
            player.PlaySequence(0);
            Assert.AreEqual("A+ B+ C+ A+ B+ C+", Run(player, 40));
            Assert.AreEqual(1, done);
            player.DoSequence(0);
            Assert.IsTrue(player.IsPlaying(), "a finished sequence starts again");
            Assert.AreEqual(0, player.CurrentSequence.curStep);
            player.PlaySequence(5);
            player.PlaySequence("none");
            Assert.AreEqual("ABC", player.CurrentSequence.name);
        }
    }
}
