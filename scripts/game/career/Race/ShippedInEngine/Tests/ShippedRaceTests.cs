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

namespace RaceFlow.Shipped
{
    // The shipped race level run by its states on the shipped data: the first career event's two cars load
    // from their bundles, the player launches, shifts at the shift speeds, crosses the line, and the result
    // goes into the career.
    [TestFixture, Property("Label", "race-playable"), Property("Serial", "true")]
    public class ShippedRaceTests
    {
        private const float Frame = 1f / 60f;

        private static void RunUntil(System.Func<bool> done, int frames, string what)
        {
            for (int i = 0; i < frames && !done(); i++)
                VantleHost.Probe.RunFrames(1, Frame);
            Assert.IsTrue(done(), what);
        }

        [Test]
        public void TheFirstEventRunsFromTheIntroToTheFinishAndIntoTheCareer()
        {
            VantleHost.Probe.SetUpFrames();
            RunUntil(() => GameReset.Ready && CarDatabase.Instance != null && CarDatabase.Instance.IsLoaded &&
                           RaceEventRegistry.Instance != null && RaceEventRegistry.Instance.IsLoaded &&
                           PlayerProfileManager.Instance != null && PlayerProfileManager.Instance.Current != null &&
                           BundleRegistry.Instance != null, 3000, "the start-up loads the game data and a career");
            PlayerProfile profile = PlayerProfileManager.Instance.Current;
            RaceEventData raceEvent = RaceEventRegistry.Instance.Tiers.TierSet0.KindA.Groups[0].Events[0];
            RaceSetup setup = RaceSetup.GetInstance();
            setup.SetUpEventRace(raceEvent);
            float distanceBefore = profile.Data.TotalDistance;
            Application.LoadLevel("Race");
            RunUntil(() => RaceController.Instance != null, 10, "the race level starts its race");
            RaceController race = RaceController.Instance;
            // The engine host draws no camera, so the plate studio's render-time bake would never answer.
            PlateRenderer.Instance = null;
            var intro = (RaceStateIntro)race.Machine.GetState(RaceStateEnum.Intro);
            RunUntil(() => race.Machine.CurrentStateId != (int)RaceStateEnum.Intro, 600, "the intro loads both cars");
            Assert.AreEqual((int)RaceStateEnum.LineUp, race.Machine.CurrentStateId);
            Assert.AreEqual(setup.PlayerCarKey, intro.PlayerCarInfo.Key);
            Assert.AreEqual(raceEvent.OpponentCarKey, intro.OpponentCarInfo.Key);
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            CarPhysics player = registry.Player.Car;
            CarPhysics opponent = registry.Opponent.Car;
            Assert.AreEqual(race.PlayerStartMarker.transform.position.x, player.Position.x, 1e-4f);
            Assert.AreEqual(race.OpponentStartMarker.transform.position.x, opponent.Position.x, 1e-4f);
            Assert.AreSame(RaceHud.instance.extraWidget, race.InputSampler);
            // The result screen made ahead of time is out of sight for the whole race, every part of it.
            var kept = RaceStateIntro.KeptEventsScreen as RaceResultScreen;
            Assert.IsNotNull(kept, "the intro prepares the result screen");
            foreach (Transform part in kept.GetComponentsInChildren<Transform>(true))
                Assert.IsFalse(part.gameObject.active, part.name + " is drawn over the race");
            // The level-change screen the menus leave under the race draws nothing over it.
            UIComponent under = GameScreenNavigator.GetInstance().CreateScreen(ScreenID.Screen38);
            Assert.IsNotNull(under);
            CollectionAssert.IsEmpty(under.GetComponentsInChildren<Renderer>(true), "screen 38 draws over the race");
            VantleEngine.Object.DestroyImmediate(under.gameObject);

            // The launch: throttle held until the countdown lets the race go.
            RaceInputLatch latch = race.InputSampler;
            RunUntil(() =>
            {
                latch.PressInput2();
                return race.Machine.CurrentStateId == (int)RaceStateEnum.Racing;
            }, 900, "the countdown ends the line-up");
            RunUntil(() =>
            {
                latch.PressInput2();
                GearBox box = player.GearBox;
                if (box.Gear >= 1 && player.SpeedMph > box.ShiftSpeedMph(box.Gear))
                    latch.PressInput0();
                return race.Machine.CurrentStateId == (int)RaceStateEnum.Finish;
            }, 60 * 60, "both cars finish");
            RaceResult result = RaceResults.LastResult;
            Assert.IsNotNull(result);
            Assert.AreEqual(raceEvent.Id, result.EventId);
            Assert.That(result.FinishTime, Is.InRange(5f, 40f));
            Assert.AreEqual(result.FinishTime, (float)(int)(result.FinishTime * 1000f) / 1000f);
            Assert.IsNotNull(RaceResults.OpponentResult);
            Assert.AreEqual(!result.Won, RaceResults.OpponentResult.Won);
            Assert.Greater(profile.Data.TotalDistance - distanceBefore, RaceSetup.QuarterMile);
            Assert.Greater(profile.GetOrCreateGarageCar().RunningTotal, RaceSetup.QuarterMile);
            Assert.Greater(player.GearBox.Gear, 2, "the player shifted on the way");

            var finish = (RaceStateFinish)race.Machine.CurrentState;
            // A post-race notice holds the finish until the player closes it, as the player would.
            RunUntil(() =>
            {
                PopupManager popups = PopupManager.GetInstance();
                if (popups != null && popups.popupShown)
                    PopupManager.Dismiss();
                return !finish.PendingLeave;
            }, 600, "the finish hands over to the result screen");
            Assert.AreEqual((int)RaceStateEnum.Finish, race.Machine.CurrentStateId, "and stays in the finish");
            // The race level's flow shows the prepared screen, its parts with it.
            VantleHost.Probe.RunFrames(2, Frame);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            Assert.AreSame(kept, navigator.GetCurrentScreen(), "the prepared result screen is shown");
            foreach (GameObject part in new[] { kept.gameObject, kept.titleObject, kept.winnerPanel, kept.loserPanel })
                Assert.IsTrue(part.active, part.name + " is shown");
            // The HUD is not drawn over the result screen.
            foreach (Transform part in RaceHud.instance.GetComponentsInChildren<Transform>(true))
                Assert.IsFalse(part.gameObject.active, "the HUD's " + part.name + " is drawn over the results");
            race.LeaveRace();
            VantleHost.Probe.RunFrames(3, Frame);
            Assert.IsFalse(RaceController.RaceActive);
            CollectionAssert.IsEmpty(VantleHost.Probe.TakeLoggedExceptions());
        }
    }
}
