#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// The garage's and the upgrade screen's standing prompts on the current career: the sign-in offer, a car offer
// after a won race, the periodic race-count prompt, the advice on an affordable next upgrade and the hint that the
// tyres lag behind the engine. Each shows at most one pop-up at priority 0 and answers whether it did.
public static class UpgradeAdvice
{
    public const string SignInTitleKey = "ADVICE_SIGN_IN_TITLE";
    public const string SignInTextKey = "ADVICE_SIGN_IN_TEXT";
    public const string SignInLabel = "SIGNIN_BUTTON_SIGN_IN";
    public const string LaterLabel = "TEXT_BUTTON_LATER";
    public const string CarTitleKey = "ADVICE_CAR_TITLE";
    public const string CarTextKey = "ADVICE_CAR_TEXT";
    public const string CarLabel = "TEXT_BUTTON_SHOW";
    public const string UpgradeTitleKey = "ADVICE_UPGRADE_TITLE";
    public const string UpgradeTextKey = "ADVICE_UPGRADE_TEXT";
    public const string UpgradeLabel = "TEXT_BUTTON_UPGRADE";
    public const string OkLabel = "TEXT_BUTTON_OK";
    // Races run since the last sign-in offer before it is made again.
    public const int SignInOfferRaces = 10;
    // The pop-up manager's pictures: speed-up, cash, gold, star.
    public const int HintImage = 0;
    public const int PrimaryImage = 1;
    public const int SecondaryImage = 2;
    public const int CarListScreenId = 10;
    public const int UpgradeScreenId = 14;

    // A won race of these events (the tiers' special events) is followed by a car offer in the garage.
    public static readonly int[] CarOfferEventIds = NotificationIdList.TierEventIds;

    // The cheapest next upgrade of the current car with a price in each currency; none when it has none.
    public static CarUpgradeData CheapestPrimary;
    public static CarUpgradeData CheapestSecondary;
    // The car offered after the last won offer event, and whether it was offered (cleared by another event).
    public static CarInfo OfferedCar;
    public static bool carOfferShown;

