using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

namespace GameScreens
{
    // One card of the race-event presentation strip: four item pictures on backs, each with a badge and a label,
    // a message frame at the end of the row, a header picture with a title and a subtitle, and a caption near
    // the bottom of the screen; all dressed from resources named by the card's number and driven by the
    // presentation's steps. Items 0-3 are the pictures, 4 is the message frame.
    public class EventCard : MonoBehaviour
    {
        public const int ItemCount = 4;
        public const float PixelsPerUnit = 200f;
        public const string ResourceFolder = "ui/cards/";
        public const string FramePattern = ResourceFolder + "card{0}_frame";
        public const string HeaderPattern = ResourceFolder + "card{0}_header";
        public const string ItemPrefix = ResourceFolder + "card";
        public const string ItemSeparator = "_item";
        public const string BackName = ResourceFolder + "back";
        public const string BadgeName = ResourceFolder + "badge";
        public const string LabelChildName = "Label";
        public const string CaptionKeyPattern = "TEXT_CARD_CAPTION_{0}";
        public const string BadgeProperty = "_Highlight";
        public const string TextureProperty = "_MainTex";

        public List<AnimatedSprite> items = new List<AnimatedSprite>();
        public AnimatedSprite header;
        public SpriteText title;
        public SpriteText subtitle;
        public List<AnimatedSprite> backs;
        public List<GameObject> badges;
        // Each badge's sprites, found once when the badge is made: the fades tint them every frame.
        public List<SpriteRoot[]> badgeSprites = new List<SpriteRoot[]>();
        public List<SpriteText> labels;
        public CardMessageFrame messageFrame;
        public SpriteText caption;
        public float gap;
        public bool built;

        private Texture2D m_BackTexture;
        // The alpha each item and the header were last given since the card was set up (NaN: none yet). The
        // fades give them one every frame, also once they are done: an alpha they show already is not written.
        private readonly float[] m_ItemAlphas = new float[ItemCount + 1];
        private float m_HeaderAlpha = float.NaN;

        public EventCard()
        {
            backs = new List<AnimatedSprite>();
            badges = new List<GameObject>();
            labels = new List<SpriteText>();
            gap = 0.2f;
        }

        private static Texture2D Load(string path)
        {
            return Resources.Load(path) as Texture2D;
        }

        private static void Dress(AnimatedSprite sprite, Texture2D texture, float scale)
        {
            // Through the sprite, which takes the texture's pixel size the set-up's pixel region needs. Pixels count
            // from the texture's top-left: the whole texture's lower-left pixel is its last row's first.
            sprite.SetTexture(texture);
            sprite.Setup(texture.width / PixelsPerUnit * scale, texture.height / PixelsPerUnit * scale,
                         new Vector2(0f, texture.height - 1), new Vector2(texture.width, texture.height));
        }

