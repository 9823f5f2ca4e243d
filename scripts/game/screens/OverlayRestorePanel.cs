using System.Collections;
using VantleEngine;

// The panel whose class keeps the menus' overlay object, brought back a moment after the panel asks for it.
public class OverlayRestorePanel : MonoBehaviour
{
    public static GameObject overlayObject;

    public IEnumerator ActivateAfterDelay(float delay)
    {
        yield return new WaitForSeconds(delay);
        if (overlayObject != null)
            overlayObject.active = true;
    }
}
