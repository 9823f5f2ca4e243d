using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // A tier's offer race on the shipped game data and start's career: raced for its opponent's car, its result
    // panel shown back in the menus in place of the offer, a win granting that car as current, a loss the stake.
    [TestFixture, Property("Label", "career-rewards")]
    public class OfferRewardTests
    {
        private const int Tier = 0;
        private GameObject m_NavigatorObject;
        private GameScreenNavigator m_Navigator;
        private PlayerProfile m_Profile;
        private List<CarGarageInstance> m_SavedGarage;
        private string m_SavedCar;
        private bool m_SavedBought;
        private int m_SavedCounter, m_SavedState;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null && CarDatabase.Instance != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            m_Profile = CompletedEvents.CurrentProfile();
            Assert.IsNotNull(m_Profile, "the shipped start's career");
            Assert.IsNotNull(CarOffer.GetOfferRace(Tier), "the shipped tier's offer race");
        }

        [SetUp]
        public void FreshCareer()
        {
            m_SavedGarage = new List<CarGarageInstance>(m_Profile.Data.Garage);
            m_SavedCar = m_Profile.Data.CurrentCarKey;
            m_SavedBought = m_Profile.Data.HasBoughtCar;
            m_SavedCounter = m_Profile.Data.SpecialEventCounter;
            m_SavedState = m_Profile.GetTierSpecialState(Tier);
            m_Profile.EnsureStarterCar();
            m_NavigatorObject = new GameObject("Offer Reward Navigator");
            m_Navigator = (GameScreenNavigator)m_NavigatorObject.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Navigator);
            m_Navigator.screenStack.Clear();
            m_Navigator.screenStack.Push(ScreenID.Screen05);
        }

        [TearDown]
        public void Finish()
        {
            CarOfferResultPanel.ResultShown = false;
            if (m_Navigator.GetCurrentScreen() != null)
                Object.DestroyImmediate(m_Navigator.GetCurrentScreen().gameObject);
            Object.DestroyImmediate(m_NavigatorObject);
            GameScreenNavigator.SetInstance(null);
            m_Profile.Data.Garage.Clear();
            m_Profile.Data.Garage.AddRange(m_SavedGarage);
            m_Profile.Data.CurrentCarKey = m_SavedCar;
            m_Profile.Data.HasBoughtCar = m_SavedBought;
            m_Profile.Data.SpecialEventCounter = m_SavedCounter;
            m_Profile.SetTierSpecialState(Tier, m_SavedState);
            RaceResults.RecordResult(null);
            RaceSetup.GetInstance().SetUpFreeRun();
        }

        private RaceEventData SetUpOfferRace()
        {
            RaceEventData race = CarOffer.GetOfferRace(Tier);
            RaceSetup.GetInstance().SetUpRace(race, Tier);
            return race;
        }

        private CarOfferResultPanel ShowAfterRace(RaceEventData race, bool won)
        {
            RaceResults.RecordResult(new RaceResult { Won = won, EventId = race.Id });
            Assert.IsTrue(CarOfferResultPanel.TryShowAfterOfferRace(m_Navigator), "back from the offer race");
            m_Navigator.ApplyPendingTransition();
            var panel = m_Navigator.GetCurrentScreen() as CarOfferResultPanel;
            Assert.IsNotNull(panel, "screen 35 is the result, not the offer");
            return panel;
        }

        [Test]
        public void TheOfferRaceIsRacedForItsOpponentsCarAndCareerRacesForNone()
        {
            RaceEventData race = SetUpOfferRace();
            RaceSetup setup = RaceSetup.GetInstance();
            Assert.IsTrue(setup.IsOfferRace());
            Assert.AreEqual(Tier, setup.Tier, "the offer's tier is the race's");
            Assert.IsFalse(string.IsNullOrEmpty(race.OpponentCarKey), "the offer race names its car");
            Assert.AreEqual(race.OpponentCarKey, setup.RewardCar.CarKey);
            CarInfo info = CarDatabase.Instance.GetCarInfo(race.OpponentCarKey);
            Assert.AreEqual(info.DefinitionNumber, setup.RewardCar.Value);
            Assert.AreEqual(info.DefinitionText, setup.RewardCar.Text);
            for (int i = 0; i < setup.RewardSetup.Upgrades.Length; i++)
            {
                Assert.AreEqual(setup.OpponentCarConfig.Upgrades[i].FittedLevel, setup.RewardSetup.Upgrades[i].FittedLevel);
                Assert.AreEqual(setup.OpponentCarConfig.Upgrades[i].FittedLevel, setup.RewardSetup.Upgrades[i].OwnedLevel);
            }

            setup.SetUpEventRace(RaceEventRegistry.Instance.FindById(1005));
            Assert.IsFalse(setup.IsOfferRace());
            Assert.IsNull(setup.RewardCar, "a career race is raced for no car");
            RaceResults.RecordResult(new RaceResult { Won = true, EventId = 1005 });
            Assert.IsFalse(CarOfferResultPanel.TryShowAfterOfferRace(m_Navigator), "no offer result after a career race");
        }

        [Test]
        public void AWonOfferRaceGrantsItsCarAsCurrentAndClaimsTheTierOnce()
        {
            RaceEventData race = SetUpOfferRace();
            string car = race.OpponentCarKey;
            Assert.IsFalse(m_Profile.OwnsCar(car), "the career starts without the offer's car");
            int gold = m_Profile.GetSecondaryCurrencyBalance();
            CarOfferResultPanel panel = ShowAfterRace(race, true);
            Assert.AreEqual(LocalisationManager.GetString(CarOfferResultPanel.WonTitleKey).ToUpperInvariant(), panel.titleLabel.Text);
            Assert.IsTrue(m_Profile.OwnsCar(car), "the car is in the garage");
            Assert.AreEqual(car, m_Profile.Data.CurrentCarKey, "and current");
            Assert.AreEqual(2, m_Profile.GetTierSpecialState(Tier), "the tier's reward is claimed");
            Assert.AreEqual(gold, m_Profile.GetSecondaryCurrencyBalance(), "a win costs nothing");
            int cars = m_Profile.Data.Garage.Count;
            panel.OnShown(true);
            Assert.AreEqual(cars, m_Profile.Data.Garage.Count, "settled once");

            panel.OnContinue();
            m_Navigator.ApplyPendingTransition();
            Assert.IsFalse(CarOfferResultPanel.ResultShown);
            Assert.IsFalse(m_Navigator.IsInStack(ScreenID.Screen35), "continue leaves the result");
            Assert.IsFalse(CarOfferResultPanel.TryShowAfterOfferRace(m_Navigator), "the result is shown once");
        }

        [Test]
        public void ALostOfferRaceCostsTheStakeAndGrantsNoCar()
        {
            RaceEventData race = SetUpOfferRace();
            m_Profile.AddSecondaryCurrencyEarned(100);
            int gold = m_Profile.GetSecondaryCurrencyBalance();
            int stake = CarOffer.GetStake(Tier);
            Assert.Greater(stake, 0, "the tier's offer has a stake");
            m_Profile.SetTierSpecialState(Tier, 1);
            CarOfferResultPanel panel = ShowAfterRace(race, false);
            Assert.AreEqual(LocalisationManager.GetString(CarOfferResultPanel.LostTitleKey).ToUpperInvariant(), panel.titleLabel.Text);
            Assert.AreEqual(gold - stake, m_Profile.GetSecondaryCurrencyBalance());
            Assert.IsFalse(m_Profile.OwnsCar(race.OpponentCarKey));
            Assert.AreEqual(1, m_Profile.GetTierSpecialState(Tier), "the tier is not claimed");
        }
    }
}
