#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// The upgrade screen's prompts: the one-off race-count prompt, the dearest affordable upgrade of the
// current car, the offer level and the percentage an offer is made at.
public static class UpgradePrompts
{
    public const string RaceCountTextKey = "POPUP_RACE_COUNT_TEXT";
    public const string RaceCountTitleKey = "POPUP_RACE_COUNT_TITLE";
    public const string LevelHintTitleKey = "POPUP_LEVEL_HINT_TITLE";
    public const string LevelHintTextKey = "POPUP_LEVEL_HINT_TEXT";
    public const string UpgradeOfferTitleKey = "POPUP_UPGRADE_OFFER_TITLE";
    public const string UpgradeOfferTextKey = "POPUP_UPGRADE_OFFER_TEXT";
    public const string UpgradeOfferAcceptKey = "TEXT_BUTTON_UPGRADE";
    public const string UpgradeOfferDeclineKey = "TEXT_BUTTON_LATER";
    public const int UpgradeOfferPromptProgress = 12;
    public const string TierOfferTitleKey = "POPUP_TIER_OFFER_TITLE";
    public const string TierOfferTextKey = "POPUP_TIER_OFFER_TEXT";
    public const string TierOfferAcceptKey = "TEXT_BUTTON_SHOW";
    public const string AdOfferTitleKey = "POPUP_AD_OFFER_TITLE";
    public const string AdOfferTextKey = "POPUP_AD_OFFER_TEXT";
    public const string AdOfferAcceptKey = "TEXT_BUTTON_WATCH";
    // Percentages an offer may be made at: above the first, below the second.
    public const int LowestOfferPercent = 30;
    public const int FullPricePercent = 100;

    public static CarUpgradeData BestPrimary;

