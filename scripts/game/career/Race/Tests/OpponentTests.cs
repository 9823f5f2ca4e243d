using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    [TestFixture, Property("Label", "game-frames-4")]
    public class OpponentBytesTests
    {
        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
        }

        // The go, the launch's end and the finish, race after race: the same three behaviours, no garbage.
        [Test]
        public void TheBehavioursAfterTheGoAreTheOpponentsOwnSoARaceMakesNone()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            var seen = new IAIBehaviour[6];
            long allocated = 0;
            for (int race = 0; race < 2; race++)
            {
                ai.OnRaceRestart();
                long before = System.GC.GetAllocatedBytesForCurrentThread();
                ai.OnRaceStart();
                ai.UpdateInputs();
                seen[3 * race] = ai.Behaviour;
                ai.OnRaceFinish();
                seen[3 * race + 1] = ai.Behaviour;
                ai.OnRaceFinish();
                seen[3 * race + 2] = ai.Behaviour;
                if (race > 0)
                    allocated = System.GC.GetAllocatedBytesForCurrentThread() - before;
            }
            Assert.IsInstanceOf<AILaunchBehaviour>(seen[0]);
            Assert.IsInstanceOf<AIRacingBehaviour>(seen[1]);
            Assert.IsInstanceOf<AIStopBehaviour>(seen[2]);
            for (int i = 0; i < 3; i++)
                Assert.AreSame(seen[i], seen[i + 3], "behaviour " + i);
            Assert.AreSame(ai, ((AIRacingBehaviour)seen[1]).Player);
            Assert.AreEqual(0, allocated, "bytes of the second race");
        }
    }

    [TestFixture, Property("Label", "race-flow")]
    public class OpponentTests
    {
        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
        }

        private static AIBehaviourInputData Data(float rpm)
        {
            return new AIBehaviourInputData { EngineRpm = rpm, Gear = 1, MaxRpm = 7000f, PeakPowerRpm = 6000f };
        }

        [Test]
        public void TheGoStepEngagesFirstGearAtFullThrottleWhateverTheRevBehaviourWrote()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            Assert.IsInstanceOf<AIRevBehaviour>(ai.Behaviour);
            ((AIRevBehaviour)ai.Behaviour).ThrottleOn = true;
            ((AIRevBehaviour)ai.Behaviour).BlipTimer = 1f;
            ai.UpdateInputs();
            Assert.IsFalse(ai.Inputs.shiftUp, "no go yet");
            ai.OnRaceStart();
            ai.UpdateInputs();
            Assert.AreEqual(1f, ai.Inputs.throttle);
            Assert.IsTrue(ai.Inputs.shiftUp);
            Assert.IsFalse(ai.GoPending);
            Assert.AreEqual(Time.fixedDeltaTime, ai.TimeSinceGo, 1e-6f);
            Assert.IsInstanceOf<AILaunchBehaviour>(ai.Behaviour);
        }

        [Test]
        public void TheSnapshotFollowsTheEnginesPeakPowerWhenItsLimitChanges()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            Engine engine = ai.Car.Engine;
            ai.UpdateInputs();
            float peak = ai.InputData.PeakPowerRpm;
            Assert.AreEqual(engine.FindPeakPowerRpm(0.01f, false), peak);
            Assert.AreEqual(engine.Redline, ai.InputData.MaxRpm);
            engine.Redline = peak - 1000f;
            ai.UpdateInputs();
            Assert.AreEqual(engine.FindPeakPowerRpm(0.01f, false), ai.InputData.PeakPowerRpm);
            Assert.Less(ai.InputData.PeakPowerRpm, peak);
        }

        // Holding around the 5000 rpm target with a 500 rpm band: the throttle turns only beyond the band.
        [Test]
        public void TheHeldRevsTurnTheThrottleOnlyOutsideTheBand()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            ai.SkipRevWait = true;
            var rev = new AIRevBehaviour(ai);
            rev.Enter();
            var steps = new[] {
                new { rpm = 5400f, throttle = 1f }, new { rpm = 5600f, throttle = 0f }, new { rpm = 5000f, throttle = 0f },
                new { rpm = 4600f, throttle = 0f }, new { rpm = 4400f, throttle = 1f }, new { rpm = 4900f, throttle = 1f },
            };
            foreach (var s in steps)
            {
                ai.InputData = Data(s.rpm);
                DriverInputs inputs = new DriverInputs { shiftDown = true, nitrous = true };
                Assert.AreSame(rev, rev.Update(ref inputs));
                Assert.AreEqual(s.throttle, inputs.throttle, "at " + s.rpm);
                Assert.IsFalse(inputs.shiftDown || inputs.nitrous || inputs.shiftUp);
            }
        }

        [Test]
        public void BeforeTheLaunchTheRevsBlipAndAfterItTheyHoldOnceTheDelayHasRunOut()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            RaceRandom.FloatRange = (min, max) => 0.5f;
            var rev = new AIRevBehaviour(ai);
            rev.Enter();
            ai.InputData = Data(3000f);
            Assert.AreEqual(0f, rev.RevControl(5000f), "the first blip ends");
            Assert.AreEqual(0.7f, rev.BlipTimer, 1e-5f);
            rev.BlipTimer = 0f;
            Assert.AreEqual(1f, rev.RevControl(5000f));
            Assert.AreEqual(0.3f, rev.BlipTimer, 1e-5f);

            rev.OnRaceLaunch();
            Assert.AreEqual(2.7f, rev.HoldDelay);
            Assert.IsFalse(rev.ThrottleOn);
            rev.HoldDelay = 0f;
            Assert.AreEqual(1f, rev.RevControl(5000f), "below the band: the held throttle opens");
            Assert.IsTrue(rev.Holding);
        }

        // A shift is asked only strictly above peak-power rpm less the offset, capped 30 rpm below the limiter.
        [Test]
        public void RacingShiftsStrictlyAboveItsShiftRpmAndLiftsTheThrottleToShift()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            ai.NitrousSpeedMph = 60f;
            var racing = new AIRacingBehaviour(ai);
            var cases = new[] {
                new { peak = 6000f, max = 7000f, rpm = 5700f, speed = 59.9f, shift = false, nitrous = false },
                new { peak = 6000f, max = 7000f, rpm = 5701f, speed = 70f, shift = true, nitrous = false },
                new { peak = 6000f, max = 5000f, rpm = 4970f, speed = 60f, shift = false, nitrous = true },
                new { peak = 6000f, max = 5000f, rpm = 4971f, speed = 60f, shift = true, nitrous = false },
                new { peak = 200f, max = 7000f, rpm = 1f, speed = 0f, shift = true, nitrous = false },
            };
            foreach (var c in cases)
            {
                ai.InputData = new AIBehaviourInputData { PeakPowerRpm = c.peak, MaxRpm = c.max, EngineRpm = c.rpm,
                                                          Gear = 2, SpeedMph = c.speed };
                DriverInputs inputs = new DriverInputs();
                racing.Update(ref inputs);
                string name = c.peak + "/" + c.max + "/" + c.rpm;
                Assert.AreEqual(c.shift, inputs.shiftUp, name);
                Assert.AreEqual(c.shift ? 0f : 1f, inputs.throttle, name);
                Assert.AreEqual(c.nitrous, inputs.nitrous, name);
            }
        }

        [Test]
        public void TheLaunchRunsAFifthOfASecondThenExitsOnGripOrSpeed()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            CarPhysics car = ai.Car;
            var launch = new AILaunchBehaviour(ai);
            var cases = new[] {
                new { steps = 5, spin = 0f, top = 100f, speed = 10f, racing = false },
                new { steps = 11, spin = 0f, top = 100f, speed = 10f, racing = true },
                new { steps = 11, spin = 0.5f, top = 100f, speed = 79f, racing = false },
                new { steps = 11, spin = 0.5f, top = 100f, speed = 81f, racing = true },
            };
            foreach (var c in cases)
            {
                car.TimingRecorder.Begin();
                for (int i = 0; i < c.steps; i++)
                    car.TimingRecorder.Update();
                ai.InputData = new AIBehaviourInputData { LaunchWheelSpin = c.spin, GearTopSpeedMph = c.top, SpeedMph = c.speed };
                DriverInputs inputs = new DriverInputs { shiftUp = true };
                IAIBehaviour next = launch.Update(ref inputs);
                Assert.AreEqual(1f, inputs.throttle);
                Assert.IsFalse(inputs.shiftUp);
                Assert.AreEqual(c.racing, next is AIRacingBehaviour, c.steps + "/" + c.spin + "/" + c.speed);
                Assert.AreEqual(!c.racing, ReferenceEquals(next, launch));
            }
        }

        [Test]
        public void FinishesStepThroughTheBehavioursAndARestartReturnsToTheLine()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            var seen = new List<string>();
            for (int i = 0; i < 4; i++)
            {
                ai.OnRaceFinish();
                seen.Add(ai.Behaviour.GetType().Name);
            }
            CollectionAssert.AreEqual(new[] { "AILaunchBehaviour", "AIRacingBehaviour", "AIStopBehaviour", "AIStopBehaviour" },
                                      seen);
            ai.UpdateInputs();
            Assert.AreEqual(0f, ai.Inputs.throttle);
            Assert.IsTrue(ai.Inputs.shiftDown);
            Assert.IsFalse(ai.Inputs.shiftUp || ai.Inputs.nitrous);

            RaceRandom.FloatRange = (min, max) => { Assert.AreEqual(-5f, min); Assert.AreEqual(5f, max); return 3f; };
            ai.OnRaceRestart();
            Assert.IsInstanceOf<AIRevBehaviour>(ai.Behaviour);
            Assert.AreEqual(63f, ai.NitrousSpeedMph);
            Assert.IsTrue(((AIRevBehaviour)ai.Behaviour).ThrottleOn, "entered");
        }

        [Test]
        public void WithoutItsCarTheOpponentKeepsItsLastInputs()
        {
            AIPlayer ai = RaceTestWorld.Opponent();
            ai.OnRaceStart();
            ai.UpdateInputs();
            ai.Car = null;
            ai.OnRaceFinish();
            ai.UpdateInputs();
            Assert.IsTrue(ai.Inputs.shiftUp);
            Assert.AreEqual(1f, ai.Inputs.throttle);
        }

        [Test]
        public void CompetitorsForceTheShiftInNeutralAndTheOpponentLiftsWhileShifting()
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor player = registry.AddCompetitor(CompetitorKind.Player);
            RaceCompetitor opponent = registry.AddCompetitor(CompetitorKind.Computer);
            player.Attach(RaceTestWorld.Car("player").gameObject);
            AIPlayer ai = RaceTestWorld.Opponent();
            opponent.Attach(ai.gameObject);
            Assert.AreSame(ai, ((ComputerCompetitor)opponent).Driver);
            Assert.IsTrue(player.Car.IsPlayerCar);
            Assert.IsFalse(opponent.Car.IsPlayerCar);

            registry.RacingUpdateAll();
            Assert.IsTrue(player.Car.Inputs.shiftUp, "gear 0 asks for first");
            Assert.AreEqual(0f, player.Car.Inputs.throttle, "no throttle latched");
            Assert.IsTrue(opponent.Car.Inputs.shiftUp);
            Assert.AreEqual(0f, opponent.Car.Inputs.throttle, "shifting");

            registry.LineUpUpdateAll();
            Assert.IsFalse(player.Car.Inputs.shiftUp, "the line-up forces nothing");
            registry.Reset();
        }

        [Test]
        public void OnlyThePlayersCarPostsRatingSounds()
        {
            var posted = new List<string>();
            RaceRandom.FloatRange = (min, max) => 0f;
            foreach (bool isPlayer in new[] { false, true })
            {
                CarEngineAudio.BindRatingSounds();
                CarAudio.PostEventAction = (name, action) => posted.Add(isPlayer + " " + name);
                RaceCompetitor competitor = isPlayer ? (RaceCompetitor)new PlayerCompetitor() : new ComputerCompetitor();
                CarPhysics car = RaceTestWorld.Car(isPlayer ? "player" : "opponent");
                competitor.Attach(car.gameObject);
                car.EnableInputs();
                DriverInputs inputs = new DriverInputs { throttle = 1f };
                for (int step = 0; step < 600; step++)
                {
                    inputs.shiftUp = step % 100 == 0;
                    car.Inputs = inputs;
                    car.Step();
                }
            }
            CollectionAssert.IsNotEmpty(posted);
            foreach (string post in posted)
                StringAssert.StartsWith("True Play_GearChange_", post);
        }
    }
}
