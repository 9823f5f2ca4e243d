using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class Routines : MonoBehaviour
    {
        public object yielded;
        public Coroutine other;

        void FixedUpdate() { Calls.Add("FixedUpdate"); }
        void Update() { Calls.Add("Update"); }
        void LateUpdate() { Calls.Add("LateUpdate"); }

        IEnumerator YieldOnce()
        {
            Calls.Add("before");
            yield return yielded;
            Calls.Add("after");
        }

        IEnumerator Finishes()
        {
            yield return null;
            Calls.Add("finished");
        }

        IEnumerator Waits(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            Calls.Add("waited " + seconds);
        }

        IEnumerator WaitsForOther()
        {
            Calls.Add("waiting");
            yield return other;
            Calls.Add("resumed");
        }

        IEnumerator ThrowsInMoveNext()
        {
            Calls.Add("first");
            yield return null;
            throw new InvalidOperationException("broken routine");
        }

        IEnumerator StopsAll()
        {
            Calls.Add("stopping");
            Probe.StopAllCoroutines(this);
            yield return null;
            Calls.Add("not reached");
        }

        IEnumerator Ticks(string name)
        {
            for (int i = 0; i < 3; i++)
            {
                Calls.Add(name + i);
                yield return null;
            }
        }

        IEnumerator Immediate()
        {
            Calls.Add("immediate");
            yield break;
        }
    }

    public class Spinner : MonoBehaviour
    {
        public int steps;

        IEnumerator Spin()
        {
            while (true)
            {
                steps++;
                yield return null;
            }
        }
    }

    [TestFixture, Property("Label", "game-frames-4")]
    public class CoroutineStepTests : FrameFixture
    {
        [Test]
        public void AStepThatYieldsNullAllocatesNothing()
        {
            var spinner = (Spinner)Probe.AddScript(Make("spinner"), typeof(Spinner));
            Frames(2);
            long before = GC.GetAllocatedBytesForCurrentThread();
            Frames(50);
            long idle = GC.GetAllocatedBytesForCurrentThread() - before;

            Assert.IsNotNull(Probe.StartCoroutine(spinner, "Spin", null));
            Frames(2);
            int steps = spinner.steps;
            before = GC.GetAllocatedBytesForCurrentThread();
            Frames(50);
            long spinning = GC.GetAllocatedBytesForCurrentThread() - before;
            Assert.AreEqual(steps + 50, spinner.steps, "one step a frame");
            Assert.AreEqual(idle, spinning, "bytes of 50 frames with a step each against 50 without");
        }
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class CoroutineTests : FrameFixture
    {
        private Routines Make()
        {
            var routines = (Routines)Probe.AddScript(Make("routines"), typeof(Routines));
            Frames(1);
            Calls.Log.Clear();
            Probe.ClearLog();
            return routines;
        }

        private static List<string> Without(List<string> log, params string[] names)
        {
            log.RemoveAll(e => Array.IndexOf(names, e) >= 0);
            return log;
        }

        [Test]
        public void YieldedObjectsDecideTheNextStep()
        {
            var cases = new[] {
                new { yielded = (object)null, frames = 1, expected = new[] { "before", "FixedUpdate", "Update", "after", "LateUpdate" } },
                new { yielded = (object)new WaitForSeconds(0), frames = 1, expected = new[] { "before", "FixedUpdate", "Update", "after", "LateUpdate" } },
                new { yielded = (object)new WaitForFixedUpdate(), frames = 1, expected = new[] { "before", "FixedUpdate", "after", "Update", "LateUpdate" } },
                new { yielded = (object)new WaitForEndOfFrame(), frames = 1, expected = new[] { "before", "FixedUpdate", "Update", "LateUpdate", "after" } },
                new { yielded = (object)"any other object", frames = 1, expected = new[] { "before", "FixedUpdate", "Update", "after", "LateUpdate" } },
            };
            foreach (var c in cases)
            {
                Routines r = Make();
                r.yielded = c.yielded;
                Assert.IsNotNull(Probe.StartCoroutine(r, "YieldOnce", null));
                Frames(c.frames);
                List<string> log = Calls.Take();
                // One fixed update per step is enough to see the order.
                int firstFixed = log.IndexOf("FixedUpdate");
                log.RemoveAll(e => e == "FixedUpdate");
                if (firstFixed >= 0)
                    log.Insert(firstFixed, "FixedUpdate");
                CollectionAssert.AreEqual(c.expected, log, c.yielded == null ? "null" : c.yielded.GetType().Name);
                Probe.DestroyImmediate(r);
            }
        }

        [Test]
        public void WaitForSecondsWaitsForGameTime()
        {
            Routines r = Make();
            Probe.StartCoroutine(r, "Waits", 0.45f);
            var seen = new List<int>();
            for (int frame = 1; frame <= 8; frame++)
            {
                Frames(1);
                if (Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate").Contains("waited 0.45"))
                    seen.Add(frame);
            }
            CollectionAssert.AreEqual(new[] { 5 }, seen);
        }

        [Test]
        public void CoroutineThatEndsInItsFirstStepGivesNoRecord()
        {
            Routines r = Make();
            int live = Probe.LiveCoroutineRecords();
            Assert.IsNull(Probe.StartCoroutine(r, "Immediate", null));
            CollectionAssert.AreEqual(new[] { "immediate" }, Calls.Take());
            Assert.AreEqual(live, Probe.LiveCoroutineRecords());
        }

        [Test]
        public void WaitingForAnotherCoroutine()
        {
            // A finished one continues at once, in the same step.
            Routines r = Make();
            Coroutine finished = Probe.StartCoroutine(r, "Finishes", null);
            Frames(1);
            r.other = finished;
            Calls.Log.Clear();
            Probe.StartCoroutine(r, "WaitsForOther", null);
            CollectionAssert.AreEqual(new[] { "waiting", "resumed" }, Calls.Take());

            // A running one: resumed right when it finishes.
            r.other = Probe.StartCoroutine(r, "Waits", 0.15f);
            Probe.StartCoroutine(r, "WaitsForOther", null);
            Frames(1);
            Assert.IsFalse(Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate").Contains("resumed"));
            Frames(1);
            CollectionAssert.AreEqual(new[] { "waited 0.15", "resumed" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));

            // Waited for twice: the second waiter is refused and never resumes.
            r.other = Probe.StartCoroutine(r, "Waits", 0.15f);
            Probe.StartCoroutine(r, "WaitsForOther", null);
            Probe.ClearLog();
            Probe.StartCoroutine(r, "WaitsForOther", null);
            Assert.IsTrue(Probe.LogContains("Another coroutine is already waiting for this coroutine!"));
            Frames(3);
            CollectionAssert.AreEqual(new[] { "waiting", "waiting", "waited 0.15", "resumed" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
        }

        [Test]
        public void WaitingForAStoppedCoroutineNeverContinues()
        {
            Routines r = Make();
            r.other = Probe.StartCoroutine(r, "Waits", 0.15f);
            Probe.StartCoroutine(r, "WaitsForOther", null);
            Probe.StopCoroutine(r, "Waits");
            Frames(4);
            CollectionAssert.AreEqual(new[] { "waiting" }, Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
        }

        [Test]
        public void AsynchronousOperations()
        {
            Routines r = Make();
            // Done already: the next frame.
            AsyncOperation done = Probe.CreateOperation(true);
            r.yielded = done;
            Probe.StartCoroutine(r, "YieldOnce", null);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "before", "after" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));

            // Pending: resumed when it completes.
            AsyncOperation pending = Probe.CreateOperation(false);
            r.yielded = pending;
            Probe.StartCoroutine(r, "YieldOnce", null);
            Frames(2);
            CollectionAssert.AreEqual(new[] { "before" }, Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
            Probe.FinishOperation(pending);
            CollectionAssert.AreEqual(new[] { "after" }, Calls.Take());

            // Yielded twice: the second coroutine is told and goes on in the next frame.
            AsyncOperation twice = Probe.CreateOperation(false);
            r.yielded = twice;
            Probe.StartCoroutine(r, "YieldOnce", null);
            Probe.ClearLog();
            Probe.StartCoroutine(r, "YieldOnce", null);
            Assert.IsTrue(Probe.LogContains("This asynchronous operation is already being yielded from another coroutine."));
            Frames(1);
            CollectionAssert.AreEqual(new[] { "before", "before", "after" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
            Probe.FinishOperation(twice);
            CollectionAssert.AreEqual(new[] { "after" }, Calls.Take());

            // A pending operation's waiter is released when its behaviour stops its coroutines.
            AsyncOperation abandoned = Probe.CreateOperation(false);
            r.yielded = abandoned;
            Probe.StartCoroutine(r, "YieldOnce", null);
            Probe.StopAllCoroutines(r);
            Probe.FinishOperation(abandoned);
            CollectionAssert.AreEqual(new[] { "before" }, Calls.Take());
            foreach (AsyncOperation operation in new[] { done, pending, twice, abandoned })
                Probe.ReleaseOperation(operation);
        }

        [Test]
        public void ExceptionInMoveNextEndsTheCoroutine()
        {
            Routines r = Make();
            Probe.StartCoroutine(r, "ThrowsInMoveNext", null);
            Probe.StartCoroutine(r, "Ticks", "t");
            Frames(3);
            Assert.IsTrue(Probe.ExceptionLogged("InvalidOperationException: broken routine"));
            CollectionAssert.AreEqual(new[] { "first", "t0", "t1", "t2" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
        }

        [Test]
        public void StopAllCoroutinesInsideMoveNextEndsEveryCoroutineOfTheBehaviour()
        {
            Routines r = Make();
            Probe.StartCoroutine(r, "Waits", 0.15f);
            Assert.IsNull(Probe.StartCoroutine(r, "StopsAll", null));
            Frames(4);
            CollectionAssert.AreEqual(new[] { "stopping" }, Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
        }

        [Test]
        public void StopByNameStopsOnlyThatMethod()
        {
            Routines r = Make();
            Probe.StartCoroutine(r, "Ticks", "a");
            Probe.StartCoroutine(r, "Waits", 0.15f);
            Probe.StopCoroutine(r, "Ticks");
            Frames(3);
            CollectionAssert.AreEqual(new[] { "a0", "waited 0.15" },
                                      Without(Calls.Take(), "FixedUpdate", "Update", "LateUpdate"));
        }

        [Test]
        public void DeactivationStopsCoroutinesAndDisablingDoesNot()
        {
            Routines r = Make();
            Probe.StartCoroutine(r, "Ticks", "a");
            Probe.SetEnabled(r, false);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "a0", "a1" }, Calls.Take());
            Probe.SetActive(Probe.GameObjectOf(r), false);
            Frames(2);
            CollectionAssert.IsEmpty(Calls.Take());

            Probe.ClearLog();
            Assert.IsNull(Probe.StartCoroutine(r, "Ticks", "b"));
            Assert.IsTrue(Probe.LogContains(
                "Coroutine 'Ticks' couldn't be started because the the game object 'routines' is inactive!"));
        }

        private static List<Coroutine> held;

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void StartHeld(Routines r, int count)
        {
            held = new List<Coroutine>();
            for (int i = 0; i < count; i++)
                held.Add(Probe.StartCoroutine(r, "Finishes", null));
        }

        private static void CollectGarbage()
        {
            for (int i = 0; i < 3; i++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }

        [Test]
        public void FinalisedCoroutineRecordIsFreedOnTheMainThread()
        {
            Routines r = Make();
            // Earlier tests' garbage is freed first, so only these records move the count.
            CollectGarbage();
            Frames(1);
            int live = Probe.LiveCoroutineRecords();
            StartHeld(r, 20);
            Frames(2);
            // Finished, but held by their managed objects.
            Assert.AreEqual(live + 20, Probe.LiveCoroutineRecords());
            held = null;
            CollectGarbage();
            // The finaliser only handed them over; the next frame frees them.
            Assert.AreEqual(live + 20, Probe.LiveCoroutineRecords());
            Frames(1);
            Assert.LessOrEqual(Probe.LiveCoroutineRecords(), live + 2);
        }
    }
}
