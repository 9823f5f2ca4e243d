using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The race result screen (40): winner and loser rows with names, times and thumbnails, the margin gauge,
// three run statistics per driver with personal-best markers, class badges, five reward rows counted up into
// a total, the secondary reward and five action buttons. Setting up a fresh result commits it once. The race
// flow may create a copy ahead of time while `preparing` is set; that copy does nothing on its own.
public partial class RaceResultScreen : MenuScreen
{
    public const int ButtonCount = 5;
    public const int RowCount = 5;
    public const string WinnerLabelKey = "RESULT_WINNER";
    public const string LoserLabelKey = "RESULT_LOSER";
    public const string OutcomeKey = "RESULT_PERSONAL_BEST";
    public const string TimeFormatKey = "RESULT_TIME_FORMAT";
    public const string SpeedFormatKey = "RESULT_SPEED_FORMAT";
    public const string NotAvailableKey = "RESULT_NOT_AVAILABLE";
    public const string PlayerColumnKey = "RESULT_PLAYER_COLUMN";
    public const string OpponentColumnKey = "RESULT_OPPONENT_COLUMN";
    public const string WinRowKey = "RESULT_ROW_WIN";
    public const string ConsolationRowKey = "RESULT_ROW_CONSOLATION";
    public const string BonusRowKey = "RESULT_ROW_BONUS";
    public const string CountBRowKey = "RESULT_ROW_COUNT_B";
    public const string CountARowKey = "RESULT_ROW_COUNT_A";
    public const string LiveryRowKey = "RESULT_ROW_LIVERY";
    public const string FriendTimeKey = "RESULT_FRIEND_BEATEN";
    public const string NoProfileError = "RaceResultScreen: no current profile, the press is ignored";
    public const string ScheduledLine = "RaceResultScreen: scheduled event finished";
    public const string TextureScaleProperty = "_MainTex";
    public const float MarkerGap = 0.06f;
    public const float IconPitch = -0.08f;
    public const float GaugeUnits = 1.24f;
    public const float GaugePixels = 248f;
    public const float BubbleRise = 0.38f;

    public static readonly string[] StatHeaderKeys = { "RESULT_STAT_TOP_SPEED", "RESULT_STAT_SPLIT_A",
                                                       "RESULT_STAT_SPLIT_B" };
    public static readonly string[] ButtonKeys = { "RESULT_RACE_AGAIN", "RESULT_SHARE", "RESULT_DETAILS",
                                                   "RESULT_ENTRIES", "RESULT_GARAGE" };

    public static RaceResultScreen instance;
    public static bool preparing;

    public Texture2D[] buttonIcons = new Texture2D[ButtonCount];
    public AnimationCurve marginCurve;
    public PostRaceActions postRaceActions;
    public BubbleMessage bubble;
    public GameObject titleObject;
    public GameObject winnerPanel;
    public GameObject winnerTimePanel;
    public GameObject loserPanel;
    public GameObject loserTimePanel;
    public SpriteText winnerName;
    public SpriteText winnerTime;
    public SpriteText winnerLabel;
    public SpriteText loserName;
    public SpriteText loserTime;
    public SpriteText loserLabel;
    public GameObject layoutObject;
    public SpriteRoot headlineBar;
    public Transform headlineBarEnd;
    public SpriteRoot marginGauge;
    public Transform marginGaugeEnd;
    public SpriteRoot winnerThumb;
    public SpriteRoot loserThumb;
    public SpriteRoot winnerBadge;
    public SpriteText winnerResultText;
    public SpriteRoot loserBadge;
    public SpriteText loserResultText;
    public GameObject extraObject;
    public SpriteText[] statHeaders = new SpriteText[3];
    public TierBadge playerClassBadge;
    public SpriteText playerStatsLabel;
    public SpriteText[] playerStats = new SpriteText[3];
    public Renderer[] bestMarkers = new Renderer[3];
    public TierBadge opponentClassBadge;
    public SpriteText opponentStatsLabel;
    public SpriteText[] opponentStats = new SpriteText[3];
    public GameObject statsObject;
    public GameObject[] rewardRowObjects = new GameObject[RowCount];
    public SpriteText[] rewardRowLabels = new SpriteText[RowCount];
    public SpriteText[] rewardRowValues = new SpriteText[RowCount];
    public SpriteText totalText;
    public Transform totalIconLeft;
    public Transform totalIconRight;
    public SpriteText secondaryText;
    public List<TintedPart> tintedRenderersA = new List<TintedPart>();
    public List<TintedPart> tintedRenderersB = new List<TintedPart>();
    public Shader plainCarShader;
    public Shader altCarShader;
    public bool demoResults;
    public int countedTotal;
    public bool finished;
    public bool noOpponentResult;
    public int totalPrimary;
    public int totalSecondary;
    public int totalExperience;
    public int savedCullingMask;
    public int[] rowAmounts = new int[RowCount];
    public bool skipEmptyRows;
    public bool headerLocked;

