using VantleEngine;

// A race car's engine sounds; until they are built, the car's engine event name and a slow-time sound
// switch that changes nothing.
public class CarEngineAudio : MonoBehaviour
{
    public string EngineEvent;

    public static void EnterSlowTimeSound()
    {
    }
}
