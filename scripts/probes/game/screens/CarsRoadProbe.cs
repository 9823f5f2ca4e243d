using VantleEngine;

// Until the garage hub lands, the shipped game has no tap road from the sign-in screen to the dealer: this
// probe starts the shipped game (its first level by name) and, once the sign-in screen is up with no pop-up
// over it, pushes the manufacturer list (17) through the game's navigator once. Everything after is tapped.
public class CarsRoadProbe : MonoBehaviour
{
    public string firstLevel = "Start";
    public bool pushed;

    public void Awake()
    {
        DontDestroyOnLoad(gameObject);
    }

    public void Start()
    {
        Application.LoadLevel(firstLevel);
    }

    public void Update()
    {
        if (pushed)
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null || navigator.GetCurrentScreenID() != ScreenID.Screen28 || PopupManager.IsShowing())
            return;
        var panel = navigator.currentScreen as MenuPanel;
        if (panel == null || !panel.IsSettled())
            return;
        pushed = true;
        Debug.Log("CarsRoadProbe: the manufacturer list over the sign-in screen");
        navigator.PushScreen(ScreenID.Screen17);
    }
}
