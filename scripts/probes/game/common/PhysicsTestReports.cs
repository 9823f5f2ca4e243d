#if VANTLE_ENGINE_API
using VantleEngine;

// The physics test level's scripts: what collides and enters triggers, and which button a touch picks.
public class CollisionLog : MonoBehaviour
{
    void OnCollisionEnter(Collision collision)
    {
        Debug.Log(name + " OnCollisionEnter " + (collision.collider != null ? collision.collider.name : "nothing"));
    }

    void OnCollisionExit(Collision collision)
    {
        Debug.Log(name + " OnCollisionExit " + (collision.collider != null ? collision.collider.name : "nothing"));
    }
}

public class TriggerLog : MonoBehaviour
{
    void OnTriggerEnter(Collider other) { Debug.Log(name + " OnTriggerEnter " + other.name); }
    void OnTriggerExit(Collider other) { Debug.Log(name + " OnTriggerExit " + other.name); }
}

// Picks the nearest button box under each new touch with the all-hits ray query.
public class ButtonPicker : MonoBehaviour
{
    void Update()
    {
        GameObject eye = GameObject.Find("Main Camera");
        Camera camera = eye != null ? eye.GetComponent<Camera>() : null;
        if (camera == null)
            return;
        foreach (Touch touch in Input.touches)
        {
            if (touch.phase != TouchPhase.Began)
                continue;
            Ray ray = camera.ScreenPointToRay(new Vector3(touch.position.x, touch.position.y, 0));
            RaycastHit[] hits = Physics.RaycastAll(ray, float.PositiveInfinity, -1);
            Collider picked = null;
            float nearest = float.PositiveInfinity;
            foreach (RaycastHit hit in hits)
                if (hit.collider.name.StartsWith("Button") && hit.distance < nearest)
                {
                    nearest = hit.distance;
                    picked = hit.collider;
                }
            Debug.Log("ButtonPicker picked " + (picked != null ? picked.name : "nothing"));
        }
    }
}
#endif
