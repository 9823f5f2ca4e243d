using System.Collections;
using System.Globalization;
using VantleEngine;

// A development aid: renders one plate from its own settings onto its object when it starts.
public class PlatePreview : MonoBehaviour
{
    public string text = "VANTLE 1";
    public Color textColour = Color.red;
    public Color frameColour = Color.white;
    public Color backgroundColour = Color.black;

    // The studio's text is drawn from the frame after it was made on: the plate is rendered then.
    public void Start()
    {
        StartCoroutine(RenderAfterFrame());
    }

    private IEnumerator RenderAfterFrame()
    {
        yield return null;
        var plate = new NumberPlate(text, backgroundColour, textColour, frameColour);
        Debug.Log(Line("text", plate.textColour));
        Debug.Log(Line("background", plate.backgroundColour));
        Debug.Log(Line("frame", plate.frameColour));
        PlateRenderer plates = PlateRenderer.Instance;
        Renderer shown = renderer;
        if (plates == null || shown == null || shown.sharedMaterial == null)
        {
            Debug.LogError("PlatePreview: " + (plates == null ? "no plate renderer" : "no material to show") +
                           "; the plate is not shown");
            yield break;
        }
        shown.sharedMaterial.mainTexture = plates.Render(plate);
    }

    private static string Line(string what, Color c)
    {
        return string.Format(CultureInfo.InvariantCulture, "PlatePreview: {0} colour {1:0.###} {2:0.###} {3:0.###} {4:0.###}",
                             what, c.r, c.g, c.b, c.a);
    }
}
