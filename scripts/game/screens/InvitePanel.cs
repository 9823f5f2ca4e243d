using System;
using System.Globalization;
using System.Text;
using VantleEngine;

// The invite panel (31): friends are invited by a social-network app request, an e-mail or a text message.
// Each sent invite is logged and counted; up to three per channel earn race-entry units until 24 hours have
// passed since that channel's last reward. The mail and message composers are polled for their results.
public class InvitePanel : MenuPanel
{
    public const int EmailChannel = 0;
    public const int SmsChannel = 1;
    public const int NoChannel = 2;
    public const int SocialChannel = 3;
    public const int RewardsPerWindow = 3;
    public const double WindowHours = 24;
    public const string PictureResource = "ui/invite/picture";
    public const string TitleKey = "INVITE_TITLE";
    public const string SocialLabelKey = "INVITE_BUTTON_SOCIAL";
    public const string EmailLabelKey = "INVITE_BUTTON_EMAIL";
    public const string SmsLabelKey = "INVITE_BUTTON_SMS";
    public const string AppRequestKey = "INVITE_APP_REQUEST";
    public const string SmsTextKey = "INVITE_SMS_TEXT";
    public const string EmailSubjectKey = "INVITE_EMAIL_SUBJECT";
    public const string EmailParagraph1Key = "INVITE_EMAIL_PARAGRAPH_1";
    public const string EmailParagraph2Key = "INVITE_EMAIL_PARAGRAPH_2";
    public const string EmailLinkKey = "INVITE_EMAIL_LINK";
    public const string EmailSignOffKey = "INVITE_EMAIL_SIGN_OFF";
    public const string PopupTitleKey = "INVITE_POPUP_TITLE";
    public const string RewardPatternKey = "INVITE_REWARD";
    public const string RewardOneKey = "INVITE_REWARD_ONE";
    public const string EmailWaitKey = "INVITE_WAIT_EMAIL";
    public const string SmsWaitKey = "INVITE_WAIT_SMS";
    public const string SocialWaitKey = "INVITE_WAIT_SOCIAL";
    public const string InviteSourceKey = "invite_panel";
    public const string RewardEventKey = "invite_reward";
    public static readonly string[] ChannelKeys = { "email", "sms", "", "facebook" };
    public static readonly string[] ChannelRewardKeys = { "invite_reward_email", "invite_reward_sms", "",
                                                          "invite_reward_facebook" };
    public const string EmailOpening = "<html><body><p>{0}</p>";
    public const string ParagraphOpen = "<p>";
    public const string ParagraphClose = "</p>";
    public const string LinkSeparator = " ";
    public const string LinkPattern = "<a href=\"{0}\">{0}</a>";
    public const string EmailClosing = "</body></html>";
    public const string DefaultInviteLink = "https://vantle.example/invite";

    public StyledButtonSpawner socialButton;
    public StyledButtonSpawner emailButton;
    public StyledButtonSpawner messageButton;
    public UIWidget layoutA;
    public UIWidget layoutB;
    public UIWidget layoutC;
    public AnimatedSprite picture;
    public Texture2D pictureTexture;
    public SpriteText title;
    public int channel;
    public int rewardAmount;

    public InvitePanel()
    {
        channel = NoChannel;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen31;
    }

    public override void Release()
    {
    }

