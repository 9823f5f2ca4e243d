using System;
using VantleEngine;

namespace GameUI
{
    // A small speech bubble: a nine-slice frame with a pointer tail at the top centre, sized to its text,
    // shown while one screen is current (mode 1) or for some seconds (mode 0). Its frame pieces are merged
    // into one mesh once the content is set. States: 0 idle, 1 showing, 2 shown, 3 hiding, 4 hidden. The
    // origin is the middle of the top edge; the frame hangs below it.
    public class TipBubble : MonoBehaviour, IUIService
    {
        public const string ColourProperty = "_Color";
        public const string UILayerName = UIMaterialNames.UILayer;
        public const float FadeSeconds = 0.2f;
        public const float DropUnits = 0.07f;

        public SpriteRoot topLeft;
        public SpriteRoot topEdge;
        public SpriteRoot leftEdge;
        public SpriteRoot centre;
        public SpriteRoot tail;
        public SpriteText label;
        public SpriteRoot topRight;
        public SpriteRoot rightEdge;
        public SpriteRoot bottomLeft;
        public SpriteRoot bottomEdge;
        public SpriteRoot bottomRight;
        public SpriteRoot tapArea;
        public Action tapCallback;
        public Material mergeMaterial;
        public AnimationCurve showCurve;
        public GameObject mergedObject;
        public Vector3 labelBasePosition;
        public float height;
        public float width;
        public float timeLeft;
        public int mode = 1;
        public ScreenID screen;
        public int state;
        public float clock;
        public Vector3 basePosition;
        public bool visible;
        public bool merged;

        public virtual void OnScreenChanged(ScreenID id)
        {
            if (mode != 1)
                return;
            if (state == 0 && id == screen)
                state = 1;
            else if (state == 2 && id != screen)
            {
                state = 3;
                clock = 0f;
            }
        }

        public virtual void SetVisible(bool v)
        {
            visible = v;
            gameObject.SetActiveRecursively(v);
        }

        public bool IsMerged
        {
            get { return merged; }
            set { merged = value; }
        }

        public void Start()
        {
            EnsureMirrors();
        }

        // The mirrors and the label's base are taken once, before the first content: a bubble is filled right
        // after it is instantiated, before its start message.
        private void EnsureMirrors()
        {
            if (merged || topRight != null)
                return;
            BuildMirrors();
            if (label != null)
                labelBasePosition = label.transform.localPosition;
        }

        public void OnDestroy()
        {
            topLeft = topEdge = leftEdge = centre = tail = null;
            topRight = rightEdge = bottomLeft = bottomEdge = bottomRight = null;
            showCurve = null;
        }

        public void ShowOnScreen(string text, bool isLiteral, float x, ScreenID onScreen, Action callback)
        {
            SetContent(text, isLiteral, x, callback);
            screen = onScreen;
            if (UIOverlay.CurrentScreenID() == onScreen)
                state = 1;
        }

        public void ShowTimed(string text, bool isLiteral, float x, float seconds, Action callback)
        {
            SetContent(text, isLiteral, x, callback);
            mode = 0;
            timeLeft = seconds;
            state = 1;
        }

        public void ShowNow(bool keepTailSeparate)
        {
            EnsureMirrors();
            Layout();
            state = 2;
            Merge(keepTailSeparate);
            SetProgress(1f);
        }

        public void Hide()
        {
            state = 3;
            clock = 0f;
        }

        public void ForceShown()
        {
            state = 2;
            SetVisible(true);
        }

        public void ForceHidden()
        {
            state = 4;
            SetVisible(false);
        }

        public bool IsHidden()
        {
            return state == 4;
        }

        public void SetText(string text)
        {
            if (label != null)
                label.Text = text;
        }

        public void SetTailX(float x)
        {
            if (tail == null)
                return;
            Vector3 p = tail.transform.localPosition;
            tail.transform.localPosition = new Vector3(x, p.y, p.z);
        }

