using VantleEngine;

// The singleton that steps running tweens; texts stop the tweens on themselves when disabled.
public class TweenAnimator : MonoBehaviour
{
    private static TweenAnimator s_Instance;

    public static TweenAnimator instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = FindObjectOfType(typeof(TweenAnimator)) as TweenAnimator;
            return s_Instance;
        }
    }

    public static bool Exists() { return instance != null; }

    // Stops every tween whose subject is the object; no tween runs yet.
    public void Stop(object subject) {}
}
