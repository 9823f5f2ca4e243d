// Sounds of the result screen's parts, posted when an animation event names them.
public class RaceResultSoundHooks : VantleEngine.MonoBehaviour
{
    public const string SwooshSound = "ui_result_swoosh";
    public const string StampSound = "ui_result_stamp";

    public void PlaySwoosh()
    {
        RaceResultScreen.PostSound(SwooshSound);
    }

    public void PlayStamp()
    {
        RaceResultScreen.PostSound(StampSound);
    }
}