        public void Setup(int a, RaceEventPresentation frameOwner)
        {
            built = true;
            ForgetAlphas();
            int n = a + 1;
            string number = n.ToString(CultureInfo.InvariantCulture);
            if (messageFrame != null)
                messageFrame.Setup(Load(string.Format(CultureInfo.InvariantCulture, FramePattern, n)), frameOwner);
            m_BackTexture = Load(BackName);
            var badgePrefab = Resources.Load(BadgeName) as GameObject;
            for (int i = 0; i < items.Count; i++)
            {
                int k = i + 1;
                Texture2D picture = Load(ItemPrefix + number + ItemSeparator + k);
                if (picture == null)
                    picture = Load(ItemPrefix + 1 + ItemSeparator + k);
                AnimatedSprite item = items[i];
                Dress(item, picture, 1f);
                var back = (AnimatedSprite)item.transform.parent.GetComponent(typeof(AnimatedSprite));
                Dress(back, m_BackTexture, 1f);
                backs.Add(back);
                var badge = (GameObject)Instantiate(badgePrefab);
                badge.transform.parent = back.transform;
                badge.transform.localScale = Vector3.one;
                badge.SetActiveRecursively(false);
                badges.Add(badge);
                badgeSprites.Add(badge.GetComponentsInChildren<SpriteRoot>(true));
                var label = (SpriteText)back.transform.Find(LabelChildName).GetComponent(typeof(SpriteText));
                label.SetText(Localisation.GetCardItemText(n, k));
                labels.Add(label);
                label.gameObject.active = true;
                back.gameObject.active = true;
                item.gameObject.active = true;
                label.gameObject.active = true;
            }
            Texture2D headerTexture = Load(string.Format(CultureInfo.InvariantCulture, HeaderPattern, n));
            Dress(header, headerTexture, 0.5f);
            title.SetText(Localisation.GetCardTitle(n));
            subtitle.SetText(Localisation.GetTierTitle(n));
            SetHeaderAlpha(0f);
            HideCaption();
            SetCaptionAlpha(0f);
            var frameLabel =
                (SpriteText)messageFrame.transform.Find(LabelChildName).GetComponent(typeof(SpriteText));
            frameLabel.SetText(Localisation.GetNumberedText(n));
            frameLabel.gameObject.active = true;
            labels.Add(frameLabel);
            Layout();
            ShowCaption(LocalisationManager.GetString(string.Format(CultureInfo.InvariantCulture, CaptionKeyPattern, a)));
        }

        public void Layout()
        {
            float x = 0f;
            float backWidth = m_BackTexture != null ? m_BackTexture.width : 0f;
            for (int i = 0; i < backs.Count; i++)
            {
                x += gap * 0.5f;
                x += backWidth * 0.5f * 0.005f;
                backs[i].transform.localPosition = new Vector3(x, 0f, 0f);
                items[i].transform.localPosition = new Vector3(0f, 0.135f, 0f);
                badges[i].transform.localPosition = Vector3.zero;
                labels[i].transform.localPosition = new Vector3(0f, -0.38f, -0.05f);
                x += backWidth * 0.5f * 0.005f;
                x += gap * 0.5f;
            }
            x += gap * 0.5f;
            x += (messageFrame.width + 0.32f) * 0.5f;
            messageFrame.transform.localPosition = new Vector3(x, 0f, -0.1f);
            if (labels.Count > ItemCount)
                labels[ItemCount].transform.localPosition = new Vector3(0f, -0.9f, -0.1f);

            Transform grandparent = transform.parent != null ? transform.parent.parent : null;
            caption.transform.parent = grandparent;
            header.transform.parent = grandparent;
            Vector3 p = InterfaceRoot.Instance != null ? InterfaceRoot.Instance.transform.position : Vector3.zero;
            float w = UIScale.GetUnitsPerScreenWidth(), h = UIScale.GetUnitsPerScreenHeight();
            // Placed in screen measure: a strip drawn larger keeps its caption and header where they stand.
            float k = grandparent != null && grandparent.localScale.x > 0f ? 1f / grandparent.localScale.x : 1f;
            caption.transform.localPosition = (p + new Vector3(0f, -h * 0.5f, 0f) + new Vector3(0f, 0.4f, 0f)) * k +
                                              new Vector3(0f, 0f, 0.5f);
            header.transform.localPosition = (p + new Vector3(-w * 0.5f, h * 0.5f, 0f) + new Vector3(0.04f, -0.04f, 0f)) * k +
                                             new Vector3(0f, 0f, 0.5f);
            title.transform.localPosition = new Vector3(header.width + 0.08f, -0.04f, 0f);
            // The subtitle hangs below the title whether the prefab holds it under the title or beside it.
            Vector3 below = new Vector3(0f, -0.31f, 0f);
            subtitle.transform.localPosition =
                subtitle.transform.parent == title.transform ? below : title.transform.localPosition + below;
        }

