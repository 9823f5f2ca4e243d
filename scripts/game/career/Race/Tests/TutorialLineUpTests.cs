using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    // The HUD's piece grid on the shipped HUD: gathered by the line-up of a tutorial race, raised as it starts;
    // a race without the tutorial keeps its spread layout throughout.
    [TestFixture, Property("Label", "race-staging")]
    public class TutorialLineUpTests
    {
        private const float Step = 0.02f;
        private RaceController controller;
        private GameObject tutorialObject;

        [SetUp]
        public void SetUp()
        {
            RaceTestWorld.Frames();
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void TearDown()
        {
            if (tutorialObject != null)
                Object.DestroyImmediate(tutorialObject);
            tutorialObject = null;
            RaceHudLoader hud = RaceHudLoader.GetInstance();
            if (hud.hudObject != null)
                Object.DestroyImmediate(hud.hudObject);
            hud.hudObject = null;
            PopupManager.GetInstance().popupShown = false;
            RaceTestWorld.TearDown();
        }

        private RaceInputLatch RaceWithCar()
        {
            controller = RaceTestWorld.Controller();
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor player = registry.AddCompetitor(CompetitorKind.Player);
            player.Attach(RaceTestWorld.Car("player").gameObject);
            RaceHudLoader.GetInstance().ShowFor(player.Car, RaceSetup.QuarterMile);
            Assert.IsNotNull(RaceHud.instance, "the shipped HUD");
            RaceInputLatch latch = RaceHud.instance.extraWidget as RaceInputLatch;
            controller.InputSampler = latch;
            return latch;
        }

        private static Vector2 At(GameObject piece)
        {
            Vector3 p = piece.transform.localPosition;
            return new Vector2(p.x, p.y);
        }

        private void RunToRacing(RaceInputLatch latch)
        {
            for (int i = 0; i < 1000 && controller.Machine.CurrentStateId == (int)RaceStateEnum.LineUp; i++)
            {
                latch.PressInput2();
                VantleHost.Probe.RunFrames(1, Step);
            }
            Assert.AreEqual((int)RaceStateEnum.Racing, controller.Machine.CurrentStateId);
        }

        [Test]
        public void TheTutorialsLineUpGathersThePiecesBeforeTheLaunchAndTheRaceRaisesThem()
        {
            RaceInputLatch latch = RaceWithCar();
            tutorialObject = RaceTestWorld.Make("tutorial");
            FirstRaceShiftTutorial shift = tutorialObject.AddComponent<FirstRaceShiftTutorial>();
            shift.StartTutorial();
            controller.Machine.ChangeState(RaceStateEnum.LineUp);
            RaceStateLineUp lineUp = (RaceStateLineUp)controller.Machine.CurrentState;
            PieceGridAnimator grid = RaceHud.instance.pieceGrid;
            Assert.IsTrue(grid.IsMoving(), "the line-up gathers the pieces");

            // The launch is not taken while the pieces move.
            latch.PressInput2();
            VantleHost.Probe.RunFrames(1, Step);
            Assert.IsFalse(lineUp.LaunchSeen, "a launch while the pieces move");
            for (int i = 0; i < 200 && grid.IsMoving(); i++)
                VantleHost.Probe.RunFrames(1, Step);
            Assert.IsTrue(grid.IsGathered());
            for (int i = 0; i < 6; i++)
                Assert.Less(At(grid.Piece(i)).magnitude, 0.001f, "piece " + i + " at the centre");

            RunToRacing(latch);
            Assert.IsTrue(lineUp.LaunchSeen);
            Assert.IsTrue(grid.raising, "the race raises the gathered grid");
            for (int i = 0; i < 400 && grid.IsMoving(); i++)
                VantleHost.Probe.RunFrames(1, Step);
            for (int i = 0; i < 6; i++)
                Assert.Less((At(grid.Piece(i)) - grid.RaisedTarget(i)).magnitude, 0.001f, "piece " + i + " raised");
        }

        [Test]
        public void ARaceWithoutTheTutorialKeepsThePiecesSpread()
        {
            RaceInputLatch latch = RaceWithCar();
            controller.Machine.ChangeState(RaceStateEnum.LineUp);
            PieceGridAnimator grid = RaceHud.instance.pieceGrid;
            Assert.IsFalse(grid.IsMoving());
            RunToRacing(latch);
            VantleHost.Probe.RunFrames(20, Step);
            Assert.IsFalse(grid.IsMoving());
            Assert.IsFalse(grid.IsGathered());
            for (int i = 0; i < 6; i++)
                Assert.Less((At(grid.Piece(i)) - grid.SpreadTarget(i)).magnitude, 0.001f, "piece " + i + " spread");
        }
    }
}
