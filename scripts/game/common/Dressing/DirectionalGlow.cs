using System.Collections.Generic;
using VantleEngine;

// A glow sprite that faces each camera rendering it and shows only while that camera looks against the glow's
// own direction (a lamp shining at the viewer): scaled by how directly it is looked into, along the falloff
// curve, and hidden outside its cone or when one of its occluders cuts the line to the camera.
public class DirectionalGlow : MonoBehaviour
{
    // How far along the line to the camera an occluder hides the glow.
    public const float OccluderReach = 30f;

    public AnimationCurve falloff = new AnimationCurve();
    public List<Collider> occluders;
    public float angle = 75f;
    public float edgeFactor;
    public float baseScale;
    public Vector3 localDirection;

    public void Awake()
    {
        occluders = new List<Collider>();
    }

    public void Start()
    {
        baseScale = transform.localScale.x;
        Transform parent = transform.parent;
        localDirection = parent != null ? parent.InverseTransformDirection(transform.forward) : transform.forward;
        if (falloff == null || falloff.length == 0)
            falloff = DefaultFalloff();
        falloff.preWrapMode = WrapMode.Once;
        falloff.postWrapMode = WrapMode.Once;
        SetAngle(angle);
    }

    public static AnimationCurve DefaultFalloff()
    {
        return new AnimationCurve(new Keyframe[] {
            new Keyframe(0.002219083f, 1.001775f, -0.02535195f, -0.02535195f),
            new Keyframe(0.6521954f, 0.8256066f, -0.719081f, -0.719081f),
            new Keyframe(0.9965186f, 0.0004976988f, -4.298107f, -4.298107f),
        });
    }

    public void SetAngle(float degrees)
    {
        angle = degrees;
        edgeFactor = (90f - degrees) / 90f;
    }

    public void AddOccluders(Collider[] colliders)
    {
        if (colliders == null)
            return;
        foreach (Collider collider in colliders)
            if (collider != null)
                occluders.Add(collider);
    }

    public void ClearOccluders()
    {
        occluders.Clear();
    }

    // Sent for every camera that renders the sprite, with that camera current.
    public void OnWillRenderObject()
    {
        Camera camera = Camera.current;
        if (camera != null)
            UpdateFor(camera);
    }

    public void UpdateFor(Camera camera)
    {
        Transform parent = transform.parent;
        Vector3 direction = parent != null ? parent.TransformDirection(localDirection) : localDirection;
        Transform view = camera.transform;
        float t = -Vector3.Dot(direction, view.forward);
        float w = 1f - (t - edgeFactor) / (1f - edgeFactor);
        if (w > 1f)
        {
            transform.localScale = Vector3.zero;
            return;
        }
        if (occluders.Count > 0)
        {
            Vector3 position = transform.position;
            Ray ray = new Ray(position, (view.position - position).normalized);
            foreach (Collider occluder in occluders)
            {
                RaycastHit hit;
                if (occluder != null && occluder.Raycast(ray, out hit, OccluderReach))
                {
                    transform.localScale = Vector3.zero;
                    return;
                }
            }
        }
        float s = falloff.Evaluate(w);
        transform.LookAt(view);
        transform.localScale = new Vector3(s, s, s) * baseScale;
    }
}