    private static PlayerProfile Profile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return profiles != null ? profiles.Current : null;
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        SetUpButton(socialButton, SocialLabelKey, "OnSocialInvite");
        SetUpButton(emailButton, EmailLabelKey, "OnEmailInvite");
        SetUpButton(messageButton, SmsLabelKey, "OnSmsInvite");
        // The rest of the prefab's buttons (back) call their handlers on the panel.
        PanelButtons.Build(this);
        SetSlideMode(socialButton, 0);
        SetSlideMode(emailButton, 0);
        SetSlideMode(messageButton, 0);
        if (!iOS.CanSendSMS())
            SetSlideMode(messageButton, 2);
        if (!iOS.CanSendEmail())
            SetSlideMode(emailButton, 2);
        if (SocialController.invitesDisabled)
            SetSlideMode(socialButton, 2);
        pictureTexture = Resources.Load(PictureResource, typeof(Texture2D)) as Texture2D;
        if (pictureTexture == null)
            Debug.LogError("InvitePanel: no picture " + PictureResource);
        else if (picture != null)
        {
            if (picture.renderer != null)
                picture.renderer.material.mainTexture = pictureTexture;
            picture.SetPixelDimensions(pictureTexture.width, pictureTexture.height);
            picture.SetLowerLeftPixel(0, pictureTexture.height);
        }
        if (title != null)
            title.SetText(LocalisationManager.GetString(TitleKey).ToUpper(CultureInfo.CurrentCulture));
        foreach (UIWidget layout in new[] { layoutA, layoutB, layoutC })
            if (layout != null)
                layout.UpdateWidget();
        MenuLayers.ToUILayer(gameObject);
    }

    private void SetUpButton(StyledButtonSpawner button, string key, string method)
    {
        if (button == null)
            return;
        button.target = this;
        button.method = method;
        if (button.GetWidget() == null)
            button.Build();
        button.SetText(key, false, true);
    }

    // Mode 0 in place, 2 moved out of view.
    public static void SetSlideMode(StyledButtonSpawner button, int mode)
    {
        if (button != null)
            button.gameObject.SetActiveRecursively(mode == 0);
    }

    public static bool IsShown(StyledButtonSpawner button)
    {
        return button != null && button.gameObject.active;
    }

    public override void Tick()
    {
        base.Tick();
        if (iOS.GetSendEmailSuccessful())
            CountInvite(EmailChannel);
        if (iOS.GetSendSMSSuccessful())
            CountInvite(SmsChannel);
    }

    // Sending ------------------------------------------------------------------------------------------

    public void OnSocialInvite()
    {
        channel = SocialChannel;
        SocialController social = SocialController.Instance;
        if (social == null)
        {
            Debug.LogError("InvitePanel: no social network");
            return;
        }
        social.SendAppRequest(LocalisationManager.GetString(AppRequestKey), "", OnSocialInviteResult);
    }

    public void OnSocialInviteResult(bool success)
    {
        if (success)
            CountInvite(SocialChannel);
    }

    public void OnSmsInvite()
    {
        channel = SmsChannel;
        iOS.SendSMS(LocalisationManager.GetString(SmsTextKey));
    }

    public void OnEmailInvite()
    {
        channel = EmailChannel;
        iOS.SendEmail(ComposeEmailBody(InviteId()), LocalisationManager.GetString(EmailSubjectKey));
    }

    public static string InviteId()
    {
        return SocialController.Instance != null ? SocialController.Instance.inviteId : "";
    }

    private static string InviteLink()
    {
        SocialController social = SocialController.Instance;
        return social != null && !string.IsNullOrEmpty(social.inviteLink) ? social.inviteLink : DefaultInviteLink;
    }

    // The id comes from the social service: escaped for the page, and encoded inside the link's query.
    public static string ComposeEmailBody(string inviteId)
    {
        string id = inviteId ?? "";
        string link = InviteLink() + "?id=" + Uri.EscapeDataString(id);
        var body = new StringBuilder();
        body.Append(string.Format(CultureInfo.InvariantCulture, EmailOpening, HtmlEscape(id)));
        body.Append(ParagraphOpen).Append(LocalisationManager.GetString(EmailParagraph1Key)).Append(ParagraphClose);
        body.Append(ParagraphOpen).Append(LocalisationManager.GetString(EmailParagraph2Key)).Append(ParagraphClose);
        body.Append(ParagraphOpen).Append(LocalisationManager.GetString(EmailLinkKey)).Append(LinkSeparator);
        body.Append(string.Format(CultureInfo.InvariantCulture, LinkPattern, HtmlEscape(link)));
        body.Append(ParagraphClose);
        body.Append(ParagraphOpen).Append(LocalisationManager.GetString(EmailSignOffKey)).Append(ParagraphClose);
        body.Append(EmailClosing);
        return body.ToString();
    }

    public static string HtmlEscape(string text)
    {
        var s = new StringBuilder(text.Length);
        foreach (char c in text)
            switch (c)
            {
            case '&': s.Append("&amp;"); break;
            case '<': s.Append("&lt;"); break;
            case '>': s.Append("&gt;"); break;
            case '"': s.Append("&quot;"); break;
            case '\'': s.Append("&#39;"); break;
            default: s.Append(c); break;
            }
        return s.ToString();
    }

    // Counting -----------------------------------------------------------------------------------------

    public static int RewardAmountOf(int ch)
    {
        InviteRewardSettings settings = GameTuning.InviteRewards;
        if (settings == null)
            return 1;
        switch (ch)
        {
        case EmailChannel: return settings.emailAmount;
        case SmsChannel: return settings.smsAmount;
        case SocialChannel: return settings.socialAmount;
        default: return 1;
        }
    }

    public void CountInvite(int ch)
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data == null)
        {
            Debug.LogError("InvitePanel: no current player profile");
            return;
        }
        channel = ch;
        int amount = RewardAmountOf(ch);
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, 0, 0, amount);
            hub.LogEvent(10, ChannelKeys[ch], InviteSourceKey, "", "");
        }
        PlayerProfileData d = profile.Data;
        bool granted;
        switch (ch)
        {
        case EmailChannel:
            d.emailInvitesSent++;
            granted = TryRewardEmail(d);
            break;
        case SmsChannel:
            d.smsInvitesSent++;
            granted = TryRewardSms(d);
            break;
        default:
            d.socialInvitesSent++;
            granted = TryRewardSocial(d);
            break;
        }
        if (granted)
            ShowInviteReward(amount);
        else if (ch == EmailChannel)
            ShowEmailWait(d);
        else if (ch == SmsChannel)
            ShowSmsWait(d);
        else
            ShowSocialWait(d);
    }

    // The channel's window: a new series once 24 hours have passed since its last reward, at most three.
    public static bool TryReward(ref int count, ref DateTime windowStart)
    {
        DateTime now = GameClock.UtcNow;
        if (windowStart.AddHours(WindowHours) < now)
        {
            windowStart = now;
            count = 0;
        }
        if (count > RewardsPerWindow - 1)
            return false;
        windowStart = now;
        count++;
        return true;
    }

    public static bool TryRewardEmail(PlayerProfileData d)
    {
        int count = d.emailRewardCount;
        DateTime start = d.emailRewardWindowStart;
        bool granted = TryReward(ref count, ref start);
        d.emailRewardCount = count;
        d.emailRewardWindowStart = start;
        return granted;
    }

    public static bool TryRewardSms(PlayerProfileData d)
    {
        int count = d.smsRewardCount;
        DateTime start = d.smsRewardWindowStart;
        bool granted = TryReward(ref count, ref start);
        d.smsRewardCount = count;
        d.smsRewardWindowStart = start;
        return granted;
    }

    public static bool TryRewardSocial(PlayerProfileData d)
    {
        int count = d.socialRewardCount;
        DateTime start = d.socialRewardWindowStart;
        bool granted = TryReward(ref count, ref start);
        d.socialRewardCount = count;
        d.socialRewardWindowStart = start;
        return granted;
    }

    // Pop-ups ------------------------------------------------------------------------------------------

    public void ShowInviteReward(int amount)
    {
        rewardAmount = amount;
        string text = amount == 1 ? LocalisationManager.GetString(RewardOneKey)
                                  : LocalisationManager.Format(RewardPatternKey, amount);
        PopupShortcuts.Common.ShowMessageWithCallback(PopupTitleKey, text, true, OnRewardAccepted, false, true);
    }

    // Whole hours left of the channel's window, at least 1.
    public static int HoursLeft(DateTime windowStart)
    {
        int hours = (int)Math.Floor((GameClock.UtcNow - windowStart).TotalHours);
        return Math.Max(1, 24 - hours);
    }

    private static void ShowWait(string key, DateTime windowStart)
    {
        PopupShortcuts.Common.ShowMessageWithOptions(PopupTitleKey,
                                                     LocalisationManager.Format(key, HoursLeft(windowStart)), true,
                                                     false, true);
    }

    public void ShowEmailWait(PlayerProfileData d)
    {
        ShowWait(EmailWaitKey, d.emailRewardWindowStart);
    }

    public void ShowSmsWait(PlayerProfileData d)
    {
        ShowWait(SmsWaitKey, d.smsRewardWindowStart);
    }

    public void ShowSocialWait(PlayerProfileData d)
    {
        ShowWait(SocialWaitKey, d.socialRewardWindowStart);
    }

    public void OnRewardAccepted()
    {
        if (EnergyManager.Instance != null)
            EnergyManager.Instance.Add(rewardAmount, false);
        else if (Profile() != null)
            Profile().AddEnergy(rewardAmount);
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
        EventHub hub = EventHub.Instance;
        if (hub == null)
            return;
        hub.SetFourValues(0, 0, 0, rewardAmount);
        hub.LogEvent(9, RewardEventKey, "", "", "");
        if (channel == EmailChannel || channel == SmsChannel || channel == SocialChannel)
            hub.LogEvent(9, ChannelRewardKeys[channel], "", "", "");
    }
}
