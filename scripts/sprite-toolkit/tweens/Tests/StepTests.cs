using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;

namespace SpriteToolkit.Tweens.Tests
{
    // A kind that only records what the step asks of it.
    internal class ProbeTween : YQAnimation
    {
        public readonly List<string> events = new List<string>();

        public ProbeTween(float duration, float delay, bool pingPong, bool repeatDelay)
        {
            this.duration = duration;
            this.delay = delay;
            this.pingPong = pingPong;
            this.repeatDelay = repeatDelay;
            startDelegate = a => events.Add("start");
            completedDelegate = a => events.Add("done");
            Begin();
            running = true;
        }

        public float Elapsed { get { return elapsed; } }
        public float Direction { get { return direction; } }

        public override object GetSubject() { return null; }
        public override bool Start(VantleEngine.GameObject g, TransitionElement e) { return false; }
        protected override void DelayElapsed() { events.Add("delay"); }
        protected override void LoopRestarted() { events.Add("loop"); }

        public override void End()
        {
            events.Add("end");
            base.End();
        }

        protected override void Apply()
        {
            events.Add("apply " + elapsed.ToString("0.###", CultureInfo.InvariantCulture) + (direction < 0f ? " back" : ""));
        }
    }

    [TestFixture, Property("Label", "sprite-text")]
    public class StepTests
    {
        // Each step's events, steps separated by " | "; a step that ends the tween is marked "(off)".
        private static string Run(ProbeTween t, params float[] deltas)
        {
            var steps = new List<string>();
            foreach (float delta in deltas)
            {
                t.events.Clear();
                bool on = t.Step(delta);
                steps.Add(string.Join(", ", t.events.ToArray()) + (on ? "" : " (off)"));
            }
            return string.Join(" | ", steps.ToArray());
        }

        [TestCase(1f, 0f, true, false, new[] { 0.4f, 0.4f, 0.4f },
            "apply 0.4 | apply 0.8 | end, done (off)")]
        [TestCase(1f, 0.5f, true, false, new[] { 0.25f, 0.25f, 0.25f },
            " | start, delay, apply 0 | apply 0.25")]
        [TestCase(1f, 0.5f, true, false, new[] { 0.75f },
            "start, delay, apply 0.25")]
        [TestCase(-1f, 0f, true, false, new[] { 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f },
            "apply 0.375 | apply 0.75 | apply 1.125 back | apply 0.75 back | apply 0.375 back | apply 0 back"
            + " | start, apply -0.375 | apply 0")]
        [TestCase(-1f, 0f, false, false, new[] { 0.375f, 0.375f, 0.375f, 0.375f },
            "apply 0.375 | apply 0.75 | start, loop, apply 0.125 | apply 0.5")]
        [TestCase(-1f, 0.5f, false, true, new[] { 0.5f, 0.75f, 0.5f, 0.25f, 0.25f },
            "start, delay, apply 0 | apply 0.75 | loop, apply 0.25 |  | start, delay, apply 0.25")]
        [TestCase(-1f, 0.5f, true, true, new[] { 0.5f, 1.5f, 1.5f, 0.25f, 0.75f },
            "start, delay, apply 0 | apply 1.5 back | apply 0 back | apply -0.25 | start, delay, apply 0")]
        public void StepsThroughDelaysCyclesAndEnds(float duration, float delay, bool pingPong, bool repeatDelay,
            float[] deltas, string expected)
        {
            var t = new ProbeTween(duration, delay, pingPong, repeatDelay);
            Assert.AreEqual(expected, Run(t, deltas));
        }

        [Test]
        public void NoDelayCallsTheStartDelegateInTheStartAndADelayDoesNot()
        {
            CollectionAssert.AreEqual(new[] { "start" }, new ProbeTween(1f, 0f, true, false).events);
            CollectionAssert.IsEmpty(new ProbeTween(1f, 0.5f, true, false).events);
        }

        [Test]
        public void APausedTweenKeepsItsWaitAndElapsed()
        {
            var waiting = new ProbeTween(1f, 0.5f, true, false);
            waiting.Paused = true;
            Assert.AreEqual(" | ", Run(waiting, 0.3f, 0.3f));
            Assert.AreEqual(0.5f, waiting.Wait);

            var moving = new ProbeTween(1f, 0f, true, false);
            Run(moving, 0.25f);
            moving.Paused = true;
            Assert.AreEqual(" | ", Run(moving, 0.25f, 5f));
            Assert.AreEqual(0.25f, moving.Elapsed);
            moving.Paused = false;
            Assert.AreEqual("apply 0.5", Run(moving, 0.25f));
        }

        [Test]
        public void OnlyARunningTweenCanBePausedAndFinishingUnpauses()
        {
            var t = new ProbeTween(1f, 0f, true, false);
            t.running = false;
            t.Paused = true;
            Assert.IsFalse(t.Paused);
            t.running = true;
            t.Paused = true;
            Assert.IsTrue(t.Paused);
            t.Finish();
            Assert.IsFalse(t.Paused);
            Assert.IsFalse(t.running);
        }

        [Test]
        public void ClearDropsDelegatesAndDataWithoutCallingThem()
        {
            var t = new ProbeTween(1f, 0f, true, false);
            t.events.Clear();
            t.Data = "node";
            t.Clear();
            Assert.IsFalse(t.running);
            Assert.IsNull(t.Data);
            Assert.IsNull(t.CompletedDelegate);
            Assert.IsNull(t.StartDelegate);
            CollectionAssert.IsEmpty(t.events);
        }
    }
}
