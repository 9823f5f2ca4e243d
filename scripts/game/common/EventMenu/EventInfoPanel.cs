using VantleEngine;

// The panel over the modal cover: a waiting message with running dots, or one race event's details (title,
// description, banner, car tier and reward line). While waiting it steps aside for a pop-up.
public class EventInfoPanel : MonoBehaviour
{
    public const string PicturePrefix = "ui/events/";
    public const string BannerPrefix = PicturePrefix + "banner_";
    public const string TierPrefix = PicturePrefix + "tier_band";
    public const string TextureProperty = "_MainTex";
    public const string DotText = ".";
    public const string FooterKey = "EVENT_INFO_FOOTER";
    public const string ReadyKey = "EVENT_INFO_READY";
    public const string BannerKeyOn = "EVENT_BANNER_FEATURED";
    public const string BannerKeyOff = "EVENT_BANNER_STANDARD";
    public const int MaxDots = 5;
    public const float DotSeconds = 0.3f;
    public const float ClearSeconds = 0.6f;

    public static readonly string[] TierSuffixes = { "_0", "_1", "_2", "_3" };
    public static Vector3 DetailsPosition = new Vector3(0f, -0.8f, -0.03f);
    public static Vector3 WaitingPosition = new Vector3(0f, 0.2f, -0.03f);

    public GameObject detailsGroup;
    public GameObject waitingGroup;
    public GameObject statusGroup;
    public GameObject backgroundGroup;
    public SpriteText bannerLabel;
    public SpriteText tierText;
    public AnimatedSprite bannerPicture;
    public AnimatedSprite tierPicture;
    public SpriteText statusText;
    public SpriteText dotsText;
    public SpriteText footerText;
    public SpriteText titleText;
    public SpriteText subtitleText;
    public SpriteText rewardLeft;
    public SpriteText rewardRight;
    public bool waiting;
    public bool hiddenForPopup;
    public float waitTimer;
    public int waitDots;

    private static void SetShown(GameObject o, bool shown)
    {
        if (o != null)
            o.SetActiveRecursively(shown);
    }

    private static void Write(SpriteText text, string value)
    {
        if (text != null)
            text.Text = value ?? "";
    }

    private void PlaceFooter(float y)
    {
        if (footerText == null)
            return;
        Vector3 p = footerText.transform.localPosition;
        footerText.transform.localPosition = new Vector3(p.x, y, p.z);
        Write(footerText, LocalisationManager.GetString(FooterKey));
    }

    public void ShowWaiting(string key)
    {
        SetShown(detailsGroup, false);
        SetShown(waitingGroup, false);
        SetShown(statusGroup, false);
        SetShown(backgroundGroup, false);
        hiddenForPopup = true;
        if (statusGroup != null)
            statusGroup.transform.localPosition = WaitingPosition;
        PlaceFooter(-0.64f);
        SetStatus(key);
        waiting = true;
    }

    public void ShowEvent(RaceEventData raceEvent)
    {
        UIServiceRegistry services = UIServiceRegistry.Instance;
        UIOverlay overlay = !ReferenceEquals(services, null) && services != null ? services.GetOverlay() : null;
        if (overlay != null)
            overlay.SetVisible(false);
        SetShown(backgroundGroup, true);
        SetShown(detailsGroup, true);
        SetShown(statusGroup, true);
        SetShown(waitingGroup, false);
        if (statusGroup != null)
            statusGroup.transform.localPosition = DetailsPosition;
        PlaceFooter(-0.4f);
        FillTitles(raceEvent);
        FillBanner(raceEvent);
        FillTier(raceEvent);
        SetRewardLine(FirstAmount(raceEvent), PrizeAmount(raceEvent));
        SetStatus(ReadyKey);
        waiting = false;
    }

    // The reward record's first amount, the bonus in the opening-brace currency.
    public static int FirstAmount(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.Reward != null ? raceEvent.Reward.Bonus : 0;
    }

    // The prize in the closing-brace currency times the race kind's factor, as a whole number.
    public static int PrizeAmount(RaceEventData raceEvent)
    {
        if (raceEvent == null || raceEvent.Reward == null)
            return 0;
        float factor = raceEvent.Kind != null ? raceEvent.Kind.GetRewardMultiplier() : 1f;
        return (int)(raceEvent.Reward.GetAmount() * factor);
    }

