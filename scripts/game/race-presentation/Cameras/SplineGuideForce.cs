using VantleEngine;

// Pushes a rigid body along its tracked path (full strength inside the inner radius, fading to nothing at the
// outer) and pulls it towards the path, harder the further it strays.
public class SplineGuideForce : MonoBehaviour
{
    public float ForwardReach = 1f;
    public float AlongStrength = 1f;
    public float AlongExponent = 1f;
    public float AheadDistance;
    public float TowardStrength = 1f;
    public float TowardExponent = 1f;

    private SplineTracker m_Tracker;
    private Rigidbody m_Body;

    public void Start()
    {
        m_Tracker = GetComponent<SplineTracker>();
        m_Body = GetComponent<Rigidbody>();
    }

    // The along and pull weights at a distance d from a path point; a band without width gives no along force
    // beyond its radius and an outer radius of 0 no pull.
    public static void Weights(float d, float inner, float outer, out float along, out float pull)
    {
        if (d < inner)
            along = 1f;
        else
            along = outer != inner ? Mathf.Max(0f, 1f - (d - inner) / (outer - inner)) : 0f;
        pull = outer != 0f ? d / outer : 0f;
    }

    public void FixedUpdate()
    {
        if (m_Tracker == null || m_Body == null)
            return;
        BakedSpline.Point p;
        m_Tracker.GetPoint(out p);
        Vector3 position = transform.position;
        float d = (position - p.Position).magnitude;
        float a, w;
        Weights(d, p.InnerRadius, p.OuterRadius, out a, out w);
        if (a > 0f)
        {
            a = Mathf.Pow(a, AlongExponent);
            Vector3 along = p.Tangent * AlongStrength * a;
            m_Body.AddForce(along);
            Debug.DrawRay(position, along, Color.red);
        }
        if (w > 0f)
        {
            Vector3 target = m_Tracker.GetPositionAhead(AheadDistance);
            w = Mathf.Pow(w, TowardExponent);
            Vector3 pull = Vector3.Normalize(target - position) * TowardStrength * w;
            Vector3 at = position + transform.forward * ForwardReach;
            m_Body.AddForceAtPosition(pull, at);
            Debug.DrawLine(position, target, Color.white);
            Debug.DrawRay(at, pull, Color.blue);
        }
    }
}
