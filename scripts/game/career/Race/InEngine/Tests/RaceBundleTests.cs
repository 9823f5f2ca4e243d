using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using Sonority;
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
        public static extern string[] TakeLoggedExceptions();
    }
}

namespace RaceFlow.EngineTests
{
    // The race test bundle: its bench sets up the first sample event, places both cars and starts the race;
    // the frames run at the fixed step, so each frame is one fixed step.
    [TestFixture, Property("Label", "race-flow")]
    public class RaceBundleTests
    {
        private const float Step = 0.02f;

        private static int RpmPosts(AudioEventManager events, CarEngineAudio sound)
        {
            int n = 0;
            foreach (EventHistoryEntry e in events.history)
                if (e.targetObject == sound.gameObject && e.eventName == sound.EngineEvent &&
                    e.action == EventAction.SetParameter &&
                    ((ParameterData)e.record.parameter).name == CarSoundNames.RpmParameter)
                    n++;
            return n;
        }

        [Test]
        public void BothCarsRunTheQuarterMileAndTheOpponentDrivesByItsRules()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(1, Step);
            RaceTestBench bench = Object.FindObjectOfType(typeof(RaceTestBench)) as RaceTestBench;
            Assert.IsNotNull(bench);
            Assert.AreEqual("EVENT_T0_LADDER_0", bench.Event.Name);
            AudioEventManager events = AudioEventManager.Instance;
            Assert.IsNotNull(events);
            events.historyLimit = 100000;
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            RaceCompetitor player = registry.GetPlayer();
            ComputerCompetitor opponent = (ComputerCompetitor)registry.GetOpponent();
            AIPlayer ai = opponent.Driver;
            Assert.AreEqual("rookie", ai.DriverData.Name);
            CarPhysics car = opponent.Car;
            // On its marker, drifting in its lane by at most a few centimetres.
            Assert.AreEqual(RaceController.Instance.PlayerStartMarker.transform.position.x, player.Car.Position.x, 0.1f);
            Assert.AreEqual(RaceController.Instance.OpponentStartMarker.transform.position.x, car.Position.x, 0.1f);
            Assert.AreEqual(0f, car.Distance);

            bool wasRacing = false;
            bool checkedGo = false;
            int ruledShifts = 0;
            float firstNitrousSpeed = -1f;
            for (int frame = 0; frame < 3000; frame++)
            {
                if (player.Car.Distance > RaceSetup.QuarterMile && car.Distance > RaceSetup.QuarterMile)
                    break;
                AIBehaviourInputData decided = ai.InputData;
                bool racingDecision = ai.Behaviour is AIRacingBehaviour;
                bool nitrousAsked = ai.Inputs.nitrous;
                // A gearbox still engaging the last gear takes no shift.
                bool gearboxReady = car.GearBox.ShiftProgress == 1f;
                events.history.Clear();
                VantleHost.Probe.RunFrames(1, Step);

                Assert.AreEqual(1, RpmPosts(events, player.EngineSound), "the player's rpm at frame " + frame);
                Assert.AreEqual(1, RpmPosts(events, opponent.EngineSound), "the opponent's rpm at frame " + frame);
                if (wasRacing && !checkedGo)
                {
                    Assert.AreEqual(1, car.GearBox.Gear, "first gear on the first step after the start");
                    checkedGo = true;
                }
                wasRacing = bench.Racing;
                int gear = car.GearBox.Gear;
                if (racingDecision && gearboxReady && decided.Gear >= 1 && decided.Gear < car.GearBox.GearCount)
                {
                    bool rule = AIRacingBehaviour.ShiftRpm(decided, ai.DriverData) < decided.EngineRpm;
                    Assert.AreEqual(rule ? decided.Gear + 1 : decided.Gear, gear,
                                    "gear after a decision at " + decided.EngineRpm + " rpm in gear " + decided.Gear);
                    if (rule)
                        ruledShifts++;
                }
                if (ai.Inputs.nitrous && !nitrousAsked && firstNitrousSpeed < 0f)
                    firstNitrousSpeed = ai.InputData.SpeedMph;
            }
            Assert.IsTrue(checkedGo);
            Assert.Greater(player.Car.Distance, RaceSetup.QuarterMile);
            Assert.Greater(car.Distance, RaceSetup.QuarterMile);
            Assert.GreaterOrEqual(ruledShifts, 2);
            Assert.That(ai.NitrousSpeedMph, Is.InRange(55f, 65f));
            Assert.That(firstNitrousSpeed, Is.InRange(ai.NitrousSpeedMph, ai.NitrousSpeedMph + 1f));
            Assert.IsTrue(car.NitrousUsed);
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }
    }
}
