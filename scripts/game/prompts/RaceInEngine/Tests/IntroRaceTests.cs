using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace GamePrompts.RaceTests
{
    // The introduction race of the prompts' test bundle at 960 x 640: its driver shifts early, the race
    // tutorial's controller runs its finish step, and the first-race shift tutorial waits for the race's intro.
    // The tip's button is tapped through input-script touches.
    [TestFixture, Property("Label", "guided-prompts"), Property("Serial", "true")]
    public class IntroRaceTests
    {
        private const float Step = 0.02f;
        // Frames until the finish state has shown the results.
        private const int FinishFrames = 105;

        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, Step);
            }
        }

        private static IntroRaceTestDriver Driver()
        {
            return (IntroRaceTestDriver)Object.FindObjectOfType(typeof(IntroRaceTestDriver));
        }

        private static PlayerProfileData Career()
        {
            return PlayerProfileManager.Instance.Current.Data;
        }

        // The level loaded again (the career kept), until the driver has placed its car.
        private static IntroRaceTestDriver Load()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            PopupManager.Dismiss();
            TimeScaleGuard.RestoreNormalTime();
            Application.LoadLevel(0);
            for (int i = 0; i < 300; ++i)
            {
                Frames(1);
                IntroRaceTestDriver driver = Driver();
                if (driver != null && driver.Car != null)
                    return driver;
            }
            Assert.Fail("the driver placed no car in 300 frames");
            return null;
        }

        private static void Tap(Vector3 world)
        {
            Vector2 s = UICamera.Instance.WorldToScreen(world);
            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-began 0 " + s.x / 2f + " " + (Screen.height - s.y) / 2f));
            Frames(1);
            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-ended 0"));
            Frames(1);
        }

        [TearDown]
        public void Resume()
        {
            PopupManager.Dismiss();
            TimeScaleGuard.RestoreNormalTime();
        }

        [Test]
        public void InTheIntroductionRaceTwoEarlyShiftsFreezeTheRaceUnderTheTipUntilATap()
        {
            Load();
            Career().introRaceTutorialDone = true;
            IntroRaceTestDriver driver = Load();
            Assert.AreEqual(960, Screen.width);
            Assert.AreEqual(640, Screen.height);
            Assert.IsTrue(IntroRaceCheck.IsIntroductionRace(), "the first introduction event in the race mode");
            Assert.IsFalse(IntroRaceCheck.IsSecondIntroductionRace());
            RaceTutorialController tutorial = RaceTutorialController.instance;
            Assert.IsNotNull(tutorial.GetCurrentStep(), "the finish step runs");
            Assert.AreSame(tutorial.finishStep, tutorial.GetCurrentStep());

            int frames = 0;
            while (!tutorial.tipShown && frames < 1500)
            {
                Frames(1);
                frames++;
            }
            Assert.IsTrue(tutorial.tipShown, "the tip within 30 s of racing (gear " + driver.Car.GearBox.Gear +
                          ", " + driver.Upshifts + " upshifts, " + tutorial.earlyShiftCount + " early)");
            Assert.AreEqual(2, tutorial.earlyShiftCount, "on the second early upshift");
            Assert.AreEqual(3, driver.Car.GearBox.Gear, "shifts 1-2 and 2-3; out of neutral does not count");
            PopupData tip = PopupManager.GetShownData();
            Assert.IsNotNull(tip);
            Assert.AreEqual(RaceTutorialController.TipTitleKey, tip.titleKey);
            PopupView window = PopupManager.GetInstance().GetShownWindow();
            Assert.IsNotNull(window, "the tip's window is up");
            Assert.IsTrue(TimeScaleGuard.Paused);
            Assert.AreEqual(0f, Time.timeScale);

            float distance = driver.Car.Distance;
            Frames(60);
            Assert.AreEqual(distance, driver.Car.Distance, "the race stands under the tip");
            Assert.AreSame(tip, PopupManager.GetShownData());

            InputLock.lockTimer = 0f;
            Tap(window.secondButton.GetLabelButton().transform.position);
            Frames(5);
            Assert.IsNull(PopupManager.GetShownData(), "the tap closed the tip");
            Assert.IsFalse(TimeScaleGuard.Paused);
            Assert.AreEqual(1f, Time.timeScale);
            Frames(20);
            Assert.Greater(driver.Car.Distance, distance, "the race runs on");
            Frames(200);
            Assert.IsNull(PopupManager.GetShownData(), "the tip is shown once");
        }

        [Test]
        public void WithTheDoneFlagSetTheShiftTutorialStaysInactiveAfterLoad()
        {
            Load();
            Career().introRaceTutorialDone = true;
            Load();
            FirstRaceShiftTutorial shift = FirstRaceShiftTutorial.instance;
            Assert.IsNotNull(shift);
            Frames(100);
            Assert.IsFalse(shift.IsActive(), "done: the race's intro does not start it, nor does loading");
            Assert.AreEqual(0, shift.state);
            Assert.IsFalse(PopupManager.IsPopupShown(shift.popupId));

            Career().introRaceTutorialDone = false;
            Load();
            Assert.IsTrue(FirstRaceShiftTutorial.instance.IsActive(), "not done: the race's intro starts it");
        }

        [Test]
        public void TheShiftTutorialTipsOnTheMovingGridThenBubblesThenFinishesOnceTheCarHasMovedAndShifted()
        {
            Career().introRaceTutorialDone = false;
            IntroRaceTestDriver driver = Load();
            driver.Drive = false;
            FirstRaceShiftTutorial shift = FirstRaceShiftTutorial.instance;
            PieceGridAnimator grid = RaceHud.instance.pieceGrid;
            grid.enabled = false;
            grid.gathering = false;
            grid.gathered = false;
            Assert.IsTrue(shift.IsActive());
            RaceController.RaceActive = false;
            Frames(2);
            Assert.AreEqual(0, shift.state, "waits for the race to run");
            RaceController.RaceActive = true;
            RaceController.Instance.Machine.ChangeState(RaceStateEnum.Racing);
            // The racing state puts a car in neutral into first gear: held until the test drives it.
            driver.Car.Frozen = true;
            Frames(1);
            Assert.AreEqual(1, shift.state);
            Frames(2);
            Assert.IsFalse(shift.tipShown, "the grid is still");

            grid.gathering = true;
            Frames(1);
            Assert.IsTrue(shift.tipShown);
            Assert.IsTrue(PopupManager.IsPopupShown(shift.popupId));
            Assert.AreEqual(FirstRaceShiftTutorial.TipBTitleKey, PopupManager.GetShownData().titleKey,
                            "the introduction event is not of the third race kind");
            Assert.IsTrue(TimeScaleGuard.Paused);
            grid.gathering = false;
            grid.gathered = true;
            Frames(3);
            Assert.AreEqual(1, shift.state, "no bubble while the tip freezes the race");

            PopupManager.GetShownData().button2Callback();
            Assert.IsFalse(TimeScaleGuard.Paused);
            Frames(1);
            Assert.AreEqual(2, shift.state);
            Assert.IsNotNull(shift.bubble, "the bubble above the grid's first anchor");

            Frames(3);
            Assert.AreEqual(2, shift.state, "the car stands");
            driver.Drive = true;
            driver.Car.Frozen = false;
            for (int i = 0; i < 300 && shift.state == 2; ++i)
                Frames(1);
            Assert.AreEqual(3, shift.state, "the car moves");
            Assert.Less(driver.Car.GearBox.Gear, 2, "not shifted yet");
            for (int i = 0; i < 600 && shift.IsActive(); ++i)
                Frames(1);
            Assert.IsFalse(shift.IsActive(), "finished");
            Assert.GreaterOrEqual(driver.Car.GearBox.Gear, 2, "after the shift");
            Assert.IsTrue(Career().introRaceTutorialDone);
            Assert.IsTrue(shift.bubble == null || shift.bubble.State >= 3, "the bubble closes");
        }

        [Test]
        public void LeavingTheRaceModeWhileTheTipIsUpResetsTheTutorialAndTakesTheTipDown()
        {
            Career().introRaceTutorialDone = false;
            IntroRaceTestDriver driver = Load();
            driver.Drive = false;
            FirstRaceShiftTutorial shift = FirstRaceShiftTutorial.instance;
            PieceGridAnimator grid = RaceHud.instance.pieceGrid;
            grid.enabled = false;
            RaceController.Instance.Machine.ChangeState(RaceStateEnum.Racing);
            grid.gathering = true;
            Frames(2);
            Assert.IsTrue(PopupManager.IsPopupShown(shift.popupId));
            GameModeState.Instance.SetPending(GameMode.MenuScene);
            Frames(1);
            Assert.IsFalse(shift.IsActive());
            Assert.AreEqual(0, shift.state);
            Assert.IsFalse(PopupManager.IsPopupShown(shift.popupId), "the tip is taken down");
            Assert.IsFalse(Career().introRaceTutorialDone);
        }

        [Test]
        public void AWonRaceCompletesTheRetryStepWithoutAPopupAndALostOneWaitsForTheRetryButton()
        {
            Load();
            Career().introRaceTutorialDone = true;
            IntroRaceTestDriver driver = Load();
            driver.Drive = false;
            RaceTutorialController tutorial = RaceTutorialController.instance;
            var retry = (FinishRetryPopupStep)tutorial.finishStep;
            RaceStateMachine machine = RaceController.Instance.Machine;

            RaceResults.RecordResult(new RaceResult { Won = false });
            machine.ChangeState(RaceStateEnum.Racing);
            machine.ChangeState(RaceStateEnum.Finish);
            // The finish shows the results 2 s after it began.
            Frames(FinishFrames);
            Assert.AreSame(retry, tutorial.GetCurrentStep(), "a lost race waits");
            PopupData popup = PopupManager.GetShownData();
            Assert.IsNotNull(popup);
            Assert.AreEqual(FinishRetryPopupStep.TitleKey, popup.titleKey);
            popup.button2Callback();
            Assert.AreEqual((int)RaceStateEnum.LineUp, machine.CurrentStateId, "the retry runs the race again");
            Assert.IsNull(PopupManager.GetShownData());

            RaceResults.RecordResult(new RaceResult { Won = true });
            machine.ChangeState(RaceStateEnum.Racing);
            machine.ChangeState(RaceStateEnum.Finish);
            Assert.IsNull(PopupManager.GetShownData(), "no pop-up for a won race");
            Frames(FinishFrames);
            Assert.IsNull(tutorial.GetCurrentStep(), "completed and ended");
            machine.ChangeState(RaceStateEnum.Racing);
            machine.ChangeState(RaceStateEnum.Finish);
            Assert.IsNull(PopupManager.GetShownData(), "an ended step no longer listens");
        }

        [Test]
        public void TheSpeedHintFreezesTheRaceInSecondGearUntilTheShiftControl()
        {
            Load();
            Career().introRaceTutorialDone = true;
            IntroRaceTestDriver driver = Load();
            driver.ShiftRatio = 0.95f;
            RaceTutorialController tutorial = RaceTutorialController.instance;
            SpeedHintStep hint = tutorial.gameObject.AddComponent<SpeedHintStep>();
            tutorial.steps = new System.Collections.Generic.List<RaceTutorialStep> { hint };
            tutorial.Restart();
            Assert.AreSame(driver.Car, hint.playerCar);
            for (int i = 0; i < 1500 && !hint.hintShown; ++i)
                Frames(1);
            Assert.IsTrue(hint.hintShown, "shown near the rev limit in first gear, or at once in second");
            Assert.IsTrue(TimeScaleGuard.Paused);
            Assert.IsFalse(TimeScaleGuard.PauseScreenShown);
            Assert.AreEqual(1, BubbleManager.Instance.Bubbles.Count, "the bubble at the shift control");
            float distance = driver.Car.Distance;
            Frames(30);
            Assert.AreEqual(distance, driver.Car.Distance);
            Assert.AreSame(hint, tutorial.GetCurrentStep());

            RaceController.Instance.InputSampler.PressInput0();
            Frames(2);
            Assert.IsNull(tutorial.GetCurrentStep(), "the shift completes the step");
            Assert.IsFalse(TimeScaleGuard.Paused, "its end resumes the race");
            Frames(30);
            Assert.Greater(driver.Car.Distance, distance);
        }

        [Test]
        public void TheFinishedIntroductionRacesButtonLeavesTheRaceFadesTheScreenAndSetsUpTheSecondIntroduction()
        {
            Load();
            Career().introRaceTutorialDone = true;
            IntroRaceTestDriver driver = Load();
            driver.Drive = false;
            RaceTutorialController tutorial = RaceTutorialController.instance;
            var leave = tutorial.gameObject.AddComponent<FinishLeavePopupStep>();
            tutorial.steps = new System.Collections.Generic.List<RaceTutorialStep> { leave };
            tutorial.Restart();
            tutorial.earlyShiftCount = 2;
            tutorial.lastGear = 3;
            tutorial.tipShown = true;
            var faderObject = new GameObject("Race Fader");
            var fader = (GameScreens.ScreenFader)faderObject.AddComponent(typeof(GameScreens.ScreenFader));
            try
            {
                leave.OnRaceFinished();
                PopupData popup = PopupManager.GetShownData();
                Assert.IsNotNull(popup);
                Assert.AreEqual(FinishLeavePopupStep.TitleKey, popup.titleKey);
                Assert.IsFalse(popup.belowOverlayBar);

                GameModeState.Instance.SetCurrentMode(GameMode.MenuScene);
                popup.button2Callback();
                Assert.AreEqual((int)RaceStateEnum.Leave, RaceController.Instance.Machine.CurrentStateId);
                Assert.AreEqual(GameMode.Race, GameModeState.Instance.GetCurrentMode(), "the race mode is pending");
                Assert.AreEqual(GameScreens.ScreenFader.FadingOut, fader.mode);
                Assert.AreEqual(0.6f, fader.duration, 1e-6f);
                Assert.AreEqual(-0.25f, fader.elapsed, 1e-6f, "after a quarter of a second");
                Assert.AreEqual(0, tutorial.earlyShiftCount);
                Assert.AreEqual(0, tutorial.lastGear);
                Assert.IsFalse(tutorial.tipShown, "the shift statistics start again");
                Assert.IsTrue(leave.leftRace);
                Assert.IsFalse(leave.IsComplete(), "until the race's cars are cleaned up");

                RaceCompetitorRegistry.Instance.CleanupAll();
                Assert.IsTrue(leave.IsComplete());
                Assert.AreSame(RaceEventRegistry.Instance.Tiers.ExtraEventB, RaceSetup.GetInstance().Event,
                               "the second introduction event is set up");
            }
            finally
            {
                Object.DestroyImmediate(faderObject);
                GameScreens.ScreenFader.SetInstance(null);
            }
        }

        [Test]
        public void TheLeavePopupIsRefusedUnderAnEqualPopupAndItsSecondButtonLeavesTheRaceForTheEntryPacks()
        {
            Load();
            Career().introRaceTutorialDone = true;
            IntroRaceTestDriver driver = Load();
            driver.Drive = false;
            Assert.IsTrue(PopupManager.ShowOneButtonPopup("T", "B", false, null, PopupShortcuts.ConfirmLabel, 0, "other"));
            Assert.IsFalse(RacePopups.ShowLeaveRacePopup(null), "refused while a priority 0 pop-up is shown");
            Assert.AreEqual("other", PopupManager.GetShownData().popupId);
            PopupManager.Dismiss();

            Assert.IsTrue(RacePopups.ShowLeaveRacePopup(null));
            PopupData leave = PopupManager.GetShownData();
            Assert.AreEqual(RacePopups.LeaveTitleKey, leave.titleKey);
            Assert.AreEqual(RacePopups.StayButtonKey, leave.button1Label);
            Assert.AreEqual(RacePopups.LeaveButtonKey, leave.button2Label);
            Assert.IsNotNull(leave.image, "the manager's second picture");
            leave.button2Callback();
            Assert.AreEqual((int)RaceStateEnum.Leave, RaceController.Instance.Machine.CurrentStateId);
            Assert.AreEqual(24, (int)MenuSceneStart.PendingScreen);
            Assert.IsNull(PopupManager.GetShownData());
            MenuSceneStart.PendingScreen = ScreenID.Home;
        }
    }
}
