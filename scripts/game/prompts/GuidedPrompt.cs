// One guided prompt step; until the prompts are built, completing one changes nothing.
public class GuidedPrompt : VantleEngine.MonoBehaviour
{
    public virtual void Complete()
    {
    }
}
