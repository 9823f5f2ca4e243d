using VantleEngine;

// The tier reveal on two bars: the bars slide to their places, a spark with particles, a progress marker and
// a shake of the interface run from one corner of the bars to the other, the tier's title slides in from
// behind the first bar and a highlight fades in. States: 0 reset, 1 bars moving, 2 spark running, 3 title
// sliding in, 4 highlight fading in, 5 done (final).
public class TierRevealAnimator : MonoBehaviour
{
    public const string MarkerPrefab = "ui/finale/marker";
    public const string ColourProperty = "_Color";
    public const string TitleEdgeProperty = "_ClipHeight";
    public const string ResetSoundEvent = "UI_TierReveal";

    public TriSpriteBar firstBar;
    public TriSpriteBar secondBar;
    public SpriteText titleText;
    public SpriteText figureText;
    public Component spark;
    public ParticleSystem sparkParticles;
    public SpriteRoot highlight;
    public ProgressMarker marker;
    public AnimationCurve sparkCurve;
    public AnimationCurve markerVisibilityCurve;
    public AnimationCurve highlightCurve;
    public AnimationCurve barCurve;
    public AnimationCurve sparkFadeCurve;
    public AnimationCurve shakeCurve;
    public GameObject markerOrigin;
    public InterfaceShake shake;
    public float sparkTargetScaleX;
    public float sparkTargetScaleY;
    public Vector3 firstBarTarget;
    public Vector3 secondBarTarget;
    public float titleSlideSeconds;
    public int state;
    public float timer;
    public float barTimer;
    public float sparkSeconds;
    public float barSeconds;
    public float highlightSeconds;
    public Vector3 sparkBaseScale;
    public Vector3 titleRestPosition;

    private bool m_ResetSoundPosted;

    public TierRevealAnimator()
    {
        titleSlideSeconds = 0.5f;
    }

    // Both start-up steps run when the animator wakes, before the panel's first frame.
    public void Awake()
    {
        PrepareMarker();
        PrepareCurves();
    }

    private static float LastKeyTime(AnimationCurve curve)
    {
        if (curve == null || curve.length == 0)
            return 0f;
        return curve[curve.length - 1].time;
    }

    private Material SparkMaterial()
    {
        return spark.GetComponent<Renderer>().material;
    }

    public void PrepareMarker()
    {
        var prefab = Resources.Load(MarkerPrefab) as GameObject;
        if (prefab == null)
            Debug.LogError("TierRevealAnimator: no marker prefab " + MarkerPrefab);
        else
        {
            var made = Object.Instantiate(prefab) as GameObject;
            marker = made.GetComponent<ProgressMarker>();
            made.transform.parent = transform;
            made.transform.localPosition = new Vector3(0f, 0f, -0.1f);
            made.layer = gameObject.layer;
        }
        SparkMaterial().SetColor(ColourProperty, Color.white);
        sparkBaseScale = spark.transform.localScale;
        titleRestPosition = titleText.transform.localPosition;
        firstBar.SavePosition();
        secondBar.SavePosition();
        Reset();
    }

    public void PrepareCurves()
    {
        state = 0;
        spark.transform.position = Vector3.zero;
        sparkParticles.transform.position = Vector3.zero;
        sparkSeconds = LastKeyTime(sparkCurve);
        barSeconds = LastKeyTime(barCurve);
        highlightSeconds = LastKeyTime(highlightCurve);
        float barTop = firstBar.transform.localPosition.y + firstBar.middle.height / 2f;
        titleText.GetComponent<Renderer>().material.SetFloat(TitleEdgeProperty,
                                                             barTop / (UIScale.GetUnitsPerScreenHeight() / 2f));
    }

    public void Play()
    {
        SetState(1);
    }

    public void Rewind()
    {
        SetState(0);
    }

    public void LayoutBars()
    {
        firstBar.Layout();
        secondBar.Layout();
    }

    public void ResetBarTimer()
    {
        barTimer = 0f;
    }

    // The bottom-left corner of the second bar's left cap.
    public Vector3 GetStartCorner()
    {
        Vector3 p = secondBar.GetLeftCapOffset();
        return new Vector3(p.x - secondBar.leftCap.width / 2f, p.y - secondBar.leftCap.height / 2f, p.z);
    }

    // The top-right corner of the first bar's right cap.
    public Vector3 GetEndCorner()
    {
        Vector3 q = firstBar.GetRightCapOffset();
        return new Vector3(q.x + firstBar.rightCap.width / 2f, q.y + firstBar.rightCap.height / 2f, q.z);
    }

    private Vector3 SparkPoint()
    {
        return Vector3.Lerp(GetStartCorner(), GetEndCorner(), sparkSeconds > 0f ? timer / sparkSeconds : 1f);
    }

    public void PlaceSpark()
    {
        Vector3 p = SparkPoint();
        spark.transform.localPosition = p + new Vector3(0f, 0f, -0.1f);
        sparkParticles.transform.localPosition = p + new Vector3(0f, 0f, -0.2f);
    }

    // On the frame the title is shown it starts 1.0 higher; from the next frame on by its lines' height.
    public Vector3 GetTitleStart()
    {
        float lift = timer == 0f ? 1f : titleText.LineStep * titleText.GetLineCount();
        return new Vector3(titleRestPosition.x, titleRestPosition.y + firstBar.middle.height / 2f + lift,
                           titleRestPosition.z);
    }

    public void SetState(int s)
    {
        if (state == 5)
            return;
        state = s;
        if (s != 0)
            m_ResetSoundPosted = false;
        switch (s)
        {
        case 0:
            Reset();
            PostResetSound();
            break;
        case 1: barTimer = 0f; break;
        case 2: StartSpark(); break;
        case 3: ShowTitle(); break;
        case 4: ShowHighlight(); break;
        }
    }

