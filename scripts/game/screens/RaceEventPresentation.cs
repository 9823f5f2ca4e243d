using System;
using System.Collections.Generic;
using System.Globalization;
using VantleEngine;
using EventCard = GameScreens.EventCard;

// The race-event presentation (screen 44): a strip of five event cards, a caption, a tip bubble and three
// buttons, played as a script of phases of effect steps built by one of the entries below.
public class RaceEventPresentation : MenuPanel
{
    public const string StripAnchorName = "Strip Anchor";
    public const string FirstAnchorName = "First Anchor";
    public const string SecondAnchorName = "Second Anchor";
    public const string CardPrefabName = "ui/cards/eventcard1";
    public const string TipBubblePrefabName = "ui/cards/tipbubble";
    public const string TipBubbleName = "Tip Bubble";
    public const string TipPictureName = "ui/presentation/tippicture";
    public const string StampPrefabName = "ui/presentation/stamp";
    public const string DotStampPrefabName = "ui/presentation/dotstamp";
    public const string BurstPrefabName = "ui/presentation/burst";
    public const string MarkerName = "Marker";
    public const string BackdropName = "Presentation Backdrop";
    public const string GlowProperty = "_Highlight";
    public const string StampSound = "UI_PresentationStamp";
    public const string GlowSound = "UI_PresentationGlow";
    public const string TierFinaleError = "RaceEventPresentation: no tier finale dialogue for the last card";
    public const string BadNewsEntry = "RaceEventPresentation: a news entry of record {0} names card {1}; it is skipped";
    public const string ChampionshipPatternKey = "PRESENTATION_CHAMPIONSHIP_REWARD";
    public const string ChampionshipTextKey = "PRESENTATION_CHAMPIONSHIP_NEXT";
    public const string ChampionshipTipPattern = "PRESENTATION_CHAMPIONSHIP_TIP_{0}";
    public const int ChampionshipReward = 25000;
    public const float CardStart = -0.22f;
    public const int CardCount = 5;
    public const int FirstEventIntroLog = 27;
    public const int DoneButtonLog = 28;
    public const int ChampionshipLog = 52;
    public const int NewsPromptProgress = 15;
    public const float MusicFadeIn = 0.4f, MusicFadeOut = 0.3f;

    public AnimationCurve curveA;
    // Eases the moving and scrolling steps, and a message frame's unrolling tab.
    public AnimationCurve curveB;
    public VantleEngine.Object layoutReference;
    public PrefabWidgetHolder doneButton;
    public PrefabWidgetHolder backButton;
    public PrefabWidgetHolder continueButton;
    public SpriteText caption;
    public Action tapHandlers;
    public List<List<EffectStep>> phases;
    public List<EventCard> cards;
    public float spacing;
    public int phaseIndex;
    public float scrollOffset;
    public bool exitToScreen;
    public int exitArgument;
    public float stripWidth;

    private float m_StripBaseX;
    private bool m_Built;
    private bool m_ShutDown;
    private Func<bool> m_StillShown;
    [NonSerialized] private Renderer m_Backdrop;
    [NonSerialized] private CameraCullingToggle m_HiddenScene;

    public RaceEventPresentation()
    {
        phases = new List<List<EffectStep>>();
        cards = new List<EventCard>();
        spacing = 0.5f;
        exitArgument = 5;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen44;
    }

    // ---- Entries ----

