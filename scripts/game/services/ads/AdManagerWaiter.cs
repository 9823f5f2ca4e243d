#if VANTLE_ENGINE_API
using VantleEngine;

// Watches a mediation interstitial: once it has finished or failed the advertisement is closed and the
// waiter's object goes.
public class AdManagerWaiter : MonoBehaviour
{
    void Update()
    {
        if (!MediationInterface._nativeMediationInterstitialHasFinished() &&
            !MediationInterface._nativeMediationInterstitialHasFailed())
            return;
        AdManager.OnAdClosed(false);
        Destroy(gameObject);
    }
}
#endif