    public static bool MaybeShowRaceCountPrompt(Action callback)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || !profile.GetPromptGateFlag() || !profile.GetOptionFlagA())
            return false;
        int energy = profile.GetEnergy();
        if (profile.GetRacesRun() <= 30 && !(energy == 0 && profile.GetEnergyRefillsBought() > 0))
            return false;
        if (profile.IsEnergyFull())
            return false;
        if (profile.GetRacesRun() - profile.GetPromptGateRaces() <= 14)
            return false;
        profile.SetPromptGateFlag(false);
        HighestTierData table = HighestTierSettings.Table;
        int n = table != null ? table.Value12 : 1;
        string text = LocalisationManager.GetString(RaceCountTextKey) + UIUtils.HighlightText(n);
        profile.SetPromptGateRaces(profile.GetRacesRun());
        PopupManager.ShowTwoButtonPopupWithOptions(RaceCountTitleKey, text, true, callback, null, ArrivalScheduler.OkKey,
                                                   ArrivalScheduler.GoToKey, false, true, 0, PopupData.DefaultPopupId);
        return true;
    }

    public static int GetLowestOfferLevel()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return 0;
        int best = 0, ties = 0;
        for (int t = 0; t < CarGarageInstance.UpgradeTypeCount; t++)
        {
            int v = profile.GetOwnedLevel(t) - 1;
            if (v > best)
            {
                best = v;
                ties = 0;
            }
            else if (v == best)
                ties++;
        }
        return ties > 2 ? best + 1 : best;
    }

    // The dearest upgrade of the current car the player can afford at its next level; it only ever moves
    // to a dearer one.
    public static void FindBestAffordableUpgrade()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarDatabase cars = CarDatabase.Instance;
        if (profile == null || ReferenceEquals(cars, null) || cars == null)
            return;
        int lowest = GetLowestOfferLevel();
        int balance = profile.GetPrimaryCurrencyBalance();
        List<CarUpgradeData> upgrades = cars.GetAllUpgrades(profile.GetCurrentCarKey());
        if (upgrades == null)
            return;
        foreach (CarUpgradeData upgrade in upgrades)
        {
            if (upgrade.Level < lowest || upgrade.Level != profile.GetOwnedLevel((int)upgrade.Type))
                continue;
            int price = upgrade.GetAssetEntryValueA();
            if (price < 1 || price >= balance)
                continue;
            if (BestPrimary == null || BestPrimary.GetAssetEntryValueA() < price)
                BestPrimary = upgrade;
        }
    }

    // Offers the dearest affordable next-level upgrade of the current car that is dearer than the one kept,
    // unless the guided prompts are before step 12 or that upgrade type is already on its way.
    public static bool ShowUpgradeOffer()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarDatabase cars = CarDatabase.Instance;
        if (ReferenceEquals(prompts, null) || prompts == null || prompts.progress < UpgradeOfferPromptProgress ||
            profile == null || ReferenceEquals(cars, null) || cars == null)
            return false;
        int lowest = GetLowestOfferLevel();
        int balance = profile.GetPrimaryCurrencyBalance();
        CarUpgradeData offer = null;
        List<CarUpgradeData> upgrades = cars.GetAllUpgrades(profile.GetCurrentCarKey());
        if (upgrades != null)
            foreach (CarUpgradeData upgrade in upgrades)
            {
                if (upgrade.Level < lowest || upgrade.Level != profile.GetOwnedLevel((int)upgrade.Type))
                    continue;
                int price = upgrade.GetAssetEntryValueA();
                if (price < 1 || price > balance || (BestPrimary != null && price <= BestPrimary.GetAssetEntryValueA()))
                    continue;
                if (offer == null || price > offer.GetAssetEntryValueA())
                    offer = upgrade;
            }
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (offer == null || (!ReferenceEquals(arrivals, null) && arrivals != null &&
                              arrivals.HasUpgradeArrival(profile.GetCurrentCarKey(), (int)offer.Type)))
            return false;
        BestPrimary = offer;
        int type = (int)offer.Type;
        string text = LocalisationManager.Format(UpgradeOfferTextKey, LocalisationManager.GetString(CarUpgradeData.TypeNamePrefix + CarUpgradeData.TypeNameKeys[type]));
        return PopupManager.ShowTwoButtonContentPopupWithOptions(UpgradeOfferTitleKey, text, true, null,
                                                                 () => AcceptUpgradeOffer(type), UpgradeOfferDeclineKey,
                                                                 UpgradeOfferAcceptKey, UpgradeAdvice.Image(UpgradeAdvice.PrimaryImage),
                                                                 null, false, true, 0, PopupData.DefaultPopupId);
    }

    private static void AcceptUpgradeOffer(int upgradeType)
    {
        CarUpgradesScreen.lastUpgradeType = upgradeType;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)ArrivalScheduler.UpgradeScreenId);
    }

    // The percentage of a car's price an offer is made at: 90 unless the better covered currency covers
    // half to nine tenths of its price, else the first multiple of 5 above the balance's share.
    public static int OfferPercentage(int primaryBalance, int primaryPrice, int secondaryBalance, int secondaryPrice)
    {
        float ratioA = primaryPrice > 0 ? (float)primaryBalance / primaryPrice : 0f;
        float ratioB = secondaryPrice > 0 ? (float)secondaryBalance / secondaryPrice : 0f;
        bool useA = ratioA > ratioB && ratioA < 0.9f;
        float r = useA ? ratioA : ratioB;
        if (!(ratioA >= 0.5f && ratioA < 0.9f) && !(ratioB >= 0.5f && ratioB < 0.9f))
            return 90;
        int balance = useA ? primaryBalance : secondaryBalance;
        int price = useA ? primaryPrice : secondaryPrice;
        int p = (int)(r * 100f) + 1;
        p = (p / 5 + 1) * 5;
        while (balance >= (int)(p / 100f * price))
            p += 5;
        return p;
    }

    // The cars a tier offer may offer: those of the tier that carry the offer flag, within the open tiers, not
    // owned and not on their way.
    public static List<CarInfo> TierOfferCandidates(PlayerProfile profile, int tier)
    {
        var found = new List<CarInfo>();
        CarDatabase cars = CarDatabase.Instance;
        if (profile == null || ReferenceEquals(cars, null) || cars == null || cars.GetAllCars() == null)
            return found;
        int highest = CarTierTable.GetHighestAvailableTier();
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        foreach (CarInfo car in cars.GetAllCars())
        {
            if (car == null || !car.Flag || (int)car.Tier != tier || (int)car.Tier > highest || profile.OwnsCar(car.Key))
                continue;
            if (!ReferenceEquals(arrivals, null) && arrivals != null && arrivals.HasCarArrival(car.Key))
                continue;
            found.Add(car);
        }
        return found;
    }

    // The candidate with the largest offer percentage above 30 and below 100 (the first found on a tie), and
    // that percentage; none when no candidate has one.
    public static CarInfo ChooseTierOffer(List<CarInfo> candidates, int primaryBalance, int secondaryBalance, out int percent)
    {
        CarInfo chosen = null;
        percent = 0;
        foreach (CarInfo car in candidates)
        {
            int p = OfferPercentage(primaryBalance, car.GetAssetEntryValueA(), secondaryBalance, car.GetAssetEntryValueB());
            if (p > LowestOfferPercent && p < FullPricePercent && (chosen == null || p > percent))
            {
                chosen = car;
                percent = p;
            }
        }
        return chosen;
    }

    private static RaceResult tierOfferResult;
    private static int tierOffered = -1;

    // After a won race, once a run for each tier: a car of the highest open tier when the player owns none of it.
    public static bool TryTierOffer()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        RaceResult result = RaceResults.LastResult;
        if (profile == null || profile.Data == null || result == null || !result.Won || ReferenceEquals(result, tierOfferResult))
            return false;
        tierOfferResult = result;
        int tier = CarTierTable.GetHighestAvailableTier();
        if (tier == tierOffered || profile.GetHighestOwnedTier() >= tier)
            return false;
        if (!ShowTierOffer(tier))
            return false;
        tierOffered = tier;
        return true;
    }

    // Offers the chosen car of the tier at its percentage: its second button opens the car list on it at that price.
    public static bool ShowTierOffer(int tier)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || profile.Data == null)
            return false;
        int percent;
        CarInfo car = ChooseTierOffer(TierOfferCandidates(profile, tier), profile.GetPrimaryCurrencyBalance(),
                                      profile.GetSecondaryCurrencyBalance(), out percent);
        if (car == null)
            return false;
        string text = LocalisationManager.Format(TierOfferTextKey, LocalisationManager.GetString(car.GetResourceNameB()), percent);
        return PopupManager.ShowTwoButtonContentPopupWithOptions(TierOfferTitleKey, text, false, null,
                                                                 () => AcceptTierOffer(car, percent), UpgradeOfferDeclineKey,
                                                                 TierOfferAcceptKey, UpgradeAdvice.OfferImage(car), null, false,
                                                                 true, 0, PopupData.DefaultPopupId);
    }

    public static void AcceptTierOffer(CarInfo car, int percent)
    {
        SaleDiscounts.SetOverride(true, percent);
        CarListScreen.listMode = 1;
        CarListScreen.offerCar = car;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)UpgradeAdvice.CarListScreenId);
    }

    // The advertisement offer, after an advertisement the network closed, once more than one was shown.
    public static bool TryAdOffer()
    {
        if (AdManager.IsAdFreePlayer || !AdManager.ClosedByNetwork || AdManager.AdsShownInWindow <= 1)
            return false;
        AdManager.ClosedByNetwork = false;
        return PopupManager.ShowTwoButtonPopupWithOptions(AdOfferTitleKey, AdOfferTextKey, false, null, AdManager.ShowAd,
                                                          UpgradeOfferDeclineKey, AdOfferAcceptKey, false, false, 0,
                                                          PopupData.DefaultPopupId);
    }

    // Back to the state of a new run (tests).
    internal static void ForgetTierOffers()
    {
        tierOfferResult = null;
        tierOffered = -1;
    }

    // The level hint (the upgrades screen shows it, UpgradeAdvice.ShowIfUnbalanced): half the fitted engine and
    // turbo levels, rounded up, at least two above the tyres.
    public static bool ShouldShowLevelHint()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return false;
        int half = (profile.GetFittedLevel(0) + profile.GetFittedLevel(1) + 1) / 2;
        return half >= profile.GetOwnedLevel(5) + 2;
    }
}
#endif