        public float GetTailX()
        {
            return tail.transform.localPosition.x;
        }

        public void SetLabelOffsetY(float dy)
        {
            if (label != null)
                label.transform.localPosition = labelBasePosition + new Vector3(0f, dy, 0f);
        }

        public void SetAlpha(float a)
        {
            if (mergedObject != null)
                SetObjectAlpha(mergedObject, a);
            if (tail != null)
                SetObjectAlpha(tail.gameObject, a);
            if (label != null)
                SetObjectAlpha(label.gameObject, a);
        }

        public static void SetObjectAlpha(GameObject o, float a)
        {
            Renderer r = o != null ? o.renderer : null;
            if (r == null || r.material == null)
                return;
            Color c = r.material.GetColor(ColourProperty);
            r.material.SetColor(ColourProperty, new Color(c.r, c.g, c.b, a));
        }

        public void OnTapped()
        {
            if (tapCallback != null)
                tapCallback();
        }

        private SpriteRoot ClonePiece(SpriteRoot piece, int kind)
        {
            if (piece == null)
                return null;
            SpriteRoot copy = (SpriteRoot)VantleEngine.Object.Instantiate(piece);
            copy.transform.parent = transform;
            float w = (kind & 1) != 0 ? -piece.width : piece.width;
            float h = (kind & 2) != 0 ? -piece.height : piece.height;
            copy.SetSize(w, h);
            return copy;
        }

        public void BuildMirrors()
        {
            topRight = ClonePiece(topLeft, 1);
            bottomLeft = ClonePiece(topLeft, 2);
            bottomRight = ClonePiece(topLeft, 3);
            rightEdge = ClonePiece(leftEdge, 1);
            bottomEdge = ClonePiece(topEdge, 2);
            foreach (SpriteRoot corner in new[] { topLeft, topRight, bottomLeft, bottomRight })
                Anchor(corner, SpriteAnchor.BottomRight);
            Anchor(topEdge, SpriteAnchor.BottomCenter);
            Anchor(bottomEdge, SpriteAnchor.BottomCenter);
            Anchor(leftEdge, SpriteAnchor.TopRight);
            Anchor(rightEdge, SpriteAnchor.TopRight);
            Anchor(centre, SpriteAnchor.MiddleCenter);
            Anchor(tail, SpriteAnchor.BottomCenter);
        }

        private static void Anchor(SpriteRoot piece, SpriteAnchor a)
        {
            if (piece != null)
                piece.SetLayoutMode(a);
        }

        // The frame's size for a text: its measured width plus 0.25, its lines at font height plus 0.05 plus
        // 0.2, both rounded to two decimals.
        public static Vector2 FrameSize(float textWidth, float fontHeight, int lineCount)
        {
            return new Vector2(UIUtils.Round2(textWidth + 0.25f), UIUtils.Round2((fontHeight + 0.05f) * lineCount + 0.2f));
        }

        public void SetContent(string text, bool isLiteral, float x, Action callback)
        {
            EnsureMirrors();
            if (label != null)
            {
                label.Text = isLiteral ? text : LocalisationManager.GetString(text);
                Vector2 size = FrameSize(label.TotalWidth, label.GetFontHeight(), label.GetLineCount());
                width = size.x;
                height = size.y;
            }
            if (callback != null)
            {
                if (tapArea != null)
                    tapArea.SetSize(width, height);
                tapCallback = callback;
            }
            Layout();
            Vector3 p = transform.localPosition;
            transform.localPosition = new Vector3(x, p.y, p.z);
            basePosition = transform.localPosition;
            state = 0;
            Merge(false);
            SetProgress(0f);
        }

        private static void Place(SpriteRoot piece, float x, float y, float z)
        {
            if (piece != null)
                piece.transform.localPosition = new Vector3(x, y, z);
        }

        private static void Size(SpriteRoot piece, float w, float h)
        {
            if (piece != null)
                piece.SetSize(w, h);
        }

