#if VANTLE_ENGINE_API
using System.Globalization;
using VantleEngine;

// The level after the splash in the services' test content: says so as it starts, with the game time.
public class SplashDoneReport : MonoBehaviour
{
    void Awake()
    {
        Debug.Log("splash done " + Time.time.ToString("F3", CultureInfo.InvariantCulture));
    }
}
#endif
