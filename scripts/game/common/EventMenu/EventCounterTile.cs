using System.Globalization;
using VantleEngine;

// The board's counter tile: an icon, a progress display whose two texts alternate while the player has
// bonus races, and a number badge stretched between its two caps.
public class EventCounterTile : MonoBehaviour
{
    public const string IconPrefix = "ui/events/";
    public const string BonusIcon = "counter_bonus";
    public const string MainTextKey = "EVENT_COUNTER_BONUS";
    public const string CountTextKey = "EVENT_COUNTER_BONUS_COUNT";
    public const string TextureProperty = "_MainTex";
    public const float IconSize = 0.64f;

    public UIPushButton button;
    public AnimatedSprite icon;
    public EventProgressDisplay progressDisplay;
    public SpriteRoot badgeLeft;
    public SpriteRoot badgeRight;
    public SpriteRoot badgeMiddle;
    public SpriteText badgeText;
    public int soundId = 1;
    public int kind;
    public Vector2 offset;

    public int Kind
    {
        get { return kind; }
        set { kind = value; }
    }

    public Vector2 Offset
    {
        get { return offset; }
        set { offset = value; }
    }

    public void Setup(int tileKind)
    {
        kind = tileKind;
        string iconName = "";
        string main = "";
        string second = "";
        bool alternate = false;
        if (tileKind == 0)
        {
            iconName = BonusIcon;
            main = LocalisationManager.GetString(MainTextKey);
            alternate = Refresh(true, out second);
        }
        SetIcon(iconName);
        if (progressDisplay != null)
        {
            progressDisplay.SetTexts(main, second, alternate);
            progressDisplay.SetFill(0f);
        }
    }

    // The count is the career record's bonus races left.
    public static int ReadCount()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetBonusRacesLeft() : 0;
    }

    public bool Refresh(bool quiet, out string text)
    {
        int count = ReadCount();
        bool result;
        if (count == 0)
        {
            ShowBadge(false);
            result = false;
        }
        else if (count < 0)
        {
            ShowBadge(false);
            result = true;
        }
        else
        {
            ShowBadge(true);
            SetBadgeText(count.ToString(CultureInfo.InvariantCulture));
            result = true;
        }
        if (!quiet && progressDisplay != null)
            progressDisplay.SetAlternating(result);
        text = LocalisationManager.Format(CountTextKey, count);
        return result;
    }

    public void SetIcon(string iconName)
    {
        if (icon == null)
            return;
        var texture = Resources.Load(IconPrefix + iconName) as Texture2D;
        if (texture == null)
            return;
        Renderer r = icon.renderer;
        if (r != null)
            r.material.SetTexture(TextureProperty, texture);
        icon.SetTexturePixelSize(texture.width, texture.height);
        icon.Setup(IconSize, IconSize, new Vector2(0f, 127f), new Vector2(128f, 128f));
    }

    public void PlaySound()
    {
        MusicPlayer music = MusicPlayer.Instance;
        if (!ReferenceEquals(music, null) && music != null)
            music.PlayTrack(soundId);
    }

    public void ShowBadge(bool show)
    {
        foreach (SpriteRoot part in new[] { badgeLeft, badgeRight, badgeMiddle })
        {
            if (part == null)
                continue;
            part.Hide(!show);
            part.gameObject.active = show;
        }
        if (badgeText != null)
        {
            badgeText.Hide(!show);
            badgeText.gameObject.active = show;
        }
    }

    // The caps meet at the middle; once the number is wider than a cap allows they move apart by whole
    // hundredths and the middle fills the gap.
    public void SetBadgeText(string text)
    {
        if (badgeText == null)
            return;
        badgeText.Text = text;
        float w = badgeText.TotalWidth;
        float c = badgeLeft != null ? badgeLeft.width : 0f;
        float s = c < w + 0.02f ? Mathf.Ceil((c - (w + 0.02f)) / 0.01f) * 0.01f / 2f : 0f;
        if (badgeLeft != null)
            badgeLeft.transform.localPosition = new Vector3(s, 0f, 0f);
        if (badgeRight != null)
            badgeRight.transform.localPosition = new Vector3(-s, 0f, 0f);
        if (badgeMiddle != null)
            badgeMiddle.SetSize(-2f * s, badgeMiddle.height);
    }
}
