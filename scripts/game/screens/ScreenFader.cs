using VantleEngine;

namespace GameScreens
{
    // The race's full-screen colour cover: shown at once, hidden, or faded in or out along a curve after a
    // start delay. One instance is shared through the static.
    public class ScreenFader : MonoBehaviour
    {
        public const string ColourProperty = "_Color";
        public const int Idle = 0;
        public const int FadingIn = 1;
        public const int FadingOut = 2;

        public static ScreenFader instance;

        public Renderer target;
        public AnimationCurve curve;
        public Color from;
        public float duration;
        public float elapsed = float.PositiveInfinity;
        public Color to;
        public int mode;

        public void Awake()
        {
            instance = this;
            Hide();
        }

        public static ScreenFader GetInstance()
        {
            return instance;
        }

        public static void SetInstance(ScreenFader fader)
        {
            instance = fader;
        }

        private Material TargetMaterial()
        {
            return target != null ? target.material : null;
        }

        private Color CurrentColour()
        {
            Material material = TargetMaterial();
            return material != null ? material.GetColor(ColourProperty) : Color.black;
        }

        private void WriteColour(Color colour)
        {
            Material material = TargetMaterial();
            if (material != null)
                material.SetColor(ColourProperty, colour);
        }

        public void ShowFull()
        {
            gameObject.SetActiveRecursively(true);
            Color colour = CurrentColour();
            colour.a = 1f;
            WriteColour(colour);
            elapsed = float.PositiveInfinity;
            mode = Idle;
        }

        public void Hide()
        {
            gameObject.SetActiveRecursively(false);
            elapsed = float.PositiveInfinity;
            mode = Idle;
        }

        public void FadeIn(float duration, float delay)
        {
            gameObject.SetActiveRecursively(true);
            Color colour = CurrentColour();
            from = new Color(colour.r, colour.g, colour.b, 0f);
            to = new Color(colour.r, colour.g, colour.b, 1f);
            Begin(duration, delay, FadingIn);
        }

        public void FadeOut(float duration, float delay)
        {
            gameObject.SetActiveRecursively(true);
            Color colour = CurrentColour();
            from = colour;
            to = new Color(colour.r, colour.g, colour.b, 0f);
            Begin(duration, delay, FadingOut);
        }

        private void Begin(float length, float delay, int fadeMode)
        {
            duration = length;
            elapsed = -delay;
            mode = fadeMode;
            Step(0f);
        }

        public void Update()
        {
            if (elapsed < duration)
                Step(Time.deltaTime);
        }

        public void Step(float dt)
        {
            elapsed = Mathf.Min(elapsed + dt, duration);
            // A fade of no length with its delay over stands at its end.
            float t = duration > 0f ? Mathf.Max(elapsed / duration, 0f) : (elapsed >= duration ? 1f : 0f);
            float b = curve != null ? curve.Evaluate(t) : t;
            WriteColour(Color.Lerp(from, to, b));
            if (elapsed != duration)
                return;
            if (mode == FadingIn)
                ShowFull();
            else if (mode == FadingOut)
                Hide();
            else
                elapsed = float.PositiveInfinity;
        }
    }
}
