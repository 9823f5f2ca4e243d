#if VANTLE_ENGINE_API
using VantleEngine;

// Polls the feed dialog: once the post went out the social controller hears of it and the waiter goes. A
// post that is not completed leaves it polling.
public class PostResultWaiter : MonoBehaviour
{
    void Update()
    {
        if (!iOS.GetFacebookPostSuccessful())
            return;
        if (SocialController.Instance != null)
            SocialController.Instance.OnPostSucceeded();
        Destroy(gameObject);
    }
}
#endif
