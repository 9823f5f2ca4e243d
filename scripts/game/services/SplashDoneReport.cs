#if VANTLE_ENGINE_API
using System.Globalization;
using VantleEngine;

// The level after the splash in the services' test content: says so on start, with the game time.
public class SplashDoneReport : MonoBehaviour
{
    void Start()
    {
        Debug.Log("splash done " + Time.time.ToString("F3", CultureInfo.InvariantCulture));
    }
}
#endif
