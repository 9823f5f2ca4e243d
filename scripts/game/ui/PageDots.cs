using System.Collections.Generic;
using VantleEngine;

namespace GameUI
{
    // A row of page dots 0.12 units apart, centred on the row; the current page's dot is full size and
    // highlighted, the others three quarters of it and white.
    public class PageDots : MonoBehaviour
    {
        public const float Spacing = 0.12f;
        public const float SmallScale = 0.75f;

        public static readonly Color HighlightColour;

        public GameObject dotPrefab;
        public List<SpriteRoot> dots = new List<SpriteRoot>();
        public Vector2 dotSize;

        static PageDots()
        {
            HighlightColour = new Color(44f / 255f, 195f / 255f, 254f / 255f, 1f);
        }

        public void Build(int count)
        {
            foreach (SpriteRoot dot in dots)
                if (dot != null)
                    Destroy(dot.gameObject);
            dots.Clear();
            float start = -Spacing * (count - 1) / 2f;
            while (dots.Count < count)
            {
                GameObject o = dotPrefab != null ? Instantiate(dotPrefab) as GameObject : null;
                SpriteRoot sprite = o != null ? (SpriteRoot)o.GetComponent(typeof(SpriteRoot)) : null;
                if (sprite == null)
                {
                    Debug.LogError("PageDots '" + name + "': the dot prefab makes no sprite; no dots are built.");
                    if (o != null)
                        Destroy(o);
                    break;
                }
                o.transform.parent = transform;
                UIUtils.SetLocalX(o, start + dots.Count * Spacing);
                UIUtils.SetLocalY(o, 0f);
                UIUtils.SetLocalZ(o, 0f);
                dots.Add(sprite);
            }
            dotSize = count >= 1 && dots.Count > 0 ? new Vector2(dots[0].width, dots[0].height) : Vector2.zero;
        }

        public void SetCurrent(int index)
        {
            if (index < 0 || index >= dots.Count)
                return;
            for (int i = 0; i < dots.Count; ++i)
            {
                if (i == index)
                {
                    dots[i].SetSize(dotSize.x, dotSize.y);
                    dots[i].SetColor(HighlightColour);
                }
                else
                {
                    dots[i].SetSize(SmallScale * dotSize.x, SmallScale * dotSize.y);
                    dots[i].SetColor(Color.white);
                }
            }
        }
    }
}
