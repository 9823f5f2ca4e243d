using System.Globalization;
using VantleEngine;

// A cell that shows a name with a tier badge: its value is "name_tier_rating".
public class GridStatCell : GridCell
{
    public const char Separator = '_';

    public GameObject badgeObject;
    public SpriteRoot background;
    public Color colour = Color.white;

    public override void SetWidth(float w)
    {
        width = w;
        if (badgeObject != null)
        {
            UIUtils.SetLocalX(badgeObject, w / 4f - 0.01f);
            UIUtils.SetLocalY(badgeObject, -0.01f);
        }
        if (label != null)
        {
            UIUtils.SetLocalX(label.gameObject, -w / 4f);
            UIUtils.SetLocalY(label.gameObject, -0.01f);
        }
        if (background != null)
            background.SetSize(w, height);
    }

    // The tier and the rating are the last two parts, so a name keeps its own underscores; a value that does
    // not end in two numbers resets the badge and leaves the label.
    public override void SetValue(string value)
    {
        string[] parts = (value ?? "").Split(Separator);
        int tier, rating;
        TierBadge badge = GetBadge();
        if (parts.Length < 3 || !ParseInt(parts[parts.Length - 2], out tier) ||
            !ParseInt(parts[parts.Length - 1], out rating))
        {
            if (badge != null)
                badge.SetTier(0, 0);
            return;
        }
        string name = string.Join(Separator.ToString(), parts, 0, parts.Length - 2);
        bool rated = rating >= 0;
        if (badgeObject != null)
            badgeObject.SetActiveRecursively(rated);
        if (label != null)
            UIUtils.SetLocalX(label.gameObject, rated ? -width / 4f : 0f);
        if (badge != null)
            badge.SetTier(tier, rating);
        if (label != null)
            label.SetText(name);
    }

    private static bool ParseInt(string text, out int value)
    {
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value);
    }

    public TierBadge GetBadge()
    {
        return badgeObject != null ? badgeObject.GetComponent(typeof(TierBadge)) as TierBadge : null;
    }

    public void ApplyColour()
    {
        if (background != null)
            background.SetColor(colour);
    }
}
