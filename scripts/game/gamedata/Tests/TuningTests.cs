using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The car builder on the shipped cars: building, fitting and removing upgrades, player tuning, rating.
    [TestFixture, Property("Label", "car-data")]
    public class TuningTests
    {
        private OpenedCars cars;

        [TestFixtureSetUp]
        public void Open()
        {
            VantleHost.Probe.SetUpFrames();
            cars = new OpenedCars(ShippedCars.BundlePath);
        }

        [TestFixtureTearDown]
        public void Close()
        {
            cars.Dispose();
        }

        // A headless car built from the definition with the default set-up, reset for a run.
        public static CarTuningSnapshot Built(CarInfo info)
        {
            CarPhysics car = new CarPhysics();
            car.Headless = true;
            car.StepLength = 0.02f;
            car.Engine = new Engine();
            car.GearBox = new GearBox();
            car.Wheels = new Wheels();
            var snapshot = new CarTuningSnapshot(info, car, true);
            snapshot.Build();
            car.Reset();
            return snapshot;
        }

        private static List<float> Values(CarPhysics car)
        {
            var values = new List<float> {
                car.ChassisData.mass, car.TireData.gripBase, car.EngineData.revRate, car.ChassisData.dragCoefficient,
                car.NitrousData.duration, car.NitrousData.power, car.GearBoxData.shiftTime, car.Engine.Redline
            };
            for (int i = 0; i < car.Engine.TorqueCurve.SampleCount; i++)
                values.Add(car.Engine.TorqueCurve.GetSample(i));
            return values;
        }

        [Test]
        public void BuildingTakesTheDefinitionsSetUpWithoutOptions()
        {
            CarInfo coupe = cars.Database.GetCarInfo("coupe");
            CarTuningSnapshot snapshot = Built(coupe);
            CarPhysics car = snapshot.Car;
            Assert.AreNotSame(coupe.GearBox, car.GearBoxData);
            Assert.AreEqual(1f, car.TorqueScale);
            Assert.AreEqual(0, car.ExtraGrip);
            Assert.AreEqual(0.87f, car.DriveForceScale, 1e-6f);
            Assert.AreEqual(7200f, car.Engine.Redline);
            Assert.AreEqual(4200f, car.LaunchRpm);
            Assert.AreEqual(coupe.GearBox.shiftSpeedsMph, car.GearBox.ShiftSpeedsMph);
            Assert.AreEqual(1, car.Tier);
            Assert.AreEqual(400, snapshot.BaseHorsepower, 1);
            Assert.AreEqual(snapshot.BaseMass, snapshot.Mass);
            Assert.AreEqual(320, snapshot.PerformanceIndex);
            Assert.AreEqual("coupe", snapshot.CarKey);
            Assert.AreEqual(LocalisationManager.GetString("TIER_NAME_1"), snapshot.BaseTierName);

            CarUpgradeSetup options = CarUpgradeSetup.CreateCurrent();
            options.FlagA = true;
            options.ValueA = 10f;
            options.ValueB = 50;
            snapshot.BuildWith(options);
            Assert.AreEqual(1.1f, car.TorqueScale, 1e-6f);
            Assert.AreEqual(50, car.ExtraGrip);
            Assert.IsTrue(snapshot.UseBuildOptions);
        }

        [Test]
        public void ApplyingThenRemovingAnUpgradeRestoresEveryValue()
        {
            CarTuningSnapshot snapshot = Built(cars.Database.GetCarInfo("coupe"));
            List<float> before = Values(snapshot.Car);
            for (int type = 0; type < 7; type++)
                for (int level = 1; level <= CarUpgradeData.LevelsPerType; level++)
                {
                    string what = (eUpgradeType)type + " level " + level;
                    snapshot.ApplyUpgrade("coupe", (eUpgradeType)type, level);
                    CollectionAssert.AreNotEqual(before, Values(snapshot.Car), what + " changes the car");
                    snapshot.RemoveUpgrade("coupe", (eUpgradeType)type, level);
                    List<float> after = Values(snapshot.Car);
                    for (int i = 0; i < before.Count; i++)
                        Assert.AreEqual(before[i], after[i], 1e-3f, what + ", value " + i);
                }
            Assert.IsTrue(snapshot.AnyUpgradeApplied);
            Assert.IsTrue(snapshot.UpgradeType1Applied && snapshot.UpgradeType3Applied && snapshot.UpgradeType5Applied,
                          "the flags stay set after removal");
            snapshot.ApplyUpgrade("coupe", eUpgradeType.Nitrous, 5);
            snapshot.RemoveUpgrade("coupe", eUpgradeType.Nitrous, 5);
            Assert.IsTrue(snapshot.Car.NitrousData.HoldToBurn, "taken from the upgrade both ways");
        }

        [Test]
        public void FittedUpgradesAreAppliedInTheTypeOrderZeroFourOneTwoFiveSixThree()
        {
            CarTuningSnapshot snapshot = Built(cars.Database.GetCarInfo("coupe"));
            CarDatabase loaded = CarDatabase.Instance;
            var emptyHost = new GameObject("EmptyCarDatabase");
            CarDatabase.Instance = null;
            emptyHost.AddComponent<CarDatabase>();
            try
            {
                CarUpgradeSetup setup = CarUpgradeSetup.CreateCurrent();
                setup.CarKey = "coupe";
                foreach (CarUpgradeStatus status in setup.Upgrades)
                    status.FittedLevel = 1;
                VantleHost.Probe.ClearLog();
                snapshot.ApplyFittedUpgrades(setup);
                var order = new List<string>();
                foreach (string line in ShippedCars.Log())
                    if (line.StartsWith("CarTuningSnapshot: car 'coupe' has no upgrade of type "))
                        order.Add(line.Split(' ')[8]);
                CollectionAssert.AreEqual(new[] { "Engine", "Body", "Turbo", "Intake", "Tyres", "Gearbox", "Nitrous" }, order);
            }
            finally
            {
                CarDatabase.Instance = loaded;
                Object.DestroyImmediate(emptyHost);
            }

            snapshot.TopSpeedMph = 0;
            snapshot.ApplyUpgradeLevels("coupe", eUpgradeType.Engine, 3, 2);
            Assert.AreEqual(Mathf.CeilToInt(CarPhysics.RpmToSpeed(7200f, 3.44f * 0.84f, 0.33f) * 2.236f), snapshot.TopSpeedMph,
                            "an empty range still gives the top speed");
            CarUpgradeSetup all = CarUpgradeSetup.CreateCurrent();
            all.CarKey = "coupe";
            all.Upgrades[(int)eUpgradeType.Turbo].FittedLevel = 5;
            snapshot.ApplyFittedUpgrades(all);
            Assert.AreEqual(7700f, snapshot.Car.Engine.Redline, "five turbo levels of 100 rpm each");
        }

        [Test]
        public void PlayerTuningSetsOnlyTheRatiosTheGarageCarHolds()
        {
            CarTuningSnapshot snapshot = Built(cars.Database.GetCarInfo("coupe"));
            var garageCar = new CarGarageInstance();
            garageCar.GearRatios = new[] { 4f, 2.5f };
            snapshot.ApplyGearTuning(garageCar);
            CollectionAssert.AreEqual(new[] { 4f, 2.5f, 1.52f, 1.22f, 1.02f, 0.84f }, snapshot.Car.GearBoxData.ratios);
            Assert.AreEqual(3.44f, snapshot.Car.GearBox.FinalDrive, "a garage car without a final drive keeps the definition's");
            garageCar.FinalDrive = 3.9f;
            garageCar.GearRatios = new[] { 3f, 2f, 1.5f, 1.2f, 1f, 0.8f, 0.7f, 0.6f };
            snapshot.ApplyGearTuning(garageCar);
            CollectionAssert.AreEqual(new[] { 3f, 2f, 1.5f, 1.2f, 1f, 0.8f }, snapshot.Car.GearBoxData.ratios);
            Assert.AreEqual(3.9f, snapshot.Car.GearBox.FinalDrive);

            garageCar.TuningValue = 0.7f;
            snapshot.ApplyNitrousTuning(garageCar);
            Assert.AreEqual(20f, snapshot.Car.Engine.NitrousDurationBonus, 1e-4f);
            Assert.AreEqual(-20f, snapshot.Car.Engine.NitrousPowerBonus, 1e-4f);

            // Without a profile the player's tuning changes nothing.
            snapshot.ApplyPlayerTuning();
            Assert.AreEqual(3.9f, snapshot.Car.GearBox.FinalDrive);

            // With one, the current garage car's own gearing is the player's.
            var holder = new GameObject("profiles");
            PlayerProfileManager.Instance = holder.AddComponent<PlayerProfileManager>();
            try
            {
                var profile = new PlayerProfile("tuning");
                profile.CreateNewData();
                PlayerProfileManager.Instance.Current = profile;
                profile.Data.Garage.Add(new CarGarageInstance { CarKey = PlayerProfileData.StarterCarKey, FinalDrive = 4.1f,
                                                                GearRatios = new[] { 3.5f } });
                new CarTuningSnapshot(cars.Database.GetCarInfo("coupe"), snapshot.Car, false).ApplyPlayerGearTuning();
                Assert.AreEqual(3.9f, snapshot.Car.GearBox.FinalDrive, "an opponent's car keeps its gearing");
                snapshot.ApplyPlayerTuning();
                Assert.AreEqual(4.1f, snapshot.Car.GearBox.FinalDrive);
                Assert.AreEqual(3.5f, snapshot.Car.GearBoxData.ratios[0]);
                Assert.AreEqual(2f, snapshot.Car.GearBoxData.ratios[1], "only the ratios the garage car holds");
            }
            finally
            {
                PlayerProfileManager.Instance = null;
                VantleEngine.Object.DestroyImmediate(holder);
            }
        }

        [Test]
        public void TheNitrousOverrideIgnoresAScaleOfZero()
        {
            CarTuningSnapshot snapshot = Built(cars.Database.GetCarInfo("hatch"));
            snapshot.SetNitrousOverride(0f);
            Assert.IsFalse(snapshot.Car.Engine.NitrousOverride);
            Assert.IsFalse(snapshot.Car.Wheels.NitrousGrip);
            snapshot.SetNitrousOverride(1.5f);
            Assert.IsTrue(snapshot.Car.Engine.NitrousOverride);
            Assert.AreEqual(1.5f, snapshot.Car.Engine.NitrousOverrideScale);
            Assert.IsTrue(snapshot.Car.Wheels.NitrousGrip);
        }

        [Test]
        public void RatingNamesTheTierFromTheLocalisedTable()
        {
            CarTuningSnapshot snapshot = Built(cars.Database.GetCarInfo("supercar"));
            var run = new PerformanceRatingRun(snapshot.Car, -1);
            run.RunToEnd();
            run.Rate();
            Assert.AreEqual(LocalisationManager.GetString(CarInfo.TierNameKeys[run.Tier]), run.TierName);
            snapshot.RateCar();
            Assert.AreEqual(run.PerformanceIndex, snapshot.PerformanceIndex);
            Assert.AreEqual(2, snapshot.Car.Tier, "the car keeps the definition's tier");
            Assert.AreEqual(LocalisationManager.GetString("TIER_NAME_2"), snapshot.TierName);
        }
    }
}
