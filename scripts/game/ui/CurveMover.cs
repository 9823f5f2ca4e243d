using VantleEngine;

// Flies its object from a start point to an end point along curves over normalised time: the progress curve
// the share of the way, the scale curve a uniform scale, the arc curve a sideways displacement to the right
// of the direction of travel (y up), as long as the path. States: 0 idle, 1 moving, 2 arrived.
public class CurveMover : MonoBehaviour
{
    public AnimationCurve progressCurve;
    public AnimationCurve scaleCurve;
    public AnimationCurve arcCurve;
    public GameObject endObject;
    public float duration = 1f;
    public float elapsed;
    public int moveState;
    public Vector3 startPoint;
    public Vector3 endPoint;
    public Vector3 arcDirection;

    public void Start()
    {
        startPoint = transform.position;
        moveState = 0;
        elapsed = 0f;
    }

    public void SetStart(Vector3 p)
    {
        startPoint = p;
    }

    public void SetStartFrom(GameObject o)
    {
        startPoint = o.transform.position;
    }

    public void SetEnd(Vector3 p)
    {
        endPoint = p;
    }

    public void SetEndFrom(GameObject o)
    {
        endPoint = o.transform.position;
    }

    public void Begin()
    {
        if (endObject != null)
            endPoint = endObject.transform.position;
        Vector3 d = endPoint - startPoint;
        arcDirection = new Vector3(d.y, -d.x, 0f);
        moveState = 1;
        elapsed = 0f;
        Update();
    }

    public void Update()
    {
        if (moveState != 1)
            return;
        elapsed += Time.deltaTime;
        float t = duration > 0f ? Mathf.Min(1f, elapsed / duration) : 1f;
        float s = Evaluate(scaleCurve, t, 1f), p = Evaluate(progressCurve, t, t), a = Evaluate(arcCurve, t, 0f);
        transform.localScale = new Vector3(s, s, s);
        transform.position = endPoint * p + startPoint * (1f - p) + arcDirection * a;
        if (t >= 1f)
            moveState = 2;
    }

    // A missing curve reads as full size, a straight line at even speed and no arc.
    private static float Evaluate(AnimationCurve curve, float t, float missing)
    {
        return curve != null ? curve.Evaluate(t) : missing;
    }

    public bool IsMoving()
    {
        return moveState == 1;
    }

    public bool HasArrived()
    {
        return moveState == 2;
    }
}
