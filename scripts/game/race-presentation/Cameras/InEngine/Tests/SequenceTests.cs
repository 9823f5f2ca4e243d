using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceCameras.Tests
{
    // Shots, sequences and the manager that plays them on the main camera.
    [TestFixture, Property("Label", "race-cameras,fidelity-1")]
    public class SequenceTests : CameraFixture
    {
        private Shot TimedShot(string name, float seconds, Vector3 position)
        {
            Shot shot = MakeShot(name, typeof(DefaultPosition), typeof(Timer));
            shot.transform.position = position;
            shot.GetComponent<Timer>().Duration = seconds;
            return shot;
        }

        [Test]
        public void AShotWithoutElementsRunsForeverOnItsResetRecord()
        {
            Shot shot = MakeShot("Empty");
            shot.State.Position = Vector3.one;
            shot.State.FieldOfView = 10f;
            shot.Begin();
            CameraState state;
            for (int i = 0; i < 3; i++)
                Assert.IsTrue(shot.Tick(out state));
            shot.Tick(out state);
            Assert.AreSame(shot.State, state);
            AreNear(Vector3.zero, state.Position, 0f, "position");
            Assert.AreEqual(0f, AngleBetween(Quaternion.identity, state.Rotation), 1e-3f);
            Assert.AreEqual(60f, state.FieldOfView);
            Assert.AreEqual(float.PositiveInfinity, shot.GetTimeRemaining());
        }

        [Test]
        public void AShotEndsWithItsShortestElement()
        {
            Shot shot = MakeShot("Two timers", typeof(Timer), typeof(Timer));
            ((Timer)shot.Elements[0]).Duration = 2f;
            ((Timer)shot.Elements[1]).Duration = 5f;
            shot.Begin();
            Assert.AreEqual(2f, shot.GetTimeRemaining());

            Shot three = MakeShot("Three seconds", typeof(Timer));
            three.Begin();
            Frames(1);
            CameraState state;
            int frames = 0;
            while (three.Tick(out state))
                frames++;
            Assert.That(frames, Is.InRange(89, 90), "running while less than 3 s have passed");
            Assert.That(three.GetTimeRemaining(), Is.LessThanOrEqualTo(0f));
        }

        [Test]
        public void RefreshingElementsAddsOrRemovesOneAtATimeAndTagsTheShot()
        {
            Shot shot = MakeShot("Edited", typeof(DefaultPosition));
            shot.gameObject.tag = "Untagged";
            Timer timer = shot.gameObject.AddComponent<Timer>();
            PositionOffset offset = shot.gameObject.AddComponent<PositionOffset>();
            shot.RefreshElements();
            Assert.AreEqual(Shot.ShotTag, shot.gameObject.tag);
            Assert.AreEqual(2, shot.Elements.Count, "one addition per call");
            Assert.AreSame(timer, shot.Elements[1], "the earlier component first");
            shot.RefreshElements();
            Assert.AreSame(offset, shot.Elements[2]);
            shot.RefreshElements();
            Assert.AreEqual(3, shot.Elements.Count);
            Object.DestroyImmediate(timer);
            shot.RefreshElements();
            Assert.AreEqual(new ShotElement[] { shot.GetComponent<DefaultPosition>(), offset }, shot.Elements.ToArray());
        }

        [Test]
        public void AShotWithoutItsTagIsReportedAndStillWorks()
        {
            GameObject go = Make("Untagged Shot");
            go.AddComponent<Shot>();
            Frames(1);
            Assert.IsTrue(Logged("Untagged Shot"));
        }

        [Test]
        public void ThreeShotsOfTwoSecondsCutTwiceAndFinishAfterAboutSixSeconds()
        {
            ShotSequence sequence = MakeSequence("Three", TimedShot("A", 2f, new Vector3(1f, 0f, 0f)),
                                                 TimedShot("B", 2f, new Vector3(2f, 0f, 0f)),
                                                 TimedShot("C", 2f, new Vector3(3f, 0f, 0f)));
            SequenceManager manager = MakeManager();
            Frames(1);
            Assert.AreSame(manager, SequenceManager.Instance);
            Assert.Contains(sequence, manager.Sequences);
            var events = new List<string>();
            var cuts = new List<int>();
            int finishedAt = -1, frame = 0;
            manager.ShotChanged += () => cuts.Add(frame);
            manager.SequenceStarted += name => events.Add("started " + name + " at " + Camera.main.transform.position.x);
            manager.SequenceFinished += name =>
            {
                if (finishedAt < 0)
                    finishedAt = frame;
            };
            manager.Play("Three");
            Assert.AreEqual("started Three at 1", events[0], "after the first camera update");
            for (frame = 1; frame <= 200; frame++)
                Frames(1);
            Assert.AreEqual(new[] { "started Three at 1" }, events.ToArray());
            Assert.AreEqual(2, cuts.Count, "no cut to the first shot");
            // A cut shows the new shot from the next frame on, and the frame times add up in single precision.
            Assert.That(cuts[0], Is.InRange(58, 61), "after 2 s");
            Assert.That(cuts[1], Is.InRange(cuts[0] + 59, cuts[0] + 61), "2 s later");
            Assert.That(finishedAt, Is.InRange(cuts[1] + 59, cuts[1] + 61), "about 6 s after the play");
            Assert.AreEqual(3f, Camera.main.transform.position.x, "the last shot's record stays");
            Assert.AreSame(sequence, manager.CurrentSequence);
        }

        [Test]
        public void AFinishedSequenceIsReportedEveryFrameUntilAnotherPlaysOrItStops()
        {
            MakeSequence("Short", TimedShot("Only", 0.05f, Vector3.zero));
            SequenceManager manager = MakeManager();
            Frames(1);
            int finished = 0;
            manager.SequenceFinished += name => finished++;
            manager.Play("Short");
            Frames(5);
            Assert.AreEqual(5, finished, "in every frame after the end");
            manager.FinishCurrent();
            Assert.AreEqual(6, finished, "a skip reports it too");
            manager.Stop();
            Frames(3);
            Assert.AreEqual(6, finished);
            Assert.IsNull(manager.CurrentSequence);
            manager.FinishCurrent();
            Assert.AreEqual(6, finished, "nothing to finish");
        }

        [Test]
        public void ALoopedSequenceRestartsInTheFrameItFinishesAfterItIsReported()
        {
            ShotSequence sequence = MakeSequence("Loop", TimedShot("Loop Shot", 0.1f, Vector3.zero));
            SequenceManager manager = MakeManager();
            Frames(1);
            var events = new List<string>();
            manager.SequenceFinished += name => events.Add("finished " + sequence.CurrentShot.GetComponent<Timer>().Elapsed);
            manager.SequenceStarted += name => events.Add("started");
            manager.Play("Loop", true);
            Frames(3);
            Assert.AreEqual(3, events.Count, string.Join(", ", events.ToArray()));
            Assert.AreEqual("started", events[0]);
            StringAssert.StartsWith("finished 0.1", events[1], "finished with the old timer");
            Assert.AreEqual("started", events[2], "restarted in the same frame");
            Assert.AreEqual(2f / 30f, sequence.CurrentShot.GetComponent<Timer>().Elapsed, 1e-5f,
                            "ticked at once and in the next frame");
        }

        [Test]
        public void ALoopOfShotsThatEndAtOnceRestartsOncePerUpdate()
        {
            Shot instant = TimedShot("Instant", 0f, Vector3.zero);
            MakeSequence("Instant Loop", instant);
            SequenceManager manager = MakeManager();
            Frames(1);
            int started = 0;
            manager.SequenceStarted += name => started++;
            manager.Play("Instant Loop", true);
            Assert.AreEqual(2, started, "the play and one restart");
            Frames(1);
            Assert.AreEqual(3, started, "one restart in the next frame's update");
        }

        // A manager showing the "From" sequence (its shot at x 0) for a frame, with "To" (its shot at x 30) to
        // blend into.
        private SequenceManager PlayingFromOldBeforeNew()
        {
            MakeSequence("From", TimedShot("Old", 100f, new Vector3(0f, 0f, 0f)));
            MakeSequence("To", TimedShot("New", 100f, new Vector3(30f, 0f, 0f)));
            SequenceManager manager = MakeManager();
            Frames(1);
            manager.Play("From");
            Frames(1);
            return manager;
        }

        [Test]
        public void TheFirstBlendWeightIsOneFrameOverTheDuration()
        {
            SequenceManager manager = PlayingFromOldBeforeNew();
            manager.PlayBlended("To", 1f, null);
            Assert.AreEqual(1f, Camera.main.transform.position.x, 1e-3f, "one frame of 30 into the blend");
            Frames(15);
            Assert.AreEqual(16f, Camera.main.transform.position.x, 1e-2f, "linear");
            Frames(15);
            Assert.IsFalse(manager.Blending);
            Assert.AreEqual(30f, Camera.main.transform.position.x, 1e-3f);
        }

        // The blend starts from the record shown when it was asked, the record itself; every blended frame is a
        // new record, so a blend asked during a blend starts from a picture that stays as it was.
        [Test]
        public void ABlendStartsFromTheShownRecordItselfAndBlendsIntoANewRecordEachFrame()
        {
            SequenceManager manager = PlayingFromOldBeforeNew();
            CameraState shown = manager.State;
            manager.PlayBlended("To", 1f, null);
            Assert.AreSame(shown, manager.BlendFrom, "the record itself, not a copy");
            CameraState blended = manager.State;
            Assert.AreNotSame(shown, blended);
            Frames(1);
            Assert.AreNotSame(blended, manager.State, "a new record each frame");
            Assert.AreEqual(2f, Camera.main.transform.position.x, 1e-3f, "two frames of 30 into the blend");
            CameraState midway = manager.State;
            manager.PlayBlended("To", 1f, null);
            Assert.AreSame(midway, manager.BlendFrom);
            Frames(1);
            Assert.AreEqual(2f, midway.Position.x, 1e-3f, "the picture blended from is not rewritten");
        }

        [Test]
        public void RegisteringFindsTaggedSequencesAndSkipsTaggedObjectsWithoutShots()
        {
            ShotSequence first = MakeSequence("Same", TimedShot("First", 1f, new Vector3(1f, 0f, 0f)));
            MakeSequence("Same", TimedShot("Second", 1f, new Vector3(2f, 0f, 0f)));
            GameObject bare = Make("Bare");
            bare.tag = SequenceManager.SequenceTag;
            ShotSequence empty = MakeSequence("No Shots");
            SequenceManager manager = MakeManager();
            Frames(1);
            Assert.AreEqual(2, manager.Sequences.Count);
            Assert.IsTrue(Logged("'Bare'") && Logged("'No Shots'"));
            Assert.AreSame(first, manager.FindSequence("Same"));
            Assert.IsNull(manager.FindSequence("same"));
            manager.Play("Nothing");
            Assert.IsNull(manager.CurrentSequence);
            int finished = 0;
            manager.SequenceFinished += name => finished++;
            manager.Play(empty);
            Assert.IsTrue(Logged("'No Shots' has no shots"));
            Assert.AreEqual(1, finished, "a sequence without shots is over at once");
            manager.Stop();

            SequenceManager second = MakeManager();
            Frames(1);
            Assert.AreSame(manager, SequenceManager.Instance, "the first manager wins");
            Assert.AreEqual(0, second.Sequences.Count);
        }

        [Test]
        public void InAProjectWithoutTheSequenceTagTheManagerStillTakesOverWithNoSequences()
        {
            string tag = SequenceManager.SequenceTag;
            SequenceManager.SequenceTag = "Not A Project Tag";
            try
            {
                SequenceManager manager = MakeManager();
                Frames(1);
                Assert.AreSame(manager, SequenceManager.Instance);
                Assert.IsEmpty(manager.Sequences);
                Assert.IsTrue(Logged("no 'Not A Project Tag' tag"));
            }
            finally
            {
                SequenceManager.SequenceTag = tag;
            }
        }

        [Test]
        public void ASequencePlayedOnStartShowsOnTheMainCamera()
        {
            MakeManager();
            ShotSequence sequence = MakeSequence("On Start", TimedShot("Start Shot", 10f, new Vector3(4f, 5f, 6f)));
            GameObject go = Make("Player");
            go.active = false;
            go.AddComponent<PlaySequenceOnStart>().Sequence = sequence;
            go.active = true;
            Frames(1);
            Assert.AreSame(sequence, SequenceManager.Instance.CurrentSequence);
            AreNear(new Vector3(4f, 5f, 6f), Camera.main.transform.position, 0f, "the main camera");
            Assert.AreEqual(60f, Camera.main.fieldOfView);
        }

        [Test]
        public void CameraRecordsLerpClampedAndSetFromAngles()
        {
            CameraState a = new CameraState();
            a.Set(Vector3.zero, Vector3.zero, 40f);
            CameraState b = new CameraState();
            b.Set(new Vector3(10f, 0f, 0f), new Vector3(0f, 90f, 0f), 60f);
            b.AimPoint = Vector3.one;
            CameraState c = CameraState.Lerp(a, b, 1.5f);
            AreNear(b.Position, c.Position, 0f, "clamped position");
            AreNear(Vector3.one, c.AimPoint, 0f, "aim point");
            Assert.AreEqual(60f, c.FieldOfView);
            Assert.AreEqual(0f, AngleBetween(b.Rotation, c.Rotation), 1e-2f);
            Assert.AreEqual(45f, AngleBetween(a.Rotation, CameraState.Lerp(a, b, 0.5f).Rotation), 0.1f);
            CameraState half = CameraState.Lerp(a, b, 0.5f);
            CameraState into = CameraState.LerpInto(a, a, b, 0.5f);
            Assert.AreSame(a, into, "written into the given record");
            AreNear(half.Position, a.Position, 0f, "blended into its own input");
            Assert.AreEqual(half.FieldOfView, a.FieldOfView);
            Assert.AreEqual(0f, AngleBetween(half.Rotation, a.Rotation), 0.1f);
            CameraState fresh = new CameraState();
            Assert.AreEqual(new[] { 0f, 0f, 0f, 0f, 0f }, new[] { fresh.Rotation.x, fresh.Rotation.y, fresh.Rotation.z,
                                                                  fresh.Rotation.w, fresh.FieldOfView });
        }
    }
}
