using VantleEngine;

// Four objects of the result screen's prefab that its code finds through this holder.
public class RaceResultAnchors : MonoBehaviour
{
    public GameObject anchorA;
    public GameObject anchorB;
    public GameObject anchorC;
    public GameObject anchorD;
}
