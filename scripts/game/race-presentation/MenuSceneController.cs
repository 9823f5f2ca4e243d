using VantleEngine;

// The menu scene's game flow: a screen requested during a frame is shown at its end.
public class MenuSceneController : MonoBehaviour
{
    public void LateUpdate()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && navigator.IsTransitionPending())
            navigator.ApplyPendingTransition();
    }
}
