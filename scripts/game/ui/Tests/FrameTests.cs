using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    // The nine-sprite frames and the three nine-slice frames, laid out at 200 pixels a unit.
    [TestFixture, Property("Label", "game-ui-popups")]
    public class FrameTests : ScreenFixture
    {
        private const string SpriteShader =
            "Shader \"Test/Frame Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } }" +
            " SubShader { Pass { Lighting Off Blend SrcAlpha OneMinusSrcAlpha" +
            " SetTexture [_MainTex] { Combine texture * primary } } } }";

        private int savedDeviceClass;
        private Material spriteMaterial;

        [SetUp]
        public void FixScale()
        {
            savedDeviceClass = UIScale.deviceClass;
            UIScale.deviceClass = 1;
            spriteMaterial = Keep(new Material(SpriteShader));
        }

        [TearDown]
        public void RestoreScale()
        {
            UIScale.deviceClass = savedDeviceClass;
        }

        private static void Near(float expected, float actual, string what)
        {
            Assert.AreEqual(expected, actual, 1e-4f, what);
        }

        private static void Expect(SpriteRoot s, float w, float h, float x, float y, string what)
        {
            Near(w, s.width, what + " width");
            Near(h, s.height, what + " height");
            Near(x, s.transform.localPosition.x, what + " x");
            Near(y, s.transform.localPosition.y, what + " y");
        }

        private static void Expect(SpriteRoot s, float w, float h, float x, float y, float z, string what)
        {
            Expect(s, w, h, x, y, what);
            Near(z, s.transform.localPosition.z, what + " z");
        }

        private AnimatedSprite Sprite(string name, GameObject parent, float w, float h, float z)
        {
            var o = Keep(new GameObject(name));
            o.transform.parent = parent.transform;
            o.transform.localPosition = new Vector3(0.5f, 0.5f, z);
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(w, h);
            return s;
        }

        private Texture2D Texture(string name, int w, int h)
        {
            var t = Keep(new Texture2D(w, h));
            t.name = name;
            return t;
        }

        private NineSpriteFrame SpriteFrame(bool withTopEdge, bool strip)
        {
            var o = Keep(new GameObject("Frame"));
            NineSpriteFrame f = strip ? (NineSpriteFrame)o.AddComponent(typeof(NineSpriteStripFrame))
                                      : (NineSpriteFrame)o.AddComponent(typeof(NineSpriteFrame));
            f.topLeft = Sprite("tl", o, 0.2f, 0.2f, 0.3f);
            f.topEdge = withTopEdge ? Sprite("t", o, 1f, 1f, 0f) : null;
            f.topRight = Sprite("tr", o, 1f, 1f, 0f);
            f.leftEdge = Sprite("l", o, 1f, 1f, 0f);
            f.centre = Sprite("c", o, 1f, 1f, 0f);
            f.rightEdge = Sprite("r", o, 1f, 1f, 0f);
            f.bottomLeft = Sprite("bl", o, 1f, 1f, 0f);
            f.bottomEdge = Sprite("b", o, 1f, 1f, 0f);
            f.bottomRight = Sprite("br", o, 1f, 1f, 0f);
            return f;
        }

        [TestCase(2f, 1f, TestName = "TwoByOne")]
        [TestCase(0.4f, 1f, TestName = "WidthOfTwoCornersLeavesEdgesAndCentreNoWidth")]
        [TestCase(0.3f, 0.3f, TestName = "NarrowerThanTheCornersGivesNegativeWidths")]
        public void NineSpriteLayoutFollowsTheTable(float W, float H)
        {
            NineSpriteFrame f = SpriteFrame(true, false);
            f.width = W;
            f.height = H;
            f.Layout(0);
            float mw = W - 0.4f, mh = H - 0.4f;
            Expect(f.topLeft, 0.2f, 0.2f, 0f, 0f, 0.3f, "top-left");
            Expect(f.topEdge, mw, 0.2f, 0.2f, 0f, "top edge");
            Expect(f.topRight, -0.2f, 0.2f, W, 0f, "top-right");
            Expect(f.leftEdge, 0.2f, mh, 0f, -0.2f, "left edge");
            Expect(f.centre, mw, mh, 0.2f, -0.2f, "centre");
            Expect(f.rightEdge, -0.2f, mh, W, -0.2f, "right edge");
            Expect(f.bottomLeft, 0.2f, -0.2f, 0f, -H, "bottom-left");
            Expect(f.bottomEdge, mw, -0.2f, 0.2f, -H, "bottom edge");
            Expect(f.bottomRight, -0.2f, -0.2f, W, -H, "bottom-right");
        }

        [Test]
        public void AMissingTopEdgeIsSkippedAndMirroredCornersKeepTheirSize()
        {
            NineSpriteFrame f = SpriteFrame(false, false);
            // A top-left already mirrored counts by its magnitude.
            f.topLeft.SetSize(-0.2f, 0.2f);
            f.width = 2f;
            f.height = 1f;
            f.Layout(0);
            Expect(f.topLeft, 0.2f, 0.2f, 0f, 0f, "top-left");
            Expect(f.centre, 1.6f, 0.6f, 0.2f, -0.2f, "centre");
            Expect(f.bottomRight, -0.2f, -0.2f, 2f, -1f, "bottom-right");
        }

        [Test]
        public void HidingTurnsRenderersOffAndKeepsTheObjectsActive()
        {
            NineSpriteFrame f = SpriteFrame(true, false);
            f.Hide();
            foreach (SpriteRoot s in new SpriteRoot[] {f.topLeft, f.topEdge, f.topRight, f.leftEdge, f.centre,
                                                       f.rightEdge, f.bottomLeft, f.bottomEdge, f.bottomRight})
            {
                Assert.IsFalse(s.renderer.enabled, s.name);
                Assert.IsTrue(s.gameObject.active, s.name);
            }
            f.Show();
            Assert.IsTrue(f.centre.renderer.enabled);
            Assert.IsTrue(f.topEdge.renderer.enabled);
        }

        [Test]
        public void TheStripFrameSizesItsStripAndBarAndItsHidingLeavesTheBarAndTopEdge()
        {
            var f = (NineSpriteStripFrame)SpriteFrame(true, true);
            f.strip = Sprite("strip", f.gameObject, 1f, 1f, 0.1f);
            f.strip.SetPixelDimensions(10, 24);
            f.bar = Sprite("bar", f.gameObject, 1f, 0.05f, 0.2f);
            f.bar.transform.localPosition = new Vector3(0.1f, 0.7f, 0.2f);
            f.bar.renderer.sharedMaterial = Keep(new Material(SpriteShader));
            f.width = 2f;
            f.height = 1f;
            f.Layout(0);
            Expect(f.strip, 1.6f, 0.2f, 0.2f, 0f, 0.1f, "strip");
            Assert.AreEqual(new Vector2(320f, 24f), f.strip.pixelDimensions);
            Expect(f.bar, 1.8f, 0.05f, 0.1f, -0.2f, 0.2f, "bar");
            Near(1.8f * 200f / 8f, f.bar.renderer.sharedMaterial.GetFloat(UIMaterialNames.RepeatFactor), "repeat");
            f.Hide();
            Assert.IsFalse(f.strip.renderer.enabled);
            Assert.IsFalse(f.centre.renderer.enabled);
            Assert.IsTrue(f.bar.renderer.enabled);
            Assert.IsTrue(f.topEdge.renderer.enabled);
        }

        // Corners of 40 pixels (0.2 units), edges 40 thick, a centre of 8; the bottom of the mirror frame is
        // 20 thick so that its sides and centre sit off the middle.
        private NineSliceFrame SliceFrame(float w, float h)
        {
            var o = Keep(new GameObject("Slice Frame"));
            var f = (NineSliceFrame)o.AddComponent(typeof(NineSliceFrame));
            f.topLeftTexture = Texture("tl", 40, 40);
            f.topEdgeTexture = Texture("t", 8, 40);
            f.topRightTexture = Texture("tr", 40, 40);
            f.leftEdgeTexture = Texture("l", 40, 8);
            f.centreTexture = Texture("c", 8, 8);
            f.rightEdgeTexture = Texture("r", 40, 8);
            f.bottomLeftTexture = Texture("bl", 40, 40);
            f.bottomEdgeTexture = Texture("b", 8, 40);
            f.bottomRightTexture = Texture("br", 40, 40);
            f.verticalDividerTexture = Texture("vd", 4, 4);
            f.horizontalDividerTexture = Texture("hd", 4, 6);
            f.material = spriteMaterial;
            f.width = w;
            f.height = h;
            return f;
        }

        [Test]
        public void TheSliceFrameAtTwoByOne()
        {
            NineSliceFrame f = SliceFrame(2f, 1f);
            f.verticalDividers.Add(0.5f);
            f.horizontalDividers.Add(-0.4f);
            f.Start();
            Expect(f.topLeft, 0.2f, 0.2f, -0.8f, 0.3f, "top-left");
            Expect(f.topRight, 0.2f, 0.2f, 0.8f, 0.3f, "top-right");
            Expect(f.bottomLeft, 0.2f, 0.2f, -0.8f, -0.3f, "bottom-left");
            Expect(f.bottomRight, 0.2f, 0.2f, 0.8f, -0.3f, "bottom-right");
            Expect(f.topEdge, 1.6f, 0.2f, 0f, 0.3f, "top edge");
            Expect(f.bottomEdge, 1.6f, 0.2f, 0f, -0.3f, "bottom edge");
            Expect(f.leftEdge, 0.2f, 0.6f, -0.8f, 0f, "left edge");
            Expect(f.rightEdge, 0.2f, 0.6f, 0.8f, 0f, "right edge");
            Expect(f.centre, 1.6f, 0.6f, 0f, 0f, "centre");
            Assert.AreEqual(new[] {SpriteAnchor.BottomRight, SpriteAnchor.BottomLeft, SpriteAnchor.TopRight,
                                   SpriteAnchor.TopLeft, SpriteAnchor.BottomCenter, SpriteAnchor.MiddleRight,
                                   SpriteAnchor.MiddleLeft, SpriteAnchor.TopCenter, SpriteAnchor.MiddleCenter},
                            new[] {f.topLeft.anchor, f.topRight.anchor, f.bottomLeft.anchor, f.bottomRight.anchor,
                                   f.topEdge.anchor, f.leftEdge.anchor, f.rightEdge.anchor, f.bottomEdge.anchor,
                                   f.centre.anchor});
            Assert.AreEqual("tl", f.topLeft.name);
            Assert.AreSame(f.transform, f.topLeft.transform.parent);
            Assert.AreEqual(LayerMask.NameToLayer(UIMaterialNames.UILayer) >= 0
                                ? LayerMask.NameToLayer(UIMaterialNames.UILayer) : 0,
                            f.topLeft.gameObject.layer);
            Assert.AreSame(f.topLeftTexture, f.topLeft.renderer.sharedMaterial.GetTexture(UIMaterialNames.MainTexture));
            Assert.AreEqual(new Vector2(0f, 39f), f.topLeft.lowerLeftPixel);
            Assert.AreEqual(new Vector2(40f, 40f), f.topLeft.pixelDimensions);
            Assert.AreEqual(1, f.builtVerticalDividers.Count);
            Expect(f.builtVerticalDividers[0], 0.02f, 0.96f, -0.5f, 0f, -0.02f, "vertical divider");
            Expect(f.builtHorizontalDividers[0], 1.96f, 0.03f, 0f, 0.1f, -0.02f, "horizontal divider");
            // A new width re-sizes the edges and centre and moves the corners; dividers keep their length.
            f.Width = 3f;
            Expect(f.topEdge, 2.6f, 0.2f, 0f, 0.3f, "wider top edge");
            Expect(f.topRight, 0.2f, 0.2f, 1.3f, 0.3f, "wider top-right");
            Expect(f.builtHorizontalDividers[0], 1.96f, 0.03f, 0f, 0.1f, -0.02f, "kept divider");
            f.Width = 0.3f;
            Near(-0.1f, f.topEdge.width, "narrow top edge");
            Near(-0.1f, f.centre.width, "narrow centre");
            f.SetHidden(true);
            Assert.IsTrue(f.centre.IsHidden());
            Assert.IsTrue(f.builtVerticalDividers[0].IsHidden());
        }

        [Test]
        public void EmptyDividerListsBuildNoDividers()
        {
            NineSliceFrame f = SliceFrame(2f, 1f);
            f.Start();
            Assert.AreEqual(0, f.builtVerticalDividers.Count);
            Assert.AreEqual(0, f.builtHorizontalDividers.Count);
            Assert.AreEqual(9, f.transform.childCount);
        }

        [TestCase(0f, 0f, TestName = "HeaderFlushWithTheTopCorners")]
        [TestCase(20f, 10f, TestName = "HeaderWidenedAndRaised")]
        public void TheHeaderFrameAtTwoByOne(float widening, float raise)
        {
            var o = Keep(new GameObject("Header Frame"));
            var f = (NineSliceHeaderFrame)o.AddComponent(typeof(NineSliceHeaderFrame));
            NineSliceFrame s = SliceFrame(2f, 1f);
            f.topLeftTexture = s.topLeftTexture;
            f.topEdgeTexture = s.topEdgeTexture;
            f.topRightTexture = s.topRightTexture;
            f.leftEdgeTexture = s.leftEdgeTexture;
            f.centreTexture = s.centreTexture;
            f.rightEdgeTexture = s.rightEdgeTexture;
            f.bottomLeftTexture = s.bottomLeftTexture;
            f.bottomEdgeTexture = s.bottomEdgeTexture;
            f.bottomRightTexture = s.bottomRightTexture;
            f.dividerTexture = s.horizontalDividerTexture;
            f.headerLeftTexture = Texture("hl", 40, 30);
            f.headerMiddleTexture = Texture("hm", 8, 30);
            f.headerRightTexture = Texture("hr", 40, 30);
            f.material = spriteMaterial;
            f.width = 2f;
            f.height = 1f;
            f.headerWidening = widening;
            f.headerRaise = raise;
            f.dividers.Add(-0.5f);
            f.Start();
            Expect(f.topLeft, 0.2f, 0.2f, -0.8f, 0.3f, 0f, "top-left");
            Expect(f.topRight, 0.2f, 0.2f, 0.8f, 0.3f, 0f, "top-right");
            Expect(f.centre, 1.6f, 0.6f, 0f, 0f, "centre");
            float widen = widening / 200f, up = raise / 200f;
            Expect(f.headerLeft, 0.2f, 0.15f, -0.8f - widen, 0.35f + up, -0.2f, "header left");
            Expect(f.headerRight, 0.2f, 0.15f, 0.8f + widen, 0.35f + up, -0.2f, "header right");
            Expect(f.headerMiddle, 1.6f + widening / 100f, 0.15f, 0f, 0.35f + up, -0.2f, "header middle");
            Expect(f.builtDividers[0], 1.96f, 0.03f, 0f, 0f, -0.03f, "divider");
            Assert.AreEqual(SpriteAnchor.BottomRight, f.headerLeft.anchor);
            Assert.AreEqual(SpriteAnchor.BottomLeft, f.headerRight.anchor);
            Assert.AreEqual(SpriteAnchor.BottomCenter, f.headerMiddle.anchor);
            Assert.AreEqual(new Vector2(0f, 0f), f.topLeft.lowerLeftPixel);
        }

        private NineSliceMirrorFrame MirrorFrame()
        {
            var o = Keep(new GameObject("Mirror Frame"));
            var f = (NineSliceMirrorFrame)o.AddComponent(typeof(NineSliceMirrorFrame));
            f.topCornerTexture = Texture("tc", 40, 40);
            f.topEdgeTexture = Texture("t", 8, 40);
            f.sideEdgeTexture = Texture("s", 40, 8);
            f.centreTexture = Texture("c", 8, 8);
            f.bottomCornerTexture = Texture("bc", 40, 20);
            f.bottomEdgeTexture = Texture("b", 8, 20);
            f.verticalDividerTexture = Texture("vd", 4, 4);
            f.horizontalDividerTexture = Texture("hd", 4, 6);
            f.stripPatternTexture = Texture("pattern", 16, 16);
            f.stripTexture = Texture("strip", 32, 16);
            f.badgeTexture = Texture("badge", 30, 30);
            f.pieceMaterial = spriteMaterial;
            f.stripMaterial = spriteMaterial;
            f.width = 2f;
            f.height = 1f;
            f.hasStrip = true;
            f.hasBadge = true;
            f.stripInset = 0.1f;
            f.verticalDividers.Add(1f);
            return f;
        }

        private static void ExpectMirrorAtTwoByOne(NineSliceMirrorFrame f)
        {
            Expect(f.topLeft, 0.2f, 0.2f, -0.8f, 0.3f, "top-left");
            Expect(f.topRight, 0.2f, 0.2f, 0.8f, 0.3f, "top-right");
            Expect(f.bottomLeft, 0.2f, 0.1f, -0.8f, -0.4f, "bottom-left");
            Expect(f.bottomRight, 0.2f, 0.1f, 0.8f, -0.4f, "bottom-right");
            Expect(f.topEdge, 1.6f, 0.2f, 0f, 0.3f, "top edge");
            Expect(f.bottomEdge, 1.6f, 0.1f, 0f, -0.4f, "bottom edge");
            Expect(f.leftEdge, 0.2f, 0.7f, -0.8f, -0.05f, "left edge");
            Expect(f.rightEdge, 0.2f, 0.7f, 0.8f, -0.05f, "right edge");
            Expect(f.centre, 1.6f, 0.7f, 0f, -0.05f, 0f, "centre");
            Expect(f.badge, 0.15f, 0.15f, -0.87f, 0.24f, -0.01f, "badge");
            Expect(f.strip, 1.8f, 0.08f, 0f, 0.3f, -0.01f, "strip");
            Expect(f.builtVerticalDividers[0], 0.02f, 0.96f, 0f, 0f, -0.02f, "divider");
        }

        [Test]
        public void TheMirrorFrameAtTwoByOneAndAWidthSetTwiceEndsWhereOneSettingDoes()
        {
            NineSliceMirrorFrame f = MirrorFrame();
            f.Start();
            ExpectMirrorAtTwoByOne(f);
            foreach (SpriteRoot s in new SpriteRoot[] {f.topRight, f.rightEdge, f.bottomRight})
                Assert.AreEqual(new Vector3(-1f, 1f, 1f), s.transform.localScale, s.name);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), f.topLeft.transform.localScale);
            Assert.AreEqual("tc", f.topRight.name);
            Assert.AreEqual(SpriteAnchor.BottomRight, f.topRight.anchor);
            Assert.AreEqual(SpriteAnchor.TopRight, f.bottomRight.anchor);
            Assert.AreEqual(SpriteAnchor.MiddleRight, f.rightEdge.anchor);
            Assert.AreEqual(SpriteAnchor.TopRight, f.badge.anchor);
            Assert.AreEqual(SpriteAnchor.TopCenter, f.strip.anchor);
            Assert.AreEqual(UIMaterialNames.StripObject, f.strip.name);
            Material stripOwn = f.strip.renderer.sharedMaterial;
            Assert.AreSame(f.stripTexture, stripOwn.GetTexture(UIMaterialNames.MainTexture));
            Near(1.8f * 200f / 16f, stripOwn.GetFloat(UIMaterialNames.RepeatFactor), "strip repeat");
            Assert.AreEqual(new Vector2(0f, 15f), f.strip.lowerLeftPixel);
            Assert.AreEqual(new Vector2(32f, 16f), f.strip.pixelDimensions);
            Assert.AreEqual(new Vector2(0f, 39f), f.topRight.lowerLeftPixel);

            f.Width = 2f;
            f.Width = 2f;
            f.Height = 1f;
            f.Height = 1f;
            ExpectMirrorAtTwoByOne(f);
            f.Width = 3f;
            Expect(f.topRight, 0.2f, 0.2f, 1.3f, 0.3f, "wider top-right");
            Expect(f.strip, 2.8f, 0.08f, 0f, 0.3f, -0.01f, "wider strip");
            Expect(f.builtVerticalDividers[0], 0.02f, 0.96f, -0.5f, 0f, -0.02f, "moved divider");
        }

        [Test]
        public void HidingTheMirrorFrameLeavesTheBadgeToSetBadgeVisible()
        {
            NineSliceMirrorFrame f = MirrorFrame();
            f.Start();
            f.SetHidden(true);
            Assert.IsTrue(f.topLeft.IsHidden());
            Assert.IsTrue(f.strip.IsHidden());
            Assert.IsTrue(f.builtVerticalDividers[0].IsHidden());
            Assert.IsFalse(f.badge.IsHidden());
            Assert.IsTrue(f.badge.gameObject.active);
            f.SetBadgeVisible(false);
            Assert.IsFalse(f.badge.gameObject.active);
            f.SetBadgeVisible(true);
            Assert.IsTrue(f.badge.gameObject.active);
        }

        [Test]
        public void AFrameWithoutATextureLogsItAndBuildsNothing()
        {
            NineSliceMirrorFrame f = MirrorFrame();
            f.sideEdgeTexture = null;
            f.Start();
            f.Width = 3f;
            Assert.AreEqual(0, f.transform.childCount);
            Assert.IsTrue(Log().Exists(l => l.Contains("its side edge texture is missing")), string.Join("\n", Log().ToArray()));
        }
    }
}
