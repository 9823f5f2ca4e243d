using System.Collections.Generic;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // Definitions, upgrades, set-ups and garage cars, on the shipped car bundle opened from its file.
    [TestFixture, Property("Label", "car-data")]
    public class CarRecordTests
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

        private CarInfo Coupe
        {
            get { return cars.Database.GetCarInfo("coupe"); }
        }

        [Test]
        public void TheBuiltDefinitionHoldsItsSourcesFields()
        {
            CarInfo coupe = Coupe;
            Assert.AreEqual("coupe", coupe.Key);
            Assert.AreEqual(eCarTier.Tier1, coupe.Tier);
            Assert.AreEqual(eDriveType.RearWheelDrive, coupe.DriveType);
            Assert.AreEqual(35, coupe.Upgrades.Length);
            Assert.AreEqual(1450f, coupe.Chassis.mass);
            CollectionAssert.AreEqual(new[] { 3.82f, 2.2f, 1.52f, 1.22f, 1.02f, 0.84f }, coupe.GearBox.ratios);
            CollectionAssert.AreEqual(new[] { 40.2f, 69.8f, 101.1f, 125.9f, 150.6f, 182.9f }, coupe.GearBox.shiftSpeedsMph);
            Assert.AreEqual("CoupeTorque", coupe.Engine.torqueSource.name);
            Assert.AreEqual("Traction", coupe.Tires.tractionSource.name);
            Assert.AreEqual(45000, coupe.GetAssetEntryValueA());
            Assert.AreEqual(20, coupe.GetAssetEntryValueB());
            Assert.AreEqual(0, coupe.GetAssetEntryValueC());
            Assert.AreEqual(0, cars.Database.GetCarInfo("starter").GetAssetEntryValueB(), "no secondary price listed as 0");
            Assert.AreEqual("CAR_coupe_NAME", coupe.NameKey);
            coupe.NameKey = "something else";
            Assert.AreEqual("CAR_coupe_NAME", coupe.NameKey, "derived names ignore their setters");
        }

        [Test]
        public void CopyFromSharesNothingAndCloneSharesEverything()
        {
            CarInfo coupe = Coupe;
            CarInfo copy = ScriptableObject.CreateInstance<CarInfo>();
            copy.CopyFrom(coupe);
            Assert.AreEqual(coupe.Key, copy.Key);
            Assert.AreEqual(coupe.ToString(), copy.ToString());
            Assert.AreNotSame(coupe.GearBox, copy.GearBox);
            Assert.AreNotSame(coupe.Engine, copy.Engine);
            Assert.AreNotSame(coupe.Tires, copy.Tires);
            Assert.AreNotSame(coupe.Chassis, copy.Chassis);
            Assert.AreNotSame(coupe.Nitrous, copy.Nitrous);
            Assert.AreNotSame(coupe.Upgrades, copy.Upgrades);
            for (int i = 0; i < coupe.Upgrades.Length; i++)
            {
                Assert.AreNotSame(coupe.Upgrades[i], copy.Upgrades[i]);
                Assert.AreSame(coupe.Upgrades[i].TorqueSource, copy.Upgrades[i].TorqueSource);
            }
            copy.GearBox.ratios[0] = 9f;
            Assert.AreEqual(3.82f, coupe.GearBox.ratios[0]);

            CarInfo clone = coupe.Clone();
            Assert.AreSame(coupe.GearBox, clone.GearBox);
            Assert.AreSame(coupe.Upgrades, clone.Upgrades);
            Assert.AreSame(coupe.Engine, clone.Engine);
        }

        [Test]
        public void AFreshDefinitionHoldsItsDefaults()
        {
            CarInfo info = ScriptableObject.CreateInstance<CarInfo>();
            Assert.AreEqual("UNDEFINED", info.ManufacturerKey);
            Assert.AreEqual("NONE", info.TextB);
            Assert.AreEqual("NORMAL", info.TextC);
            Assert.AreEqual("", info.DefinitionText);
            Assert.IsTrue(info.Flag);
            Assert.AreEqual(35, info.Upgrades.Length);
            foreach (CarUpgradeData slot in info.Upgrades)
                Assert.IsNull(slot);
        }

        [Test]
        public void TheTorqueDeltaIsBuiltOnceAndSharedByCopies()
        {
            CarUpgradeData upgrade = cars.Database.GetUpgrade("hatch", eUpgradeType.Engine, 2);
            upgrade.TorqueDelta = null;
            upgrade.BuildTorqueDelta();
            EngineTorqueCurve first = upgrade.TorqueDelta;
            Assert.IsNotNull(first);
            Assert.AreEqual(20f, first.GetSample(100), 1e-4f, "the 20 lb-ft delta asset");
            upgrade.BuildTorqueDelta();
            Assert.AreSame(first, upgrade.TorqueDelta);
            var copy = new CarUpgradeData();
            copy.CopyFrom(upgrade);
            Assert.AreSame(first, copy.TorqueDelta);

            CarUpgradeData noTorque = cars.Database.GetUpgrade("hatch", eUpgradeType.Tyres, 1);
            noTorque.BuildTorqueDelta();
            Assert.IsNull(noTorque.TorqueDelta);

            var reset = new CarUpgradeData();
            reset.Reset();
            Assert.AreEqual(eUpgradeType.Reset, reset.Type);
            Assert.AreEqual(-1, reset.Level);
            Assert.AreEqual(350f, reset.TorqueSource.Curve.keys[12].value);
        }

        [Test]
        public void RandomisedOpponentsKeepTheirTyresAtLevelThreeOrFour()
        {
            var seen = new HashSet<int>[7];
            for (int t = 0; t < 7; t++)
                seen[t] = new HashSet<int>();
            for (int frame = 0; frame < 40; frame++)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                CarUpgradeSetup first = CarUpgradeSetup.CreateCurrent();
                first.Randomise();
                CarUpgradeSetup second = new CarUpgradeSetup();
                second.Randomise();
                Assert.AreEqual(first.ToString(), second.ToString(), "one frame, one draw");
                for (int t = 0; t < 7; t++)
                    seen[t].Add(first.Upgrades[t].FittedLevel);
            }
            CollectionAssert.IsSubsetOf(seen[5], new[] { 3, 4 });
            for (int t = 0; t < 7; t++)
                CollectionAssert.IsSubsetOf(seen[t], new[] { 0, 1, 2, 3, 4 });
            Assert.Greater(seen[0].Count, 2);
        }

        [Test]
        public void ASetUpClonesItsArrayButSharesItsStatuses()
        {
            CarUpgradeSetup setup = CarUpgradeSetup.CreateCurrent();
            Assert.AreSame(setup, CarUpgradeSetup.Current);
            setup.CarKey = "coupe";
            setup.ValueA = 12.5f;
            CarUpgradeSetup clone = setup.Clone();
            Assert.AreNotSame(setup.Upgrades, clone.Upgrades);
            for (int t = 0; t < 7; t++)
                Assert.AreSame(setup.Upgrades[t], clone.Upgrades[t]);
            Assert.AreEqual("coupe", clone.CarKey);
            Assert.AreEqual(12.5f, clone.ValueA);
        }

        // The save form of a garage car: its keys in order, as the JSON writer writes them.
        private const string SavedCoupe =
            "{\"carKey\":\"coupe\",\"finalDrive\":3.44,\"tuning\":0.5,\"acquired\":7,\"definitionText\":\"\"," +
            "\"bestTimeA\":12.25,\"bestTimeB\":0.0,\"runningTotal\":0.0,\"races\":3,\"wins\":2,\"upgradeSpend\":900," +
            "\"upgradesBought\":1,\"bestValueC\":0.0,\"counterE\":0," +
            "\"upgrades\":[{\"owned\":0,\"fitted\":0},{\"owned\":2,\"fitted\":1},{\"owned\":0,\"fitted\":0}," +
            "{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0},{\"owned\":0,\"fitted\":0}]," +
            "\"tags\":[\"gift\"],\"gearRatios\":[3.82,2.2,1.52,1.22,1.02,0.84],\"definitionNumber\":320,\"tier\":\"Tier1\"," +
            "\"appearance\":{\"name\":\"\",\"colour0\":[0.96,0.96,0.96,1.0],\"colour1\":[0.1,0.1,0.1,1.0],\"colour2\":[0.1,0.1,0.1,1.0]}," +
            "\"paintIndex\":3,\"decalName\":\"coupe_flames\"}";

        [Test]
        public void AGarageCarIsSavedAsItsFixtureAndReadBack()
        {
            var car = new CarGarageInstance();
            car.SetUp("coupe");
            car.AcquireValue = 7;
            car.BestTimeA = 12.25f;
            car.CounterA = 3;
            car.CounterB = 2;
            car.UpgradeSpend = 900;
            car.UpgradesBought = 1;
            car.Upgrades[1].OwnedLevel = 2;
            car.Upgrades[1].FittedLevel = 1;
            car.Tags.Add("gift");
            car.PaintIndex = 3;
            car.DecalName = "coupe_flames";
            var dict = new JsonDict();
            CarGarageInstance.Write(car, dict);
            Assert.AreEqual(SavedCoupe, dict.ToString());

            var read = new JsonDict();
            Assert.IsTrue(read.Parse(SavedCoupe));
            var back = new CarGarageInstance();
            CarGarageInstance.Read(read, ref back);
            var again = new JsonDict();
            CarGarageInstance.Write(back, again);
            Assert.AreEqual(SavedCoupe, again.ToString());
            Assert.AreEqual(2, back.Upgrades[1].OwnedLevel);
            Assert.AreEqual(eCarTier.Tier1, back.Tier);
            Assert.AreEqual(3, back.PaintIndex);
            Assert.AreEqual("coupe_flames", back.DecalName);

            car.GearRatios[0] = 5f;
            Assert.AreEqual(3.82f, Coupe.GearBox.ratios[0], "the garage car's ratios are its own");
        }

        [Test]
        public void EveryGarageCarHasSevenStatuses()
        {
            var bare = new CarGarageInstance();
            Assert.AreEqual(7, bare.Upgrades.Length);
            CollectionAssert.AllItemsAreNotNull(bare.Upgrades);
            Assert.IsNull(bare.CarKey);
            Assert.AreEqual(0f, bare.TuningValue);

            var cases = new[] {
                new { upgrades = "[{\"owned\":1,\"fitted\":1},{\"owned\":4}]", owned1 = 4, fitted1 = 0 },
                new { upgrades = "[]", owned1 = 0, fitted1 = 0 },
                new { upgrades = "[{},{\"owned\":2,\"fitted\":2},{},{},{},{},{},{\"owned\":5},{\"owned\":5}]", owned1 = 2, fitted1 = 2 },
            };
            foreach (var c in cases)
            {
                var dict = new JsonDict();
                Assert.IsTrue(dict.Parse("{\"carKey\":\"coupe\",\"upgrades\":" + c.upgrades + "}"));
                var car = new CarGarageInstance();
                CarGarageInstance.Read(dict, ref car);
                Assert.AreEqual(7, car.Upgrades.Length, c.upgrades);
                CollectionAssert.AllItemsAreNotNull(car.Upgrades, c.upgrades);
                Assert.AreEqual(c.owned1, car.Upgrades[1].OwnedLevel, c.upgrades);
                Assert.AreEqual(c.fitted1, car.Upgrades[1].FittedLevel, c.upgrades);
            }
            var missing = new JsonDict();
            Assert.IsTrue(missing.Parse("{\"carKey\":\"coupe\"}"));
            var none = new CarGarageInstance();
            CarGarageInstance.Read(missing, ref none);
            Assert.AreEqual(7, none.Upgrades.Length);
        }

        [Test]
        public void ASaveFromBeforeThePaintWasKeptReadsColourZeroAndTheStandardLivery()
        {
            string older = SavedCoupe.Replace(",\"paintIndex\":3,\"decalName\":\"coupe_flames\"", "");
            StringAssert.DoesNotContain("paintIndex", older);
            var cases = new[] { older, "{\"carKey\":\"coupe\",\"paintIndex\":-4,\"decalName\":null}" };
            foreach (string text in cases)
            {
                var dict = new JsonDict();
                Assert.IsTrue(dict.Parse(text), text);
                var car = new CarGarageInstance();
                car.PaintIndex = 5;
                car.DecalName = "left over";
                CarGarageInstance.Read(dict, ref car);
                Assert.AreEqual(0, car.PaintIndex, text);
                Assert.AreEqual("", car.DecalName, text);
                Assert.AreEqual("coupe", car.CarKey, text);
            }
        }

        [Test]
        public void AStatusPrintsItsTwoLevels()
        {
            var status = new CarUpgradeStatus();
            status.OwnedLevel = 3;
            status.FittedLevel = 2;
            Assert.AreEqual("Owned: 3 Fitted: 2", status.ToString());
        }
    }
}
