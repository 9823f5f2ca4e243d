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

    public static CarUpgradeData BestPrimary;

    public static bool MaybeShowRaceCountPrompt(Action callback)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || !profile.Data.PromptGateFlag || !profile.Data.OptionFlagA)
            return false;
        int energy = profile.GetEnergy();
        if (profile.Data.RacesRun <= 30 && !(energy == 0 && profile.Data.EnergyRefillsBought > 0))
            return false;
        EnergyManager manager = EnergyManager.Instance;
        int max = !ReferenceEquals(manager, null) && manager != null ? manager.GetMax() : EnergyManager.CatalogMax();
        if (energy == max)
            return false;
        if (profile.Data.RacesRun - profile.Data.PromptGateRaces <= 14)
            return false;
        profile.Data.PromptGateFlag = false;
        HighestTierData table = HighestTierSettings.Table;
        int n = table != null ? table.Value12 : 1;
        string text = LocalisationManager.GetString(RaceCountTextKey) + UIUtils.HighlightText(n);
        profile.Data.PromptGateRaces = profile.Data.RacesRun;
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
        List<CarUpgradeData> upgrades = cars.GetAllUpgrades(profile.Data.CurrentCarKey);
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
        List<CarUpgradeData> upgrades = cars.GetAllUpgrades(profile.Data.CurrentCarKey);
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
                              arrivals.HasUpgradeArrival(profile.Data.CurrentCarKey, (int)offer.Type)))
            return false;
        BestPrimary = offer;
        int type = (int)offer.Type;
        string text = LocalisationManager.Format(UpgradeOfferTextKey, LocalisationManager.GetString(CarUpgradeData.TypeNamePrefix + CarUpgradeData.TypeNameKeys[type]));
        return PopupManager.ShowTwoButtonPopupWithOptions(UpgradeOfferTitleKey, text, true, () => AcceptUpgradeOffer(type), null,
                                                          UpgradeOfferAcceptKey, UpgradeOfferDeclineKey, false, true, 0,
                                                          PopupData.DefaultPopupId);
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

    // The level hint: half the fitted engine and turbo levels, rounded up, at least two above the tyres.
    public static bool ShouldShowLevelHint()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return false;
        int half = (profile.GetFittedLevel(0) + profile.GetFittedLevel(1) + 1) / 2;
        return half >= profile.GetOwnedLevel(5) + 2;
    }

    public static void ShowLevelHint()
    {
        if (ShouldShowLevelHint())
            PopupManager.ShowOneButtonPopupWithOptions(LevelHintTitleKey, LevelHintTextKey, true, null, ArrivalScheduler.OkKey,
                                                       false, false, 0, PopupData.DefaultPopupId);
    }
}
#endif