    // Pushes the presentation (over a screen when one is given) and shows it at once.
    public static RaceEventPresentation Open(ScreenID below)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return null;
        if (below != 0)
            navigator.PushScreens(ScreenID.Screen44, new[] { below });
        else
            navigator.PushScreen(ScreenID.Screen44);
        navigator.ApplyPendingTransition();
        return navigator.GetCurrentScreen() as RaceEventPresentation;
    }

    // The tier card the event's group is shown on, 0-4.
    public static int GetEventMode(RaceEventData raceEvent)
    {
        if (raceEvent == null || raceEvent.Kind == null || raceEvent.Kind.TierSet == null)
            return 0;
        return Mathf.Clamp(raceEvent.Kind.TierSet.GetTier(), 0, CardCount - 1);
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    private static int Position(RaceEventData raceEvent)
    {
        int count;
        return raceEvent.GetPositionInGroup(out count);
    }

    // A race is about to start from the race-event list. The decision comes first: the panel is opened only
    // when a script is built, so no empty presentation stays over the race start.
    public static bool TryTakeOver()
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        if (raceEvent == null || !raceEvent.IsRaceKindA())
            return false;
        int mode = GetEventMode(raceEvent);
        PlayerProfile profile = Profile();
        int position = Position(raceEvent);
        if (mode == 0 && position == 0 && profile != null && !profile.GetPanelFlagA())
        {
            RaceEventPresentation panel = Open(0);
            if (panel == null)
                return false;
            panel.BuildFirstEventIntro();
            profile.SetPanelFlagA(true);
            LogEvent(FirstEventIntroLog);
            return true;
        }
        if (raceEvent.IsBeforeLastThreeOfGroup())
        {
            RaceEventPresentation panel = Open(0);
            if (panel == null)
                return false;
            panel.BuildGroupProgress(mode, position);
            return true;
        }
        if (raceEvent.IsInLastThreeOfGroup())
        {
            RaceEventPresentation panel = Open(0);
            if (panel == null)
                return false;
            panel.BuildGroupFinale(mode, raceEvent.GetIndexFromGroupEnd());
            return true;
        }
        return false;
    }

    private static bool JustWon(RaceEventData raceEvent)
    {
        RaceResult result = RaceResults.LastResult;
        return result != null && result.Won && result.EventId == raceEvent.Id;
    }

    // The menu scene starts after a race the player has just won.
    public static bool TryShowAfterWin(ScreenID below)
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        if (raceEvent == null || !raceEvent.IsRaceKindA() || !JustWon(raceEvent))
            return false;
        RaceEventPresentation panel = Open(below);
        if (panel == null)
            return false;
        int mode = GetEventMode(raceEvent);
        if (raceEvent.IsBeforeLastThreeOfGroup())
        {
            panel.BuildWonEventProgress(mode, Position(raceEvent));
            return true;
        }
        if (!raceEvent.IsInLastThreeOfGroup())
            return false;
        int fromEnd = raceEvent.GetIndexFromGroupEnd();
        if (fromEnd > 1)
        {
            if (mode == 4)
                panel.BuildChampionshipFinale();
            else
                panel.BuildTierFinale(mode);
        }
        else
            panel.BuildWonGroupFinale(mode, fromEnd);
        return true;
    }

    private static int FirstEventId()
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        if (tiers == null || tiers.TierSet0 == null || tiers.TierSet0.KindA == null)
            return -1;
        List<RaceEventGroup> groups = tiers.TierSet0.KindA.Groups;
        if (groups == null || groups.Count == 0 || groups[0].Events == null || groups[0].Events.Count == 0)
            return -1;
        return groups[0].Events[0].Id;
    }

    // The menu scene starts: the current news record, once the player has raced the first event.
    public static bool TryShowNews(ScreenID below)
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        NewsRecord news = NewsFeed.Instance.Current;
        PlayerProfile profile = Profile();
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (raceEvent == null || news == null || profile == null || profile.GetSeenEventIds().Contains(news.Id))
            return false;
        if (prompts == null || prompts.progress <= NewsPromptProgress)
            return false;
        if (!profile.GetCompletedEventIds().Contains(FirstEventId()))
            return false;
        RaceResult result = RaceResults.LastResult;
        if (raceEvent.IsRaceKindA() && result != null && result.Won)
            return false;
        if (raceEvent.IsInLastThreeOfGroup() || result == null || result.EventId != raceEvent.Id)
            return false;
        RaceEventPresentation panel = Open(below);
        if (panel == null)
            return false;
        panel.BuildNews();
        return true;
    }

    private static void LogEvent(int id)
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(id, null, null, null, null);
    }

    // ---- Buttons ----

    public void OnDoneButton()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        navigator.PopScreen();
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        PlayerProfile profile = Profile();
        if (raceEvent != null && GetEventMode(raceEvent) == 0 && Position(raceEvent) == 0 && profile != null &&
            !profile.GetPanelFlagB())
        {
            profile.SetPanelFlagB(true);
            LogEvent(DoneButtonLog);
        }
        if (!navigator.ContainsScreen(ScreenID.Screen43))
            MenuSceneStart.StartRaceLogged();
    }

    public void OnBackButton()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public void OnContinueButton()
    {
        Action handlers = tapHandlers;
        if (handlers != null)
            handlers();
        SetButton(continueButton, UIWidget.Hidden);
    }

    // ---- Lifecycle ----

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        scrollOffset = 0f;
        if (!m_Built)
            BuildStrip();
        foreach (PrefabWidgetHolder button in new[] { doneButton, backButton, continueButton })
        {
            var spawner = button as StyledButtonSpawner;
            if (spawner != null && spawner.GetWidget() == null)
            {
                spawner.target = this;
                spawner.Build();
                if (spawner.text.Length > 0)
                    spawner.SetText(spawner.text, false, false);
                // The button prefabs carry no UI layer: they take the panel's, so the UI camera draws them.
                foreach (Transform t in spawner.GetComponentsInChildren<Transform>(true))
                    t.gameObject.layer = gameObject.layer;
            }
            SetButton(button, UIWidget.Hidden);
        }
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.StartLayer();
        if (caption != null)
            caption.gameObject.active = false;
        m_ShutDown = false;
        HoldShowroomIdle(true);
        PlaceStrip();
    }

    private void BuildStrip()
    {
        m_Built = true;
        Transform strip = GetStripAnchor();
        var prefab = Resources.Load(CardPrefabName) as GameObject;
        if (strip == null || prefab == null)
        {
            Debug.LogError("RaceEventPresentation: no " + (strip == null ? "strip anchor '" + StripAnchorName + "'"
                                                                           : "card prefab '" + CardPrefabName + "'"));
            return;
        }
        m_StripBaseX = strip.localPosition.x;
        float x = CardStart;
        for (int k = 0; k < CardCount; k++)
        {
            var made = (GameObject)Instantiate(prefab);
            made.transform.parent = strip;
            var card = (EventCard)made.GetComponentInChildren(typeof(EventCard));
            if (card == null)
            {
                Debug.LogError("RaceEventPresentation: the card prefab '" + CardPrefabName + "' has no EventCard");
                Destroy(made);
                return;
            }
            // The card itself hangs under the strip, out of the prefab's holder: the caption and header it hands
            // to its grandparent then stay with the panel while the strip scrolls.
            Transform cardObject = card.transform;
            cardObject.parent = strip;
            cardObject.localPosition = new Vector3(x, 0f, 0f);
            cardObject.localScale = Vector3.one;
            if (made != cardObject.gameObject)
                Destroy(made);
            x += card.GetWidth() + spacing;
            cards.Add(card);
        }
        stripWidth = cards[0].GetWidth() + spacing;
    }

    // Shutdown: the music comes back and the lighting changes; it runs once however often the navigator asks.
    public override void DestroySpawned()
    {
        if (m_ShutDown)
            return;
        m_ShutDown = true;
        ShowScene();
        HoldShowroomIdle(false);
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.StopLayer();
        LightingSwitcher.BeginTransition();
    }

    // The showroom is not drawn while the opaque backdrop covers the whole screen: every pixel it would draw is
    // drawn over. Decided after the frame's updates, when the interface has its place for the frame.
    public void LateUpdate()
    {
        if (m_ShutDown)
            return;
        if (BackdropCoversScreen())
            HideScene();
        else
            ShowScene();
    }

    public override void OnDestroy()
    {
        ShowScene();
        base.OnDestroy();
    }

    // From the backdrop's mesh and its transform as they are now (a renderer's bounds follow it only once the
    // frame's renderers are updated); a turned backdrop is not taken to cover anything.
    private bool BackdropCoversScreen()
    {
        if (m_Backdrop == null)
        {
            Transform found = transform.Find(BackdropName);
            m_Backdrop = found != null ? found.renderer : null;
        }
        UICamera ui = UICamera.Instance;
        if (m_Backdrop == null || ui == null || !m_Backdrop.enabled || !m_Backdrop.gameObject.active ||
            !ui.camera.enabled || (ui.camera.cullingMask & (1 << m_Backdrop.gameObject.layer)) == 0)
            return false;
        var filter = (MeshFilter)m_Backdrop.GetComponent(typeof(MeshFilter));
        Mesh mesh = filter != null ? filter.sharedMesh : null;
        Transform backdrop = m_Backdrop.transform;
        if (mesh == null || Mathf.Abs(Quaternion.Dot(backdrop.rotation, ui.camera.transform.rotation)) < 0.99999f)
            return false;
        Bounds local = mesh.bounds;
        Vector3 low = ui.camera.WorldToScreenPoint(backdrop.TransformPoint(local.min));
        Vector3 high = ui.camera.WorldToScreenPoint(backdrop.TransformPoint(local.max));
        return Mathf.Min(low.x, high.x) <= 0f && Mathf.Min(low.y, high.y) <= 0f &&
               Mathf.Max(low.x, high.x) >= Screen.width && Mathf.Max(low.y, high.y) >= Screen.height;
    }

    private void HideScene()
    {
        if (m_HiddenScene != null)
            return;
        Camera main = Camera.main;
        if (main == null || main == UICamera.Instance.camera)
            return;
        var mask = main.GetComponent<CameraCullingToggle>();
        if (mask == null)
        {
            mask = (CameraCullingToggle)main.gameObject.AddComponent(typeof(CameraCullingToggle));
            mask.SavedMask = main.cullingMask;
        }
        // A scene another screen switched off stays that screen's to switch on.
        if (mask.Hidden)
            return;
        mask.Hide();
        m_HiddenScene = mask;
    }

    private void ShowScene()
    {
        CameraCullingToggle mask = m_HiddenScene;
        m_HiddenScene = null;
        if (mask != null)
            mask.Show();
    }

    // The showroom behind the presentation is kept out of its idle shots, whose fades to black at each cut
    // would darken the presentation's backdrop for the whole script.
    private bool m_HeldIdle, m_IdleWasSuspended;

    private void HoldShowroomIdle(bool hold)
    {
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom == null || hold == m_HeldIdle)
            return;
        m_HeldIdle = hold;
        if (hold)
        {
            m_IdleWasSuspended = showroom.IdleSuspended;
            showroom.IdleSuspended = true;
            if (showroom.CurrentState == ShowroomState.Idle)
                showroom.RequestState(ShowroomState.Car);
        }
        else
            showroom.IdleSuspended = m_IdleWasSuspended;
    }

    public override void Release()
    {
        if (cards != null)
            cards.Clear();
        cards = null;
        if (phases != null)
            foreach (List<EffectStep> phase in phases)
                phase.Clear();
        phases = null;
    }

    public override void Tick()
    {
        base.Tick();
        if (phases == null)
            return;
        if (m_StillShown == null)
            m_StillShown = IsCurrentScreen;
        if (PhaseRunner.Step(phases, ref phaseIndex, m_StillShown))
            PlaceStrip();
    }

    private static bool IsCurrentScreen()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator == null || navigator.GetCurrentScreenID() == ScreenID.Screen44;
    }

    public void StartSequence()
    {
        PhaseRunner.Start(phases, ref phaseIndex);
        if (phases.Count == 0)
            PlaceStrip();
    }

    public void PlaceStrip()
    {
        Transform strip = GetStripAnchor();
        if (strip == null)
            return;
        Vector3 p = strip.localPosition;
        strip.localPosition = new Vector3(m_StripBaseX + scrollOffset * CardScale(), p.y, p.z);
    }

    // The cards' scale: the strip anchor's, which the layout sets; the strip's offsets and the steps' offsets
    // beside the anchors are measured at it.
    public float CardScale()
    {
        Transform strip = GetStripAnchor();
        return strip != null && strip.localScale.x > 0f ? strip.localScale.x : 1f;
    }

    // An offset in the cards' measure, its depth as given.
    public Vector3 Scaled(float x, float y, float z)
    {
        float s = CardScale();
        return new Vector3(x * s, y * s, z);
    }

    // ---- Parts ----

    private Transform Child(string childName)
    {
        return transform.Find(childName);
    }

    public Transform GetStripAnchor()
    {
        return Child(StripAnchorName);
    }

    public Transform GetFirstAnchor()
    {
        return Child(FirstAnchorName);
    }

    public Transform GetSecondAnchor()
    {
        return Child(SecondAnchorName);
    }

    public GameScreens.TipBubble GetTipBubble()
    {
        Transform strip = GetStripAnchor();
        Transform bubble = strip != null ? strip.Find(TipBubbleName) : null;
        return bubble != null ? (GameScreens.TipBubble)bubble.GetComponent(typeof(GameScreens.TipBubble)) : null;
    }

    // The picture of the stamp on a card's message frame, or none before it is stamped.
    public GameObject GetBadge(int card)
    {
        Transform marker = cards[card].GetFrameObject().transform.Find(MarkerName);
        if (marker == null)
            return null;
        return marker.childCount > 0 ? marker.GetChild(0).gameObject : marker.gameObject;
    }

    // A card set up again is cleared first, so its pieces are not made twice.
    public void ResetCard(int k)
    {
        if (cards[k].built)
            cards[k].Clear();
        cards[k].Setup(k, this);
    }

    public void ResetAllCards()
    {
        for (int k = 0; k < cards.Count; k++)
            ResetCard(k);
    }

    public void ClearCard(int k)
    {
        if (cards[k].built)
            cards[k].Clear();
        LightingSwitcher.BeginTransition();
    }

    private static void SetButton(PrefabWidgetHolder button, int state)
    {
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
            widget.SetState(state);
    }

    public void ShowDoneButton()
    {
        SetButton(doneButton, UIWidget.Normal);
    }

    public void ShowBackButton()
    {
        SetButton(backButton, UIWidget.Normal);
    }

    public void ShowContinueButton()
    {
        SetButton(continueButton, UIWidget.Normal);
    }

    // ---- Scripts ----

    private List<EffectStep> Phase(params EffectStep[] steps)
    {
        var phase = new List<EffectStep>(steps);
        phases.Add(phase);
        return phase;
    }

    private void Prepare()
    {
        phases.Clear();
        tapHandlers = null;
    }

    private void Badges(int card, int count)
    {
        cards[card].ShowBadges(Mathf.Clamp(count, 0, EventCard.ItemCount));
    }

    public void BuildFirstEventIntro()
    {
        Prepare();
        ResetCard(0);
        Phase(new StaggeredElementFadeInStep(this, 0), new ScrollRowsStep(this));
        Phase(new ScrollBackStep(this));
        Phase(new WaitStep(this, 0.7f));
        Phase(new StaggeredElementFadeOutStep(this, 0, 0), new SlideSubElementStep(this, 0, 0));
        Phase(new RowMessageStep(this, 0, true, 0f, Localisation.GetProgressText(1, 1), false),
              new FadeRowValueOutStep(this, 0, 1f));
        Phase(new EnableWidgetAStep(this));
        StartSequence();
    }

    public void BuildGroupProgress(int a, int b)
    {
        Prepare();
        ResetCard(a);
        Badges(a, b);
        Phase(new StaggeredElementFadeInStep(this, a), new ScrollToRowStep(this, a, b), new FadeRowTextsInStep(this, a));
        Phase(new StaggeredElementFadeOutStep(this, a, b), new SlideSubElementStep(this, a, b));
        Phase(new RowMessageStep(this, a, true, 0f, Localisation.GetProgressText(a + 1, b + 1), false));
        Phase(new EnableWidgetAStep(this));
        StartSequence();
    }

    public void BuildWonEventProgress(int a, int b)
    {
        Prepare();
        ResetCard(a);
        Badges(a, b);
        Phase(new StaggeredElementFadeInStep(this, a), new ScrollToRowStep(this, a, b), new FadeRowTextsInStep(this, a));
        Phase(new PopInSubElementMarkerStep(this, a, b));
        Phase(new SlideSubElementStep(this, a, b), new StaggeredElementFadeOutStep(this, a, b));
        Phase(new RowMessageStep(this, a, true, 0f, Localisation.GetChosenProgressText(a + 1, b + 1), false));
        Phase(new EnableWidgetBStep(this));
        StartSequence();
    }

    private void PrepareFinaleCard(int a)
    {
        ResetCard(a);
        Badges(a, EventCard.ItemCount);
        cards[a].GetMessageFrame().ShowDots();
    }

    public void BuildGroupFinale(int a, int n)
    {
        Prepare();
        PrepareFinaleCard(a);
        List<EffectStep> first = Phase(new StaggeredElementFadeInStep(this, a), new ScrollToRowStep(this, a, 3),
                                       new FadeRowTextsInStep(this, a));
        for (int i = 0; i < n; i++)
            first.Add(new PopInElementMarkerStep(this, a, i, true));
        Phase(new StaggeredElementFadeOutStep(this, a, -1));
        Phase(new RowMessageStep(this, a, true, 0f, Localisation.GetGroupFinaleText(a + 1, n + 1), false));
        Phase(new EnableWidgetAStep(this));
        StartSequence();
    }

    public void BuildWonGroupFinale(int a, int n)
    {
        Prepare();
        PrepareFinaleCard(a);
        List<EffectStep> first = Phase();
        for (int i = 0; i < n; i++)
            first.Add(new PopInElementMarkerStep(this, a, i, true));
        first.Add(new StaggeredElementFadeInStep(this, a));
        first.Add(new ScrollToRowStep(this, a, 3));
        first.Add(new FadeRowTextsInStep(this, a));
        Phase(new StaggeredElementFadeOutStep(this, a, -1, 0.4f, 0.08f), new PopInElementMarkerStep(this, a, n));
        Phase(new RowMessageStep(this, a, true, 0f, Localisation.GetChosenGroupFinaleText(a + 1, n + 1), false));
        Phase(new WaitStep(this, 1.7f));
        Phase(new EnableWidgetBStep(this));
        StartSequence();
    }

    public void BuildTierFinale(int a)
    {
        Prepare();
        ResetCard(a);
        if (a + 1 < CardCount)
            ResetCard(a + 1);
        Badges(a, EventCard.ItemCount);
        Phase(new StaggeredElementFadeInStep(this, a), new ScrollToRowStep(this, a, 3), new FadeRowTextsInStep(this, a));
        Phase(new StaggeredElementFadeOutStep(this, a, -1, 0.4f, 0.08f), new PopInRowMarkerStep(this, a));
        if (a >= CardCount - 1)
            Debug.LogError(TierFinaleError);
        else
        {
            List<EffectStep> last = Phase(new SlideRowsStep(this, a, a + 1, 0f));
            bool onFirst = a != 2;
            for (int k = 1; Localisation.HasPairText(a + 1, k); k++)
            {
                int card = onFirst ? a : a + 1;
                Phase(new RowMessageStep(this, card, onFirst, 0f, Localisation.GetFinaleText(a + 1, k), true));
                last = Phase(new FadeRowCardOutStep(this, card));
                onFirst = !onFirst;
            }
            last.Add(new RowCardGlowStep(this, a));
            last.Add(new RowBadgeGlowStep(this, a));
            Phase(new WaitStep(this, 1.7f));
        }
        exitToScreen = true;
        exitArgument = a;
        Phase(new GoToScreen46Step(this));
        StartSequence();
    }

    public void BuildChampionshipFinale()
    {
        Prepare();
        ResetAllCards();
        Badges(4, EventCard.ItemCount);
        Phase(new ClearRowsStep(this), new FadeRowTextsInStep(this, 4));
        LogEvent(ChampionshipLog);
        for (int i = 0; i < CardCount; i++)
        {
            Phase(new SlideCardInStep(this, i, 0f));
            Phase(new RowMessageStep(this, i, true, 0f, Localisation.GetFinaleText(5, i + 1), true));
            if (i < CardCount - 1)
                Phase(new FadeRowCardAndLastElementStep(this, i));
        }
        Phase(new PopInRowMarkerStep(this, 4));
        Phase(new RowCardGlowStep(this, 4), new RowBadgeGlowStep(this, 4));
        Phase(new WaitStep(this, 1f));
        Phase(new ShowPopupStep(this), new HideRowElementsStep(this, 4), new HideLastRowPartStep(this));
        Phase(new ShowPictureCardStep(this), new FadePictureCardInStep(this, 1f));
        Phase(new PictureCardMessageStep(this, string.Format(CultureInfo.CurrentCulture,
              LocalisationManager.GetString(ChampionshipPatternKey), UIUtils.FormatValue(ChampionshipReward))));
        Phase(new FadePictureCardTextOutStep(this));
        Phase(new PictureCardMessageStep(this, LocalisationManager.GetString(ChampionshipTextKey)));
        Phase(new FadePictureCardTextOutStep(this));
        Phase(new FadePictureCardOutStep(this, 2f));
        for (int j = 4; j <= 8; j++)
        {
            Phase(new PictureCardMessageStep(this, LocalisationManager.GetString(
                string.Format(CultureInfo.InvariantCulture, ChampionshipTipPattern, j))));
            Phase(new FadePictureCardTextOutStep(this));
        }
        Phase(new FadePictureCardPartsOutStep(this, 2f));
        Phase(new WaitStep(this, 0.4f));
        exitToScreen = true;
        exitArgument = 4;
        Phase(new LeavePresentationStep(this));
        StartSequence();
    }

    // The current news record, entry by entry; the record is marked seen even when it has no entries.
    public void BuildNews()
    {
        Prepare();
        ResetAllCards();
        Phase(new ClearRowsStep(this));
        NewsRecord news = NewsFeed.Instance.Current;
        List<NewsEntry> entries = new List<NewsEntry>();
        if (news != null && news.Entries != null)
            foreach (NewsEntry entry in news.Entries)
            {
                if (entry == null || entry.CardIndex < -1 || entry.CardIndex >= CardCount)
                {
                    Debug.LogWarning(string.Format(CultureInfo.InvariantCulture, BadNewsEntry, news.Id,
                                                   entry != null ? entry.CardIndex : -2));
                    continue;
                }
                entries.Add(entry);
            }
        for (int i = 0; i < entries.Count; i++)
        {
            NewsEntry entry = entries[i];
            string text = LocalisationManager.GetString(entry.TextKey);
            int c = entry.CardIndex;
            if (c < 0)
            {
                Phase(new FadeCaptionInStep(this, text, 0.5f, 0.5f));
                Phase(new FadeCaptionOutStep(this, 2f, 0.75f));
                continue;
            }
            if (i == 0 || entries[i - 1].CardIndex != c)
                Phase(new SlideCardInStep(this, c, 0f));
            Phase(new RowMessageStep(this, c, true, 0f, text, true));
            if (i + 1 < entries.Count && entries[i + 1].CardIndex == c)
                Phase(new FadeRowCardOutStep(this, c));
            else
                Phase(new FadeRowCardAndLastElementStep(this, c));
        }
        PlayerProfile profile = Profile();
        if (news != null && profile != null)
        {
            if (!profile.GetSeenEventIds().Contains(news.Id))
                profile.GetSeenEventIds().Add(news.Id);
            PlayerProfileManager manager = PlayerProfileManager.Instance;
            if (manager != null)
                manager.SaveRequested = true;
        }
        Phase(new LeavePresentationStep(this));
        StartSequence();
    }
}
