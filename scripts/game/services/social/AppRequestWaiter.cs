#if VANTLE_ENGINE_API
using VantleEngine;

// Polls the app-request dialog: once a request went out the social controller hears of it and the waiter
// goes. A request that is not completed leaves it polling.
public class AppRequestWaiter : MonoBehaviour
{
    void Update()
    {
        if (!iOS.GetFacebookAppRequestSuccessful())
            return;
        if (SocialController.Instance != null)
            SocialController.Instance.OnAppRequestSucceeded();
        Destroy(gameObject);
    }
}
#endif
