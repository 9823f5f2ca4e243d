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
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();
    }
}

namespace RaceHudTests.Shipped
{
    // The shipped race level shows the HUD from the shipped resources as it starts, and leaving the race
    // removes it.
    [TestFixture, Property("Label", "race-hud"), Property("Serial", "true")]
    public class ShippedRaceHudTests
    {
        [Test]
        public void TheShippedRaceLevelShowsTheHudAndLeavingTheRaceRemovesIt()
        {
            VantleHost.Probe.SetUpFrames();
            Application.LoadLevel("Race");
            VantleHost.Probe.RunFrames(3, 1f / 60f);
            Assert.AreEqual("Race", Application.loadedLevelName);
            RaceHud hud = RaceHud.instance;
            Assert.IsNotNull(hud, "the race level made the HUD");
            Assert.AreSame(hud.gameObject, RaceHudLoader.GetInstance().hudObject);
            Assert.IsNotNull(hud.tachometer.transform.Find(Tachometer.TickGroupName), "the dial is built");
            Assert.AreSame(hud.extraWidget, RaceController.Instance.InputSampler, "the race reads the HUD's controls");
            Assert.AreEqual(8, hud.gameObject.layer, "drawn by the UI camera");
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
            RaceController.Instance.LeaveRace();
            VantleHost.Probe.RunFrames(2, 1f / 60f);
            Assert.IsNull(RaceHud.instance);
        }
    }
}
