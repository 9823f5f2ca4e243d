using VantleEngine;

// One row of a list of options: its object at the row's left end, its label right-aligned.
public class RowWidget : MonoBehaviour
{
    public GameObject rowObject;
    public SpriteText label;
    public float rowWidth = 1.6f;

    public void AlignToRow()
    {
        if (rowObject != null)
        {
            Vector3 p = rowObject.transform.localPosition;
            rowObject.transform.localPosition =
                new Vector3(OnOffSwitch.RowInset - rowWidth * 0.5f, p.y, OnOffSwitch.RowDepth);
        }
        if (label != null)
            label.SetAlignment(SpriteText.LineAlignment.Right);
    }
}
