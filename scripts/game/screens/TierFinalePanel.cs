using System.Globalization;
using VantleEngine;

// The tier finale (46), shown when the player has reached the end of a tier: the highest open tier's name and
// figure on the tier reveal, tinted in the tier's colour, two labels fading in along a curve before the reveal
// plays, a share button and a continue button that leads to the car offer (35). States: 0 reset, 1 labels
// fading in, 2 reveal started, 3 resting.
public class TierFinalePanel : MenuPanel
{
    public const string HeadingKey = "FINALE_HEADING";
    public const string CaptionKey = "FINALE_CAPTION";
    public const string TitleKeyPrefix = "FINALE_";
    public const string TitleKeySuffix = "_TITLE";
    public const string FigureSuffix = "/5";
    public const string NotificationKey = "FINALE_NOTIFICATION";
    public const string ShareKey = "FINALE_SHARE";
    public const string ShareRewardKey = "FINALE_SHARE_REWARD";
    public const string ContinueKey = "FINALE_CONTINUE";
    public const string ColourProperty = "_Color";
    public const int FinaleEvent = 52;
    public const int ShareKind = 2;
    public const float ShareLabelShift = 0.11f;

    public SpriteText headingLabel;
    public SpriteText captionLabel;
    public TierRevealAnimator animator;
    public AnimationCurve labelFadeCurve;
    public StyledButtonSpawner shareButton;
    public int state;
    public float timer;
    public float labelFadeSeconds;
    public StyledButtonSpawner continueButton;

    private System.Action m_ShareChanged;
    private bool m_Activated;

    public override ScreenID GetID()
    {
        return ScreenID.Screen46;
    }

