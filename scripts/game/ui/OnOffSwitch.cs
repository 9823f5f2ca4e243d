using VantleEngine;

// A two-picture switch of an option row: the on picture or the off picture shown.
public class OnOffSwitch : MonoBehaviour
{
    public const float RowInset = 0.15f;
    public const float RowDepth = -0.1f;

    public GameObject onObject;
    public GameObject offObject;
    public float rowWidth = 1.6f;
    public bool isOn;

    public void SetOn(bool on)
    {
        isOn = on;
        if (onObject != null)
            onObject.SetActiveRecursively(on);
        if (offObject != null)
            offObject.SetActiveRecursively(!on);
    }

    // Both pictures at the row's left end.
    public void AlignToRow()
    {
        Place(onObject);
        Place(offObject);
    }

    private void Place(GameObject o)
    {
        if (o == null)
            return;
        Vector3 p = o.transform.localPosition;
        o.transform.localPosition = new Vector3(RowInset - rowWidth * 0.5f, p.y, RowDepth);
    }
}
