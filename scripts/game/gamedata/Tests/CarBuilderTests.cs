using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The content builder's checks of car definitions, and the database's own checks of what a bundle from
    // anywhere holds.
    [TestFixture, Property("Label", "car-data")]
    public class CarBuilderTests
    {
        private static readonly string[][] Malformed = {
            // name, key, fields, the field the database names
            new[] { "TierHigh", "tier_high", "\"Tier\": 5", "Tier" },
            new[] { "TierLow", "tier_low", "\"Tier\": -1", "Tier" },
            new[] { "DriveType", "drive_type", "\"DriveType\": 3", "DriveType" },
            new[] { "FewUpgrades", "few_upgrades", "\"Upgrades\": " + CarSources.Upgrades(34), "Upgrades" },
            new[] { "ManyUpgrades", "many_upgrades", "\"Upgrades\": " + CarSources.Upgrades(36), "Upgrades" },
            new[] { "UpgradeType", "upgrade_type", "\"Upgrades\": " + CarSources.Upgrades(35, 3, "{\"Type\": 7, \"Level\": 3}"), "Upgrades[3].Type" },
            new[] { "UpgradeLevel", "upgrade_level", "\"Upgrades\": " + CarSources.Upgrades(35, 9, "{\"Type\": 1, \"Level\": 5}"), "Upgrades[9].Level" },
        };

        [Test]
        public void TheBuilderRefusesEachBadFieldNamingFileObjectAndField()
        {
            var cases = new[] {
                new { car = CarSources.Car("Bad", "bad", "\"Tier\": 5"), field = "Tier" },
                new { car = CarSources.Car("Bad", "bad", "\"DriveType\": -1"), field = "DriveType" },
                new { car = CarSources.Car("Bad", "bad", "\"Upgrades\": " + CarSources.Upgrades(34)), field = "Upgrades" },
                new { car = CarSources.Car("Bad", "bad", "\"Upgrades\": " + CarSources.Upgrades(36)), field = "Upgrades" },
                new { car = CarSources.Car("Bad", "bad", "\"Upgrades\": " + CarSources.Upgrades(35, 4, "null")), field = "Upgrades[4]" },
                new { car = CarSources.Car("Bad", "bad", "\"Upgrades\": " + CarSources.Upgrades(35, 4, "{\"Type\": 8}")), field = "Upgrades[4].Type" },
                new { car = CarSources.Car("Bad", "bad", "\"Upgrades\": " + CarSources.Upgrades(35, 4, "{\"Level\": -1}")), field = "Upgrades[4].Level" },
                new { car = CarSources.Car("Bad", null, ""), field = "Key" },
            };
            foreach (var c in cases)
                using (var sources = new CarSources("car-refusal"))
                {
                    sources.AddFile("bad.json", c.car);
                    string output = sources.Build(false);
                    StringAssert.Contains("cars/bad.json: object 'Bad', field '" + c.field + "': ", output, c.field);
                }

            using (var sources = new CarSources("car-duplicate"))
            {
                sources.AddFile("first.json", CarSources.Car("First", "same", ""));
                sources.AddFile("second.json", CarSources.Car("Second", "same", ""));
                StringAssert.Contains("cars/second.json: object 'Second', field 'Key': the key 'same' is also the key of 'First' in cars/first.json",
                                      sources.Build(false));
            }
        }

        [Test]
        public void DefinitionsTheAssetDatabaseDoesNotListAreNotReachable()
        {
            using (var cars = new OpenedCars(ShippedCars.BundlePath, "starter", "coupe"))
            {
                CollectionAssert.AreEquivalent(new[] { "starter", "coupe" }, cars.Database.Cars.ConvertAll(c => c.Key));
                Assert.IsFalse(cars.Database.HasCar("hatch"));
                Assert.AreSame(cars.Database.DefaultCar, cars.Database.GetCarInfo("hatch"));
                Assert.AreEqual("starter", cars.Database.DefaultCar.Key);
            }
            using (var cars = new OpenedCars(ShippedCars.BundlePath, "coupe"))
                Assert.IsNull(cars.Database.GetCarInfo("hatch"), "without the default car's key listed there is no default car");
        }

        [Test]
        public void TheDatabaseSkipsAndLogsEachMalformedDefinitionAndKeepsTheGoodOnes()
        {
            using (var sources = new CarSources("car-malformed"))
            {
                var objects = new string[Malformed.Length + 2];
                var keys = new string[Malformed.Length + 2];
                for (int i = 0; i < Malformed.Length; i++)
                {
                    objects[i] = CarSources.Car(Malformed[i][0], Malformed[i][1], Malformed[i][2]);
                    keys[i] = Malformed[i][1];
                }
                objects[Malformed.Length] = CarSources.Car("Good", "good", "\"Tier\": 4, \"DriveType\": 2");
                objects[Malformed.Length + 1] = CarSources.Car("Starter", CarDatabase.DefaultCarKey, "");
                keys[Malformed.Length] = "good";
                keys[Malformed.Length + 1] = CarDatabase.DefaultCarKey;
                sources.AddFile("malformed.json", objects);
                Assert.AreEqual("", sources.Build(true));

                VantleHost.Probe.ClearLog();
                using (var cars = new OpenedCars(sources.BundlePath, keys))
                {
                    CollectionAssert.AreEquivalent(new[] { "good", CarDatabase.DefaultCarKey },
                                                   cars.Database.Cars.ConvertAll(c => c.Key));
                    foreach (string[] bad in Malformed)
                    {
                        Assert.IsTrue(ShippedCars.Logged("CarDatabase: the car '" + bad[1] + "' is skipped: its field " + bad[3] + " is missing or out of range"),
                                      bad[0]);
                        Assert.IsFalse(cars.Database.HasCar(bad[1]));
                        Assert.AreSame(cars.Database.DefaultCar, cars.Database.GetCarInfo(bad[1]));
                    }
                    Assert.AreEqual(eCarTier.Tier4, cars.Database.GetCarInfo("good").Tier);

                    // A bundle's reader fills every slot; a definition made at run time may still hold an empty one.
                    CarInfo holed = ScriptableObject.CreateInstance<CarInfo>();
                    holed.CopyFrom(cars.Database.GetCarInfo("good"));
                    holed.Upgrades[7] = null;
                    VantleHost.Probe.ClearLog();
                    cars.Database.Import(new VantleEngine.Object[] { holed });
                    CollectionAssert.IsEmpty(cars.Database.Cars);
                    Assert.IsTrue(ShippedCars.Logged("CarDatabase: the car 'good' is skipped: its field Upgrades[7] is missing or out of range"));
                }
            }
        }
    }
}