    private static PlayerProfile Profile()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null && profile.Data != null ? profile : null;
    }

    public static Texture2D Image(int index)
    {
        PopupManager manager = PopupManager.GetInstance();
        if (manager == null || manager.imageNames == null || index < 0 || index >= manager.imageNames.Length)
            return null;
        return PopupManager.LoadContent(manager.imageNames[index]);
    }

    private static void Push(int id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)id);
    }

    // The sign-in offer, for a player not signed in whose sign-in reward is still to be claimed, once enough races
    // were run since it was last made; its second button runs the callback.
    public static bool TryOfferSignIn(Action onAccepted)
    {
        PlayerProfile profile = Profile();
        SocialLoginManager login = SocialLoginManager.Instance;
        if (profile == null || (login != null && login.IsSignedIn) || !profile.Data.SocialRewardPending ||
            profile.GetRacesRun() - profile.Data.SignInRewardShownRaces < SignInOfferRaces)
            return false;
        if (!PopupManager.ShowTwoButtonContentPopup(SignInTitleKey, SignInTextKey, false, null, onAccepted, LaterLabel,
                                                    SignInLabel, Image(SecondaryImage), null, 0,
                                                    PopupData.DefaultPopupId))
            return false;
        profile.Data.SignInRewardShownRaces = profile.GetRacesRun();
        return true;
    }

    // After a won race of an offer event: a car of an open tier, not owned and not on its way, that the offer flag
    // allows and that costs no cash, offered at its offer price through the car list. Another event clears the
    // offer's shown flag.
    public static bool TryOfferCar()
    {
        PlayerProfile profile = Profile();
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        RaceResult result = RaceResults.LastResult;
        if (profile == null || raceEvent == null || result == null)
            return false;
        SaleDiscounts.SetOverride(false, 0);
        bool offerEvent = Array.IndexOf(CarOfferEventIds, raceEvent.Id) >= 0;
        if (!offerEvent)
            carOfferShown = false;
        if (carOfferShown || !offerEvent || !result.Won)
            return false;
        List<CarInfo> candidates = OfferCandidates(profile);
        if (candidates.Count == 0)
            return false;
        CarInfo car = candidates[VantleEngine.Random.Range(0, candidates.Count)];
        string text = LocalisationManager.Format(CarTextKey, LocalisationManager.GetString(car.GetResourceNameB()));
        if (!PopupManager.ShowTwoButtonContentPopupWithOptions(CarTitleKey, text, false, null,
                                                               () => ShowOfferedCar(car), LaterLabel, CarLabel,
                                                               OfferImage(car), null, false, true, 0,
                                                               PopupData.DefaultPopupId))
            return false;
        OfferedCar = car;
        carOfferShown = true;
        return true;
    }

    public static List<CarInfo> OfferCandidates(PlayerProfile profile)
    {
        var found = new List<CarInfo>();
        CarDatabase cars = CarDatabase.Instance;
        if (ReferenceEquals(cars, null) || cars == null || cars.GetAllCars() == null)
            return found;
        int highest = CarTierTable.GetHighestAvailableTier();
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        foreach (CarInfo car in cars.GetAllCars())
        {
            if (car == null || !car.Flag || (int)car.Tier > highest || car.GetAssetEntryValueB() < 0 ||
                car.GetAssetEntryValueA() >= 1 || profile.OwnsCar(car.Key))
                continue;
            if (!ReferenceEquals(arrivals, null) && arrivals != null && arrivals.HasCarArrival(car.Key))
                continue;
            found.Add(car);
        }
        return found;
    }

    public static Texture2D OfferImage(CarInfo car)
    {
        PopupManager manager = PopupManager.GetInstance();
        int tier = (int)car.Tier;
        if (manager == null || manager.imageGroup2 == null || tier < 0 || tier >= manager.imageGroup2.Length)
            return null;
        return PopupManager.LoadContent(manager.imageGroup2[tier]);
    }

    private static void ShowOfferedCar(CarInfo car)
    {
        CarListScreen.listMode = 1;
        CarListScreen.offerCar = car;
        Push(CarListScreenId);
    }

    // The race-count prompt, shown when enough races were run since the last one.
    public static bool TryPeriodicPrompt()
    {
        return UpgradePrompts.MaybeShowRaceCountPrompt(null);
    }

    // The advice on the cheapest next upgrade of the current car that the player can pay: with cash first, else
    // with gold. Its second button opens the upgrade screen on that upgrade's type.
    public static bool TryShowAffordableUpgrade()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return false;
        FindCheapestUpgrades();
        CarUpgradeData upgrade = null;
        int image = PrimaryImage;
        if (CheapestPrimary != null && profile.GetPrimaryCurrencyBalance() >= CheapestPrimary.GetAssetEntryValueA())
            upgrade = CheapestPrimary;
        else if (CheapestSecondary != null &&
                 profile.GetSecondaryCurrencyBalance() >= CheapestSecondary.GetAssetEntryValueB())
        {
            upgrade = CheapestSecondary;
            image = SecondaryImage;
        }
        if (upgrade == null)
            return false;
        int type = (int)upgrade.Type;
        string text = LocalisationManager.Format(UpgradeTextKey, LocalisationManager.GetString(
                                                                     CarUpgradeData.TypeNamePrefix +
                                                                     CarUpgradeData.TypeNameKeys[type]));
        return PopupManager.ShowTwoButtonContentPopupWithOptions(UpgradeTitleKey, text, false, null,
                                                                 () => OpenUpgrades(type), LaterLabel, UpgradeLabel,
                                                                 Image(image), null, false, true, 0,
                                                                 PopupData.DefaultPopupId);
    }

    private static void OpenUpgrades(int type)
    {
        CarUpgradesScreen.lastUpgradeType = type;
        Push(UpgradeScreenId);
    }

    // The cheapest upgrade at the next level of its type (the owned level) of the current car, one with a cash
    // price and one with a gold price; a tie keeps the first found.
    public static void FindCheapestUpgrades()
    {
        CheapestPrimary = CheapestSecondary = null;
        PlayerProfile profile = Profile();
        CarDatabase cars = CarDatabase.Instance;
        if (profile == null || ReferenceEquals(cars, null) || cars == null)
            return;
        List<CarUpgradeData> upgrades = cars.GetAllUpgrades(profile.GetCurrentCarKey());
        if (upgrades == null)
            return;
        foreach (CarUpgradeData upgrade in upgrades)
        {
            int type = (int)upgrade.Type;
            if (type < 0 || type >= CarGarageInstance.UpgradeTypeCount || upgrade.Level != profile.GetOwnedLevel(type))
                continue;
            int primary = upgrade.GetAssetEntryValueA(), secondary = upgrade.GetAssetEntryValueB();
            if (primary >= 1 && (CheapestPrimary == null || primary < CheapestPrimary.GetAssetEntryValueA()))
                CheapestPrimary = upgrade;
            if (secondary >= 1 && (CheapestSecondary == null || secondary < CheapestSecondary.GetAssetEntryValueB()))
                CheapestSecondary = upgrade;
        }
    }

    // The tyre hint, when half the fitted engine and turbo levels (rounded up) stand two above the owned tyres.
    public static bool ShowIfUnbalanced()
    {
        if (!UpgradePrompts.ShouldShowLevelHint())
            return false;
        return PopupManager.ShowOneButtonContentPopup(UpgradePrompts.LevelHintTitleKey, UpgradePrompts.LevelHintTextKey,
                                                      false, null, OkLabel, Image(HintImage), null, 0,
                                                      PopupData.DefaultPopupId);
    }
}
#endif
