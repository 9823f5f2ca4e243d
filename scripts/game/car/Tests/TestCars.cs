using NUnit.Framework;

namespace CarSimulation.Tests
{
    // Headless cars made the way the car builder makes them: cloned set-up records, the scalars, the
    // parts, Initialise, the redline, the shift speeds from the torque curve, then Reset.
    public class CarSetup
    {
        public string Name;
        public ChassisData Chassis = new ChassisData();
        public EngineData Engine = new EngineData();
        public GearBoxData GearBox = new GearBoxData();
        public NitrousData Nitrous = new NitrousData();
        public TireData Tires = new TireData();
        public float TorqueScale = 1f;
        public float LaunchRpm = 4000f;
        // The engine's limiter rpm as the car's data gives it; 0 keeps the torque curve's top.
        public float Redline;

        public override string ToString()
        {
            return Name;
        }

        public static CarSetup Defaults()
        {
            return new CarSetup { Name = "defaults" };
        }

        // About 120 hp in a light car.
        public static CarSetup SmallHatch()
        {
            CarSetup s = new CarSetup { Name = "small hatch", TorqueScale = 0.4f, LaunchRpm = 3500f };
            s.Chassis.mass = 1050f;
            s.Chassis.width = 1.66f;
            s.Chassis.height = 1.45f;
            s.Chassis.dragCoefficient = 0.33f;
            s.Tires.gripBase = 2600f;
            s.Tires.radius = 0.29f;
            s.GearBox.ratios = new float[] { 3.45f, 1.94f, 1.29f, 0.97f, 0.8f };
            s.GearBox.shiftSpeedsMph = new float[5];
            s.GearBox.finalDrive = 4.06f;
            return s;
        }

        // About 400 hp.
        public static CarSetup Coupe400()
        {
            CarSetup s = new CarSetup { Name = "400 hp coupe", TorqueScale = 1.35f, LaunchRpm = 4200f };
            s.Chassis.mass = 1450f;
            s.Chassis.dragCoefficient = 0.29f;
            s.Chassis.width = 1.84f;
            s.Chassis.height = 1.3f;
            s.Tires.gripBase = 4400f;
            s.Tires.radius = 0.33f;
            s.Nitrous.power = 80f;
            s.Nitrous.duration = 2f;
            return s;
        }

        // About 900 hp on both axles.
        public static CarSetup Car900()
        {
            CarSetup s = new CarSetup { Name = "900 hp", TorqueScale = 3.04f, LaunchRpm = 4500f };
            s.Chassis.mass = 1650f;
            s.Chassis.dragCoefficient = 0.36f;
            s.Chassis.width = 1.99f;
            s.Chassis.height = 1.21f;
            s.Tires.gripBase = 4200f;
            s.Tires.firstAxleDriven = true;
            s.Tires.radius = 0.35f;
            s.GearBox.ratios = new float[] { 3.1f, 2.05f, 1.5f, 1.17f, 0.95f, 0.8f, 0.67f };
            s.GearBox.shiftSpeedsMph = new float[7];
            s.GearBox.finalDrive = 3.23f;
            s.Nitrous.power = 150f;
            s.Nitrous.duration = 3f;
            return s;
        }

        public CarPhysics Build(float stepLength)
        {
            CarPhysics car = new CarPhysics();
            car.Headless = true;
            car.StepLength = stepLength;
            car.Engine = new Engine();
            car.GearBox = new GearBox();
            car.Wheels = new Wheels();
            car.ChassisData = Chassis.Clone();
            car.EngineData = Engine.Clone();
            car.GearBoxData = GearBox.Clone();
            car.NitrousData = Nitrous.Clone();
            car.TireData = Tires.Clone();
            car.TorqueScale = TorqueScale;
            car.LaunchRpm = LaunchRpm;
            car.Initialise();
            if (Redline > 0f)
                car.Redline = Redline;
            car.GearBox.SetShiftSpeeds(car.GearBoxData.shiftSpeedsMph);
            new ShiftSpeedTable(car).Compute();
            car.Reset();
            return car;
        }

        public static CarSetup[] All()
        {
            return new CarSetup[] { SmallHatch(), Coupe400(), Car900(), Defaults() };
        }
    }
}
