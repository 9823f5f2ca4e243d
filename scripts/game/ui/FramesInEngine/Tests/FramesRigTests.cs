using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameUI.FramesTests
{
    // The frames level of Content/tests/ui/frames in the player's start, driven by input-script touches: the
    // three nine-slice frames (the mirror frame 2 x 1 units with its strip and badge), the two nine-sprite
    // frames, five page dots, a tap flash and a curve mover.
    [TestFixture, Property("Label", "game-ui-popups")]
    public class FramesRigTests
    {
        private UIFramesTestRig m_Rig;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            VantleHost.Probe.RunFrames(3, 0.02f);
            m_Rig = (UIFramesTestRig)Object.FindObjectOfType(typeof(UIFramesTestRig));
            Assert.IsNotNull(m_Rig);
            InputLock.lockTimer = 0f;
            VantleHost.Probe.ClearLog();
        }

        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        private static void Feed(string line)
        {
            Assert.IsTrue(VantleHost.Probe.FeedInput(line), line);
        }

        // A world point as input-script pixels (y from the top).
        private static Vector2 ScriptPoint(Vector3 world)
        {
            Vector2 s = UICamera.Instance.WorldToScreen(world);
            return new Vector2(s.x, Screen.height - s.y);
        }

        private static void Tap(Vector3 world)
        {
            Vector2 p = ScriptPoint(world);
            Feed("touch-began 0 " + p.x + " " + p.y);
            Frames(1);
            Feed("touch-ended 0");
            Frames(1);
        }

        private static Color FlashColour(TapFlash flash)
        {
            return flash.flashTarget.renderer.material.GetColor(TapFlash.ColourProperty);
        }

        private static void Grey(float expected, Color c, string what)
        {
            Assert.AreEqual(expected, c.r, 1e-4f, what);
            Assert.AreEqual(expected, c.g, 1e-4f, what);
            Assert.AreEqual(expected, c.b, 1e-4f, what);
            Assert.AreEqual(1f, c.a, 1e-4f, what);
        }

        private static int FlashLines()
        {
            int n = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                if (VantleHost.Probe.LogMessageAt(i).StartsWith("ui-frames flash tapped"))
                    ++n;
            return n;
        }

        [Test]
        public void ATappedFlashReadsSixTenthsGreyAndWhiteAgainAfterAFifthOfASecond()
        {
            TapFlash flash = m_Rig.flash;
            Grey(1f, FlashColour(flash), "white before the tap");
            m_Rig.flashTaps = 0;
            Tap(flash.transform.position);
            Assert.IsTrue(flash.flashing);
            Grey(0.6f, FlashColour(flash), "0.6 grey after the tap");
            Frames(1);
            Assert.AreEqual(1, m_Rig.flashTaps, "its method ran once");
            Tap(flash.transform.position);
            Frames(1);
            Assert.AreEqual(1, m_Rig.flashTaps, "a second tap within the input lock does nothing");
            Grey(0.6f, FlashColour(flash), "still grey 0.08 s after the tap");
            Frames(7);
            Assert.IsFalse(flash.flashing);
            Grey(1f, FlashColour(flash), "white again after 0.2 s");
            Assert.AreEqual(1, FlashLines());
        }

        [Test]
        public void TheFlashStaysGreyForAFifthOfASecond()
        {
            TapFlash flash = m_Rig.flash;
            flash.OnTap();
            Frames(9);
            Grey(0.6f, FlashColour(flash), "0.18 s");
            Frames(2);
            Grey(1f, FlashColour(flash), "past 0.2 s");
        }

        // The pixel rectangles (x, y from the top-left, width, height) of the mirror frame's corner sprites
        // (top-left, top-right, bottom-left, bottom-right): the frame is 2 x 1 units centred at (-1.2, 0.85),
        // its corner textures 32 pixels square at their natural size. At 960 x 640 (200 pixels a unit) they
        // are (40, 50), (408, 50), (40, 218) and (408, 218), 32 x 32 each.
        public static int[][] MirrorCornerPixels(int screenWidth, int screenHeight, float pixelsPerUnit)
        {
            int left = Mathf.RoundToInt(screenWidth / 2f + (-1.2f - 1f) * pixelsPerUnit);
            int right = Mathf.RoundToInt(screenWidth / 2f + (-1.2f + 1f) * pixelsPerUnit) - 32;
            int top = Mathf.RoundToInt(screenHeight / 2f - (0.85f + 0.5f) * pixelsPerUnit);
            int bottom = Mathf.RoundToInt(screenHeight / 2f - (0.85f - 0.5f) * pixelsPerUnit) - 32;
            return new[] {new[] {left, top, 32, 32}, new[] {right, top, 32, 32}, new[] {left, bottom, 32, 32},
                          new[] {right, bottom, 32, 32}};
        }

        private static int[] PixelRect(SpriteRoot s)
        {
            Vector3 a = s.transform.TransformPoint(s.TopLeft), b = s.transform.TransformPoint(s.BottomRight);
            Vector2 p = ScriptPoint(a), q = ScriptPoint(b);
            float x0 = Mathf.Min(p.x, q.x), x1 = Mathf.Max(p.x, q.x);
            float y0 = Mathf.Min(p.y, q.y), y1 = Mathf.Max(p.y, q.y);
            return new[] {Mathf.RoundToInt(x0), Mathf.RoundToInt(y0), Mathf.RoundToInt(x1 - x0),
                          Mathf.RoundToInt(y1 - y0)};
        }

        [Test]
        public void TheMirrorFramesCornersLieAtTheirPixels()
        {
            Assert.AreEqual(new[] {new[] {40, 50, 32, 32}, new[] {408, 50, 32, 32}, new[] {40, 218, 32, 32},
                                   new[] {408, 218, 32, 32}},
                            MirrorCornerPixels(960, 640, 200f), "at 960 x 640");
            NineSliceMirrorFrame f = m_Rig.mirror;
            Assert.AreEqual(2f, f.Width);
            Assert.AreEqual(1f, f.Height);
            int[][] expected = MirrorCornerPixels(Screen.width, Screen.height, UIScale.GetPixelsPerUnit());
            SpriteRoot[] corners = {f.topLeft, f.topRight, f.bottomLeft, f.bottomRight};
            // The host's screen is not 960 x 640: its unit may put an edge half a pixel off the grid.
            for (int i = 0; i < 4; ++i)
            {
                int[] found = PixelRect(corners[i]);
                for (int k = 0; k < 4; ++k)
                    Assert.AreEqual(expected[i][k], found[k], 1, corners[i].name + " " + i + " [" + k + "]");
            }
            // Each piece draws its own texture over its whole region (the level's materials carry the entry).
            Assert.AreSame(f.topCornerTexture, f.topRight.renderer.sharedMaterial.GetTexture(UIMaterialNames.MainTexture));
            Assert.AreEqual(1f, f.topRight.UVRect.width, 1e-4f);
            Assert.AreEqual(1f, f.topRight.UVRect.height, 1e-4f);
            Assert.AreSame(f.stripPatternTexture, f.strip.renderer.sharedMaterial.GetTexture(UIMaterialNames.PatternTexture));
            Assert.IsNotNull(f.strip);
            Assert.IsNotNull(f.badge);
            Assert.AreEqual(1, f.builtHorizontalDividers.Count);
        }

        private static GameObject Spawn(string resource)
        {
            var prefab = Resources.Load(resource) as GameObject;
            Assert.IsNotNull(prefab, resource);
            var o = (GameObject)Object.Instantiate(prefab);
            Frames(2);
            return o;
        }

        private static ButtonPrefabNames ButtonNames()
        {
            var o = new GameObject("Button Prefab Names");
            var names = (ButtonPrefabNames)o.AddComponent(typeof(ButtonPrefabNames));
            for (int i = 0; i < 10; ++i)
                names.names[i] = "Style" + i;
            return names;
        }

        // The shipped purchase options, two-line and tinted button prefabs of Content/ui/Frames.json, with the
        // game's button prefabs behind their spawners.
        [Test]
        public void TheShippedPurchaseOptionsOfferTwoPricesOnTheirButtons()
        {
            ButtonPrefabNames names = ButtonNames();
            GameObject o = Spawn("frames/purchaseoptions");
            var p = (PurchaseOptions)o.GetComponent(typeof(PurchaseOptions));
            Assert.IsNotNull(p);
            p.ShowPrices(120, 4, "UI_PURCHASE_FREE", m_Rig, "OnPrimary", "OnSecondary");
            Frames(1);
            var b = p.buttonB.GetWidget() as ButtonWidget;
            var c = p.buttonC.GetWidget() as ButtonWidget;
            Assert.IsNotNull(b, "button B built");
            Assert.IsNotNull(c, "button C built");
            Assert.AreEqual("OnPrimary", b.clickMethod);
            Assert.AreEqual("OnSecondary", c.clickMethod);
            Assert.AreEqual(UIUtils.FormatCloseBrace(120), p.primaryPriceText.Text);
            Assert.AreEqual(UIUtils.FormatOpenBrace(4), p.secondaryPriceText.Text);
            Assert.IsTrue(p.frameA.centre.renderer.enabled, "the high frame shows with two prices");
            Assert.IsFalse(p.frameB.centre.renderer.enabled);
            Assert.IsTrue(p.captionText.gameObject.active && p.messageText.gameObject.active);
            Object.Destroy(o);
            Object.Destroy(names.gameObject);
            Frames(1);
        }

        [Test]
        public void TheShippedTwoLineButtonGreysItsLinesWhenDisabled()
        {
            GameObject o = Spawn("frames/twolinebutton");
            var t = (TwoLineButton)o.GetComponent(typeof(TwoLineButton));
            Assert.IsNotNull(t);
            Assert.IsNotNull(t.titleText);
            Assert.IsNotNull(t.subtitleText);
            Assert.IsNotNull(t.control);
            t.Setup("UI_PURCHASE_CHOOSE", "ui_purchase_free", 1.2f, 0, m_Rig, "OnFlashTapped");
            t.SetState(2);
            Assert.AreEqual(TwoLineButton.DisabledTextColour, t.titleText.Color);
            Assert.AreEqual(TwoLineButton.DisabledTextColour, t.subtitleText.Color);
            t.SetState(0);
            Assert.AreEqual(t.titleColour, t.titleText.Color);
            Object.Destroy(o);
            Frames(1);
        }

        [Test]
        public void TheShippedTintedButtonHidesItsSpawnedLooksAndTintsItsParts()
        {
            ButtonPrefabNames names = ButtonNames();
            GameObject o = Spawn("frames/tintedbutton");
            var t = (TintedButton)o.GetComponent(typeof(TintedButton));
            Assert.IsNotNull(t);
            var spawned = t.button.GetWidget() as ButtonWidget;
            Assert.IsNotNull(spawned, "the spawner built its button");
            Assert.IsNotNull(t.GetControl());
            Assert.AreSame(t, spawned.clickTarget);
            Assert.IsFalse(spawned.normalCentre.renderer.enabled, "the spawned button's own look is hidden");
            t.SetState(2);
            foreach (Color c in new[] {t.leftEnd.Color, t.middle.Color, t.rightEnd.Color, t.icon.Color, t.label.Color})
                Assert.AreEqual(TintedButton.DisabledTint.r, c.r, 1e-4f, "a disabled tinted button is greyed");
            Object.Destroy(o);
            Object.Destroy(names.gameObject);
            Frames(1);
        }

        [Test]
        public void TheDotsAndTheMoverAreInPlace()
        {
            GameUI.PageDots dots = m_Rig.dots;
            Assert.AreEqual(5, dots.dots.Count);
            Assert.AreEqual(-0.24f, dots.dots[0].transform.localPosition.x, 1e-5f);
            Assert.AreEqual(dots.dotSize.x, dots.dots[2].width, 1e-5f, "the third is current");
            Frames(60);
            CurveMover m = m_Rig.mover;
            Assert.IsTrue(m.HasArrived());
            Assert.AreEqual(m.endObject.transform.position, m.transform.position);
        }
    }
}
