using VantleEngine;

// A flash behind a panel's number: mode 0 pulses softly while something counts, mode 1 is one bright burst
// that grows and fades. Restart runs the current mode from its beginning; Stop hides it.
public class BurstEffect : MonoBehaviour
{
    public const float PulseSeconds = 0.6f;
    public const float BurstSeconds = 0.5f;

    public SpriteRoot flashSprite;
    public Transform inner;
    public Color tint = Color.white;
    public float baseScale = 1f;
    public int mode;
    public bool running;
    public float elapsed;

    public void SetMode(int value)
    {
        mode = value;
    }

    public void SetInnerPosition(Vector3 position)
    {
        if (inner != null)
            inner.localPosition = position;
    }

    public void Restart()
    {
        elapsed = 0f;
        running = true;
        if (flashSprite != null)
            flashSprite.gameObject.SetActiveRecursively(true);
        Apply();
    }

    public void Stop()
    {
        running = false;
        if (flashSprite != null)
            flashSprite.gameObject.SetActiveRecursively(false);
    }

    public void Update()
    {
        if (!running)
            return;
        elapsed += Time.deltaTime;
        Apply();
        if (mode == 1 && elapsed >= BurstSeconds)
            Stop();
    }

    private void Apply()
    {
        if (flashSprite == null)
            return;
        float alpha, scale;
        if (mode == 1)
        {
            float t = Mathf.Clamp01(elapsed / BurstSeconds);
            alpha = 1f - t;
            scale = baseScale * (1f + 1.5f * t);
        }
        else
        {
            float t = (elapsed % PulseSeconds) / PulseSeconds;
            alpha = 0.25f + 0.15f * Mathf.Sin(t * 6.2831853f);
            scale = baseScale;
        }
        flashSprite.SetColor(new Color(tint.r, tint.g, tint.b, alpha));
        flashSprite.transform.localScale = new Vector3(scale, scale, 1f);
    }
}
