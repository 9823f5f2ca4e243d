using System.Collections;
using System.Globalization;
using VantleEngine;

// Race a tier's events: pending until five events of the tier are completed; the hint counts them.
public abstract class TierEventsPrompt : GuidedPrompt
{
    public int threshold = 5;

    public abstract int Tier { get; }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.TierEventCount(Tier) < threshold ? GuidedPromptStatus.Pending : GuidedPromptStatus.Done;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && GetStatus() == GuidedPromptStatus.Done)
            Complete();
    }

    // One key for each count 0 to 3, the fifth for 4 or more.
    public override string GetHintText()
    {
        return LocalisationManager.GetString(HintKey(GetId(), PromptSupport.TierEventCount(Tier)));
    }

    public static string HintKey(int id, int count)
    {
        int k = count < 0 ? 0 : count > 4 ? 4 : count;
        return string.Format(CultureInfo.InvariantCulture, "PROMPT_{0}_HINT_{1}", id, k);
    }
}

public class GuidedPrompt1058 : TierEventsPrompt
{
    public override int Tier { get { return 1; } }
    public override int GetId() { return 1058; }
}

public class GuidedPrompt1059 : TierEventsPrompt
{
    public override int Tier { get { return 2; } }
    public override int GetId() { return 1059; }
}

public class GuidedPrompt10510 : TierEventsPrompt
{
    public override int Tier { get { return 3; } }
    public override int GetId() { return 10510; }
}

// A newly opened tier: on the race-event list, once the tier before was won and the tier is available, a
// pop-up takes the player there; done once the tier has a completed event.
public abstract class TierOpenPrompt : GuidedPrompt
{
    public const string TitleKey = "PROMPT_10511_TITLE";
    public const string BodyKey = "PROMPT_TIER_OPEN_BODY";
    public const string HintKey = "PROMPT_TIER_OPEN_HINT";

    public abstract int Tier { get; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.TierEventCount(Tier) > 0 ? GuidedPromptStatus.Done : GuidedPromptStatus.Undetermined;
    }

    public bool TierJustOpened()
    {
        return CarTierTable.GetHighestAvailableTier() > Tier - 1 && PromptSupport.TierState(Tier - 1) == 2;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen02 && TierJustOpened())
            PopupManager.Show(PopupManager.CreateOneButtonPopup(TitleKey, BodyKey, false, OnButton,
                                                                PromptSupport.StandardLabel, PopupData.DefaultPopupId),
                              1);
    }

    public void OnButton()
    {
        PromptSupport.ShowListTier(Tier);
        StartCoroutine(CompleteAfterDelay());
    }

    public IEnumerator CompleteAfterDelay()
    {
        yield return new WaitForSeconds(0.5f);
        RateTheAppNagger.PromptIfShould(1);
        Complete();
    }
}

public class GuidedPrompt10511 : GuidedPrompt
{
    public const int Id = 10511;
    public const string OpenKey = "PROMPT_10511_BODY";
    public const string OwnedKey = "PROMPT_10511_OWNED";
    public const string ShopKey = "PROMPT_10511_SHOP";
    public const string LaterLabel = "PROMPT_10511_LATER";
    public const string ShopLabel = "PROMPT_10511_SHOP_LABEL";
    public const string AvailableHintKey = "PROMPT_10511_HINT";
    public const string NoneHintKey = "PROMPT_10511_HINT_NONE";

    public override int GetId() { return Id; }

    public override string GetHintText()
    {
        return LocalisationManager.GetString(CarTierTable.GetHighestAvailableTier() > 0 ? AvailableHintKey
                                                                                         : NoneHintKey);
    }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen02 && CarTierTable.GetHighestAvailableTier() > 0 && PromptSupport.TierState(0) == 2)
            PopupManager.Show(PopupManager.CreateOneButtonContentPopup(TierOpenPrompt.TitleKey, OpenKey, false, OnButton,
                                                                       PromptSupport.StandardLabel,
                                                                       PromptSupport.Image(1),
                                                                       PromptSupport.ImageCaption(1),
                                                                       PopupData.DefaultPopupId),
                              1);
    }

    public void OnButton()
    {
        PromptSupport.ShowListTier(1);
        StartCoroutine(ShowCarAdvice());
    }

    // Half a second on, whether the garage already holds a car of the opened tier.
    public IEnumerator ShowCarAdvice()
    {
        yield return new WaitForSeconds(0.5f);
        if (GuidedPrompt1053.HasClassOneCar())
            PromptSupport.ShowContent(TierOpenPrompt.TitleKey, OwnedKey, Complete, 1, 1);
        else
            PopupManager.Show(PopupManager.CreateTwoButtonContentPopup(TierOpenPrompt.TitleKey, ShopKey, true, Complete,
                                                                       OnShop, LaterLabel, ShopLabel,
                                                                       PromptSupport.Image(1),
                                                                       PromptSupport.ImageCaption(1),
                                                                       PopupData.DefaultPopupId),
                              1);
    }

    public void OnShop()
    {
        PromptSupport.Push(ScreenID.Screen17);
        Complete();
    }
}

