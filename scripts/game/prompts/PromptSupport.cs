using System;
using VantleEngine;

// What the guided prompt steps share: the career record, logging, the navigator, pop-ups in the steps'
// conventions and hint bubbles.
public static class PromptSupport
{
    public const string StandardLabel = "TEXT_BUTTON_OK";
    public const string ImageCaptionPrefix = "PROMPT_IMAGE_";
    public const float BubbleSize = 0.16f;

    public static PlayerProfile Profile
    {
        get
        {
            PlayerProfileManager manager = PlayerProfileManager.Instance;
            return !ReferenceEquals(manager, null) && manager != null ? manager.Current : null;
        }
    }

    public static PlayerProfileData Data
    {
        get
        {
            PlayerProfile profile = Profile;
            return profile != null ? profile.Data : null;
        }
    }

    public static void RequestSave()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    public static bool HasCompletedEvent(int id)
    {
        PlayerProfile profile = Profile;
        return profile != null && profile.Data != null && profile.GetCompletedEventIds() != null &&
               profile.GetCompletedEventIds().Contains(id);
    }

    // Race events of the tier completed for the first time; 0 outside tiers 0-4.
    public static int TierEventCount(int tier)
    {
        PlayerProfileData data = Data;
        int count;
        return data != null && data.TryGetCompletedEventsInTier(tier, out count) ? count : 0;
    }

    public static int TierState(int tier)
    {
        PlayerProfile profile = Profile;
        return profile != null ? profile.GetTierSpecialState(tier) : 0;
    }

    // Completed events of one series (race kind) of a tier of the race-event database.
    public static int SeriesCompletedCount(int tier, int kind)
    {
        RaceEventRegistry registry = RaceEventRegistry.Instance;
        RaceEventTiers tiers = registry != null ? registry.Tiers : null;
        TierEventSet set = tiers != null ? tiers.GetTierSet(tier) : null;
        RaceKind[] kinds = set != null ? set.GetKinds() : null;
        return kinds != null && kind >= 0 && kind < kinds.Length && kinds[kind] != null ? kinds[kind].CountCompleted()
                                                                                          : 0;
    }

