using VantleEngine;

// The menu scene's game flow: a screen requested during a frame is shown at its end. The start-up leaves the
// level-change screen (38) on the stack while the menu scene loads; once the scene runs it is done, and the
// navigator goes on to the home screen.
public class MenuSceneController : MonoBehaviour
{
    public const ScreenID LevelChangeScreen = ScreenID.Screen38;

    // The race-event list's tier pages are built once when the menu scene starts.
    public void Start()
    {
        TierPageSet.Build();
    }

    public void LateUpdate()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null || !navigator.IsTransitionPending())
            return;
        ScreenID[] stack = navigator.GetStack();
        if (stack.Length == 1 && stack[0] == LevelChangeScreen && navigator.GetCurrentScreen() == null)
            navigator.RemoveFromStack(LevelChangeScreen);
        navigator.ApplyPendingTransition();
    }
}
