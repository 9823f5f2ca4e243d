using VantleEngine;

// The stand-in screens of the screen framework's test level (Content/tests/ui): a home panel, and a
// screen whose ID is set in its prefab.
public class UITestHomePanel : MenuPanel
{
    public override ScreenID GetID()
    {
        return ScreenID.Home;
    }
}

public class UITestScreen : MenuScreen
{
    public int reportedId;

    public override ScreenID GetID()
    {
        return (ScreenID)reportedId;
    }
}

// Plays the game flow's part on the test level: makes the pool, shows the first screen, applies every
// requested transition, pushes screen 5 on a swipe over home and goes back on a tap.
public class UITestRig : MonoBehaviour
{
    public GameScreenNavigator navigator;
    public int swipeScreen = 5;
    private GestureHandler m_Swiped;
    private GestureHandler m_Tapped;

    public void Start()
    {
        GameObject pool = UIObjectPool.CreateFromPrefab();
        if (pool != null && UIObjectPool.Instance != null)
            UIObjectPool.Instance.Init();
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        if (dispatcher != null)
        {
            m_Swiped = OnSwiped;
            m_Tapped = OnTapped;
            dispatcher.Swiped += m_Swiped;
            dispatcher.Tapped += m_Tapped;
        }
        navigator.RequestTransition(false, false, null);
        navigator.ApplyPendingTransition();
    }

    public void Update()
    {
        navigator.ApplyPendingTransition();
    }

    public void OnDestroy()
    {
        TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
        if (dispatcher != null && m_Swiped != null)
        {
            dispatcher.Swiped -= m_Swiped;
            dispatcher.Tapped -= m_Tapped;
        }
    }

    private void OnSwiped(GenericTouch touch)
    {
        if (navigator.GetCurrentScreenID() != ScreenID.Home)
            return;
        Debug.Log("ui-screens swipe pushes " + swipeScreen);
        navigator.PushScreen((ScreenID)swipeScreen);
    }

    private void OnTapped(GenericTouch touch)
    {
        UIComponent current = navigator.GetCurrentScreen();
        if (current == null)
            return;
        Debug.Log("ui-screens back from " + (int)current.GetID());
        current.OnBack();
    }
}
