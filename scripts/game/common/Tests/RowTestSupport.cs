using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // Rows, cells and frames put together by the test from sprites, texts and push buttons, torn down after it.
    public class RowFixture
    {
        public const string BrightShader =
            "Shader \"Test/Bright\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } _Brightness (\"Brightness\"," +
            " Float) = 1 } SubShader { Tags { \"Queue\" = \"Transparent\" } ZWrite Off Cull Off Lighting Off" +
            " Fog { Mode Off } Blend SrcAlpha OneMinusSrcAlpha Pass { BindChannels { Bind \"Vertex\", vertex" +
            " Bind \"texcoord\", texcoord Bind \"Color\", color } SetTexture [_MainTex] { Combine texture * primary } } } }";

        protected readonly List<Object> made = new List<Object>();
        private LocalisationManager.LookupMode m_Mode;

        protected T Keep<T>(T o) where T : Object
        {
            made.Add(o);
            return o;
        }

        [SetUp]
        public void StartFrames()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ClearLog();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            m_Mode = LocalisationManager.Mode;
            // Texts read as their keys.
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (Object o in made)
                if (o)
                    Object.DestroyImmediate(o);
            made.Clear();
            LocalisationManager.Mode = m_Mode;
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
        }

        protected GameObject Make(string name, GameObject parent)
        {
            var o = Keep(new GameObject(name));
            if (parent != null)
                o.transform.parent = parent.transform;
            return o;
        }

        protected AnimatedSprite Sprite(string name, GameObject parent, float w, float h)
        {
            GameObject o = Make(name, parent);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(w, h);
            return s;
        }

        protected SpriteText Text(string name, GameObject parent)
        {
            GameObject o = Make(name, parent);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            return (SpriteText)o.AddComponent(typeof(SpriteText));
        }

        protected UIPushButton Button(string name, GameObject parent)
        {
            GameObject o = Make(name, parent);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            return (UIPushButton)o.AddComponent(typeof(UIPushButton));
        }

        protected WrapFrame Frame(GameObject parent, float cap, float middle, float height)
        {
            GameObject o = Make("Frame", parent);
            var f = (WrapFrame)o.AddComponent(typeof(WrapFrame));
            f.leftCap = Sprite("Left", o, cap, height);
            f.middle = Sprite("Middle", o, middle, height);
            f.rightCap = Sprite("Right", o, cap, height);
            f.Start();
            return f;
        }

        // Normal caps 0.1 wide, pressed caps 0.12, all 0.3 high; badges 0.2.
        protected T Stretch<T>(string name) where T : StretchListItem
        {
            GameObject o = Make(name, null);
            var row = (T)o.AddComponent(typeof(T));
            row.button = Button("Button", o);
            row.middleNormal = Sprite("Middle", o, 1f, 0.3f);
            row.middlePressed = Sprite("Middle Pressed", o, 1f, 0.3f);
            row.capLeftNormal = Sprite("Left", o, 0.1f, 0.3f);
            row.capRightNormal = Sprite("Right", o, 0.1f, 0.3f);
            row.capLeftPressed = Sprite("Left Pressed", o, 0.12f, 0.3f);
            row.capRightPressed = Sprite("Right Pressed", o, 0.12f, 0.3f);
            row.badgeLeft = Sprite("Badge Left", o, 0.2f, 0.2f);
            row.badgeRight = Sprite("Badge Right", o, 0.2f, 0.2f);
            return row;
        }

        protected LabelPictureListItem PictureRow(string name)
        {
            var row = Stretch<LabelPictureListItem>(name);
            GameObject o = row.gameObject;
            row.picture = Sprite("Picture", o, 0.5f, 0.5f);
            row.picture.renderer.sharedMaterial = Keep(new Material(BrightShader));
            row.loadingIndicator = Sprite("Loading", o, 0.2f, 0.2f);
            row.label = Text("Label", o);
            return row;
        }

        protected Texture2D Picture(int w, int h)
        {
            return Keep(new Texture2D(w, h, TextureFormat.ARGB32, false));
        }

        protected static float Brightness(LabelPictureListItem row)
        {
            return row.picture.renderer.material.GetFloat(LabelPictureListItem.BrightnessProperty);
        }

        protected static void Hold(UIPushButton button, bool held)
        {
            button.buttonState = held ? ButtonState.Pressed : ButtonState.Normal;
        }

        protected static float X(Component c)
        {
            return c.transform.localPosition.x;
        }

        protected static float Y(Component c)
        {
            return c.transform.localPosition.y;
        }
    }
}
