using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// The race-event list (screen 2): the events of one tier at a time on the tier pages, a swipe or a drag to
// the neighbouring tier, the focus marker on the suggested event, and the entry of the event the player
// picks on the card, charged from the energy allowance and handed to the race set-up, then to the event
// presentation or the race start.
public class RaceEventListPanel : MenuPanel, IEventBoardOwner
{
    public const int TierCount = 5;
    public const string MarkerPrefab = "ui/eventlist/marker";
    public const string NoticeKey = "EVENTS_FIRST_NOTICE";
    public const float NoticeX = 1.2f;
    public const float StartCheckSeconds = 1.5f;
    public const float RevealSeconds = 0.5f;
    public const float SnapDistance = 0.0005f;
    public const float Easing = 0.2f;
    // Drag pixels per unit of offset: fixed, whatever the device's pixels per unit.
    public const float DragDivisor = 200f;
    public const float DragFactor = 0.3f;
    public const int SelectSound = 1;
    public const int FeaturedPromptProgress = 14;
    public const string RevealRoutine = "RevealLayoutAfterDelay";
    public const string NoProfileError = "RaceEventListPanel: no profile; tier 0 is shown";
    public const string NoCarWarning = "RaceEventListPanel: no current car; tier 0 is shown";
    public const string EnteredNote = "RaceEventListPanel: entered '{0}' for {1} energy";
    public const string HandedToPresentationNote = "RaceEventListPanel: handed over to the presentation";
    public const string HandedToRaceNote = "RaceEventListPanel: handed over to the race start";

    // The tier shown or last shown; a panel shown again returns to it.
    public static int currentTier;

    public EventBoard layout;
    public GameObject mapPrefab;
    public List<GameCommon.EventCard> maps;
    public Transform pageAnchor;
    public SpriteText tierTitle;
    public SpriteText hintText;
    public Component busyIndicator;
    public Component mapStrip;
    public GameCommon.PageDots tierIndicator;
    public EventFocusMarker marker;
    public Vector3 target;
    public Vector3 dragOffset;
    public bool dragging;
    public bool noticeShown;
    public float startTimer;
    public Vector3 current;
    public bool busy;
    // One hand-over per entered event: once the presentation or the race start has it, the check stops.
    public bool handedOver;

    private GestureHandler m_OnSwipe, m_OnDrag, m_OnDragEnd;
    private System.Action m_OnBecameActive;
    private GameCommon.RaceRequestedHandler m_OnChosen;

    public RaceEventListPanel()
    {
        maps = new List<GameCommon.EventCard>();
        dragOffset = Vector3.zero;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen02;
    }

    public override void Release()
    {
    }

    public bool IsBusy
    {
        get { return busy; }
        set { busy = value; }
    }

    public static Vector3 GetTierOffset(int tier)
    {
        return new Vector3(-tier * UIScale.GetUnitsPerScreenWidth(), 0f, 0f);
    }

    public Vector3 GetContentOffset()
    {
        return GetTierOffset(currentTier);
    }

    public GameCommon.EventCard GetMap()
    {
        return maps[0];
    }

    public Vector3 GetScrollPosition()
    {
        return current;
    }

    public void SetScrollPosition(Vector3 position)
    {
        current = position;
    }

    private static CameraCullingToggle SceneMask()
    {
        Camera main = Camera.main;
        if (main == null)
            return null;
        var mask = main.GetComponent<CameraCullingToggle>();
        if (mask == null)
        {
            mask = (CameraCullingToggle)main.gameObject.AddComponent(typeof(CameraCullingToggle));
            mask.SavedMask = main.cullingMask;
        }
        return mask;
    }

    private void Subscribe()
    {
        TouchDispatcher touches = TouchDispatcher.GetInstance();
        if (m_OnSwipe == null)
        {
            m_OnSwipe = OnSwipe;
            m_OnDrag = OnDrag;
            m_OnDragEnd = OnDragEnd;
            m_OnBecameActive = OnApplicationBecameActive;
        }
        if (touches != null)
        {
            touches.Swiped += m_OnSwipe;
            touches.DragMoved += m_OnDrag;
            touches.DragEnded += m_OnDragEnd;
        }
        iOSEvents.OnApplicationDidBecomeActive += m_OnBecameActive;
    }

