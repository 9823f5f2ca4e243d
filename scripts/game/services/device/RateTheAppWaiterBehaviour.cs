#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Polls the rating prompt's answer: a decline ends the waiter; an acceptance is recorded and opens the
// ratings page once, and the waiter ends when the player comes back to the game.
public partial class RateTheAppWaiter : MonoBehaviour
{
    public bool Handled;

    private Action onReturn;

    public void Update()
    {
        int result = _nativePromptResult();
        if (result == 0)
            return;
        if (result < 0)
        {
            Destroy(gameObject);
            return;
        }
        if (Handled)
            return;
        Handled = true;
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
        onReturn = OnReturn;
        iOSEvents.OnApplicationDidBecomeActive += onReturn;
        _nativeTriggerRateAppPage();
    }

    public void OnReturn()
    {
        if (onReturn != null)
            iOSEvents.OnApplicationDidBecomeActive -= onReturn;
        onReturn = null;
        Destroy(gameObject);
    }

    public void OnDestroy()
    {
        if (onReturn != null)
            iOSEvents.OnApplicationDidBecomeActive -= onReturn;
        onReturn = null;
    }
}
#endif
