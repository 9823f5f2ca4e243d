using VantleEngine;

// A marker that travels along a bar: placed at once or moved there over a few frames, faded by a fraction,
// shown and hidden with its children. Two reference coordinates are kept for the callers that lay it out.
public class ProgressMarker : MonoBehaviour
{
    public SpriteRoot[] sprites;
    public float moveRate = 12f;
    public float referenceX;
    public float referenceY;
    public Vector3 target;
    public bool moving;
    public float fade;

    public void SetPosition(float x, float y)
    {
        moving = false;
        target = new Vector3(x, y, transform.localPosition.z);
        transform.localPosition = UIUtils.RoundVector3(x, y, target.z);
    }

    public void MoveTo(float x, float y)
    {
        target = new Vector3(x, y, transform.localPosition.z);
        moving = true;
    }

    // 0 fully shown, 1 gone.
    public void SetFade(float fraction)
    {
        fade = Mathf.Clamp01(fraction);
        if (sprites == null)
            return;
        foreach (SpriteRoot s in sprites)
            if (s != null)
            {
                Color c = s.Color;
                s.SetColor(new Color(c.r, c.g, c.b, 1f - fade));
            }
    }

    public void Show()
    {
        gameObject.SetActiveRecursively(true);
        SetFade(0f);
    }

    public void Hide()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void Update()
    {
        if (!moving)
            return;
        Vector3 p = Vector3.Lerp(transform.localPosition, target, Mathf.Clamp01(moveRate * Time.deltaTime));
        if ((p - target).sqrMagnitude < 1e-6f)
        {
            p = target;
            moving = false;
        }
        transform.localPosition = UIUtils.RoundVector3(p.x, p.y, p.z);
    }
}