        // Undoes Setup; only for a card that was set up.
        public void Clear()
        {
            SetHeaderAlpha(0f);
            messageFrame.Clear();
            for (int i = 0; i < items.Count; i++)
            {
                ClearTexture(items[i]);
                ClearTexture(backs[i]);
                backs[i].gameObject.active = false;
                items[i].gameObject.active = false;
                Destroy(badges[i]);
            }
            foreach (SpriteText label in labels)
                label.gameObject.active = false;
            backs.Clear();
            labels.Clear();
            badges.Clear();
            badgeSprites.Clear();
            ClearTexture(header);
            built = false;
            ForgetAlphas();
        }

        private void ForgetAlphas()
        {
            for (int i = 0; i < m_ItemAlphas.Length; i++)
                m_ItemAlphas[i] = float.NaN;
            m_HeaderAlpha = float.NaN;
        }

        private static void ClearTexture(SpriteRoot sprite)
        {
            var r = (Renderer)sprite.GetComponent(typeof(Renderer));
            if (r != null)
                r.material.SetTexture(TextureProperty, null);
        }

        public AnimatedSprite GetBack(int i)
        {
            return backs[i];
        }

        public CardMessageFrame GetMessageFrame()
        {
            return messageFrame;
        }

        public GameObject GetFrameObject()
        {
            return messageFrame.gameObject;
        }

        public void SetItemVisible(int i, bool visible)
        {
            if (i < items.Count)
            {
                backs[i].gameObject.active = visible;
                items[i].gameObject.active = visible;
            }
            else
            {
                messageFrame.gameObject.SetActiveRecursively(visible);
                i = ItemCount;
            }
            labels[i].gameObject.active = visible;
        }

        private static Color White(float alpha)
        {
            return new Color(1f, 1f, 1f, alpha);
        }

        // A text is laid out again on every colour change: one that shows the colour already is left as it is.
        private static void Tint(SpriteText text, float alpha)
        {
            Color c = White(alpha);
            if (text.Color != c)
                text.SetColor(c);
        }

        public void SetItemAlpha(int i, float alpha)
        {
            if (!built)
                return;
            if (i >= 0 && i < m_ItemAlphas.Length)
            {
                if (m_ItemAlphas[i] == alpha)
                    return;
                m_ItemAlphas[i] = alpha;
            }
            if (i < items.Count)
            {
                backs[i].SetColor(White(alpha));
                items[i].SetColor(White(alpha));
                Tint(labels[i], alpha);
                foreach (SpriteRoot sprite in badgeSprites[i])
                    if (sprite != null)
                        sprite.SetColor(White(alpha));
            }
            else
            {
                messageFrame.SetAlpha(alpha);
                Tint(labels[ItemCount], alpha);
            }
        }

        public void SetAllItemsAlpha(float alpha)
        {
            if (!built)
                return;
            for (int i = 0; i <= ItemCount; i++)
                SetItemAlpha(i, alpha);
        }

        public void SetHeaderAlpha(float alpha)
        {
            if (!built || m_HeaderAlpha == alpha)
                return;
            m_HeaderAlpha = alpha;
            header.SetColor(White(alpha));
            Tint(title, alpha);
            Tint(subtitle, alpha);
        }

        public void SetCaptionAlpha(float alpha)
        {
            Tint(caption, alpha);
        }

        public void ShowCaption(string text)
        {
            caption.gameObject.active = true;
            caption.SetText(text);
        }

        public void HideCaption()
        {
            caption.gameObject.active = false;
        }

        public void SetCaptionScale(float s)
        {
            caption.transform.localScale = new Vector3(s, s, s);
        }

        public void ShowBadges(int count)
        {
            for (int i = 0; i < count; i++)
            {
                var r = (Renderer)items[i].GetComponent(typeof(Renderer));
                if (r != null)
                    r.material.SetFloat(BadgeProperty, 1f);
                badges[i].SetActiveRecursively(true);
            }
        }

        // The card's length along the strip: 4.835 + 5 gaps.
        public float GetWidth()
        {
            return 3.6f + 4f * gap + 1.015f + gap + 0.22f;
        }
    }
}
