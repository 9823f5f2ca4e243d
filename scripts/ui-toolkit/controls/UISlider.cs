using VantleEngine;

// The toolkit's value slider (a shell: it takes the value its thumb reports).
public class UISlider : MonoBehaviour
{
    public float value;

    public virtual void OnKnobMoved(UISliderThumb knob, float newValue)
    {
        value = newValue;
    }
}
