using System.Globalization;
using VantleEngine;

// The tier badge; until it is built it shows the tier's name and the rating and moves as a whole.
public class TierBadge : MonoBehaviour
{
    public SpriteRoot plate;
    public SpriteRoot plateOverlay;
    public SpriteText tierText;
    public SpriteText ratingText;

    public void SetTier(int tier, int rating)
    {
        bool known = tier >= 0 && tier < CarInfo.TierNameKeys.Length;
        if (tierText != null)
            tierText.Text = known ? LocalisationManager.GetString(CarInfo.TierNameKeys[tier]) : "";
        if (ratingText != null)
            ratingText.Text = rating.ToString(CultureInfo.InvariantCulture);
    }

    public void SetPosition(float x, float y)
    {
        UIUtils.SetLocalX(gameObject, x);
        UIUtils.SetLocalY(gameObject, y);
    }
}
