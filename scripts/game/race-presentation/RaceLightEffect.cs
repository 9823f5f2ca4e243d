using VantleEngine;

// A light effect of the menus' scene: it has the environment switcher make the two background environments
// when it starts and destroy them when it ends. The switcher keeps its object off until its environment is
// shown.
public class RaceLightEffect : MonoBehaviour
{
    public void Start()
    {
        EnvironmentSwitcher switcher = EnvironmentSwitcher.Instance;
        if (switcher != null)
            switcher.CreateEnvironments();
    }

    public void OnDestroy()
    {
        EnvironmentSwitcher switcher = EnvironmentSwitcher.Instance;
        if (switcher != null)
            switcher.DestroyEnvironments();
    }
}
