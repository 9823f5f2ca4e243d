#if VANTLE_ENGINE_API
using VantleEngine;

// The game-services level of the services' test content: shows a banner and tweets, and says how the
// tweet ended.
public class BannerTweetProbe : MonoBehaviour
{
    void Start()
    {
        AchievementBanner.Instance.Show("Quarter-mile king");
        SocialController social = SocialController.Create();
        bool started = social.TweetWithCallback("Beat my time in Vantle", "https://vantle.example/game", "",
                                                sent => Debug.Log("tweet finished " + sent));
        Debug.Log("tweet started " + started);
    }
}
#endif