    private void Unsubscribe()
    {
        TouchDispatcher touches = TouchDispatcher.GetInstance();
        if (touches != null && m_OnSwipe != null)
        {
            touches.Swiped -= m_OnSwipe;
            touches.DragMoved -= m_OnDrag;
            touches.DragEnded -= m_OnDragEnd;
        }
        if (m_OnBecameActive != null)
            iOSEvents.OnApplicationDidBecomeActive -= m_OnBecameActive;
    }

    // Shown, or shown again (reshown): the map on page 0, the pages under the anchor, the marker, the tier.
    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        CameraCullingToggle mask = SceneMask();
        if (mask != null)
            mask.Hide();
        busy = false;
        handedOver = false;
        TierPageSet.Build();
        var made = Object.Instantiate(mapPrefab) as GameObject;
        made.transform.parent = TierPageSet.GetPageTransform(0);
        made.transform.localPosition = Vector3.zero;
        GameCommon.EventCard map = made.GetComponent<GameCommon.EventCard>();
        maps.Add(map);
        if (m_OnChosen == null)
            m_OnChosen = OnMapEventChosen;
        map.AddRaceListener(m_OnChosen);
        mapStrip.transform.localPosition = new Vector3(-map.CardWidth * 0.5f, 0f, 0f);
        Subscribe();
        GameObject pages = TierPageSet.GetRoot();
        pages.transform.parent = pageAnchor;
        pages.SetActiveRecursively(true);
        layout.owner = this;
        layout.Clear(false);
        GameObject markerObject = UIObjectPool.Instance.Get(MarkerPrefab, false);
        marker = markerObject.GetComponent<EventFocusMarker>();
        markerObject.transform.parent = layout.transform;
        markerObject.transform.localPosition = Vector3.zero;
        if (reshown)
            ShowTier(currentTier);
        else
            ShowInitialTier();
        current = GetTierOffset(currentTier);
        ApplyScrollPosition();
        TierPageSet.LayoutLockOverlays(map.CardWidth);
        tierIndicator.state = 2;
        tierIndicator.sinceFade = 0f;
        busyIndicator.gameObject.SetActiveRecursively(false);
        MenuLayers.ToUILayer(gameObject);
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        CameraCullingToggle mask = SceneMask();
        if (mask != null)
            mask.Show();
        for (int i = 0; i < maps.Count; i++)
        {
            if (maps[i] != null)
            {
                maps[i].RemoveRaceListener(m_OnChosen);
                Object.Destroy(maps[i].gameObject);
            }
            maps[i] = null;
        }
        maps.Clear();
        GameObject pages = TierPageSet.GetRoot();
        if (pages != null)
        {
            pages.transform.parent = null;
            pages.SetActiveRecursively(false);
        }
        layout.Clear(true);
        Unsubscribe();
        if (marker != null && UIObjectPool.Instance != null)
            UIObjectPool.Instance.Return(marker.gameObject);
        marker = null;
    }

    public void ShowInitialTier()
    {
        ShowCurrentCarTier();
    }

    public void ShowFirstTier()
    {
        ShowTier(0);
    }

    public void ShowPreviousTier()
    {
        ShowTier(currentTier - 1);
    }

    public void ShowNextTier()
    {
        ShowTier(currentTier + 1);
    }

    public void ShowCurrentCarTier()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
        {
            Debug.LogError(NoProfileError);
            ShowTier(0);
            return;
        }
        if (string.IsNullOrEmpty(profile.GetCurrentCarKey()))
        {
            Debug.LogWarning(NoCarWarning);
            ShowTier(0);
            return;
        }
        ShowTier(Mathf.Min(CarTier(), CarTierTable.GetHighestAvailableTier()));
    }

    private static int CarTier()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? (int)profile.GetOrCreateGarageCar().Tier : 0;
    }

    private static bool IsLocked(int tier)
    {
        return CarTierTable.GetHighestAvailableTier() < tier;
    }

    // The central refresh; the tier is not range-checked.
    public void ShowTier(int tier)
    {
        currentTier = tier;
        marker.Hide();
        tierIndicator.SelectPage(tier);
        layout.Clear(false);
        bool locked = IsLocked(tier);
        GuidedPromptController guide = GuidedPromptController.instance;
        if (!locked && guide != null)
            guide.ApplyToEventLayout(layout, tier);
        Vector3 offset = GetTierOffset(tier);
        target = UIUtils.RoundVector3(offset.x, offset.y, offset.z);
        if (locked)
        {
            tierTitle.gameObject.SetActiveRecursively(false);
            hintText.gameObject.SetActiveRecursively(false);
        }
        else
        {
            tierTitle.gameObject.SetActiveRecursively(true);
            hintText.gameObject.SetActiveRecursively(true);
            tierTitle.SetText(LocalisationManager.GetString(CarInfo.TierNameKeys[tier]));
            hintText.SetText(HintText());
        }
        LayoutMap(tier);
        ServerValueGauge gauge = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetGauge() : null;
        if (gauge != null)
            gauge.ShowTipOnTier(!locked);
        StopCoroutine(RevealRoutine);
        StartCoroutine(RevealRoutine);
        if (locked)
        {
            GetMap().ShowTierIntro(tier);
            return;
        }
        layout.ShowTier(tier);
        layout.CreateDefaultCounterTile();
        RestoreFocus();
        GetMap().ShowImmediately();
    }

    private static string s_Tip;

    // The guided step's hint; while the steps have none of their own (an empty text, or their closing text once
    // they have run out), one of the game's tips, drawn once and kept until the steps give a hint again.
    public static string HintText()
    {
        GuidedPromptController guide = GuidedPromptController.instance;
        string own = guide != null ? guide.GetHintText() : null;
        if (!string.IsNullOrEmpty(own) && own != LocalisationManager.GetString(GuidedPromptController.FallbackHintKey))
        {
            s_Tip = null;
            return own;
        }
        if (s_Tip == null)
            s_Tip = RandomHintText.GetInstance().Pick();
        return s_Tip;
    }

    // The board keeps its tiles after the reveal; the wait only ends the tier change.
    public IEnumerator RevealLayoutAfterDelay()
    {
        yield return new WaitForSeconds(RevealSeconds);
    }

    public void LayoutMap(int tier)
    {
        RaceEventData featured = GetFeaturedEvent(tier);
        GameCommon.EventCard map = GetMap();
        if (IsLocked(tier))
            map.ShowTierIntro(tier);
        else if (featured != null)
            map.ShowEvent(featured);
        else
            map.ShowGroup(GetFirstGroup(tier));
        map.transform.parent = TierPageSet.GetPageTransform(tier);
        float header = HeaderOffset();
        map.transform.localPosition = new Vector3(UIScale.GetUnitsPerScreenWidth() - map.CardWidth + 0.02f, -header, -0.5f);
    }

    // The overlay's header bar less its 0.04 overlap: the card hangs below it.
    public static float HeaderOffset()
    {
        UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
        if (overlay == null || overlay.barSprite == null)
            return 0f;
        return Mathf.Max(0f, overlay.barSprite.height - 0.04f);
    }

    private static TierEventSet TierRecord(int tier)
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        return tiers != null ? tiers.GetTierSet(tier) : null;
    }

    public static RaceEventData GetFeaturedEvent(int tier)
    {
        TierEventSet record = TierRecord(tier);
        CarTierTable table = CarTierTable.Instance;
        if (record == null || table == null)
            return null;
        GuidedPromptController guide = GuidedPromptController.instance;
        int progress = guide != null ? guide.progress : GuidedPromptController.NoPrompt;
        if (progress >= FeaturedPromptProgress && !FeaturedEventManager.Suppressed &&
            FeaturedEventManager.GetFeaturedEventTier() == tier)
        {
            RaceEventData featured = FeaturedRace(record);
            if (featured != null)
                return featured;
        }
        return table.PickKindA(record, false) ?? table.PickKindD(record, false);
    }

    // The first event of the first group of the tier's featured kind (B).
    private static RaceEventData FeaturedRace(TierEventSet record)
    {
        if (record.KindB == null || record.KindB.Groups == null || record.KindB.Groups.Count == 0)
            return null;
        RaceEventGroup group = record.KindB.Groups[0];
        return group != null && group.Events != null && group.Events.Count > 0 ? group.Events[0] : null;
    }

    public static RaceEventGroup GetFirstGroup(int tier)
    {
        TierEventSet record = TierRecord(tier);
        return record != null && CarTierTable.Instance != null ? CarTierTable.Instance.GetKindHFirstGroup(record, false)
                                                               : null;
    }

    private static int TierOf(RaceEventData raceEvent)
    {
        TierEventSet set = raceEvent.Kind != null ? raceEvent.Kind.GetTierSet() : null;
        return set != null ? set.GetTier() : -1;
    }

    // Events shown through their group's tile: the group ladders of kind H.
    private static bool IsShownAsGroup(RaceEventData raceEvent)
    {
        return raceEvent.Group != null && raceEvent.IsRaceKindH();
    }

    public void RestoreFocus()
    {
        bool isExplicit = false;
        RaceEventData candidate = null;
        CarTierTable table = CarTierTable.Instance;
        EventTile selected = layout.FocusedTile;
        if (selected == null)
        {
            RaceEventData last = RaceSetup.GetInstance().Event;
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            bool spentDaily = last != null && last.IsRaceKindC() && profile != null && profile.GetDailyUsesLeft() <= 0;
            if (last != null && !spentDaily && table != null)
                candidate = table.FindPlayableEvent(last);
        }
        else if (table != null)
        {
            if (selected.@event != null)
            {
                candidate = table.FindPlayableEvent(selected.@event);
                isExplicit = true;
            }
            else if (selected.group != null && selected.group.Events.Count > 0)
            {
                candidate = table.FindPlayableEvent(selected.group.Events[0]);
                isExplicit = true;
            }
        }
        bool matches = true;
        if (candidate != null && candidate.Group != null)
        {
            int eventTier = TierOf(candidate);
            if (!isExplicit && eventTier != CarTier())
                matches = false;
            if (eventTier != currentTier)
                matches = false;
        }
        if (candidate != null && candidate.Group != null && matches)
        {
            int groupTier = TierOf(candidate);
            if (groupTier != currentTier)
                ShowTier(groupTier);
            else if (IsShownAsGroup(candidate))
                FocusGroup(candidate.Group);
            else
                FocusEvent(candidate, true);
            return;
        }
        FocusDefault();
    }

    public void FocusDefault()
    {
        RaceEventData featured = GetFeaturedEvent(currentTier);
        if (featured != null)
            FocusEvent(featured, false);
        else
            FocusGroup(GetFirstGroup(currentTier));
    }

    private void PointAt(Vector3 tilePosition)
    {
        // The board's tiles are placed against the content offset: panel space adds it back.
        Vector3 p = tilePosition + GetContentOffset();
        Vector3 o = GetTierOffset(currentTier);
        marker.ShowAt(p.x - o.x, p.y - o.y);
    }

    public void FocusEvent(RaceEventData raceEvent, bool quiet)
    {
        if (!quiet && MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(SelectSound);
        GetMap().ShowEvent(raceEvent);
        PointAt(layout.FindEventTilePosition(raceEvent));
    }

    public void FocusGroup(RaceEventGroup group)
    {
        GetMap().ShowGroup(group);
        PointAt(layout.FindGroupTilePosition(group));
    }

    public void OnCounterTileTapped(int kind)
    {
        OnNodeGroupTapped(null);
    }

    public void OnNodeGroupTapped(RaceEventGroup group)
    {
        if (group == null)
            Push(ScreenID.Screen24);
    }

    private static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(id);
    }

    public void OpenScreen5()
    {
        Push(ScreenID.Screen05);
    }

    public void OpenScreen17()
    {
        Push(ScreenID.Screen17);
    }

    // Every frame: ease the content towards the tier, plus the drag.
    public void LateUpdate()
    {
        StepScroll();
    }

    public void StepScroll()
    {
        Vector3 d = target - current + dragOffset;
        if (d.sqrMagnitude >= SnapDistance)
            current += d * Easing;
        else
            current += d;
        current = UIUtils.RoundVector3(current.x, current.y, current.z);
        if (!dragging)
            dragOffset = Vector3.zero;
    }

    public void ApplyScrollPosition()
    {
        layout.transform.localPosition = current;
        GameObject pages = TierPageSet.GetRoot();
        if (pages != null)
            pages.transform.localPosition = current + new Vector3(-UIScale.GetUnitsPerScreenWidth() * 0.5f,
                                                                  UIScale.GetUnitsPerScreenHeight() * 0.5f, 0f);
    }

    public void OnDrag(GenericTouch touch)
    {
        dragOffset += new Vector3(touch.deltaPosition.x / DragDivisor, 0f, 0f) * DragFactor;
        dragging = true;
    }

    public void OnDragEnd(GenericTouch touch)
    {
        dragging = false;
    }

    // A swipe to the right shows the lower tier.
    public void OnSwipe(GenericTouch touch)
    {
        Vector2 v = touch.GetSwipeVelocity();
        if (v.x > 0f && currentTier > 0)
            ShowPreviousTier();
        else if (v.x < 0f && currentTier < TierCount - 1)
            ShowNextTier();
    }

    public override void Tick()
    {
        base.Tick();
        if (!noticeShown)
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (profile != null && profile.GetRacesRun() < 1 && EnergyManager.GetEnergy() > 0)
            {
                TipBubbleSpawner notices = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetBubbleSpawner() : null;
                if (notices != null)
                    notices.ShowOnScreen(NoticeKey, false, NoticeX, ScreenID.Screen02, null);
                noticeShown = true;
            }
        }
        ApplyScrollPosition();
        if (busy)
            TickStartTimer();
        string hint = HintText();
        if (!busy && hint != hintText.Text)
        {
            hintText.SetText(hint);
            ShowTier(currentTier);
        }
    }

    public void TickStartTimer()
    {
        if (handedOver)
            return;
        startTimer += Time.deltaTime;
        if (startTimer > StartCheckSeconds)
        {
            startTimer = 0f;
            ContinueAfterStart();
        }
    }

    public void OnMapEventChosen(RaceEventData raceEvent)
    {
        StartEvent(raceEvent, false);
    }

    public void StartEvent(RaceEventData raceEvent, bool flag)
    {
        TryEnterEvent(raceEvent, flag);
    }

    public bool TryEnterEvent(RaceEventData raceEvent, bool flag)
    {
        int cost = GameTuning.GetEventEntryCost(raceEvent);
        EnergyManager energy = EnergyManager.Instance;
        if (energy == null || !energy.TrySpend(cost))
        {
            Push(ScreenID.Screen34);
            return false;
        }
        // The spent allowance is saved at once, not only when the race starts.
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture, EnteredNote, raceEvent.Name, cost));
        MarkBusy();
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(SelectSound);
        RaceSetup.GetInstance().SetUpEventRace(raceEvent);
        return true;
    }

    public void MarkBusy()
    {
        busy = true;
        handedOver = false;
        startTimer = 0f;
        busyIndicator.gameObject.SetActiveRecursively(true);
    }

    // Hands the entered event over once: to the presentation when it takes the start, else to the race.
    public void ContinueAfterStart()
    {
        if (handedOver)
            return;
        handedOver = true;
        if (RaceEventPresentation.TryTakeOver())
            Debug.Log(HandedToPresentationNote);
        else
        {
            Debug.Log(HandedToRaceNote);
            MenuSceneStart.StartRaceLogged();
        }
    }

    public void OnApplicationBecameActive()
    {
        if (busy)
            return;
        FeaturedEventManager.Refresh();
        ShowTier(currentTier);
    }

#if DEVELOPMENT_BUILD
    // A cheat of the development build: enters the event and records it won in 10 seconds.
    public void StartEventWithInstantWin(RaceEventData raceEvent)
    {
        TryEnterEvent(raceEvent, true);
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
            profile.RecordRaceResult(true, 10f, 0f);
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
    }
#endif
}
