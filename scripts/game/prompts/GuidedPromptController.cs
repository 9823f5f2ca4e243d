// The guided prompts' controller; until they are built there is no current prompt, so a shown screen
// changes nothing.
public class GuidedPromptController : VantleEngine.MonoBehaviour
{
    public const int NoPrompt = 31;

    public static GuidedPromptController instance;

    public int progress = NoPrompt;

    public void Awake()
    {
        instance = this;
    }

    // True while one of the two extra events of the loaded tiers is raced under pending game mode 1.
    public static bool IsSpecialRaceRunning()
    {
        return RaceEventTiers.IsExtraEvent(RaceSetup.GetInstance().Event) && GameModeState.CurrentPendingMode() == 1;
    }

    public void Refresh()
    {
    }

    // The prompt of the current step; none until the prompts are built.
    public GuidedPrompt GetCurrentPrompt()
    {
        return null;
    }

    public void OnScreenShown(ScreenID id)
    {
    }

    // Shows the pending notice of a skipped prompt; until the prompts are built none is pending.
    public void ShowSkipNotice()
    {
    }

    // Whether the current prompt takes over the sign-in screen's continue; until the prompts are built none does.
    public bool OnSignInContinue()
    {
        return false;
    }
}
