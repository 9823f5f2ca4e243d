using System;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The car offer panels (35) and the choice panel (37) of the shipped prefabs, on the shipped start's career and
    // account: views left, the store-or-stake choice, declining for good, a confirmed purchase, the stake of a lost
    // race, an unknown tier; and the choice panel's request.
    [TestFixture, Property("Label", "menu-cars-store,fidelity-1")]
    public class CarOfferTests
    {
        private const int Tier = 1;
        private GameObject m_NavigatorObject;
        private GameScreenNavigator m_Navigator;
        private GameObject m_PopupObject;
        private PopupManager m_Popups;
        private GameObject m_ModeObject;
        private GameModeState m_SavedMode;
        private PlayerProfile m_Profile;
        private Account m_Account;
        private int m_SavedGranted, m_SavedCounter, m_SavedTierState;
        private readonly System.Collections.Generic.List<ScreenID> m_Shown = new System.Collections.Generic.List<ScreenID>();

        [TestFixtureSetUp]
        public void StartWorld()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(RaceEventRegistry.Instance.Tiers, "the shipped events are loaded");
            Assert.IsTrue(LocalisationManager.IsLoaded, "the English table is loaded");
            m_Profile = CompletedEvents.CurrentProfile();
            Assert.IsNotNull(m_Profile, "the shipped start's career");
            m_Account = AccountManager.Instance.CurrentAccount;
            Assert.IsNotNull(m_Account, "the shipped start's account");
            var prefab = (GameObject)Resources.Load("startup/popups");
            PopupManager.SetInstance(null);
            m_PopupObject = (GameObject)Object.Instantiate(prefab);
            m_Popups = PopupManager.GetInstance();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            if (m_PopupObject != null)
                Object.DestroyImmediate(m_PopupObject);
        }

        [SetUp]
        public void FreshOffer()
        {
            m_SavedGranted = m_Account.GrantedCounter;
            m_SavedCounter = m_Profile.Data.SpecialEventCounter;
            m_SavedTierState = m_Profile.GetTierSpecialState(Tier);
            m_Profile.SetTierSpecialState(Tier, 0);
            m_NavigatorObject = new GameObject("Offer Test Navigator");
            m_Navigator = (GameScreenNavigator)m_NavigatorObject.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Navigator);
            m_Navigator.screenStack.Clear();
            m_Navigator.screenStack.Push(ScreenID.Screen29);
            m_Shown.Clear();
            m_Navigator.ScreenChanged += id => m_Shown.Add(id);
            m_Navigator.PushScreen(ScreenID.Screen29);
            m_Navigator.ApplyPendingTransition();
            m_Navigator.screenStack.Pop();
            PopupManager.SetInstance(m_Popups);
            // A mode state of the test's own: the race is asked for, and no frame runs for its level to load.
            m_SavedMode = GameModeState.Instance;
            m_ModeObject = new GameObject("Offer Test Modes");
            GameModeState.Instance = null;
            var modes = (GameModeState)m_ModeObject.AddComponent(typeof(GameModeState));
            GameModeState.Instance = modes;
            modes.CurrentMode = GameMode.MenuScene;
            CarOfferPanel.offerTier = Tier;
            CarOfferPanel.purchaseConfirmed = false;
        }

        [TearDown]
        public void Finish()
        {
            m_Account.GrantedCounter = m_SavedGranted;
            m_Profile.Data.SpecialEventCounter = m_SavedCounter;
            m_Profile.SetTierSpecialState(Tier, m_SavedTierState);
            if (m_Navigator.GetCurrentScreen() != null)
                Object.DestroyImmediate(m_Navigator.GetCurrentScreen().gameObject);
            Object.DestroyImmediate(m_NavigatorObject);
            GameScreenNavigator.SetInstance(null);
            Object.DestroyImmediate(m_ModeObject);
            GameModeState.Instance = m_SavedMode;
            RaceResults.RecordResult(null);
        }

        private void ViewsLeft(bool left)
        {
            m_Profile.Data.SpecialEventCounter = 0;
            m_Account.GrantedCounter = left ? 1 : 0;
        }

        private T Show<T>(ScreenID id) where T : UIComponent
        {
            m_Navigator.PushScreen(id);
            m_Navigator.ApplyPendingTransition();
            var screen = m_Navigator.GetCurrentScreen() as T;
            Assert.IsNotNull(screen, "the shipped prefab of " + id);
            return screen;
        }

        private ScreenID[] Stack()
        {
            ScreenID[] stack = m_Navigator.screenStack.ToArray();
            Array.Reverse(stack);
            return stack;
        }

        private void AssertRaceStarted()
        {
            Assert.AreEqual(1, m_Profile.GetTierSpecialState(Tier), "the offer's state is 1");
            Assert.AreSame(CarOffer.GetOfferRace(Tier), RaceSetup.GetInstance().Event, "the tier's offer race is set up");
            Assert.AreEqual(GameMode.Race, GameModeState.Instance.CurrentMode, "the menus are left for the race");
            Assert.IsFalse(m_Navigator.IsInStack(ScreenID.Screen35), "the offer panel is gone");
        }

        private static string Upper(string key)
        {
            return LocalisationManager.GetString(key).ToUpperInvariant();
        }

        [Test]
        public void WithViewsLeftTheOfferShowsItsTierAndAcceptStartsTheRaceAtOnce()
        {
            ViewsLeft(true);
            var offer = Show<CarOfferPanel>(ScreenID.Screen35);
            Assert.AreEqual(Upper("CAROFFER_CAR_2"), offer.nameLabel.Text, "tier 1's car");
            Assert.AreEqual(Upper(CarOfferPanel.HeadingKey), offer.headingLabel.Text);
            int stake = CarOffer.GetStake(Tier);
            Assert.AreEqual(50, stake, "the stake of tier 1's special event");
            Assert.AreEqual(LocalisationManager.Format("CAROFFER_TIER2_STAKE", UIUtils.HighlightText(stake)), offer.stakeLabel.Text);
            Assert.AreEqual(PopupManager.LoadContent("offer1"), offer.picture.GetComponent<Renderer>().material.mainTexture,
                            "tier 1's offer picture");
            Assert.IsTrue(offer.viewsLeftMarker.gameObject.active, "views are left");
            offer.OnAccept();
            AssertRaceStarted();
            Assert.IsFalse(m_Shown.Contains(ScreenID.Screen37), "no question asked");
        }

        [Test]
        public void WithoutViewsAcceptAsksStoreOrStakeAndTheStakeRaceIsConfirmedOrClosed()
        {
            ViewsLeft(false);
            var offer = Show<CarOfferPanel>(ScreenID.Screen35);
            Assert.IsFalse(offer.viewsLeftMarker.gameObject.active, "no views left");
            Assert.Greater(offer.viewsLeftMarker.transform.childCount, 0, "the marker's icon and text");
            foreach (Transform part in offer.viewsLeftMarker.transform)
                Assert.IsFalse(part.gameObject.active, part.name + " hidden with the marker: no race paid is shown");
            offer.OnAccept();
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35, ScreenID.Screen37 }, Stack());
            Assert.AreEqual(Upper(CarOfferPanel.ChoiceTitleKey), ChoicePanel.titleText);
            Assert.AreEqual(LocalisationManager.Format(CarOfferPanel.AcceptTextKey, LocalisationManager.GetString("CAROFFER_CAR_2")),
                            ChoicePanel.bodyText, "the body passed as text");
            Assert.AreEqual(Upper(CarOfferPanel.DescriptionKey), ChoicePanel.descriptionText);
            Assert.AreEqual(new[] { CarOfferPanel.StoreLabel, CarOfferPanel.ContinueLabel },
                            new[] { ChoicePanel.firstLabel, ChoicePanel.secondLabel });

            // The stake: a fresh choice replaces the first; closing it goes back to the offer.
            ChoicePanel.secondAction();
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35, ScreenID.Screen37 }, Stack(), "37 replaced by 37");
            Assert.AreEqual(Upper(CarOfferPanel.PurchaseTitleKey), ChoicePanel.titleText);
            Assert.AreEqual(LocalisationManager.GetString(CarOfferPanel.StakeQuestionKey), ChoicePanel.bodyText);
            Action confirm = ChoicePanel.firstAction;
            ChoicePanel.secondAction();
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35 }, Stack(), "closed: back to the offer");
            Assert.AreEqual(0, m_Profile.GetTierSpecialState(Tier), "nothing started");

            // Confirmed from the choice: the race starts.
            m_Navigator.PushScreen(ScreenID.Screen37);
            confirm();
            Assert.AreEqual(1, m_Profile.GetTierSpecialState(Tier));
            Assert.AreEqual(GameMode.Race, GameModeState.Instance.CurrentMode);

            // The store: the choice gives way to the store on the car offer.
            m_Navigator.screenStack.Clear();
            m_Navigator.screenStack.Push(ScreenID.Screen35);
            m_Navigator.screenStack.Push(ScreenID.Screen37);
            StoreScreen.productCategory = 0;
            CarOfferPanel.GoToStore();
            Assert.AreEqual(StoreScreen.OfferCategory, StoreScreen.productCategory);
            Assert.AreEqual(new[] { ScreenID.Screen35, ScreenID.Screen12 }, Stack());
            StoreScreen.productCategory = 0;
        }

        [Test]
        public void DeclineAsksOnceMoreReconsiderReturnsToTheAcceptPathAndDeclineForGoodClosesBoth()
        {
            ViewsLeft(false);
            var offer = Show<CarOfferPanel>(ScreenID.Screen35);
            var gauge = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetGauge() : null;
            if (gauge != null)
                Assert.IsFalse(gauge.tappable, "the allowance button does not react over the offer");
            offer.OnDecline();
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35, ScreenID.Screen37 }, Stack());
            Assert.AreEqual(LocalisationManager.GetString(CarOfferPanel.DeclineQuestionKey), ChoicePanel.bodyText);
            Assert.AreEqual(CarOfferPanel.ReconsiderLabel, ChoicePanel.firstLabel);
            ChoicePanel.firstAction();
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35, ScreenID.Screen37 }, Stack(), "reconsidered: the accept question");
            Assert.AreEqual(Upper(CarOfferPanel.ChoiceTitleKey), ChoicePanel.titleText);
            m_Navigator.screenStack.Pop();
            offer.OnDecline();
            ChoicePanel.secondAction();
            Assert.AreEqual(2, m_Profile.GetTierSpecialState(Tier), "declined for good");
            Assert.AreEqual(new[] { ScreenID.Screen29 }, Stack(), "the choice and the offer are gone");
            if (gauge != null)
                Assert.IsTrue(gauge.tappable, "the allowance button reacts again");
        }

        [Test]
        public void AConfirmedPurchaseStartsTheRaceOnlyOnceViewsAreLeft()
        {
            ViewsLeft(false);
            var offer = Show<CarOfferPanel>(ScreenID.Screen35);
            CarOfferPanel.purchaseConfirmed = true;
            offer.Tick();
            Assert.IsFalse(CarOfferPanel.purchaseConfirmed, "consumed");
            Assert.AreEqual(0, m_Profile.GetTierSpecialState(Tier), "no views: nothing starts");
            Assert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen35 }, Stack());
            ViewsLeft(true);
            offer.Tick();
            Assert.IsTrue(offer.viewsLeftMarker.gameObject.active, "the marker follows the views");
            foreach (Transform part in offer.viewsLeftMarker.transform)
                Assert.IsTrue(part.gameObject.active, part.name + " shown with the marker");
            Assert.AreEqual(0, m_Profile.GetTierSpecialState(Tier), "no confirmation: nothing starts");
            CarOfferPanel.purchaseConfirmed = true;
            offer.Tick();
            AssertRaceStarted();
        }

        private CarOfferResultPanel ShowResult()
        {
            var prefab = (GameObject)Resources.Load("ui/screens/caroffer_result");
            Assert.IsNotNull(prefab, "the result panel is a resource");
            var made = (GameObject)Object.Instantiate(prefab);
            var panel = (CarOfferResultPanel)made.GetComponent(typeof(CarOfferResultPanel));
            panel.OnShown(false);
            return panel;
        }

        [TestCase(false, TestName = "ALostOfferRaceIsChargedItsStakeOncePerResult")]
        [TestCase(true, TestName = "AWonOfferRaceCostsNothing")]
        public void TheResultOfTheOfferRace(bool won)
        {
            m_Profile.AddSecondaryCurrencyEarned(500);
            int before = m_Profile.GetSecondaryCurrencyBalance();
            RaceResults.RecordResult(new RaceResult { Won = won });
            CarOfferResultPanel first = ShowResult(), second = null;
            try
            {
                Assert.AreEqual(Upper(won ? CarOfferResultPanel.WonTitleKey : CarOfferResultPanel.LostTitleKey), first.titleLabel.Text);
                Assert.AreEqual(LocalisationManager.Format(won ? "CAROFFER_TIER2_WON" : "CAROFFER_TIER2_LOST", UIUtils.HighlightText(50)),
                                first.resultLabel.Text);
                Assert.AreEqual(Upper("CAROFFER_CAR_2"), first.nameLabel.Text);
                second = ShowResult();
                Assert.AreEqual(before - (won ? 0 : 50), m_Profile.GetSecondaryCurrencyBalance(), "charged once for the result");
                RaceResults.RecordResult(new RaceResult { Won = won });
                first.OnShown(false);
                Assert.AreEqual(before - (won ? 0 : 100), m_Profile.GetSecondaryCurrencyBalance(), "a new result is charged anew");
            }
            finally
            {
                Object.DestroyImmediate(first.gameObject);
                if (second != null)
                    Object.DestroyImmediate(second.gameObject);
            }
        }

        // The top panel's second currency holds still while the result is up (a lost stake does not drain it
        // under the panel) and follows the balance again on continuing; the first currency is not touched.
        [Test]
        public void TheResultHoldsTheTopPanelsSecondCurrencyUntilContinue()
        {
            CurrencyBar bar = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetCurrencyBar() : null;
            Assert.IsNotNull(bar, "the shipped start's top panel");
            bar.SetPrimaryFrozen(false);
            bar.SetSecondaryFrozen(false);
            m_Profile.AddSecondaryCurrencyEarned(500);
            RaceResults.RecordResult(new RaceResult { Won = false });
            m_Navigator.screenStack.Push(ScreenID.Screen35);
            CarOfferResultPanel panel = ShowResult();
            UIComponent kept = m_Navigator.currentScreen;
            m_Navigator.currentScreen = panel;
            try
            {
                Assert.IsFalse(bar.followSecondary, "held while the result is up");
                Assert.IsTrue(bar.followPrimary);
                panel.OnContinue();
                Assert.IsTrue(bar.followSecondary, "following again after continue");
                Assert.IsTrue(bar.followPrimary);
            }
            finally
            {
                bar.SetSecondaryFrozen(false);
                m_Navigator.currentScreen = kept;
                m_Navigator.transitionPending = 0;
                Object.DestroyImmediate(panel.gameObject);
            }
        }

        [Test]
        public void ContinueFromTheResultTakesEveryOfferScreenOffTheStack()
        {
            // No caller pushes the result panel yet: it stands as the current 35 over an offer panel's 35.
            m_Navigator.screenStack.Push(ScreenID.Screen35);
            m_Navigator.screenStack.Push(ScreenID.Screen35);
            CarOfferResultPanel panel = ShowResult();
            UIComponent kept = m_Navigator.currentScreen;
            m_Navigator.currentScreen = panel;
            try
            {
                panel.OnContinue();
                Assert.AreEqual(new[] { ScreenID.Screen29 }, Stack(), "every 35 leaves the stack, nothing under them");
            }
            finally
            {
                m_Navigator.currentScreen = kept;
                m_Navigator.transitionPending = 0;
                Object.DestroyImmediate(panel.gameObject);
            }
        }

        [Test]
        public void ATierOutsideTheFiveShowsTheFirstPictureAndTheFallbackName()
        {
            CarOfferPanel.offerTier = 7;
            Assert.AreEqual(CarOfferPanel.NoCarNameKey, CarOfferPanel.GetCarNameKey(7));
            Assert.AreEqual(CarOfferPanel.NoCarNameKey, CarOfferPanel.GetCarNameKey(-1));
            Assert.AreEqual("CAROFFER_CAR_5", CarOfferPanel.GetCarNameKey(4));
            Assert.AreEqual("CAROFFER_TIER8_STAKE", CarOfferPanel.GetStakeTextKey(7));
            Assert.AreEqual("CAROFFER_TIER3_LOST", CarOfferResultPanel.GetResultTextKey(2, false));
            Assert.AreEqual(0, CarOffer.GetStake(7));
            Assert.IsNull(CarOffer.GetOfferRace(7));
            Assert.AreSame(PopupManager.LoadContent(m_Popups.imageGroup2[0]), CarOfferPanel.LoadPicture(7));
            var offer = Show<CarOfferPanel>(ScreenID.Screen35);
            Assert.AreEqual(Upper(CarOfferPanel.NoCarNameKey), offer.nameLabel.Text);
            ViewsLeft(true);
            offer.OnAccept();
            Assert.AreEqual(GameMode.MenuScene, GameModeState.Instance.CurrentMode, "no race for a tier without an offer");
        }

        [Test]
        public void AChoiceWithoutActionsShowsNoButtonsAndTitlesPassedAsTextStayAsPassed()
        {
            ChoicePanel.Configure("Plain Title", "Body text", "", "CAROFFER_DESCRIPTION", null, "", null, "", true, true);
            Assert.AreEqual("Plain Title", ChoicePanel.titleText, "as passed, not upper-cased");
            Assert.AreEqual("Body text", ChoicePanel.bodyText);
            Assert.AreEqual(Upper("CAROFFER_DESCRIPTION"), ChoicePanel.descriptionText, "the description is always a key");
            var choice = Show<ChoicePanel>(ScreenID.Screen37);
            Texture before = choice.picture.GetComponent<Renderer>().sharedMaterial.mainTexture;
            Assert.AreEqual("Plain Title", choice.titleLabel.Text);
            Assert.AreEqual(UIWidget.Hidden, choice.firstButton.GetWidget().GetState(), "no first action, no first button");
            Assert.AreEqual(UIWidget.Hidden, choice.secondButton.GetWidget().GetState());
            Assert.AreSame(before, choice.picture.GetComponent<Renderer>().sharedMaterial.mainTexture, "no picture name: the sprite is kept");
            choice.OnFirstButton();
            choice.OnBack();
            Assert.AreEqual(ScreenID.Screen29, m_Navigator.screenStack.Peek(), "only back leaves the panel");

            int runs = 0;
            ChoicePanel.Configure("CAROFFER_CHOICE_TITLE", "CAROFFER_STAKE_QUESTION", "offer2", "CAROFFER_DESCRIPTION", () => runs++,
                                  "CAROFFER_BUTTON_RACE", null, "", false, false);
            Assert.AreEqual(Upper("CAROFFER_CHOICE_TITLE"), ChoicePanel.titleText, "a title key is upper-cased");
            Assert.AreEqual(LocalisationManager.GetString("CAROFFER_STAKE_QUESTION"), ChoicePanel.bodyText, "a body key is not");
            m_Navigator.ApplyPendingTransition();
            choice = Show<ChoicePanel>(ScreenID.Screen37);
            Assert.AreEqual(UIWidget.Normal, choice.firstButton.GetWidget().GetState());
            Assert.AreEqual(Upper("CAROFFER_BUTTON_RACE"), choice.firstButton.GetLabelButton().label.Text);
            Assert.AreEqual(UIWidget.Hidden, choice.secondButton.GetWidget().GetState());
            Assert.AreSame(PopupManager.LoadContent("offer2"), choice.picture.GetComponent<Renderer>().material.mainTexture);
            choice.OnFirstButton();
            Assert.AreEqual(1, runs, "the first button runs its action");
            Assert.AreEqual(ScreenID.Screen37, m_Navigator.screenStack.Peek(), "the panel does not close itself");
        }
    }
}