    public void Reset()
    {
        spark.gameObject.SetActiveRecursively(false);
        sparkParticles.Stop();
        figureText.gameObject.SetActiveRecursively(false);
        titleText.gameObject.SetActiveRecursively(false);
        highlight.gameObject.SetActiveRecursively(false);
        if (marker != null)
        {
            marker.Hide();
            Vector3 start = GetStartCorner();
            marker.SetPosition(start.x, start.y);
        }
        firstBar.RestorePosition();
        secondBar.RestorePosition();
        spark.transform.localScale = sparkBaseScale;
    }

    // Posted once as the reset is entered, not on every frame spent in it, nor again by a rewind while at rest.
    private void PostResetSound()
    {
        if (m_ResetSoundPosted)
            return;
        m_ResetSoundPosted = true;
        if (Sonority.AudioEventManager.TryFindInstance())
            Sonority.AudioEventManager.Instance.PostEventAction(ResetSoundEvent, Sonority.EventAction.Play, null,
                                                                null);
    }

    public void MoveBars()
    {
        float c = barCurve.Evaluate(barTimer);
        firstBar.transform.localPosition = firstBar.savedPosition + (firstBarTarget - firstBar.savedPosition) * c;
        secondBar.transform.localPosition = secondBar.savedPosition + (secondBarTarget - secondBar.savedPosition) * c;
    }

    public void StartSpark()
    {
        timer = 0f;
        if (marker != null && markerOrigin != null)
        {
            marker.referenceX = markerOrigin.transform.localPosition.x;
            marker.referenceY = markerOrigin.transform.localPosition.y;
        }
        spark.gameObject.SetActiveRecursively(true);
        PlaceSpark();
        sparkParticles.Play();
        figureText.gameObject.SetActiveRecursively(true);
        InterfaceRoot root = InterfaceRoot.Instance;
        if (root != null)
        {
            shake = (InterfaceShake)root.gameObject.AddComponent(typeof(InterfaceShake));
            shake.Init(shakeCurve);
            shake.StartTime = Time.time;
        }
        if (marker != null)
            marker.Show();
    }

    public void ScaleSpark()
    {
        float c = sparkCurve.Evaluate(timer);
        Vector3 s = spark.transform.localScale;
        spark.transform.localScale = new Vector3(Mathf.Lerp(sparkBaseScale.x, sparkTargetScaleX, c),
                                                 Mathf.Lerp(sparkBaseScale.y, sparkTargetScaleY, c), s.z);
    }

    public void MoveMarker()
    {
        if (marker == null)
            return;
        Vector3 p = SparkPoint();
        marker.MoveTo(p.x, p.y);
    }

    public void UpdateMarkerVisibility()
    {
        if (marker == null)
            return;
        if (markerVisibilityCurve.Evaluate(timer) >= 0.5f)
            marker.Show();
        else
            marker.Hide();
    }

    public void FadeSpark()
    {
        float f = sparkFadeCurve.Evaluate(timer);
        Material m = SparkMaterial();
        Color c = m.color;
        m.SetColor(ColourProperty, new Color(c.r, c.g, c.b, Mathf.Lerp(0f, 1f, f)));
        if (marker != null)
            marker.SetFade(1f - f);
    }

    public void ShowTitle()
    {
        spark.gameObject.SetActiveRecursively(false);
        if (marker != null)
            marker.Hide();
        sparkParticles.Stop();
        titleText.gameObject.active = true;
        timer = 0f;
        SlideTitle();
    }

    public void SlideTitle()
    {
        titleText.transform.localPosition =
            Vector3.Lerp(GetTitleStart(), titleRestPosition, titleSlideSeconds > 0f ? timer / titleSlideSeconds : 1f);
    }

    public void ShowHighlight()
    {
        Color c = highlight.Color;
        highlight.GetComponent<Renderer>().material.SetColor(ColourProperty, new Color(c.r, c.g, c.b, 0f));
        highlight.gameObject.SetActiveRecursively(true);
        timer = 0f;
    }

    public void FadeHighlight()
    {
        Material m = highlight.GetComponent<Renderer>().material;
        Color c = m.color;
        m.SetColor(ColourProperty, new Color(c.r, c.g, c.b, Mathf.Lerp(0f, 1f, highlightCurve.Evaluate(timer))));
    }

    public void Update()
    {
        Tick();
    }

    public void Tick()
    {
        switch (state)
        {
        case 0:
            PlaceSpark();
            break;
        case 1:
            barTimer = Mathf.Min(barTimer + Time.deltaTime, barSeconds);
            MoveBars();
            if (barTimer >= barSeconds)
            {
                firstBar.transform.localPosition = firstBarTarget;
                secondBar.transform.localPosition = secondBarTarget;
                SetState(2);
            }
            break;
        case 2:
            timer = Mathf.Min(timer + Time.deltaTime, sparkSeconds);
            ScaleSpark();
            MoveMarker();
            PlaceSpark();
            UpdateMarkerVisibility();
            FadeSpark();
            if (timer >= sparkSeconds)
                SetState(3);
            break;
        case 3:
            timer = Mathf.Min(timer + Time.deltaTime, titleSlideSeconds);
            SlideTitle();
            if (timer >= titleSlideSeconds)
                SetState(4);
            break;
        case 4:
            timer = Mathf.Min(timer + Time.deltaTime, highlightSeconds);
            FadeHighlight();
            if (timer >= highlightSeconds)
                SetState(5);
            break;
        }
    }
}
