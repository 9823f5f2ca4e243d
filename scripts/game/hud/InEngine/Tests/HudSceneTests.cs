using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }
}

namespace RaceHudTests.Engine
{
    // The HUD test bundle's race level: the test driver places the sample car once the language table has
    // come, and the race shows the HUD for it through the loader.
    [TestFixture, Property("Label", "race-hud"), Property("Serial", "true")]
    public class HudSceneTests
    {
        private const float Step = 0.02f;
        private static bool framesSetUp;

        private static HudTestDriver Driver()
        {
            if (!framesSetUp)
            {
                VantleHost.Probe.SetUpFrames();
                framesSetUp = true;
            }
            HudTestDriver driver = null;
            for (int i = 0; i < 200; ++i)
            {
                VantleHost.Probe.RunFrames(1, Step);
                driver = FindDriver();
                if (driver != null && driver.Car != null && RaceHud.instance != null)
                    return driver;
            }
            Assert.Fail("the driver placed no car with a HUD in 200 frames");
            return driver;
        }

        private static HudTestDriver FindDriver()
        {
            return VantleEngine.Object.FindObjectOfType(typeof(HudTestDriver)) as HudTestDriver;
        }

        private static int Handlers(GearChangeLogic logic, string field)
        {
            FieldInfo f = typeof(GearChangeLogic).GetField(field, BindingFlags.NonPublic | BindingFlags.Instance);
            Delegate d = (Delegate)f.GetValue(logic);
            return d == null ? 0 : d.GetInvocationList().Length;
        }

        [Test]
        public void ShowingTheHudAgainKeepsOneListenerSoOneShiftGivesOneRatingWord()
        {
            HudTestDriver driver = Driver();
            RaceHud hud = RaceHud.instance;
            GearChangeLogic logic = driver.Car.GearChangeLogic;
            Assert.AreSame(driver.Car, hud.playerCar);
            Assert.IsTrue(RaceHud.ShiftLightMode(), "the shipped data's shift-light presentation");
            RaceHudLoader loader = RaceHudLoader.GetInstance();
            loader.Show(driver.Car, 402f);
            loader.Show(driver.Car, 402f);
            Assert.AreEqual(1, Handlers(logic, "ratingChanged"), "one rating listener after three shows");
            Assert.AreEqual(1, Handlers(logic, "regionChanged"), "the feedback display alone answers the regions");

            int words = 0;
            string last = null;
            ShiftFeedbackDisplay feedback = hud.shiftFeedback;
            Action<GearChangeRating> rated =
                (Action<GearChangeRating>)typeof(GearChangeLogic)
                    .GetField("ratingChanged", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(logic);
            feedback.text.SetText("");
            rated(GearChangeRating.PerfectShift);
            if (feedback.text.text != last)
            {
                words++;
                last = feedback.text.text;
            }
            Assert.AreEqual(1, words);
            Assert.AreEqual(LocalisationManager.GetString(ShiftFeedbackDisplay.RatingKeys[7]), feedback.text.text);
            Assert.AreEqual("Perfect shift!", feedback.text.text);
        }

        [Test]
        public void TheSpeedReadoutShowsWholeMilesPerHourAndTheGearObjectWaitsForSecondGear()
        {
            HudTestDriver driver = Driver();
            RaceHud hud = RaceHud.instance;
            VantleHost.Probe.RunFrames(2, Step);
            Assert.AreEqual(0, hud.gear);
            Assert.IsFalse(hud.pieceGrid.gearObject.active, "neutral shows no gear object");
            driver.Car.Speed = 26.8f;
            hud.Update();
            hud.speedReadout.Update();
            Assert.AreEqual(59, hud.speedReadout.value);
            Assert.AreEqual("59", hud.speedReadout.text.text);
            Assert.AreEqual(6000f, hud.tachometer.engineSpeed);
        }

        [Test]
        public void TheRemovedHudLeavesTheCarsLogicWithoutItsListeners()
        {
            HudTestDriver driver = Driver();
            GearChangeLogic logic = driver.Car.GearChangeLogic;
            Assert.AreEqual(1, Handlers(logic, "ratingChanged"));
            RaceHudLoader.GetInstance().DestroyHud();
            VantleHost.Probe.RunFrames(2, Step);
            Assert.IsNull(RaceHud.instance);
            Assert.AreEqual(0, Handlers(logic, "ratingChanged"));
            Assert.AreEqual(0, Handlers(logic, "regionChanged"));
            RaceHudLoader.GetInstance().ShowFor(driver.Car, 402f);
            Assert.IsNotNull(RaceHud.instance, "shown again for the next race");
            Assert.AreEqual(1, Handlers(logic, "ratingChanged"));
        }
    }
}
