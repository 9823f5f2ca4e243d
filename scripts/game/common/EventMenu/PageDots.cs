using System.Collections.Generic;
using VantleEngine;

namespace GameCommon
{
    // The event screen's row of tier dots: the current page's dot larger and in the tier's colour, the row
    // fading in and out with each dot trailing the one before it by 0.2. States: 0 hidden, 1 shown, 2 fading
    // in, 3 fading out.
    public class PageDots : MonoBehaviour
    {
        public const float Spacing = 0.12f;
        public const float SelectedSize = 0.16f;
        public const float FadeInRate = 3f;
        public const float FadeOutRate = 5f;
        public const float Trail = 0.2f;

        public List<SpriteRoot> dots = new List<SpriteRoot>();
        public int selected;
        public int state;
        public float sinceFade;
        public float alpha;

        public void Start()
        {
            Layout();
        }

        public void Layout()
        {
            int n = dots.Count;
            for (int i = 0; i < n; i++)
            {
                SpriteRoot dot = dots[i];
                if (dot == null)
                    continue;
                dot.transform.localPosition = new Vector3(-n * Spacing / 2f + (i + 0.5f) * Spacing, 0f, 0f);
                // A page selected before the start's layout keeps its larger dot.
                float size = i == selected ? SelectedSize : Spacing;
                dot.SetSize(size, size);
            }
            FadeStep(true);
        }

        public void SelectPage(int index)
        {
            SpriteRoot old = Dot(selected);
            if (old != null)
            {
                old.SetColor(new Color(1f, 1f, 1f, 1f));
                old.SetSize(Spacing, Spacing);
            }
            selected = index;
            SpriteRoot now = Dot(selected);
            if (now != null)
            {
                now.SetColor(GetPageColour());
                now.SetSize(SelectedSize, SelectedSize);
            }
        }

        public Color GetPageColour()
        {
            Color c;
            return CarTierColour.TierColours.TryGetValue((eCarTier)selected, out c) ? c : Color.white;
        }

        public void FadeIn()
        {
            state = 2;
            sinceFade = 0f;
        }

        public void FadeOut()
        {
            state = 3;
            sinceFade = 0f;
        }

        public void Step(float dt)
        {
            if (state == 2)
            {
                alpha += dt * FadeInRate;
                if (FadeStep(true))
                    state = 1;
            }
            else if (state == 3)
            {
                alpha -= dt * FadeOutRate;
                if (FadeStep(false))
                    state = 0;
            }
            sinceFade += dt;
        }

        public void Update()
        {
            Step(Time.deltaTime);
        }

        // Tints every dot with its share of the fade; true once every dot has reached the end.
        public bool FadeStep(bool fadingIn)
        {
            bool done = true;
            Color page = GetPageColour();
            for (int i = 0; i < dots.Count; i++)
            {
                float a = fadingIn ? alpha - i * Trail : alpha + i * Trail;
                if (fadingIn ? a < 1f : a > 0f)
                    done = false;
                a = Mathf.Clamp01(a);
                if (dots[i] == null)
                    continue;
                Color c = i == selected ? page : Color.white;
                c.a = a;
                dots[i].SetColor(c);
            }
            return done;
        }

        private SpriteRoot Dot(int index)
        {
            return index >= 0 && index < dots.Count ? dots[index] : null;
        }
    }
}