        public void Layout()
        {
            float W = width, H = height;
            float cw = topLeft != null ? topLeft.width : 0f, ch = topLeft != null ? topLeft.height : 0f;
            float th = topEdge != null ? topEdge.height : 0f;
            float lw = leftEdge != null ? leftEdge.width : 0f;
            Size(topEdge, W - 2f * cw, th);
            Size(bottomEdge, topEdge != null ? topEdge.width : W - 2f * cw, -th);
            Size(leftEdge, lw, H - 2f * ch);
            Size(rightEdge, -lw, leftEdge != null ? leftEdge.height : H - 2f * ch);
            Size(centre, topEdge != null ? topEdge.width : 0f, leftEdge != null ? leftEdge.height : 0f);
            Place(topLeft, cw - W / 2f, -ch, 0f);
            Place(topRight, W / 2f - cw, -ch, 0f);
            Place(bottomLeft, cw - W / 2f, ch - H, 0f);
            Place(bottomRight, W / 2f - cw, ch - H, 0f);
            Place(leftEdge, lw - W / 2f, -ch, 0f);
            Place(rightEdge, W / 2f - lw, -ch, 0f);
            Place(bottomEdge, 0f, th - H, 0f);
            Place(topEdge, 0f, -th, 0f);
            Place(tail, 0f, 0.01f - th, -0.01f);
            Place(centre, 0f, -H / 2f, 0f);
            if (label != null)
                label.transform.localPosition = new Vector3(0f, -H / 2f - 0.02f, -0.01f);
            // The tap area covers the frame whatever its height (a tip of three lines hangs lower).
            if (tapArea != null && tapCallback != null)
            {
                Vector3 t = tapArea.transform.localPosition;
                tapArea.transform.localPosition = new Vector3(0f, -H / 2f, t.z);
            }
        }

        private static GameObject ObjectOf(SpriteRoot piece)
        {
            return piece != null ? piece.gameObject : null;
        }

        // The frame (and the tail unless kept apart) becomes one mesh with one material; the pieces are gone.
        public void Merge(bool keepTailSeparate)
        {
            GameObject[] pieces = {
                ObjectOf(topLeft),  ObjectOf(topEdge),     ObjectOf(leftEdge),   ObjectOf(centre),
                ObjectOf(topRight), ObjectOf(rightEdge),   ObjectOf(bottomLeft), ObjectOf(bottomEdge),
                ObjectOf(bottomRight), keepTailSeparate ? null : ObjectOf(tail)
            };
            mergedObject = ChildMeshMerger.Combine(pieces, mergeMaterial, UILayerName, transform);
            if (!keepTailSeparate)
                tail = null;
            topLeft = topEdge = leftEdge = centre = topRight = rightEdge = bottomLeft = bottomEdge = bottomRight = null;
            merged = true;
        }

        public void SetProgress(float p)
        {
            SetAlpha(showCurve != null ? showCurve.Evaluate(p) : p);
            transform.localPosition = basePosition + new Vector3(0f, (1f - p) * DropUnits, 0f);
        }

        public void Update()
        {
            Step(Time.deltaTime);
        }

        public void Step(float dt)
        {
            float p;
            switch (state)
            {
            case 1:
                if (!visible)
                    SetVisible(true);
                clock += dt;
                p = Mathf.Min(clock / FadeSeconds, 1f);
                if (clock >= FadeSeconds)
                {
                    clock = 0f;
                    state = 2;
                    p = 1f;
                }
                SetProgress(p);
                break;
            case 2:
                if (mode == 0)
                {
                    timeLeft -= dt;
                    if (timeLeft <= 0f)
                        state = 3;
                }
                break;
            case 3:
                clock += dt;
                p = Mathf.Min(clock / FadeSeconds, 1f);
                if (clock >= FadeSeconds)
                {
                    p = 1f;
                    clock = 0f;
                    state = 4;
                    SetVisible(false);
                }
                SetProgress(1f - p);
                break;
            }
        }
    }
}