    public static int LastEventId()
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        return raceEvent != null ? raceEvent.Id : 0;
    }

    public static void Log(int id)
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(id, "", "", "", "");
    }

    public static GameScreenNavigator Navigator
    {
        get { return GameScreenNavigator.GetInstance(); }
    }

    public static ScreenID CurrentScreenID()
    {
        GameScreenNavigator navigator = Navigator;
        return navigator != null ? navigator.GetCurrentScreenID() : ScreenID.None;
    }

    // The navigator's current screen as T; null when another kind of screen is shown.
    public static T CurrentScreen<T>() where T : class
    {
        GameScreenNavigator navigator = Navigator;
        return navigator != null ? navigator.GetCurrentScreen() as T : null;
    }

    // A bubble at position zero hung under the shown race-event list's card (its race button) at the offset;
    // none without the list.
    public static BubbleMessage ShowBubbleOnListCard(string key, Vector3 offset, float first)
    {
        RaceEventListPanel list = CurrentScreen<RaceEventListPanel>();
        GameCommon.EventCard card = list != null ? list.GetMap() : null;
        if (card == null)
            return null;
        Transform anchor = card.goButton != null ? card.goButton.transform : card.transform;
        return Hang(ShowBubble(key, Vector3.zero, true, first), anchor, offset);
    }

    // A bubble at the shown race-event list's board anchor plus the offset, hung under the board; none
    // without the list.
    public static BubbleMessage ShowBubbleOnListBoard(string key, Vector3 offset, float first)
    {
        RaceEventListPanel list = CurrentScreen<RaceEventListPanel>();
        EventBoard board = list != null ? list.layout : null;
        if (board == null)
            return null;
        BubbleMessage bubble = ShowBubble(key, board.GetCounterPosition() + offset, true, first);
        if (bubble != null)
            bubble.transform.parent = board.transform;
        return bubble;
    }

    private static BubbleMessage Hang(BubbleMessage bubble, Transform parent, Vector3 local)
    {
        if (bubble == null)
            return null;
        bubble.transform.parent = parent;
        bubble.transform.localPosition = local;
        return bubble;
    }

    // The shown race-event list's board; none when the list is not the current screen.
    public static EventBoard ShownListBoard()
    {
        RaceEventListPanel list = CurrentScreen<RaceEventListPanel>();
        return list != null ? list.layout : null;
    }

    // Turns the shown race-event list to the tier; nothing when the list is not the current screen.
    public static void ShowListTier(int tier)
    {
        RaceEventListPanel list = CurrentScreen<RaceEventListPanel>();
        if (list != null)
            list.ShowTier(tier);
    }

    public static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = Navigator;
        if (navigator != null)
            navigator.PushScreen(id);
    }

    // Tops the first currency up to the amount.
    public static void TopUpPrimary(int amount)
    {
        PlayerProfile profile = Profile;
        if (profile == null)
            return;
        int missing = amount - profile.GetPrimaryCurrencyBalance();
        if (missing > 0)
            profile.AddPrimaryCurrencyEarned(missing);
    }

    // Image k (from 1) is the k-th of the pop-up manager's image names.
    public static string ImageName(int k)
    {
        PopupManager manager = PopupManager.GetInstance();
        if (manager == null || manager.imageNames == null || k < 1 || k > manager.imageNames.Length)
            return null;
        return manager.imageNames[k - 1];
    }

    public static Texture2D Image(int k)
    {
        string name = ImageName(k);
        return string.IsNullOrEmpty(name) ? null : PopupManager.LoadContent(name);
    }

    public static string ImageCaption(int k)
    {
        string name = ImageName(k);
        return string.IsNullOrEmpty(name) ? "" : ImageCaptionPrefix + name.ToUpperInvariant();
    }

    // A one-button content pop-up in the steps' conventions: the alternative window, the standard label.
    public static bool ShowContent(string titleKey, string bodyKey, Action onButton, int image, int priority)
    {
        return PopupManager.Show(PopupManager.CreateOneButtonContentPopup(titleKey, bodyKey, true, onButton,
                                                                          StandardLabel, Image(image),
                                                                          ImageCaption(image),
                                                                          PopupData.DefaultPopupId),
                                 priority);
    }

    public static bool ShowContentWithOptions(string titleKey, string body, Action onButton, string label, int image,
                                              bool bodyIsText, bool altWindow = true)
    {
        return PopupManager.Show(PopupManager.CreateOneButtonContentPopupWithOptions(
                                     titleKey, body, altWindow, onButton, label, Image(image), ImageCaption(image),
                                     false, bodyIsText, PopupData.DefaultPopupId),
                                 1);
    }

    // A hint bubble at a world position.
    public static BubbleMessage ShowBubble(string key, Vector3 position, bool above, float first)
    {
        BubbleManager bubbles = BubbleManager.Instance;
        if (ReferenceEquals(bubbles, null) || bubbles == null)
            return null;
        return bubbles.Show(key, false, position.x, position.y, position.z, above, first, BubbleSize);
    }

    // A bubble at item k of the first list of the current menu screen, plus the offset; none without one.
    public static BubbleMessage ShowBubbleAtFirstEntry(string key, int item, Vector3 offset, bool above, float first)
    {
        MenuScreen screen = CurrentScreen<MenuScreen>();
        if (screen == null || screen.containers == null || screen.containers.Count == 0 ||
            screen.containers[0] == null)
            return null;
        ListContainer entry = screen.containers[0];
        if (item < 0 || item >= entry.items.Count || entry.items[item] == null)
            return null;
        return ShowBubble(key, entry.items[item].transform.position + offset, above, first);
    }

    // A bubble at the overlay's back button, plus the offset.
    public static BubbleMessage ShowBubbleAtOverlay(string key, Vector3 offset, bool above, float first)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay == null || overlay.backButton == null)
            return null;
        return ShowBubble(key, overlay.backButton.transform.position + offset, above, first);
    }

    // A bubble re-parented under the transform at a local position.
    public static BubbleMessage ShowBubbleUnder(string key, Transform parent, Vector3 local, bool above, float first)
    {
        if (parent == null)
            return null;
        BubbleMessage bubble = ShowBubble(key, Vector3.zero, above, first);
        if (bubble == null)
            return null;
        Transform root = bubble.transform.parent != null ? bubble.transform.parent : bubble.transform;
        root.parent = parent;
        root.localPosition = local;
        return bubble;
    }

    public static void Stop(BubbleMessage bubble)
    {
        if (!ReferenceEquals(bubble, null) && bubble != null)
            bubble.Close();
    }

    // Stops the bubble, destroys its parent object and forgets it.
    public static void Drop(ref BubbleMessage bubble)
    {
        if (!ReferenceEquals(bubble, null) && bubble != null)
        {
            bubble.Close();
            bubble.DestroyBubble();
        }
        bubble = null;
    }

    public static void DisableHome()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.DisableHome();
    }

    public static void EnableHome()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay == null)
            return;
        overlay.EnableHome();
        overlay.OnScreenChanged(CurrentScreenID());
    }
}
