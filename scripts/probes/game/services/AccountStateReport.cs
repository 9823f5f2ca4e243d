#if VANTLE_ENGINE_API
using VantleEngine;

// Logs each change of the account manager's state, so a run of the player shows how its account request
// went: seen when the manager reports an outcome and once per frame.
public class AccountStateReport : MonoBehaviour
{
    private int reported = -1;

    void Awake()
    {
        AccountManager.RequestSucceeded += Report;
        AccountManager.RequestFailed += Report;
    }

    void OnDestroy()
    {
        AccountManager.RequestSucceeded -= Report;
        AccountManager.RequestFailed -= Report;
    }

    void Update()
    {
        Report();
    }

    private void Report()
    {
        AccountManager manager = AccountManager.Instance;
        if (manager == null || manager.State == reported)
            return;
        reported = manager.State;
        Debug.Log("account state " + reported);
    }
}
#endif
