using System;
using VantleEngine;

// Rates every gear change with a word and, in shift-light mode, also answers the rev regions with a word,
// two lamps and a glow; some ratings fire a flash that fades out in a second.
public class ShiftFeedbackDisplay : MonoBehaviour
{
    public static readonly string[] RatingKeys = {
        "HUD_RATING_LAUNCH_LOW", "HUD_RATING_LAUNCH_GOOD", "HUD_RATING_LAUNCH_PERFECT", "HUD_RATING_LAUNCH_OVER",
        "HUD_RATING_VERY_EARLY", "HUD_RATING_EARLY", "HUD_RATING_GOOD", "HUD_RATING_PERFECT", "HUD_RATING_OVER"
    };

    public SpriteText text;
    public SpriteRoot flash;
    public StateSprite lampA;
    public StateSprite lampB;
    public Component glow;
    public string regionTextHigh;
    public string regionTextMid;
    public string regionTextLow;
    public string ratingText0;
    public string ratingText1;
    public string ratingText2;
    public string ratingText3;
    public string ratingText4;
    public string ratingText5;
    public string ratingText6;
    public string ratingText7;
    public string ratingText8;
    public Color colourA;
    public Color colourB;
    public Color colourC;
    public bool regionMessages;
    public Color lastTextColour = new Color(0f, 0f, 0f, 0f);
    public float flashAlpha;

    [NonSerialized] private Material material;
    [NonSerialized] private GearChangeLogic subscribed;
    [NonSerialized] private Action<RPMRegion, bool> regionHandler;
    [NonSerialized] private Action<GearChangeRating> ratingHandler;
    [NonSerialized] private bool regionSubscribed;

    public void Setup(bool regions)
    {
        regionTextHigh = LocalisationManager.GetString(HudMessageText.RevHighKey);
        regionTextMid = LocalisationManager.GetString(HudMessageText.RevMidKey);
        regionTextLow = LocalisationManager.GetString(HudMessageText.RevLowKey);
        ratingText0 = LocalisationManager.GetString(RatingKeys[0]);
        ratingText1 = LocalisationManager.GetString(RatingKeys[1]);
        ratingText2 = LocalisationManager.GetString(RatingKeys[2]);
        ratingText3 = LocalisationManager.GetString(RatingKeys[3]);
        ratingText4 = LocalisationManager.GetString(RatingKeys[4]);
        ratingText5 = LocalisationManager.GetString(RatingKeys[5]);
        ratingText6 = LocalisationManager.GetString(RatingKeys[6]);
        ratingText7 = LocalisationManager.GetString(RatingKeys[7]);
        ratingText8 = LocalisationManager.GetString(RatingKeys[8]);
        if (material == null)
            material = HudMessageText.TextMaterial(text);
        ClearMessage();
        flashAlpha = 0f;
        SetRenderer(flash, false);
        regionMessages = regions;
    }

    public string RatingText(int rating)
    {
        switch (rating)
        {
        case 0: return ratingText0;
        case 1: return ratingText1;
        case 2: return ratingText2;
        case 3: return ratingText3;
        case 4: return ratingText4;
        case 5: return ratingText5;
        case 6: return ratingText6;
        case 7: return ratingText7;
        case 8: return ratingText8;
        }
        return null;
    }

    // Listens to the player's logic; a second call first leaves the logic it listened to.
    public void Subscribe()
    {
        Unsubscribe();
        GearChangeLogic logic = HudMessageText.PlayerLogic();
        if (logic == null)
            return;
        if (ratingHandler == null)
            ratingHandler = OnGearChangeRated;
        if (regionHandler == null)
            regionHandler = OnRegionChanged;
        logic.RatingChanged += ratingHandler;
        regionSubscribed = regionMessages;
        if (regionSubscribed)
            logic.RegionChanged += regionHandler;
        subscribed = logic;
    }

    public void Unsubscribe()
    {
        if (subscribed == null)
            return;
        subscribed.RatingChanged -= ratingHandler;
        if (regionSubscribed)
            subscribed.RegionChanged -= regionHandler;
        subscribed = null;
        regionSubscribed = false;
    }

    public void OnDestroy()
    {
        Unsubscribe();
    }

    public void Update()
    {
        HudMessageText.FollowAlpha(text, material, ref lastTextColour);
        StepFlash(Time.deltaTime);
    }

    public void StepFlash(float frameTime)
    {
        if (!(flashAlpha > 0f))
            return;
        flashAlpha -= frameTime;
        if (flashAlpha < 0f)
        {
            flashAlpha = 0f;
            SetRenderer(flash, false);
        }
        if (flash != null)
        {
            Color c = flash.Color;
            c.a = flashAlpha;
            flash.SetColor(c);
        }
    }

    public void StartFlash()
    {
        flashAlpha = 1f;
        SetRenderer(flash, true);
    }

    private static void SetRenderer(Component target, bool on)
    {
        Renderer drawer = target != null ? target.GetComponent(typeof(Renderer)) as Renderer : null;
        if (drawer != null && drawer.enabled != on)
            drawer.enabled = on;
    }

    private void SetGlow(bool on)
    {
        SetRenderer(lampB, on);
        SetRenderer(glow, on);
    }

    public void OnRegionChanged(RPMRegion region, bool show)
    {
        switch ((int)region)
        {
        case 0:
            if (show)
                SetGlow(false);
            SetLampFrame(0, true);
            break;
        case 1:
            SetGlow(true);
            SetLampFrame(0, true);
            break;
        case 2:
            if (show)
                ShowMessage(regionTextLow, HudMessageText.AnimFeedbackLow, colourC, false);
            SetGlow(true);
            SetLampFrame(0, show);
            break;
        case 3:
            if (show)
                ShowMessage(regionTextMid, string.Empty, colourA, false);
            SetGlow(true);
            SetLampFrame(1, show);
            break;
        case 4:
            if (show)
                ShowMessage(regionTextHigh, HudMessageText.AnimFeedbackHigh, colourB, false);
            SetGlow(true);
            SetLampFrame(2, show);
            break;
        default:
            SetLampFrame(0, show);
            break;
        }
    }

    // Lamp B always, lamp A when asked: frames 0 and 1 hold their first picture; frame 2 keeps lamp A animating.
    public void SetLampFrame(int frame, bool includeA)
    {
        FrameGauge.ShowStopped(lampB, frame);
        if (!includeA || lampA == null)
            return;
        if (frame == 2)
        {
            lampA.StopAnim();
            lampA.PlayAnim(2);
        }
        else
            FrameGauge.ShowStopped(lampA, frame);
    }

    public void OnGearChangeRated(GearChangeRating rating)
    {
        SetLampFrame(0, true);
        int r = (int)rating;
        if (r < 0 || r > 8)
            return;
        bool great = r == 2 || r == 7;
        Color colour = great ? colourA : (r == 1 || r == 6 ? colourC : colourB);
        ShowMessage(RatingText(r), great ? HudMessageText.AnimRatingGreat : HudMessageText.AnimRating, colour, great);
    }

    public void ShowMessage(string message, string animation, Color colour, bool withFlash)
    {
        HudMessageText.Show(this, text, material, message, animation, colour);
        if (withFlash)
            StartFlash();
        else
            SetRenderer(flash, false);
    }

    public void ClearMessage()
    {
        HudMessageText.Clear(this, text);
    }
}