public class GuidedPrompt10512 : TierOpenPrompt
{
    public override int Tier { get { return 2; } }
    public override int GetId() { return 10512; }
}

public class GuidedPrompt10513 : TierOpenPrompt
{
    public override int Tier { get { return 3; } }
    public override int GetId() { return 10513; }
}

public class GuidedPrompt10514 : TierOpenPrompt
{
    public override int Tier { get { return 4; } }
    public override int GetId() { return 10514; }
}

// A tier's series: done once one of its events is completed, or once the tier given is available; the garage
// sends the player to the race-event list with a pop-up.
public abstract class TierSeriesPrompt : GuidedPrompt
{
    public int threshold = 5;
    public bool marker;

    public abstract int SeriesTier { get; }
    public abstract int DoneFromTier { get; }
    // The board's tiers below which the step marks its event only when no step is current.
    public abstract int QuietBelowTier { get; }

    public abstract void Mark(EventBoard layout, int tier);

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        GuidedPromptController controller = GuidedPromptController.instance;
        if (tier < QuietBelowTier && (controller == null || !controller.HasNoCurrentStep()))
        {
            marker = false;
            return;
        }
        Mark(layout, tier);
        marker = false;
    }
    public abstract string HintKey { get; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        if (PromptSupport.SeriesCompletedCount(SeriesTier, PromptSeries.Regulation) > 0)
            return GuidedPromptStatus.Done;
        return CarTierTable.GetHighestAvailableTier() < DoneFromTier ? GuidedPromptStatus.Undetermined
                                                                     : GuidedPromptStatus.Done;
    }

    public override void OnBecameCurrent()
    {
        marker = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen05)
            return;
        marker = true;
        PromptSupport.Push(ScreenID.Screen02);
        PromptSupport.ShowContent("PROMPT_" + GetId() + "_TITLE", "PROMPT_" + GetId() + "_BODY", Complete, 1, 1);
    }
}

public class GuidedPrompt10528 : TierSeriesPrompt
{
    public override int SeriesTier { get { return 0; } }
    public override int DoneFromTier { get { return 2; } }
    public override int QuietBelowTier { get { return 1; } }
    public override void Mark(EventBoard layout, int tier) { layout.ShowEventOfKindD(tier, marker); }
    public override string HintKey { get { return TierEventsPrompt.HintKey(1058, 4); } }
    public override int GetId() { return 10528; }
}

public class GuidedPrompt10525 : TierSeriesPrompt
{
    public override int SeriesTier { get { return 1; } }
    public override int DoneFromTier { get { return 3; } }
    public override int QuietBelowTier { get { return 2; } }
    public override void Mark(EventBoard layout, int tier) { layout.ShowEventOfKindA(tier, marker); }
    public override string HintKey { get { return TierEventsPrompt.HintKey(1059, 4); } }
    public override int GetId() { return 10525; }
}

public class GuidedPrompt10526 : TierSeriesPrompt
{
    public override int SeriesTier { get { return 2; } }
    public override int DoneFromTier { get { return 4; } }
    public override int QuietBelowTier { get { return 3; } }
    public override void Mark(EventBoard layout, int tier) { layout.ShowEventOfKindB(tier, marker); }
    public override string HintKey { get { return TierEventsPrompt.HintKey(10510, 4); } }
    public override int GetId() { return 10526; }
}

public class GuidedPrompt1050 : GuidedPrompt
{
    public const int Id = 1050;
    public const string TitleKey = "PROMPT_1050_TITLE";
    public const string BodyKey = "PROMPT_1050_BODY";
    public const string HintKey = "PROMPT_1050_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.TierState(4) == 2 ? GuidedPromptStatus.Done : GuidedPromptStatus.Pending;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && GetStatus() == GuidedPromptStatus.Done)
            PromptSupport.ShowContent(TitleKey, BodyKey, Complete, 1, 1);
    }
}

// The end of the sequence: never completes; its hint is the controller's fallback text.
public class GuidedPrompt10530 : GuidedPrompt
{
    public const int Id = 10530;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(GuidedPromptController.FallbackHintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Pending; }

    public override void OnScreenShown(ScreenID id)
    {
    }
}
