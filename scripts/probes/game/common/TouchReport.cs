#if VANTLE_ENGINE_API
using VantleEngine;

// Logs every touch the engine reports for a frame, so a run of the player shows what scripts see of the
// screen's touches.
public class TouchReport : MonoBehaviour
{
    void Update()
    {
        foreach (Touch touch in Input.touches)
            Debug.Log("TouchReport frame " + Time.frameCount + ": finger " + touch.fingerId + " " + touch.phase +
                      " at " + touch.position.x + "," + touch.position.y);
    }
}
#endif