    private static UIOverlay Overlay()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        return registry != null ? registry.GetOverlay() : null;
    }

    private static void FadeMusic(float volume)
    {
        if (MusicPlayer.Instance != null)
            MusicPlayer.Instance.StartVolumeRamp(volume, 0.5f);
    }

    // The navigator's activation before the first frame: one tick, the reset, the labels' fade length.
    public void Activate()
    {
        m_Activated = true;
        base.Tick();
        SetState(0);
        labelFadeSeconds = labelFadeCurve != null && labelFadeCurve.length > 0
                               ? labelFadeCurve[labelFadeCurve.length - 1].time
                               : 0f;
    }

    public void Start()
    {
        if (!m_Activated)
            Activate();
    }

    public override void OnShown(bool reshown)
    {
        if (!m_Activated)
            Activate();
        base.OnShown(reshown);
        UIOverlay overlay = Overlay();
        if (overlay != null)
            overlay.SetDimmer(true);
        FadeMusic(0.4f);
        BuildButton(continueButton, "OnContinue");
        BuildButton(shareButton, "OnShare");
        if (continueButton != null)
            continueButton.SetText(ContinueKey, false, true);
        if (LevelUpPanel.SharingDisabled() && SocialController.socialDisabled && shareButton != null &&
            shareButton.GetWidget() != null)
            shareButton.GetWidget().SetState(UIWidget.Hidden);
        RefreshShareLabel();
        int tier = CarTierTable.GetHighestAvailableTier();
        SetTitleText(LocalisationManager.GetString(TitleKeyPrefix + ((eCarTier)tier).ToString() + TitleKeySuffix));
        SetTierColour(tier);
        animator.LayoutBars();
        int first, second;
        CarSaleSettings.Instance.GetTierNumbers(tier, out first, out second);
        SetFigureText(first.ToString(CultureInfo.InvariantCulture) + FigureSuffix);
        headingLabel.SetText(LocalisationManager.GetString(HeadingKey));
        captionLabel.SetText(LocalisationManager.GetString(CaptionKey));
        ApplyLabelAlpha();
        if (tier <= 4)
        {
            string pattern = LocalisationManager.GetString(NotificationKey);
            NotificationTriggers.ApplyTextPair(
                string.Format(CultureInfo.CurrentCulture, pattern, Localisation.GetNumberedText(tier)),
                string.Format(CultureInfo.CurrentCulture, pattern, Localisation.GetNumberedText(tier + 1)));
        }
        if (shareButton != null && shareButton.textPart != null && shareButton.textPart.label != null)
        {
            Transform text = shareButton.textPart.label.transform;
            Vector3 p = text.localPosition;
            text.localPosition = new Vector3(p.x + ShareLabelShift, p.y, p.z);
        }
        if (SocialController.Instance != null)
        {
            if (m_ShareChanged == null)
                m_ShareChanged = RefreshShareLabel;
            SocialController.Instance.onReward -= m_ShareChanged;
            SocialController.Instance.onReward += m_ShareChanged;
        }
        MenuLayers.ToUILayer(gameObject);
    }

    private void BuildButton(StyledButtonSpawner button, string method)
    {
        if (button == null)
            return;
        button.target = this;
        if (string.IsNullOrEmpty(button.method))
            button.method = method;
        if (button.GetWidget() == null)
            button.Build();
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        UIOverlay overlay = Overlay();
        if (overlay != null)
            overlay.SetDimmer(false);
        FadeMusic(1f);
        if (SocialController.Instance != null && m_ShareChanged != null)
            SocialController.Instance.onReward -= m_ShareChanged;
    }

    public void RefreshShareLabel()
    {
        if (shareButton == null)
            return;
        SocialController social = SocialController.Instance;
        string text;
        if (social != null && social.CanClaimShareReward() && ShareRewardSettings.Instance != null)
            text = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(ShareRewardKey),
                                 UIUtils.HighlightPrimaryText(ShareRewardSettings.Instance.GetRewardAmount()));
        else
            text = LocalisationManager.GetString(ShareKey);
        shareButton.SetText(text, true, true);
    }

    public void SetTitleText(string text)
    {
        animator.titleText.SetText(text);
    }

    public void SetFigureText(string text)
    {
        animator.figureText.SetText(text);
    }

    // The first bar takes the tier's colour; the second keeps its own.
    public void SetTierColour(int tier)
    {
        animator.firstBar.colour = CarTierColour.TierColours[(eCarTier)tier];
        animator.firstBar.ApplyColour();
    }

    private static void SetMaterialAlpha(SpriteText label, float alpha)
    {
        Color c = label.Color;
        label.GetComponent<Renderer>().material.SetColor(ColourProperty, new Color(c.r, c.g, c.b, alpha));
    }

    // Only the labels' materials change; their own colours stay as they are.
    public void ApplyLabelAlpha()
    {
        float alpha;
        if (state == 0)
        {
            if (headingLabel.Color.a == 0f)
                return;
            alpha = 0f;
        }
        else
            alpha = labelFadeCurve.Evaluate(timer);
        SetMaterialAlpha(headingLabel, alpha);
        SetMaterialAlpha(captionLabel, alpha);
    }

    public void SetState(int s)
    {
        state = s;
        switch (s)
        {
        case 0:
            animator.Rewind();
            ApplyLabelAlpha();
            break;
        case 1:
            headingLabel.gameObject.SetActiveRecursively(true);
            timer = 0f;
            break;
        case 2:
            animator.Play();
            break;
        }
    }

    public override void Tick()
    {
        base.Tick();
        switch (state)
        {
        case 0:
            SetState(0);
            SetState(1);
            break;
        case 1:
            ApplyLabelAlpha();
            timer += Time.deltaTime;
            if (timer > labelFadeSeconds)
                SetState(2);
            break;
        case 2:
            SetState(3);
            break;
        }
    }

    public void OnContinue()
    {
        animator.Rewind();
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(FinaleEvent, "", "", "", "");
        CarOfferPanel.offerTier = CarOffer.GetLastReachedSlot();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.ReplaceTop(ScreenID.Screen35);
    }

    public void OnShare()
    {
        if (SocialController.Instance != null)
            SocialController.Instance.ShowShareChoice(
                ShareKind, (CarTierTable.GetHighestAvailableTier() + 1).ToString(CultureInfo.InvariantCulture), false);
    }
}