    // The upper-cased name of the event's race mode, kept for the share of button 1.
    private string m_ModeName;
    private bool m_CullingSaved;
    // The action buttons drawn disabled: a pop-up moving the buttons out and back lights every row again.
    private readonly bool[] m_Dimmed = new bool[ButtonCount];

    // Results committed by any result screen: a re-created screen of the same fresh result commits nothing.
    private static RaceResult s_Committed;

    public static bool IsPreparing() { return preparing; }
    public static void SetPreparing(bool value) { preparing = value; }

    public override ScreenID GetID()
    {
        return ScreenID.Screen40;
    }

    public override void Init()
    {
        instance = this;
        base.Init();
    }

    public void Awake()
    {
        instance = this;
    }

    private static RaceSetup Setup() { return RaceSetup.GetInstance(); }

    private static RaceEventData CurrentEvent() { return RaceSetup.GetInstance().Event; }

    private static PlayerProfile Profile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return !ReferenceEquals(profiles, null) && profiles != null ? profiles.Current : null;
    }

    // A guided race: one of the tiers' extra events raced under the pending tutorial mode.
    public static bool IsGuidedRace() { return GuidedPromptController.IsSpecialRaceRunning(); }

    public static bool IsScheduled(RaceEventData raceEvent)
    {
        return raceEvent != null && NotificationIdList.Contains(raceEvent.Id);
    }

    private static void FadeRaceAudio(float volume, float seconds)
    {
        MusicPlayer music = MusicPlayer.Instance;
        if (!ReferenceEquals(music, null) && music != null)
            music.StartVolumeRamp(volume, seconds);
    }

    private static string Text(string key)
    {
        return LocalisationManager.GetString(key);
    }

    private static string Format(string key, float value)
    {
        return string.Format(CultureInfo.CurrentCulture, Text(key), value);
    }

    private static void SetText(SpriteText text, string value)
    {
        if (text != null)
            text.SetText(value);
    }

    public override void OnShown(bool reshown)
    {
        System.Array.Clear(m_Dimmed, 0, m_Dimmed.Length);
        base.OnShown(reshown);
        MenuLayers.ToUILayer(gameObject);
        if (RaceResults.LastResult == null)
        {
            RaceResults.SetCurrent(new RaceResult());
            RaceResults.OpponentResult = new RaceResult();
            RaceResults.BestResult = new RaceResult();
        }
        demoResults = CurrentEvent() == null;
        if (reshown)
        {
            headerLocked = true;
            SetTextsHidden(false);
            ComputeRewards();
            ShowRunStatistics();
            ShowRaceSummary();
            ShowEndState();
            finished = true;
        }
        else
        {
            if (!IntroRaceCheck.IsIntroductionRace())
            {
                AdManager.ShowAd();
                // Its buttons show the next one.
                AdManager.Precache();
            }
            headerLocked = false;
            ApplyCarShadersAndRewind();
            ComputeRewards();
            ShowRunStatistics();
            ShowRaceSummary();
            if (!demoResults)
            {
                CommitResults();
                if (!IntroRaceCheck.IsIntroductionRace() && !noOpponentResult)
                    AchievementTriggers.CheckRaceResult();
                CheckRatingPrompt();
                if (Setup().TestDrive)
                    NotificationTriggers.ScheduleTestDriveReminder();
                GuidedPromptController prompts = GuidedPromptController.instance;
                if (IsGuidedRace() && prompts != null)
                    prompts.OnGuidedRaceFinished();
            }
            FadeRaceAudio(0.4f, 0.6f);
            Animation own = GetComponent<Animation>();
            if (!preparing && own != null)
                own.Play();
            finished = false;
            GameScreens.ScreenFader fader = GameScreens.ScreenFader.instance;
            if (fader != null)
                fader.Hide();
        }
        if (!demoResults)
        {
            ResetPromptCounters();
            if (postRaceActions != null)
                postRaceActions.Update();
            if (SocialNetworkManager.sharingDisabled && SocialNetworkManager.socialDisabled)
                DisableButton(1);
            // RACE AGAIN and ENTRY PACKS stay lit: their actions run whatever the race, so a dimmed label would
            // say they do not.
            Camera main = Camera.main;
            if (main != null && !m_CullingSaved)
            {
                savedCullingMask = main.cullingMask;
                m_CullingSaved = true;
                main.cullingMask = 0;
            }
            PlaceAtEnd(marginGaugeEnd, marginGauge);
        }
        ShowFriendTimeBubble();
    }

    private static void PlaceAtEnd(Transform end, SpriteRoot sprite)
    {
        if (end == null || sprite == null)
            return;
        Vector3 p = end.localPosition;
        end.localPosition = new Vector3(sprite.width * sprite.transform.localScale.x, p.y, p.z);
    }

    // The action button n with its label in the disabled colour; it still reaches the press handler, where the
    // action decides on its own.
    public void DisableButton(int n)
    {
        LabelPictureListItem row = GetButton(n);
        if (row == null)
            return;
        row.SetState(2);
        row.disabled = false;
        m_Dimmed[n] = true;
    }

    // The disabled buttons dimmed again once the list is back in place (a pop-up's dismissal set every row to 0).
    public void KeepButtonsDimmed()
    {
        ListContainer list = GetFirstEntry();
        if (list == null || list.state != 0)
            return;
        for (int n = 0; n < ButtonCount; n++)
            if (m_Dimmed[n] && !IsButtonDimmed(n))
                DisableButton(n);
    }

    public bool IsButtonDimmed(int n)
    {
        LabelPictureListItem row = GetButton(n);
        return row != null && row.label != null && row.label.Color == row.labelColourDimmed;
    }

    public LabelPictureListItem GetButton(int n)
    {
        ListContainer list = GetFirstEntry();
        if (list == null || n < 0 || n >= list.GetCount())
            return null;
        return list.GetItem(n) as LabelPictureListItem;
    }

    public override void HookContainers()
    {
        // A copy prepared ahead keeps the buttons it built and hooked, all enabled again: the showing after
        // the race does not pay for making them a second time.
        ListContainer list = GetFirstEntry();
        if (list != null && list.GetCount() == ButtonCount)
        {
            list.ApplyState(0);
            return;
        }
        base.HookContainers();
        list = GetFirstEntry();
        if (list == null)
            return;
        for (int entry = 0; entry < ButtonCount; entry++)
        {
            LabelPictureListItem row = AddWidgetEntry(0, entry, ButtonKeys[entry],
                                                      buttonIcons != null && entry < buttonIcons.Length
                                                          ? buttonIcons[entry] : null,
                                                      rowWidth, entry == 0, entry == ButtonCount - 1, true);
            if (row != null)
                row.transform.localScale = new Vector3(rowScale, rowScale, 1f);
        }
        RefreshContainers();
    }

    // The buttons' row width and their scale in the screen's bottom bar.
    public float rowWidth = 0.9f;
    public float rowScale = 1f;

    public override void OnItemEvent(ListItem item)
    {
        var row = item as LabelPictureListItem;
        if (row == null)
            return;
        if (Profile() == null)
        {
            Debug.LogError(NoProfileError);
            return;
        }
        FinishPresentation(true);
        if (ShowLevelUpIfDue())
            return;
        bool busy = postRaceActions != null && postRaceActions.busy;
        switch (row.GetValue())
        {
        case 0:
            SocialNetworkManager.pendingShareKind = 0;
            SocialNetworkManager.pendingShareText = string.Empty;
            if (demoResults)
            {
                GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
                if (navigator != null)
                    navigator.PushScreen(ScreenID.Screen40);
            }
            else if (postRaceActions != null)
                postRaceActions.Continue();
            break;
        case 1:
            if (busy)
                break;
            StopBubble();
            OfferShare();
            break;
        case 2:
            if (!busy)
                OpenRaceDetails();
            break;
        case 3:
            if (postRaceActions != null)
                postRaceActions.LeaveToScreen24WithAd();
            break;
        case 4:
            if (postRaceActions != null)
                postRaceActions.LeaveToGarage();
            if (bubble != null)
            {
                Object.Destroy(bubble.transform.parent != null ? bubble.transform.parent.gameObject : bubble.gameObject);
                bubble = null;
            }
            break;
        }
    }

    // The level-up panel opens first when a level was reached.
    public static bool ShowLevelUpIfDue()
    {
        if (PlayerLevels.Instance == null || PlayerLevels.GetStoredLevel() >= PlayerLevels.Instance.GetComputedLevel())
            return false;
        LevelProgressMeter.OpenLevelUpIfDue();
        return true;
    }

    // Asks the player whether to share (the share pop-up), as the other screens' SHARE buttons do.
    private void OfferShare()
    {
        RaceResult current = RaceResults.LastResult;
        RaceEventData raceEvent = CurrentEvent();
        if (current != null && current.Won)
        {
            if (raceEvent != null && raceEvent.IsInLastThreeOfGroup() && raceEvent.GetIndexFromGroupEnd() == 2)
                SocialNetworkManager.Share(3, m_ModeName ?? ModeName(raceEvent), true);
            else
                SocialNetworkManager.Share(3, string.Empty, true);
        }
        else
            SocialNetworkManager.Share(4, string.Empty, true);
    }

    private static string ModeName(RaceEventData raceEvent)
    {
        string name = raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.GetKindName() : null;
        return string.IsNullOrEmpty(name) ? string.Empty : name.ToUpper(CultureInfo.CurrentCulture);
    }

    public void OpenRaceDetails()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen39);
    }

    private void StopBubble()
    {
        if (bubble == null)
            return;
        bubble.Close();
        bubble = null;
    }

    public override void Release()
    {
        LockHeader();
        winnerName = winnerTime = loserName = loserTime = totalText = secondaryText = null;
        FadeRaceAudio(1f, 0.6f);
        buttonIcons = null;
        if (ReferenceEquals(instance, this))
            instance = null;
        Camera main = Camera.main;
        if (main != null && m_CullingSaved)
            main.cullingMask = savedCullingMask;
        m_CullingSaved = false;
        StopBubble();
        base.Release();
    }

    // Names, times, thumbnails, outcome badges and the margin gauge.
    public void ShowRaceSummary()
    {
        RaceSetup setup = Setup();
        RaceEventData raceEvent = CurrentEvent();
        bool won;
        float player, opponent;
        if (demoResults)
        {
            won = true;
            player = 11.772f;
            opponent = 11.875f;
        }
        else
        {
            RaceResult current = RaceResults.LastResult;
            won = current.Won;
            player = current.FinishTime;
            opponent = noOpponentResult || RaceResults.OpponentResult == null ? 0f
                                                                              : RaceResults.OpponentResult.FinishTime;
        }
        string opponentName = setup.GetOpponentName() ?? string.Empty;
        opponentName = opponentName.ToUpper(CultureInfo.CurrentCulture);
        PlayerProfile profile = Profile();
        string playerName = profile != null ? profile.GetDisplayName(won ? winnerName : loserName) : string.Empty;
        playerName = (playerName ?? string.Empty).ToUpper(CultureInfo.CurrentCulture);
        m_ModeName = raceEvent != null && raceEvent.IsInLastThreeOfGroup() ? ModeName(raceEvent) : null;

        ThumbnailCache cache = ThumbnailCache.Instance;
        Texture2D playerThumb = LoadThumbnail(cache, setup.PlayerCarKey, profile);
        Texture2D opponentThumb = noOpponentResult ? null : LoadThumbnail(cache, setup.OpponentCarKey, null);
        ApplyThumbnail(won ? winnerThumb : loserThumb, playerThumb);
        ApplyThumbnail(won ? loserThumb : winnerThumb, opponentThumb);

        SetText(winnerLabel, Text(WinnerLabelKey));
        SetText(loserLabel, Text(LoserLabelKey));

        float stored = setup.TestDrive || profile == null ? 0f : profile.GetBestTimeForCurrentEvent();
        float r = Mathf.Round(player * 100f), s = Mathf.Round(stored * 100f);
        bool storedIsBetter = s < r;
        bool winnerHidden, loserHidden;
        if (won || demoResults)
        {
            SetText(winnerName, playerName);
            SetText(loserName, opponentName);
            SetText(winnerTime, Format(TimeFormatKey, player));
            SetText(loserTime, Format(TimeFormatKey, opponent));
            if (demoResults)
                winnerHidden = false;
            else
                winnerHidden = storedIsBetter || IsScheduled(raceEvent);
            loserHidden = true;
        }
        else
        {
            SetText(winnerName, opponentName);
            SetText(loserName, playerName);
            SetText(winnerTime, Format(TimeFormatKey, opponent));
            SetText(loserTime, Format(TimeFormatKey, player));
            winnerHidden = true;
            loserHidden = storedIsBetter;
        }
        ShowBadge(winnerBadge, winnerResultText, !winnerHidden);
        ShowBadge(loserBadge, loserResultText, !loserHidden);

        float winnerSeconds = won || demoResults ? player : opponent;
        float loserSeconds = won || demoResults ? opponent : player;
        SetGauge(GaugeValue(marginCurve, winnerSeconds, loserSeconds, noOpponentResult && !demoResults));
        ShowRaceGraph(player, opponent, !noOpponentResult || demoResults);
    }

    // The gauge fill for a winner and a loser time: the curve at their ratio (1 without an opponent or with a
    // loser time of 0), floored to even hundredths.
    public static float GaugeValue(AnimationCurve curve, float winner, float loser, bool noOpponent)
    {
        float t = noOpponent || loser <= 0f ? 1f : winner / loser;
        float v = curve != null ? curve.Evaluate(t) : t;
        int hundredths = Mathf.FloorToInt(v * 100f);
        if ((hundredths & 1) != 0)
            hundredths -= 1;
        return hundredths / 100f;
    }

    private void SetGauge(float v)
    {
        if (marginGauge == null)
            return;
        marginGauge.SetSize(GaugeUnits * v, marginGauge.height);
        Renderer gaugeRenderer = marginGauge.GetComponent<Renderer>();
        float pixels = marginGauge.GetComponent<Renderer>() != null ? PixelWidth(marginGauge) : 0f;
        if (gaugeRenderer != null && gaugeRenderer.material != null && pixels > 0f)
            gaugeRenderer.material.SetTextureScale(TextureScaleProperty, new Vector2(GaugePixels * v / pixels, 1f));
    }

    private static float PixelWidth(SpriteRoot sprite)
    {
        Renderer r = sprite.GetComponent<Renderer>();
        Texture tex = r != null && r.sharedMaterial != null ? r.sharedMaterial.mainTexture : null;
        return tex != null ? tex.width : 0f;
    }

    private static Texture2D LoadThumbnail(ThumbnailCache cache, string carKey, PlayerProfile profile)
    {
        if (ReferenceEquals(cache, null) || cache == null || string.IsNullOrEmpty(carKey))
            return null;
        CarGarageInstance record = profile != null ? profile.FindGarageCar(carKey) : null;
        if (record == null)
        {
            record = new CarGarageInstance();
            record.CarKey = carKey;
        }
        return cache.Exists(record) ? cache.Load(record) : null;
    }

    private static void ApplyThumbnail(SpriteRoot target, Texture2D picture)
    {
        if (target == null || picture == null)
            return;
        target.SetTexture(picture);
        var sprite = target as AnimatedSprite;
        if (sprite != null)
        {
            sprite.SetPixelDimensions(picture.width, picture.height);
            sprite.SetLowerLeftPixel(0, picture.height - 1);
        }
        if (target.GetComponent<Renderer>() != null)
            target.GetComponent<Renderer>().enabled = true;
        target.gameObject.active = true;
    }

    private static void ShowBadge(SpriteRoot badge, SpriteText caption, bool shown)
    {
        if (badge != null)
            badge.Hide(!shown);
        if (caption != null)
        {
            caption.Hide(!shown);
            if (shown)
                caption.SetText(Text(OutcomeKey));
        }
    }

    public static bool IsBadgeShown(SpriteRoot badge)
    {
        return badge != null && !badge.IsHidden();
    }

    // The three statistics of each driver, the class badges and the personal-best markers.
    public void ShowRunStatistics()
    {
        noOpponentResult = RaceResults.OpponentResult == null;
        RaceResult player, opponent;
        if (demoResults)
        {
            player = new RaceResult { CarClass = 1, CarRating = 221, TopSpeed = 189.12f, SplitA = 7.321f, SplitB = 0f };
            opponent = new RaceResult { CarClass = 4, CarRating = 691, TopSpeed = 173.1f, SplitA = 9.321f,
                                        SplitB = 12.334f };
        }
        else
        {
            player = RaceResults.LastResult;
            opponent = RaceResults.OpponentResult;
        }
        for (int i = 0; i < 3 && statHeaders != null && i < statHeaders.Length; i++)
            SetText(statHeaders[i], Text(StatHeaderKeys[i]));
        ShowColumn(playerClassBadge, playerStatsLabel, PlayerColumnKey, playerStats, player);
        if (!demoResults && player != null && playerStats != null && playerStats.Length >= 3 && playerStats[1] != null &&
            playerStats[2] != null)
            Debug.Log("RaceResultScreen: the player's figures: 0-60 mph " + playerStats[1].Text + ", 1/8 mile " +
                      playerStats[2].Text);
        if (!noOpponentResult || demoResults)
            ShowColumn(opponentClassBadge, opponentStatsLabel, OpponentColumnKey, opponentStats, opponent);
        bool[] lit = BestMarkers(player, demoResults ? null : RaceResults.BestResult);
        for (int i = 0; i < 3 && bestMarkers != null && i < bestMarkers.Length; i++)
        {
            if (bestMarkers[i] == null)
                continue;
            bestMarkers[i].enabled = lit[i];
            if (lit[i] && playerStats != null && i < playerStats.Length)
                PlaceBestMarker(bestMarkers[i].transform, playerStats[i]);
        }
    }

    // Which of the three statistics beat the best record: top speed not below it, split A not above it (no
    // test of the sign), split B not above it with both above 0. None without a best record.
    public static bool[] BestMarkers(RaceResult player, RaceResult best)
    {
        var lit = new bool[3];
        if (player == null || best == null)
            return lit;
        lit[0] = player.TopSpeed >= best.TopSpeed;
        lit[1] = player.SplitA <= best.SplitA;
        lit[2] = best.SplitB >= player.SplitB && best.SplitB > 0f && player.SplitB > 0f;
        return lit;
    }

    public static void PlaceBestMarker(Transform marker, SpriteText stat)
    {
        if (marker == null || stat == null)
            return;
        Vector3 p = marker.localPosition;
        marker.localPosition = new Vector3(stat.transform.localPosition.x + stat.TotalWidth / 2f + MarkerGap, p.y, p.z);
    }

    private static void ShowColumn(TierBadge badge, SpriteText label, string labelKey, SpriteText[] stats,
                                   RaceResult values)
    {
        if (values == null)
            return;
        if (badge != null)
            badge.SetTier(values.CarClass, values.CarRating);
        SetText(label, Text(labelKey));
        if (stats == null || stats.Length < 3)
            return;
        SetText(stats[0], Format(SpeedFormatKey, values.TopSpeed));
        SetText(stats[1], SplitText(values.SplitA));
        SetText(stats[2], SplitText(values.SplitB));
    }

    public static string SplitText(float split)
    {
        return split <= 0f ? Text(NotAvailableKey) : Format(TimeFormatKey, split);
    }

    // The five reward rows and the totals of this result.
    public void ComputeRewards()
    {
        RaceEventData raceEvent;
        int primaryBase, secondary, countA, countB;
        bool won, bonusEarned;
        if (demoResults)
        {
            raceEvent = new RaceEventData();
            primaryBase = 16200;
            secondary = 7;
            won = bonusEarned = true;
            countB = 0;
            countA = 4;
        }
        else
        {
            raceEvent = CurrentEvent();
            RaceResult current = RaceResults.LastResult;
            primaryBase = raceEvent.Reward != null ? raceEvent.Reward.GetAmount() : 0;
            secondary = raceEvent.Reward != null ? raceEvent.Reward.Bonus : 0;
            won = current.Won;
            bonusEarned = current.BonusEarned;
            countA = current.CountA;
            countB = current.CountB;
        }
        PlayerProfile profile = Profile();
        RewardFigures figures = Rewards(raceEvent, primaryBase, secondary, won, bonusEarned, countA, countB,
                                        demoResults ? 0 : LiveryBonus(raceEvent, profile, won));
        int experience = PlayerLevels.Instance != null ? (int)PlayerLevels.Instance.GetRaceXp(won) : 0;
        string[] keys = { won ? WinRowKey : ConsolationRowKey, BonusRowKey, CountBRowKey, CountARowKey, LiveryRowKey };
        for (int n = 0; n < RowCount; n++)
        {
            rowAmounts[n] = figures.rows[n];
            SetText(rewardRowLabels != null && n < rewardRowLabels.Length ? rewardRowLabels[n] : null, Text(keys[n]));
            SetText(rewardRowValues != null && n < rewardRowValues.Length ? rewardRowValues[n] : null,
                    UIUtils.FormatCloseBrace(figures.rows[n]));
        }
        totalPrimary += figures.primary;
        totalSecondary += figures.secondary;
        totalExperience += experience;
        if (totalPrimary > 0 && totalText != null)
            totalText.Hide(false);
        if (totalSecondary > 0)
            SetText(secondaryText, UIUtils.FormatOpenBrace(totalSecondary));
        ShowCountedTotal(totalPrimary);
        if (totalSecondary > 0)
            SetText(secondaryText, UIUtils.FormatOpenBrace(totalSecondary));
        else if (secondaryText != null)
            secondaryText.gameObject.SetActiveRecursively(false);
    }

    // Row amounts and totals of one result.
    public struct RewardFigures
    {
        public int[] rows;
        public int primary;
        public int secondary;
    }

    public static RewardFigures Rewards(RaceEventData raceEvent, int primaryBase, int secondary, bool won,
                                        bool bonusEarned, int countA, int countB, int livery)
    {
        if (raceEvent != null && raceEvent.Kind != null)
        {
            float multiplier = raceEvent.Kind.GetRewardMultiplier();
            primaryBase = Mathf.RoundToInt(primaryBase * multiplier);
            secondary = Mathf.RoundToInt(secondary * multiplier);
        }
        RewardMultipliers m = GameTuning.GetRewardMultipliers(raceEvent);
        var figures = new RewardFigures { rows = new int[RowCount] };
        figures.rows[1] = bonusEarned ? (int)(primaryBase * m.Bonus) : 0;
        figures.rows[2] = countB * (int)(primaryBase * m.CountB);
        figures.rows[3] = countA * (int)(primaryBase * m.CountA);
        figures.rows[4] = livery;
        if (won)
        {
            figures.rows[0] = primaryBase;
            figures.secondary = secondary;
        }
        else
            figures.rows[0] = (int)(primaryBase * m.Consolation);
        for (int n = 0; n < RowCount; n++)
            figures.primary += figures.rows[n];
        return figures;
    }

    // The livery bonus: after a won race outside a test drive, for a current car with a bought livery.
    public static int LiveryBonus(RaceEventData raceEvent, PlayerProfile profile, bool won)
    {
        if (!won || Setup().TestDrive || profile == null)
            return 0;
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        if (car == null || LiveryCountOf(car) <= 0)
            return 0;
        int classValue = raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.ValueC : 0;
        return GameTuning.GetPaintValue(classValue, PaintShopScreen.GetSecondaryPrice(car.DecalName));
    }

    // The liveries bought for a car: the paint shop keeps them in the garage entry's tags.
    public static int LiveryCountOf(CarGarageInstance car)
    {
        return car != null && car.Tags != null ? car.Tags.Count : 0;
    }

    public void ShowCountedTotal(int amount)
    {
        if (totalText == null)
            return;
        string text = UIUtils.FormatCloseBrace(amount);
        totalText.SetText(text);
        float x = IconPitch * text.Length;
        SetLocalX(totalIconLeft, x);
        SetLocalX(totalIconRight, x);
    }

    private static void SetLocalX(Transform t, float x)
    {
        if (t == null)
            return;
        Vector3 p = t.localPosition;
        t.localPosition = new Vector3(x, p.y, p.z);
    }

    // Writes the fresh result into the career record, once per result.
    public void CommitResults()
    {
        RaceResult current = RaceResults.LastResult;
        if (ReferenceEquals(s_Committed, current))
            return;
        s_Committed = current;
        SetHeaderFlags(false);
        RaceEventData raceEvent = CurrentEvent();
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.SetFourValues(totalPrimary, totalSecondary, totalExperience, GameTuning.GetEventEntryCost(raceEvent));
        PlayerProfile profile = Profile();
        if (profile != null)
        {
            profile.RecordRaceResult(current.Won, current.FinishTime, current.TopSpeed);
            profile.GrantRaceReward(totalPrimary, totalSecondary, totalExperience);
            // The reminder to race again tomorrow evening moves on with every race.
            NotificationManager.ScheduleTomorrowEvening();
        }
        if (!Setup().FreeRun && IsScheduled(raceEvent))
            LogEvent(hub, 48);
        LogEvent(hub, 4);
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null)
            prompts.OnRaceFinished(current.Won);
        if (raceEvent != null && raceEvent.IsRaceKindB() && current.Won)
            FeaturedEventManager.OnFeaturedEventWon();
        if (IsScheduled(raceEvent))
            Debug.Log(ScheduledLine);
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (!ReferenceEquals(profiles, null) && profiles != null)
            profiles.SaveRequested = true;
    }

    // Sees the events a commit logs, in order.
    internal static System.Action<int> eventLogged;

    private static void LogEvent(EventHub hub, int id)
    {
        if (hub != null)
            hub.LogEvent(id, string.Empty, string.Empty, string.Empty, string.Empty);
        if (eventLogged != null)
            eventLogged(id);
    }

    // A new result may be committed again (the race flow calls it as a race starts).
    public static void ForgetCommitted()
    {
        s_Committed = null;
    }

    public static void SetHeaderFlags(bool on)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        if (registry == null)
            return;
        LevelProgressMeter header = registry.GetProgressMeter();
        if (header != null)
        {
            header.SetPaused(!on);
            header.SetLevelUpCheckPaused(!on);
        }
        CurrencyBar top = registry.GetCurrencyBar();
        if (top != null)
        {
            top.SetPrimaryFrozen(!on);
            top.SetSecondaryFrozen(!on);
        }
    }

    // The header's refresh request: its second flag.
    public static bool HeaderRefreshRequested()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        LevelProgressMeter header = registry != null ? registry.GetProgressMeter() : null;
        return header == null || header.IsLevelUpCheckEnabled();
    }

    public void ResetPromptCounters()
    {
        RaceResult current = RaceResults.LastResult;
        if (current == null || !current.Won)
            return;
        PlayerProfile profile = Profile();
        if (profile != null)
        {
            profile.Data.racesSinceUpgradePrompt = 0;
            profile.Data.racesSinceRetryPrompt = 0;
        }
        PostRaceActions.repeatCount = 0;
        PostRaceActions.lastEventId = -1;
    }

    public void CheckRatingPrompt()
    {
        RaceEventData raceEvent = CurrentEvent();
        RaceResult current = RaceResults.LastResult;
        PopupManager popups = PopupManager.GetInstance();
        if (raceEvent == null || current == null || !current.Won || (popups != null && popups.popupShown))
            return;
        if (raceEvent.IsFirstInLadder())
            RateTheAppNagger.PromptIfShould(2);
    }

    // A friend time this run beat and not yet announced: the share button gets a bubble and the share a text.
    public void ShowFriendTimeBubble()
    {
        RaceResult current = RaceResults.LastResult;
        PlayerProfile profile = Profile();
        if (current == null || profile == null)
            return;
        float found = FindBeatenFriendTime(current.FinishTime, profile.Data.lastBeatenFriendTime,
                                           SocialNetworkManager.friendTimes);
        if (found <= 0f)
            return;
        profile.Data.lastBeatenFriendTime = found;
        string text = string.Format(CultureInfo.CurrentCulture, Text(FriendTimeKey), found);
        SocialNetworkManager.pendingShareKind = 3;
        SocialNetworkManager.pendingShareText = found.ToString(CultureInfo.InvariantCulture);
        LabelPictureListItem share = GetButton(1);
        BubbleManager bubbles = BubbleManager.Instance != null ? BubbleManager.Instance : BubbleManager.Create();
        if (share == null || bubbles == null)
            return;
        Vector3 at = share.transform.position + new Vector3(0f, BubbleRise, 0f);
        bubble = bubbles.Show(text, true, at.x, at.y, at.z, true, 0.25f, 0.16f);
    }

    // The first friend time above this run's time and below the last announced one (any, when none was); 0
    // when there is none.
    public static float FindBeatenFriendTime(float time, float lastAnnounced, IList<float> friendTimes)
    {
        if (friendTimes == null)
            return 0f;
        foreach (float f in friendTimes)
            if (time < f && (f < lastAnnounced || lastAnnounced <= 0f))
                return f;
        return 0f;
    }
}

// A renderer whose material colour the result screen re-applies every frame from its own colour.
public class TintedPart : MonoBehaviour
{
    public Color colour = Color.white;
}
