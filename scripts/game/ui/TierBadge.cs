using System.Globalization;
using VantleEngine;

// The small plate with a car's tier name and performance rating, the plate tinted in the tier's colour; it
// can fade, scale and move as a whole and be clipped against a horizontal line.
public class TierBadge : MonoBehaviour
{
    public const string ClipProperty = "_ClipHeight";
    public const string PlateMaterialName = "Tier Badge Plate (clipped)";
    public const string TextMaterialName = "Tier Badge Text (clipped)";

    public SpriteRoot plate;
    public SpriteRoot plateOverlay;
    public SpriteText tierText;
    public SpriteText ratingText;

    // The last tier outside the tables that was warned about.
    private int warnedTier = int.MinValue;

    public static bool IsKnownTier(int tier)
    {
        return tier >= 0 && tier < CarInfo.TierNameKeys.Length && CarTierColour.TierColours.ContainsKey((eCarTier)tier);
    }

    // A tier outside the name and colour tables shows no name and a white plate; it is warned about once.
    private bool CheckTier(int tier)
    {
        if (IsKnownTier(tier))
            return true;
        if (warnedTier != tier)
        {
            warnedTier = tier;
            Debug.LogWarning("TierBadge: tier " + tier.ToString(CultureInfo.InvariantCulture) +
                             " has no name or colour; shown without a name on a white plate");
        }
        return false;
    }

    public void SetTier(int tier, int rating)
    {
        bool known = CheckTier(tier);
        if (tierText != null)
            tierText.Text = known ? LocalisationManager.GetString(CarInfo.TierNameKeys[tier]) : "";
        if (ratingText != null)
            ratingText.Text = rating.ToString(CultureInfo.InvariantCulture);
        FitTierText();
        SetTierColour(tier);
    }

    // A longer tier name (a language's) is drawn smaller so that it ends before the rating on the plate.
    public const float TextGap = 0.03f;
    [System.NonSerialized] private float tierTextHeight;

    private void FitTierText()
    {
        if (tierText == null || ratingText == null)
            return;
        if (tierTextHeight <= 0f)
            tierTextHeight = tierText.characterHeight;
        tierText.SetCharacterSize(tierTextHeight);
        float room = Mathf.Abs(ratingText.transform.localPosition.x - tierText.transform.localPosition.x) -
                     Mathf.Abs(ratingText.TotalWidth) - TextGap;
        float width = Mathf.Abs(tierText.TotalWidth);
        if (room > 0f && width > room)
            tierText.SetCharacterSize(tierTextHeight * room / width);
    }

    public void SetTierColour(int tier)
    {
        if (plate != null)
            plate.SetColor(CheckTier(tier) ? CarTierColour.TierColours[(eCarTier)tier] : Color.white);
    }

    public void SetAlpha(float a)
    {
        if (plate != null)
            plate.SetColor(WithAlpha(plate.color, a));
        if (plateOverlay != null)
            plateOverlay.SetColor(WithAlpha(plateOverlay.color, a));
        if (tierText != null)
            tierText.SetColor(WithAlpha(tierText.Color, a));
        if (ratingText != null)
            ratingText.SetColor(WithAlpha(ratingText.Color, a));
    }

    private static Color WithAlpha(Color c, float a)
    {
        return new Color(c.r, c.g, c.b, a);
    }

    public void SetScale(float s)
    {
        Vector3 scale = new Vector3(s, s, s);
        if (plate != null)
            plate.transform.localScale = scale;
        if (plateOverlay != null)
            plateOverlay.transform.localScale = scale;
        if (tierText != null)
            tierText.transform.localScale = scale;
        if (ratingText != null)
            ratingText.transform.localScale = scale;
    }

    public void SetPosition(float x, float y)
    {
        UIUtils.SetLocalX(gameObject, x);
        UIUtils.SetLocalY(gameObject, y);
    }

    public void SetShown(bool shown)
    {
        gameObject.SetActiveRecursively(shown);
    }

    // Two clipped materials: the plate's own copy shared by the overlay, the tier text's shared by the rating.
    public void SetClipHeight(float y)
    {
        ShareClipped(plate != null ? plate.renderer : null, plateOverlay != null ? plateOverlay.renderer : null,
                     PlateMaterialName, y);
        ShareClipped(tierText != null ? tierText.renderer : null, ratingText != null ? ratingText.renderer : null,
                     TextMaterialName, y);
    }

    public static Material ShareClipped(Renderer owner, Renderer follower, string name, float y)
    {
        if (owner == null)
            return null;
        Material copy = owner.material;
        if (copy == null)
            return null;
        copy.name = name;
        copy.SetFloat(ClipProperty, y);
        if (follower != null)
            follower.sharedMaterial = copy;
        return copy;
    }
}
