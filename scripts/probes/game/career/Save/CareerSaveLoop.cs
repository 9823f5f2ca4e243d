#if VANTLE_ENGINE_API
using VantleEngine;

// The career kill test's level: once a career is in use it says how many races that career holds, then on
// every frame records races and saves the career through the game's save road, saying how many races the
// last completed save holds, until the process is ended.
public class CareerSaveLoop : MonoBehaviour
{
    public int SavesPerFrame = 3;
    private bool reported;

    void Update()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile career = profiles != null ? profiles.Current : null;
        if (career == null || career.Data == null)
            return;
        if (!reported)
        {
            reported = true;
            Debug.Log("career in use: races " + career.Data.RacesRun);
            RaceSetup.GetInstance().Event = new RaceEventData { Id = 1, Reward = new RaceEventReward() };
        }
        for (int i = 0; i < SavesPerFrame; ++i)
        {
            career.RecordRaceResult(true, 12.5f, 1f);
            if (!career.Save())
            {
                Debug.LogError("career save loop: the save was not written");
                enabled = false;
                return;
            }
            Debug.Log("career saved: races " + career.Data.RacesRun);
        }
    }
}
#endif
