using System;
using VantleEngine;

// What the two message widgets share: the player's gear-change logic, the text material's colour that
// follows the animated text's alpha, and the show and clear steps.
public static class HudMessageText
{
    public const string ColourProperty = "_Color";
    public const string RevHighKey = "HUD_REV_HIGH";
    public const string RevMidKey = "HUD_REV_MID";
    public const string RevLowKey = "HUD_REV_LOW";
    // Animation names: A and B of the rev-region message, C to F of the feedback display.
    public const string AnimRevLow = "RevLow";
    public const string AnimRevHigh = "RevHigh";
    public const string AnimFeedbackLow = "FeedbackLow";
    public const string AnimFeedbackHigh = "FeedbackHigh";
    public const string AnimRating = "Rating";
    public const string AnimRatingGreat = "RatingGreat";

    // The gear-change logic of the player's car, or null when no player car is bound.
    public static GearChangeLogic PlayerLogic()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        CarPhysics car = player != null ? player.Car : null;
        if (car == null && RaceHud.instance != null)
            car = RaceHud.instance.playerCar;
        return car != null ? car.GearChangeLogic : null;
    }

    public static Material TextMaterial(SpriteText text)
    {
        Renderer drawer = text != null ? text.GetComponent(typeof(Renderer)) as Renderer : null;
        return drawer != null ? drawer.material : null;
    }

    public static void Show(Component owner, SpriteText text, Material material, string message, string animation,
                            Color colour)
    {
        if (material != null)
            material.SetColor(ColourProperty, colour);
        owner.transform.localScale = Vector3.one;
        if (text != null)
            text.SetText(message);
        if (!string.IsNullOrEmpty(animation))
        {
            Animation clips = owner.GetComponent(typeof(Animation)) as Animation;
            if (clips != null)
                clips.Play(animation);
        }
    }

    public static void Clear(Component owner, SpriteText text)
    {
        if (text != null)
            text.SetText(string.Empty);
        Animation clips = owner.GetComponent(typeof(Animation)) as Animation;
        if (clips != null)
            clips.Stop();
        float z = text != null ? text.transform.localPosition.z : 0f;
        owner.transform.localPosition = new Vector3(0f, 0f, z);
    }

    // The animation drives the text colour; the material takes its alpha.
    public static void FollowAlpha(SpriteText text, Material material, ref Color lastTextColour)
    {
        if (text == null)
            return;
        Color current = text.color;
        if (current == lastTextColour)
            return;
        if (material != null)
        {
            Color c = material.GetColor(ColourProperty);
            c.a = current.a;
            material.SetColor(ColourProperty, c);
        }
        lastTextColour = current;
    }
}

// The rev-region word shown when shift-light mode is off.
public class RevRegionMessage : MonoBehaviour
{
    public SpriteText text;
    public string textHigh;
    public string textMid;
    public string textLow;
    public Color colourMid;
    public Color colourHigh;
    public Color colourLow;
    public bool regionsEnabled;
    public Color lastTextColour = new Color(0f, 0f, 0f, 0f);

    [NonSerialized] private Material material;
    [NonSerialized] private GearChangeLogic subscribed;
    [NonSerialized] private Action<RPMRegion, bool> regionHandler;

    public void Setup(bool enable)
    {
        textHigh = LocalisationManager.GetString(HudMessageText.RevHighKey);
        textMid = LocalisationManager.GetString(HudMessageText.RevMidKey);
        textLow = LocalisationManager.GetString(HudMessageText.RevLowKey);
        if (material == null)
            material = HudMessageText.TextMaterial(text);
        ClearMessage();
        regionsEnabled = enable;
    }

    // Listens to the player's logic; a second call first leaves the logic it listened to.
    public void Subscribe()
    {
        Unsubscribe();
        if (!regionsEnabled)
            return;
        GearChangeLogic logic = HudMessageText.PlayerLogic();
        if (logic == null)
            return;
        if (regionHandler == null)
            regionHandler = OnRegionChanged;
        logic.RegionChanged += regionHandler;
        subscribed = logic;
    }

    public void Unsubscribe()
    {
        if (subscribed == null)
            return;
        subscribed.RegionChanged -= regionHandler;
        subscribed = null;
    }

    public void OnDestroy()
    {
        Unsubscribe();
    }

    public void Update()
    {
        HudMessageText.FollowAlpha(text, material, ref lastTextColour);
    }

    public void OnRegionChanged(RPMRegion region, bool show)
    {
        switch ((int)region)
        {
        case 0:
        case 1:
            ClearMessage();
            break;
        case 2:
            if (show)
                ShowMessage(textLow, HudMessageText.AnimRevLow, colourLow);
            break;
        case 3:
            if (show)
                ShowMessage(textMid, string.Empty, colourMid);
            break;
        case 4:
            if (show)
                ShowMessage(textHigh, HudMessageText.AnimRevHigh, colourHigh);
            break;
        }
    }

    public void ShowMessage(string message, string animation, Color colour)
    {
        HudMessageText.Show(this, text, material, message, animation, colour);
    }

    public void ClearMessage()
    {
        HudMessageText.Clear(this, text);
    }
}
