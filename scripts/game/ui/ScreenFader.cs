using VantleEngine;

namespace GameUI
{
    // The full-screen cover the navigator shows per screen: shown opaque, hidden, or faded along a curve with
    // the fading shader; the opaque shader whenever it rests opaque.
    public class ScreenFader : MonoBehaviour
    {
        public const string ColourProperty = "_Color";

        public AnimationCurve fadeCurve;
        public Shader opaqueShader;
        public Shader fadingShader;
        public AnimatedSprite sprite;
        public Color fromColour;
        public float duration;
        public float clock = float.PositiveInfinity;
        public Color toColour;
        public bool setUpDone;

        public void Awake()
        {
            setUpDone = false;
            Hide();
        }

        public void Start()
        {
            EnsureSetUp();
        }

        public void EnsureSetUp()
        {
            if (setUpDone)
                return;
            sprite = GetComponent(typeof(AnimatedSprite)) as AnimatedSprite;
            if (sprite != null)
                sprite.Setup(UIScale.GetUnitsPerScreenWidth(), UIScale.GetUnitsPerScreenHeight(),
                             new Vector2(0f, Screen.height - 1), new Vector2(Screen.width, Screen.height));
            setUpDone = true;
        }

        public void Show()
        {
            EnsureSetUp();
            enabled = false;
            if (renderer != null)
            {
                renderer.enabled = true;
                SetShader(opaqueShader);
            }
        }

        public void Hide()
        {
            enabled = false;
            clock = float.PositiveInfinity;
            if (renderer != null)
            {
                renderer.enabled = false;
                SetShader(opaqueShader);
            }
        }

        public void FadeToOpaque(float fadeDuration, float delay)
        {
            StartFade(fadeDuration, delay, 0f, 1f);
        }

        public void FadeToClear(float fadeDuration, float delay)
        {
            StartFade(fadeDuration, delay, 1f, 0f);
        }

        private void StartFade(float fadeDuration, float delay, float fromAlpha, float toAlpha)
        {
            enabled = true;
            if (renderer != null)
                renderer.enabled = true;
            SetShader(fadingShader);
            Color c = CurrentColour();
            fromColour = new Color(c.r, c.g, c.b, fromAlpha);
            toColour = new Color(c.r, c.g, c.b, toAlpha);
            duration = fadeDuration;
            clock = -delay;
            Step(0f);
        }

        public void Update()
        {
            if (clock < duration)
                Step(Time.deltaTime);
        }

        // Colour at a clock value: the from-colour through the delay; a duration of 0 or less is already at
        // its end.
        public static Color ColourAt(Color from, Color to, AnimationCurve curve, float clockValue, float fadeDuration)
        {
            float t = fadeDuration > 0f ? clockValue / fadeDuration : 1f;
            if (t < 0f)
                t = 0f;
            return Color.Lerp(from, to, curve != null ? curve.Evaluate(t) : t);
        }

        public void Step(float dt)
        {
            clock += dt;
            if (clock > duration)
                clock = duration;
            Color colour = ColourAt(fromColour, toColour, fadeCurve, clock, duration);
            Material m = renderer != null ? renderer.material : null;
            if (m != null)
                m.SetColor(ColourProperty, colour);
            if (clock < duration)
                return;
            enabled = false;
            if (colour.a == 0f)
            {
                if (renderer != null)
                    renderer.enabled = false;
                SetShader(opaqueShader);
            }
            else
                SetShader(colour.a == 1f ? opaqueShader : fadingShader);
        }

        private Color CurrentColour()
        {
            Material m = renderer != null ? renderer.material : null;
            return m != null ? m.GetColor(ColourProperty) : Color.black;
        }

        private void SetShader(Shader shader)
        {
            if (shader != null && renderer != null && renderer.material != null)
                renderer.material.shader = shader;
        }
    }
}
