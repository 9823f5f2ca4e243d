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

    // Whether the car select screen may go back; true without a current prompt.
    public bool AllowsScreen13Back()
    {
        return true;
    }

    // Whether the current prompt takes over after a car was chosen on the car select screen; none does yet.
    public bool OnScreen13Action()
    {
        return false;
    }

    // Whether the current prompt keeps the car list locked; none does yet.
    public bool IsCarListLocked()
    {
        return false;
    }

    // Whether the current prompt takes over after a car of the car list was paid for; none does yet.
    public bool OnCarListSelect(int value)
    {
        return false;
    }

    // Whether the car list may go back; true without a current prompt.
    public bool AllowsCarListBack()
    {
        return true;
    }

    // Whether the upgrades screen may go back; true without a current prompt.
    public bool AllowsBack()
    {
        return true;
    }

    // Tells the current prompt that the upgrades screen bought something; none listens yet.
    public void NotifyAction()
    {
    }
}
