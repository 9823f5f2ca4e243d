using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    // A state that writes its steps into a shared log, with the machine's current key at each.
    internal class LoggingState : RaceStateBase
    {
        private readonly List<string> log;

        public LoggingState(RaceStateMachine machine, RaceStateEnum id, List<string> log) : base(machine, id)
        {
            this.log = log;
        }

        public override void Enter() { log.Add("enter " + (int)Id + " at " + Machine.CurrentStateId); }
        public override void Exit() { log.Add("exit " + (int)Id); }
        public override void Update() { log.Add("update " + (int)Id); }
        public override void FixedUpdate() { log.Add("fixed " + (int)Id); }
    }

    // A state that does nothing on its steps.
    internal class QuietState : RaceStateBase
    {
        public QuietState(RaceStateMachine machine, RaceStateEnum id) : base(machine, id) { }
        public override void Enter() { }
        public override void Exit() { }
        public override void Update() { }
        public override void FixedUpdate() { }
    }

    // The finish line changes the race's state: finding a state by its key makes no garbage.
    [TestFixture, Property("Label", "game-frames-3")]
    public class RaceMachineBytesTests
    {
        [Test]
        public void StateChangesAndLookupsMakeNoGarbage()
        {
            var machine = new RaceStateMachine();
            var states = new RaceStateBase[6];
            foreach (RaceStateEnum id in new[] { RaceStateEnum.LineUp, RaceStateEnum.Racing, RaceStateEnum.Finish })
                states[(int)id] = new QuietState(machine, id);
            machine.ChangeState(RaceStateEnum.LineUp);
            machine.ChangeState(RaceStateEnum.Racing);
            long before = GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < 10; ++i)
            {
                machine.ChangeState(RaceStateEnum.LineUp);
                machine.ChangeState(RaceStateEnum.Racing);
                machine.ChangeState(RaceStateEnum.Finish);
            }
            bool found = machine.GetState(RaceStateEnum.Racing) == states[(int)RaceStateEnum.Racing];
            long allocated = GC.GetAllocatedBytesForCurrentThread() - before;
            Assert.AreEqual(0, allocated, "bytes allocated");
            Assert.IsTrue(found);
            Assert.AreSame(states[(int)RaceStateEnum.Finish], machine.CurrentState);
            Assert.Throws<KeyNotFoundException>(() => machine.GetState(RaceStateEnum.Leave));
        }
    }

    [TestFixture, Property("Label", "race-flow")]
    public class RaceMachineTests
    {
        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
        }

        [Test]
        public void InitEntersTheIntroWithoutAnExitAndHoldsTheFiveStates()
        {
            var log = new List<string>();
            var machine = new RaceStateMachine();
            machine.CurrentState = new LoggingState(new RaceStateMachine(), RaceStateEnum.Racing, log);
            machine.Init(null);
            CollectionAssert.IsEmpty(log);
            Assert.AreEqual(1, machine.CurrentStateId);
            Assert.IsInstanceOf<RaceStateIntro>(machine.CurrentState);
            Assert.IsInstanceOf<RaceStateLineUp>(machine.GetState(RaceStateEnum.LineUp));
            Assert.IsInstanceOf<RaceStateRacing>(machine.GetState(RaceStateEnum.Racing));
            Assert.IsInstanceOf<RaceStateFinish>(machine.GetState(RaceStateEnum.Finish));
            Assert.IsInstanceOf<RaceStateLeave>(machine.GetState(RaceStateEnum.Leave));
            Assert.Throws<ArgumentException>(() => new RaceStateIntro(machine));
        }

        [Test]
        public void AChangeRunsExitBeforeEnterAndAChangeToTheCurrentStateDoesNothing()
        {
            var log = new List<string>();
            var machine = new RaceStateMachine();
            new LoggingState(machine, RaceStateEnum.LineUp, log);
            new LoggingState(machine, RaceStateEnum.Racing, log);
            machine.ChangeState(RaceStateEnum.LineUp);
            machine.ChangeState(RaceStateEnum.LineUp);
            machine.Update();
            machine.FixedUpdate();
            machine.ChangeState(RaceStateEnum.Racing);
            CollectionAssert.AreEqual(new[] { "enter 2 at 2", "update 2", "fixed 2", "exit 2", "enter 3 at 3" }, log);
            Assert.Throws<KeyNotFoundException>(() => machine.ChangeState(RaceStateEnum.Finish));
            Assert.AreEqual(3, machine.CurrentStateId);
        }

        [Test]
        public void TheControllerAnswersThePauseGuardsQueries()
        {
            Assert.IsNull(RaceController.Instance);
            RaceController controller = RaceTestWorld.Controller();
            Assert.AreSame(controller, RaceController.Instance);
            Assert.IsTrue(RaceController.RaceActive);
            var cases = new[] {
                new { state = RaceStateEnum.Intro, lineUp = false, over = false },
                new { state = RaceStateEnum.LineUp, lineUp = true, over = false },
                new { state = RaceStateEnum.Racing, lineUp = false, over = false },
                new { state = RaceStateEnum.Finish, lineUp = false, over = true },
                new { state = RaceStateEnum.Leave, lineUp = false, over = true },
            };
            foreach (var c in cases)
            {
                controller.Machine.ChangeState(c.state);
                Assert.AreEqual((int)c.state, controller.Machine.CurrentStateId);
                Assert.AreEqual(c.lineUp, controller.IsLineUp(), c.state.ToString());
                Assert.AreEqual(c.over, controller.IsRaceOver(), c.state.ToString());
            }
            VantleEngine.Object.DestroyImmediate(controller.gameObject);
            Assert.IsNull(RaceController.Instance);
        }

        [Test]
        public void RacingIsOverOnlyOnceThePlayersCarHasCrossedTheLine()
        {
            RaceTestWorld.Frames();
            RaceController controller = RaceTestWorld.Controller();
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor player = registry.AddCompetitor(CompetitorKind.Player);
            RaceCompetitor opponent = registry.AddCompetitor(CompetitorKind.Computer);
            player.Attach(RaceTestWorld.Car("player").gameObject);
            opponent.Attach(RaceTestWorld.Car("opponent").gameObject);
            VantleHost.Probe.RunFrames(1, 0.02f);
            controller.Machine.ChangeState(RaceStateEnum.Racing);
            ((RaceStateRacing)controller.Machine.CurrentState).RaceDistance = 5f;
            DriveUntil(opponent.Car, 5f);
            Assert.IsFalse(controller.IsRaceOver(), "the opponent alone crossed");
            DriveUntil(player.Car, 5f);
            Assert.IsTrue(controller.IsRaceOver());
        }

        // Full throttle through the engine's fixed steps until the car is past the distance.
        private static void DriveUntil(CarPhysics car, float distance)
        {
            car.EnableInputs();
            for (int i = 0; i < 3000 && car.Distance < distance; i++)
            {
                car.Inputs = new DriverInputs { throttle = 1f, shiftUp = car.GearBox.Gear == 0 };
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
            car.Inputs = new DriverInputs();
            Assert.GreaterOrEqual(car.Distance, distance, "scale " + Time.timeScale + " step " + Time.fixedDeltaTime +
                                  " gear " + car.GearBox.Gear + " rpm " + car.Engine.Rpm + " speed " + car.Speed +
                                  " drive " + car.DriveForce + " enabled " + car.InputsEnabled + " frozen " + car.Frozen);
        }

        // Each step: p an input arrives, u a frame update, f a fixed step. After each u the latched shift-up
        // is as the expectation says: an input stays latched until a fixed step has run after it.
        [Test]
        public void LatchedInputsAreClearedOnlyByTheFirstFrameAfterAFixedStep()
        {
            var cases = new[] {
                new { steps = "puuu", latched = "111" },
                new { steps = "pufu", latched = "10" },
                new { steps = "pufpu", latched = "11" },
                new { steps = "pufffuu", latched = "100" },
                new { steps = "fpuupu", latched = "111" },
                new { steps = "upfu", latched = "01" },
            };
            foreach (var c in cases)
            {
                RaceController controller = RaceTestWorld.Controller();
                RaceInputLatch latch = controller.gameObject.AddComponent<RaceInputLatch>();
                controller.InputSampler = latch;
                string seen = string.Empty;
                foreach (char step in c.steps)
                {
                    if (step == 'p')
                        latch.pending0 = true;
                    else if (step == 'f')
                        controller.FixedUpdate();
                    else
                    {
                        controller.Update();
                        seen += latch.GetFlags().input0 ? "1" : "0";
                    }
                }
                Assert.AreEqual(c.latched, seen, c.steps);
                RaceTestWorld.TearDown();
            }
        }

        [Test]
        public void WithoutASamplerFramesStillReachTheCurrentState()
        {
            var log = new List<string>();
            RaceController controller = RaceTestWorld.Controller();
            controller.Machine.CurrentState = new LoggingState(new RaceStateMachine(), RaceStateEnum.Racing, log);
            controller.Update();
            controller.FixedUpdate();
            CollectionAssert.AreEqual(new[] { "update 3", "fixed 3" }, log);
        }

        [Test]
        public void RaceStartOnTheBusEnablesASceneCarsInputs()
        {
            RaceTestWorld.Frames();
            RaceController controller = RaceTestWorld.Controller();
            CarPhysics car = RaceTestWorld.Car("car");
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(car.InputsEnabled);
            controller.EventBus.Raise(RaceEventBus.RaceStart);
            Assert.IsTrue(car.InputsEnabled);
        }

        [Test]
        public void TheBusRaisesItsFourKeysAndRefusesAnyOther()
        {
            var bus = new RaceEventBus();
            var raised = new List<string>();
            foreach (string key in new[] { RaceEventBus.RaceStart, RaceEventBus.RaceFinish, RaceEventBus.RaceRestart,
                                           RaceEventBus.RaceLaunch })
            {
                string k = key;
                bus.Raise(k);
                Action handler = () => raised.Add(k);
                bus.Subscribe(k, handler);
                bus.Raise(k);
                bus.Unsubscribe(k, handler);
                bus.Raise(k);
            }
            CollectionAssert.AreEqual(new[] { "RaceStart", "RaceFinish", "RaceRestart", "RaceLaunch" }, raised);
            Assert.AreEqual(CarPhysics.RaceStartEvent, RaceEventBus.RaceStart);
            Assert.Throws<ArgumentException>(() => bus.Subscribe("RaceBegin", () => { }));
            Assert.Throws<ArgumentException>(() => bus.Raise(null));
        }

        [Test]
        public void RestartRaisesItsEventReturnsToTheLineUpAndRestoresNormalTime()
        {
            RaceController controller = RaceTestWorld.Controller();
            int restarts = 0;
            controller.EventBus.Subscribe(RaceEventBus.RaceRestart, () => restarts++);
            controller.Machine.ChangeState(RaceStateEnum.Racing);
            GameRoot.DefaultFixedDeltaTime = Time.fixedDeltaTime;
            TimeScaleGuard.Pause(false);
            Time.fixedDeltaTime = 0.002f;
            controller.RestartRace();
            Assert.AreEqual(1, restarts);
            Assert.IsTrue(controller.RestartRequested);
            Assert.AreEqual(2, controller.Machine.CurrentStateId);
            Assert.AreEqual(1f, Time.timeScale);
            Assert.IsFalse(TimeScaleGuard.Paused);
            Assert.AreEqual(GameRoot.DefaultFixedDeltaTime, Time.fixedDeltaTime, 1e-6f);
            Assert.AreEqual(RaceController.LeaveText, controller.LeaveRace());
            Assert.AreEqual(5, controller.Machine.CurrentStateId);
        }
    }
}