    public void SetStatus(string key)
    {
        Write(statusText, LocalisationManager.GetString(key));
        Write(dotsText, "");
        waitDots = 0;
        waitTimer = 0f;
    }

    public void SetStatusText(string text)
    {
        Write(statusText, text);
    }

    public void FillTitles(RaceEventData raceEvent)
    {
        string name = raceEvent != null ? raceEvent.Name ?? "" : "";
        if (raceEvent == null || !raceEvent.IsRaceKindB())
            name = LocalisationManager.GetString(name);
        Write(titleText, name.ToUpperInvariant());
        Write(subtitleText, raceEvent != null && raceEvent.Kind != null ? raceEvent.Kind.GetEventTitle(raceEvent) : "");
    }

    // The featured flag of the event.
    public static bool HasBanner(RaceEventData raceEvent)
    {
        return raceEvent != null && raceEvent.IsSpecialEvent();
    }

    public void FillBanner(RaceEventData raceEvent)
    {
        bool banner = HasBanner(raceEvent);
        Write(bannerLabel, LocalisationManager.GetString(banner ? BannerKeyOn : BannerKeyOff));
        ShowBand(bannerPicture, BannerPrefix + (banner ? "featured" : "standard"));
    }

    public void FillTier(RaceEventData raceEvent)
    {
        int t = EventArt.GetEventTier(raceEvent);
        Write(tierText, EventArt.GetTierName(t));
        ShowBand(tierPicture, TierPrefix + (t >= 0 && t < TierSuffixes.Length ? TierSuffixes[t] : ""));
    }

    // A 232 x 24 pixel frame, 1.16 x 0.12 units; no texture when none has the name.
    public static void ShowBand(AnimatedSprite sprite, string path)
    {
        if (sprite == null)
            return;
        var texture = Resources.Load(path) as Texture2D;
        Renderer r = sprite.renderer;
        if (r != null)
            r.material.SetTexture(TextureProperty, texture);
        if (texture == null)
            return;
        sprite.SetTexturePixelSize(texture.width, texture.height);
        sprite.Setup(1.16f, 0.12f, new Vector2(0f, 23f), new Vector2(232f, 24f));
    }

    public void SetRewardLine(int openAmount, int closeAmount)
    {
        Write(rewardLeft, UIUtils.FormatCloseBrace(closeAmount));
        PlaceRewardLine(rewardLeft, rewardRight, openAmount);
    }

    // Shared with the event card: one centred amount, or the two amounts side by side.
    public static void PlaceRewardLine(SpriteText left, SpriteText right, int openAmount)
    {
        if (openAmount == 0)
        {
            Write(right, "");
            if (left != null)
            {
                left.SetAnchor(SpriteText.AnchorPoint.MiddleCenter);
                left.transform.localPosition = Vector3.zero;
            }
            return;
        }
        if (left != null)
            left.SetAnchor(SpriteText.AnchorPoint.MiddleLeft);
        Write(right, UIUtils.FormatOpenBrace(openAmount));
        float h = ((left != null ? left.TotalWidth : 0f) + (right != null ? right.TotalWidth : 0f)) / 2f;
        if (left != null)
            left.transform.localPosition = new Vector3(-h - 0.03f, 0f, 0f);
        if (right != null)
            right.transform.localPosition = new Vector3(h + 0.03f, 0f, 0f);
    }

    public void Tick(float dt)
    {
        waitTimer += dt;
        if (waitDots < MaxDots)
        {
            if (waitTimer >= DotSeconds)
            {
                waitTimer = 0f;
                if (dotsText != null)
                    dotsText.Text = dotsText.Text + DotText;
                waitDots++;
            }
        }
        else if (waitTimer >= ClearSeconds)
        {
            Write(dotsText, "");
            waitTimer = 0f;
            waitDots = 0;
        }
        if (!waiting)
            return;
        bool popup = PopupManager.IsShowing();
        if (popup && !hiddenForPopup)
        {
            SetShown(waitingGroup, false);
            SetShown(statusGroup, false);
            hiddenForPopup = true;
        }
        else if (!popup && hiddenForPopup)
        {
            SetShown(waitingGroup, true);
            SetShown(statusGroup, true);
            hiddenForPopup = false;
        }
    }

    public void Update()
    {
        Tick(Time.deltaTime);
    }
}
