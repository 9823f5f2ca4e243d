using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    // Player-loop frames on the engine host's test clock.
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace CarSimulation.Tests
{
    // A car as the race has it: its parts as components of one game object, stepped by FixedUpdate.
    [TestFixture, Property("Label", "car-sim")]
    public class SceneCarTests
    {
        [Test]
        public void ACarOnAGameObjectIsSteppedByItsFixedUpdateAndMovesItsTransform()
        {
            VantleHost.Probe.SetUpFrames();
            GameObject go = new GameObject("car");
            go.AddComponent<Engine>();
            go.AddComponent<GearBox>();
            go.AddComponent<Wheels>();
            CarPhysics car = go.AddComponent<CarPhysics>();
            CarSetup setup = CarSetup.Defaults();
            car.ChassisData = setup.Chassis.Clone();
            car.EngineData = setup.Engine.Clone();
            car.GearBoxData = setup.GearBox.Clone();
            car.NitrousData = setup.Nitrous.Clone();
            car.TireData = setup.Tires.Clone();
            car.TorqueScale = 1f;
            car.LaunchRpm = 4000f;
            car.Position = new Vector3(2f, 0f, 0f);
            // The parts are found on the game object.
            car.Initialise();
            Assert.AreSame(go.GetComponent<Engine>(), car.Engine);
            Assert.AreSame(go.GetComponent<Wheels>(), car.Wheels);
            car.GearBox.SetShiftSpeeds(car.GearBoxData.shiftSpeedsMph);
            new ShiftSpeedTable(car).Compute();

            // Start resets the car onto its place (and clears its inputs); without the race's start no shift
            // is taken.
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(new Vector3(2f, 0f, 0f), go.transform.position);
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            inputs.shiftUp = true;
            car.Inputs = inputs;
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(new Vector3(2f, 0f, 0f), go.transform.position);
            Assert.AreEqual(0, car.GearBox.Gear);
            Assert.Greater(car.Engine.Rpm, 0f);

            car.EnableInputs();
            VantleHost.Probe.RunFrames(1, 0.02f);
            inputs.shiftUp = false;
            car.Inputs = inputs;
            VantleHost.Probe.RunFrames(60, 0.02f);
            Assert.AreEqual(1, car.GearBox.Gear);
            Assert.Greater(car.Distance, 1f);
            Assert.AreEqual(car.Distance, go.transform.position.z, 1e-3f);
            Assert.AreEqual(2f, go.transform.position.x);

            // Frozen, it stands still.
            car.Frozen = true;
            float distance = car.Distance;
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.AreEqual(distance, car.Distance);

            car.DestroyParts();
            Assert.IsNull(car.Engine);
            VantleEngine.Object.DestroyImmediate(go);
        }
    }
}
