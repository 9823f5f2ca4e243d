using VantleEngine;

// The game-common player level's stand-in for the start-up sequence: a sample account with its event log
// on, the asset database and the bundles on the device, the language's table requested, and the label's
// translation enabled once the table is in. Prints the label's text and screen rectangle.
public class GameCommonStartProbe : MonoBehaviour
{
    public LocalisedSpriteText label;
    private bool shown;

    public void Awake()
    {
        TestDevice.SignIn(gameObject, "sample-player");
        TestDevice.PutBundlesOnDevice();
    }

    public void Start()
    {
        LocalisationManager.LoadLanguage();
    }

    public void Update()
    {
        if (shown || !LocalisationManager.IsLoaded)
            return;
        shown = true;
        label.enabled = true;
    }

    public void LateUpdate()
    {
        if (!shown || label.enabled == false)
            return;
        var text = (SpriteText)label.GetComponent(typeof(SpriteText));
        Camera camera = Camera.main;
        Vector3 topLeft = camera.WorldToScreenPoint(text.transform.TransformPoint(text.TopLeft));
        Vector3 bottomRight = camera.WorldToScreenPoint(text.transform.TransformPoint(text.BottomRight));
        System.Console.WriteLine("-> label \"" + text.Text + "\" " + (int)topLeft.x + " " + (int)(Screen.height - topLeft.y) + " " +
                                 (int)bottomRight.x + " " + (int)(Screen.height - bottomRight.y));
        enabled = false;
    }
}
