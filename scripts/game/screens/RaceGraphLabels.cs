using VantleEngine;

// Four labels of the result graph whose horizontal place follows a value; animation events show, place and
// hide them by name.
public class RaceGraphLabels : MonoBehaviour
{
    public SpriteText labelA;
    public SpriteText labelB;
    public SpriteText labelC;
    public SpriteText labelD;

    public void RaiseLabels()
    {
        Raise(labelA);
        Raise(labelB);
        Raise(labelC);
        Raise(labelD);
    }

    private static void Raise(SpriteText label)
    {
        if (label == null)
            return;
        Vector3 p = label.transform.localPosition;
        label.transform.localPosition = new Vector3(p.x, p.y + 0.1f, p.z);
    }

    public void PlaceLabel(SpriteText label, float value)
    {
        if (label == null)
            return;
        Debug.Log("RaceGraphLabels: " + label.gameObject.name + " at " + value);
        Vector3 p = label.transform.localPosition;
        label.transform.localPosition = new Vector3(value * 0.8f + 1.8f + 0.3f, p.y, p.z);
    }

    private void ShowAndPlace(SpriteText label, float value)
    {
        if (label == null)
            return;
        label.gameObject.active = true;
        PlaceLabel(label, value);
    }

    public void ShowLabelA(float value)
    {
        ShowAndPlace(labelA, value);
    }

    public void ShowLabelB(float value)
    {
        ShowAndPlace(labelB, value);
    }

    public void ShowLabelC(float value)
    {
        ShowAndPlace(labelC, value);
    }

    public void ShowLabelD(float value)
    {
        ShowAndPlace(labelD, value);
    }

    public void HideLabelC()
    {
        if (labelC != null)
            labelC.gameObject.active = false;
    }

    public void HideLabelD()
    {
        if (labelD != null)
            labelD.gameObject.active = false;
    }

    public void SetLabelsActive(bool active)
    {
        gameObject.active = active;
    }
}
