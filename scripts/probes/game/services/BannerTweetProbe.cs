#if VANTLE_ENGINE_API
using System.Globalization;
using VantleEngine;

// The game-services level of the services' test content: shows three banners in one frame and tweets,
// says how the tweet ended and when each banner's text came up.
public class BannerTweetProbe : MonoBehaviour
{
    private string shown;

    void Start()
    {
        // The level loads no localisation tables: lookups answer their keys.
        LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
        AchievementBanner.Instance.Show("Quarter-mile king");
        AchievementBanner.Instance.Show("Half-mile hero");
        AchievementBanner.Instance.Show("Photo finish");
        SocialController social = SocialController.Create();
        bool started = social.TweetWithCallback("Beat my time in Vantle", "https://vantle.example/game", "",
                                                sent => Debug.Log("tweet finished " + sent));
        Debug.Log("tweet started " + started);
    }

    void Update()
    {
        AchievementBanner banner = AchievementBanner.Instance;
        string text = banner != null && banner.IsVisible ? banner.CurrentText : "";
        if (text == shown)
            return;
        shown = text;
        Debug.Log("banner text '" + text + "' at " + Time.time.ToString("F3", CultureInfo.InvariantCulture));
    }
}
#endif
