using NUnit.Framework;
using VantleEngine;

namespace RaceFlow.Tests
{
    [TestFixture, Property("Label", "race-flow")]
    public class RaceCarLookTests
    {
        [TearDown]
        public void TearDown()
        {
            Time.timeScale = 1f;
            RaceController.RaceActive = false;
            RaceTestWorld.TearDown();
        }

        private static RaceCarLook Look(CarPhysics car, bool isPlayer)
        {
            CarAppearance appearance = car.gameObject.AddComponent<CarAppearance>();
            RaceCar raceCar = car.gameObject.AddComponent<RaceCar>();
            raceCar.Car = car;
            RaceCarLook look = car.gameObject.AddComponent<RaceCarLook>();
            look.Init(appearance, raceCar, isPlayer);
            return look;
        }

        [Test]
        public void TheLookOwnsItsAppearanceAndTheRegistryRefreshesIt()
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            RaceCompetitor player = registry.AddCompetitor(CompetitorKind.Player);
            CarPhysics car = RaceTestWorld.Car("player");
            RaceCarLook look = Look(car, true);
            player.Attach(car.gameObject);
            Assert.AreSame(look, player.Appearance.look);
            Assert.IsFalse(look.IsOpponent);
            Assert.AreEqual(1, player.Appearance.partSet, "the second set of parts");
            player.Appearance.partSet = 0;
            registry.RefreshPaint();
            Assert.AreEqual(1, player.Appearance.partSet);
            Assert.IsNotNull(look.PlayerPartColliders);
            Object.DestroyImmediate(look);
            Assert.IsNull(player.Appearance.look);
            Assert.IsTrue(player.Appearance.ready);
        }

        // The race cars draw at the device's race-car detail level; below the car shaders' own level (as the
        // unset 0 is) their paint would not be drawn at all.
        [TestCase(true, 402)]
        [TestCase(false, 401)]
        public void TheLookGivesTheCarTheRaceCarShaderDetailOfTheDevicePreset(bool high, int level)
        {
            int[] saved = { ShaderLodLevels.LevelA, ShaderLodLevels.LevelB, ShaderLodLevels.LevelC };
            if (high)
                ShaderLodLevels.SetPresetHigh();
            else
                ShaderLodLevels.SetPresetLow();
            try
            {
                RaceCarLook look = Look(RaceTestWorld.Car("car"), false);
                Assert.AreEqual(level, look.Appearance.shaderLOD);
            }
            finally
            {
                ShaderLodLevels.LevelA = saved[0];
                ShaderLodLevels.LevelB = saved[1];
                ShaderLodLevels.LevelC = saved[2];
            }
        }

        [Test]
        public void SpeedEffectsRunOnlyInARaceAndSlowWithTheTimeScale()
        {
            CarPhysics car = RaceTestWorld.Car("car");
            RaceCarLook look = Look(car, true);
            CarAppearance appearance = look.Appearance;

            RaceController.RaceActive = false;
            appearance.effectSwitchA = true;
            look.UpdateSpeedEffects();
            Assert.IsFalse(appearance.effectSwitchA, "the switch is turned off outside a race too");
            Assert.AreEqual(-1f, look.LastBlur, "nothing moves outside a race");

            RaceController.RaceActive = true;
            look.UpdateSpeedEffects();
            Assert.AreEqual(0f, look.LastBlur, "a standing car writes no blur");
            Assert.AreEqual(0f, look.TyreScroll);

            car.Speed = 25f;
            float before = look.TyreScroll;
            look.UpdateSpeedEffects();
            float fullRate = look.TyreScroll - before;
            Assert.AreEqual(1f, look.LastBlur);
            Time.timeScale = 0.1f;
            before = look.TyreScroll;
            look.UpdateSpeedEffects();
            Assert.AreEqual(Mathf.Clamp01(0.1f * 25f * 2.236f / 30f), look.LastBlur, 1e-5f);
            Assert.AreEqual(fullRate * 0.1f, look.TyreScroll - before, 1e-6f);
            Assert.Less(fullRate, 0f, "the tyre texture scrolls back");
        }
    }
}
