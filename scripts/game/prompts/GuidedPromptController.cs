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

    public void Refresh()
    {
    }

    public void OnScreenShown(ScreenID id)
    {
    }
}
