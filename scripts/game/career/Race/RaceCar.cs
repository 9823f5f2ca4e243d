using VantleEngine;

// A race car's behaviour; until the race flow is built only its two car figures.
public class RaceCar : MonoBehaviour
{
    public int CarValue1;
    public int CarValue2;
}
