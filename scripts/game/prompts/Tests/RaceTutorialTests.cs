using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GamePrompts.Tests
{
    // A step that writes what the controller asks of it.
    public class RecordingStep : RaceTutorialStep
    {
        public List<string> log;
        public bool complete;

        public override void Begin() { log.Add(name + " begin"); }
        public override bool IsComplete() { return complete; }
        public override void End() { log.Add(name + " end"); }
    }

    // The race tutorial's controller on hand-made steps and values: its step order, its early-shift count and
    // tip, and the current step ended with the controller.
    [TestFixture, Property("Label", "guided-prompts")]
    public class RaceTutorialTests
    {
        private GameObject host;
        private RaceTutorialController controller;

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            TimeScaleGuard.ClearFlags();
            TimeScaleGuard.PauseBlocked = false;
            Time.timeScale = 1f;
            PopupManager.Dismiss();
            RaceTutorialController.instance = null;
            host = new GameObject("RaceTutorialTests");
            controller = host.AddComponent<RaceTutorialController>();
        }

        [TearDown]
        public void Clean()
        {
            PopupManager.Dismiss();
            if (host != null)
                Object.DestroyImmediate(host);
            TimeScaleGuard.RestoreNormalTime();
            TimeScaleGuard.PauseBlocked = false;
        }

        private RecordingStep Step(string name, List<string> log)
        {
            var o = new GameObject(name);
            o.transform.parent = host.transform;
            RecordingStep step = o.AddComponent<RecordingStep>();
            step.log = log;
            return step;
        }

        [Test]
        public void ACompletedStepIsEndedBeforeTheNextBeginsAndTheLastLeavesNoCurrentStep()
        {
            var log = new List<string>();
            RecordingStep a = Step("a", log), b = Step("b", log);
            controller.steps = new List<RaceTutorialStep> { a, b };
            Assert.IsNull(controller.GetCurrentStep(), "no step before the start");
            controller.Update();
            CollectionAssert.IsEmpty(log, "nothing runs without a current step");
            controller.Restart();
            controller.Update();
            a.complete = true;
            controller.Update();
            Assert.AreSame(b, controller.GetCurrentStep());
            b.complete = true;
            controller.Update();
            Assert.IsNull(controller.GetCurrentStep());
            CollectionAssert.AreEqual(new[] { "a begin", "a end", "b begin", "b end" }, log);
        }

        [Test]
        public void ARestartAskedForBeforeTheRaceHoldsAControllerIsMadeByTheNextControllerOnce()
        {
            Object.DestroyImmediate(host);
            RaceTutorialController.instance = null;
            RaceTutorialController.restartPending = false;
            // The menus set up the introduction race: no race level yet.
            RaceTutorialController.RequestRestart();
            Assert.IsTrue(RaceTutorialController.restartPending);
            var log = new List<string>();
            host = new GameObject("RaceTutorialTests");
            controller = host.AddComponent<RaceTutorialController>();
            RecordingStep a = Step("a", log);
            controller.steps = new List<RaceTutorialStep> { a };
            controller.Start();
            Assert.AreSame(a, controller.GetCurrentStep(), "the race's controller starts at the first step");
            Assert.IsFalse(RaceTutorialController.restartPending);
            // The next race's controller starts with no step.
            Object.DestroyImmediate(host);
            host = new GameObject("RaceTutorialTests");
            controller = host.AddComponent<RaceTutorialController>();
            controller.steps = new List<RaceTutorialStep> { Step("b", log) };
            controller.Start();
            Assert.IsNull(controller.GetCurrentStep());
            // With a controller in the scene the restart is made at once.
            RaceTutorialController.RequestRestart();
            Assert.IsNotNull(controller.GetCurrentStep());
            CollectionAssert.AreEqual(new[] { "a begin", "a end", "b begin" }, log);
        }

        [Test]
        public void DisablingOrDestroyingTheControllerEndsItsCurrentStepOnce()
        {
            var log = new List<string>();
            RecordingStep a = Step("a", log);
            controller.steps = new List<RaceTutorialStep> { a };
            controller.Restart();
            controller.enabled = false;
            Object.DestroyImmediate(host);
            host = null;
            CollectionAssert.AreEqual(new[] { "a begin", "a end" }, log);
            Assert.IsNull(RaceTutorialController.instance);
        }

        [Test]
        public void TheHintLockOfAnEventHintEndsWithTheControllerSoThePlayersPauseWorksAgain()
        {
            var hudObject = new GameObject("Hud");
            hudObject.transform.parent = host.transform;
            RaceHud.instance = null;
            RaceHud hud = hudObject.AddComponent<RaceHud>();
            hud.pieceGrid = hudObject.AddComponent<PieceGridAnimator>();
            hud.pieceGrid.enabled = false;
            hud.pieceGrid.gathered = true;
            hud.pieceGrid.anchorB = new GameObject("Anchor B");
            hud.pieceGrid.anchorB.transform.parent = host.transform;
            var stepObject = new GameObject("Event hint");
            stepObject.transform.parent = host.transform;
            EventHintStep step = stepObject.AddComponent<EventHintStep>();
            controller.steps = new List<RaceTutorialStep> { step };
            controller.Restart();
            step.OnCameraCut();
            controller.Update();
            Assert.IsTrue(TimeScaleGuard.PauseBlocked, "the shown hint holds the lock");
            TimeScaleGuard.Pause(false);
            Assert.IsFalse(TimeScaleGuard.Paused, "no freeze under the lock");

            Object.DestroyImmediate(host);
            host = null;
            Assert.IsFalse(TimeScaleGuard.PauseBlocked, "the race left takes the lock with it");
            TimeScaleGuard.Pause(false);
            Assert.IsTrue(TimeScaleGuard.Paused);
        }

        // One frame each: (gear, speed over the reference speed).
        private static bool[] Run(RaceTutorialController c, params float[] frames)
        {
            var shown = new bool[frames.Length / 2];
            for (int i = 0; i < frames.Length; i += 2)
                shown[i / 2] = c.TrackShifts((int)frames[i], frames[i + 1] * 50f, 50f);
            return shown;
        }

        [Test]
        public void TwoEarlyUpshiftsShowTheTipOnceAndFreezeTheRaceUntilItsButton()
        {
            bool[] shown = Run(controller, 0, 0f, 1, 0.1f, 1, 0.3f, 2, 0.5f, 2, 0.2f, 3, 0.4f, 3, 0.1f, 4, 0.2f);
            CollectionAssert.AreEqual(new[] { false, false, false, false, false, true, false, false }, shown,
                                      "out of neutral does not count; 1-2 and 2-3 below 0.55 do; 3-4 shows no more");
            Assert.AreEqual(3, controller.earlyShiftCount);
            Assert.AreEqual(4, controller.lastGear);
            Assert.IsTrue(controller.tipShown);
            PopupData tip = PopupManager.GetShownData();
            Assert.IsNotNull(tip);
            Assert.AreEqual(RaceTutorialController.TipTitleKey, tip.titleKey);
            Assert.AreEqual(PopupShortcuts.ConfirmLabel, tip.button2Label);
            Assert.IsTrue(TimeScaleGuard.Paused);
            Assert.IsFalse(TimeScaleGuard.PauseScreenShown, "frozen without the pause screen");
            Assert.AreEqual(0f, Time.timeScale);
            tip.button2Callback();
            Assert.IsFalse(TimeScaleGuard.Paused);
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsNull(PopupManager.GetShownData());
        }

        [Test]
        public void ShiftsThatDoNotCount()
        {
            // (frames, early shifts counted, last gear)
            var cases = new[]
            {
                new { name = "late upshifts", frames = new[] { 0f, 0f, 1f, 0.6f, 2f, 0.9f, 3f, 0.7f }, count = 0, gear = 3 },
                new { name = "a double-gear shift", frames = new[] { 0f, 0f, 1f, 0.2f, 3f, 0.2f }, count = 0, gear = 1 },
                new { name = "back into step after a double-gear shift", frames = new[] { 0f, 0f, 1f, 0.2f, 3f, 0.2f, 2f, 0.2f }, count = 1, gear = 2 },
                new { name = "the first shift out of neutral", frames = new[] { 0f, 0.1f, 1f, 0.1f }, count = 0, gear = 1 },
                new { name = "a downshift", frames = new[] { 0f, 0f, 1f, 0.6f, 2f, 0.6f, 1f, 0.1f }, count = 0, gear = 2 },
                new { name = "exactly the ratio", frames = new[] { 0f, 0f, 1f, 0.55f, 2f, 0.3f }, count = 0, gear = 2 },
            };
            foreach (var c in cases)
            {
                controller.ResetShiftTracking();
                Run(controller, c.frames);
                Assert.AreEqual(c.count, controller.earlyShiftCount, c.name);
                Assert.AreEqual(c.gear, controller.lastGear, c.name);
                Assert.IsFalse(controller.tipShown, c.name);
            }
        }

        [Test]
        public void AStandingReferenceSpeedGivesAnUnorderedRatioThatNeverCounts()
        {
            controller.TrackShifts(0, 0f, 0f);
            controller.TrackShifts(1, 0f, 0f);
            controller.TrackShifts(2, 0f, 0f);
            Assert.AreEqual(0, controller.earlyShiftCount);
            Assert.AreEqual(2, controller.lastGear);
        }

        [Test]
        public void ARefusedTipIsNotRetriedAndLeavesTheRaceRunning()
        {
            Assert.IsTrue(PopupManager.ShowOneButtonPopup("T", "B", false, null, PopupShortcuts.ConfirmLabel, 5, "higher"));
            Run(controller, 0, 0f, 1, 0.1f, 2, 0.1f, 3, 0.1f);
            Assert.IsTrue(controller.tipShown, "counted as shown");
            Assert.AreEqual("higher", PopupManager.GetShownData().popupId);
            Assert.IsFalse(TimeScaleGuard.Paused, "no freeze without the tip's button to end it");
            PopupManager.Dismiss();
            Run(controller, 4, 0.1f);
            Assert.IsNull(PopupManager.GetShownData(), "not shown again");
        }
    }
}
