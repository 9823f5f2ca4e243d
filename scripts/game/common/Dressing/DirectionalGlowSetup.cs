using VantleEngine;

// Placed in scenes where a glow goes: when it starts it puts a directional glow with its angle and curve on
// its object and removes itself.
public class DirectionalGlowSetup : MonoBehaviour
{
    public AnimationCurve falloff = new AnimationCurve();
    public float angle = 45f;

    public void Start()
    {
        DirectionalGlow glow = gameObject.AddComponent<DirectionalGlow>();
        glow.SetAngle(angle);
        glow.falloff = falloff;
        DestroyImmediate(this);
    }

    public void OnDrawGizmos()
    {
        Gizmos.color = Color.yellow;
        Gizmos.DrawLine(transform.position, transform.position + transform.forward * 0.3f);
    }
}
