using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-core")]
    public class SkinTests : GUIFixture
    {
        private static GUISkin Builtin()
        {
            GUISkin skin = GUIUtility.GetBuiltinSkin(0);
            Assert.IsTrue(skin, "the built-in skin");
            return skin;
        }

        [Test]
        public void TheBuiltinSkinLoadsOnceAsNumberZeroAndOtherNumbersHaveNone()
        {
            GUISkin skin = Builtin();
            Assert.AreSame(skin, GUIUtility.GetBuiltinSkin(0));
            Assert.AreEqual("GameSkin", skin.name);
            Assert.IsNull(GUIUtility.GetBuiltinSkin(1));
            Assert.IsNull(GUIUtility.GetBuiltinSkin(3));
            Assert.IsNull(GUIUtility.GetBuiltinSkin(-1));
            // Its styles came from the built-in file: textures, offsets and font.
            Assert.IsTrue(skin.button.normal.background);
            Assert.AreEqual("button", skin.button.normal.background.name);
            Assert.AreEqual(3, skin.button.border.left);
            Assert.AreEqual(6, skin.button.padding.left);
            Assert.IsTrue(skin.font);
        }

        [TestCase("button")]
        [TestCase("BUTTON")]
        [TestCase("bUtToN")]
        public void StylesAreFoundWhateverTheCaseOfTheName(string name)
        {
            GUISkin skin = Builtin();
            Assert.AreSame(skin.button, skin.FindStyle(name));
            Assert.AreSame(skin.horizontalScrollbarThumb, skin.FindStyle("HorizontalScrollbarThumb"));
        }

        [Test]
        public void ACustomStyleReplacesABuiltinOneForLookupsOnlyAndNullsAreSkipped()
        {
            GUISkin skin = Builtin();
            GUIStyle[] saved = skin.m_CustomStyles;
            try
            {
                var mine = new GUIStyle {name = "BuTTon"};
                var extra = new GUIStyle {name = "Extra"};
                skin.m_CustomStyles = new[] {null, mine, extra};
                skin.Apply();
                Assert.AreSame(mine, skin.FindStyle("button"));
                Assert.AreSame(extra, skin.FindStyle("EXTRA"));
                Assert.AreNotSame(mine, skin.button);
                Assert.AreEqual("button", skin.button.name);
            }
            finally
            {
                skin.m_CustomStyles = saved;
                skin.Apply();
            }
        }

        [Test]
        public void AMissingStyleIsTheRedErrorStyleWithAWarningNamingIt()
        {
            GUISkin skin = Builtin();
            GUIStyle style = skin.GetStyle("no such style");
            Assert.AreSame(GUISkin.error, style);
            Assert.AreEqual(Color.red, style.normal.textColor);
            Assert.IsTrue(style.stretchHeight);
            Assert.IsTrue(Probe.LogMessages().Exists(m => m.Contains("no such style") && m.Contains("GameSkin")));
            Assert.IsNull(skin.FindStyle("no such style"));
        }

        [Test]
        public void TheSettingsFlashSpeedIsThePlatformsWhileNegative()
        {
            GUISettings settings = new GUISettings();
            Assert.AreEqual(2f, settings.cursorFlashSpeed);
            Assert.AreEqual(new Color(0.5f, 0.5f, 1f, 1f), settings.selectionColor);
            Assert.AreEqual(Color.white, settings.cursorColor);
        }

        [Test]
        public void ANewStyleHasItsDefaultsAndItsCacheFollowsItsStatesAndOffsets()
        {
            var style = new GUIStyle();
            Assert.IsTrue(style.stretchWidth);
            Assert.IsFalse(style.stretchHeight);
            Assert.AreEqual("", style.name);
            foreach (GUIStyleState state in new[] {style.normal, style.hover, style.active, style.focused,
                                                   style.onNormal, style.onHover, style.onActive, style.onFocused})
                Assert.AreEqual(Color.black, state.textColor);
            float[] fresh = GUIProbe.NativeStyleRecord(style);
            Assert.AreEqual(1f, fresh[8 + 4 + 16 + 4], "clipping");

            style.normal.textColor = new Color(0.25f, 0.5f, 0.75f, 1f);
            style.padding.left = 5;
            style.margin.top = 7;
            style.border.bottom = 2;
            style.overflow.right = 1;
            float[] native = GUIProbe.NativeStyleRecord(style);
            Assert.AreEqual(0f, native[0], "no background");
            CollectionAssert.AreEqual(new[] {0.25f, 0.5f, 0.75f, 1f}, new[] {native[8], native[9], native[10], native[11]});
            Assert.AreEqual(2f, native[12 + 3], "border bottom");
            Assert.AreEqual(5f, native[16 + 0], "padding left");
            Assert.AreEqual(7f, native[20 + 2], "margin top");
            Assert.AreEqual(1f, native[24 + 1], "overflow right");

            GUISkin skin = Builtin();
            float[] button = GUIProbe.NativeStyleRecord(skin.button);
            Assert.AreEqual((float)skin.button.normal.background.GetInstanceID(), button[0]);
            Assert.AreEqual((float)skin.button.active.background.GetInstanceID(), button[2]);
            Assert.AreEqual(0f, button[28], "the style has no font of its own");
            Assert.AreEqual(4f, button[30], "alignment");
        }

        [Test]
        public void AStyleWhoseNativeRecordWasReleasedRaisesTheNullReference()
        {
            var style = new GUIStyle();
            typeof(GUIStyle).GetMethod("Cleanup", System.Reflection.BindingFlags.Instance |
                                                  System.Reflection.BindingFlags.NonPublic).Invoke(style, null);
            Assert.AreEqual(IntPtr.Zero, style.m_Ptr);
            Assert.Throws<NullReferenceException>(() => style.ApplyToCache());
            Assert.Throws<NullReferenceException>(() => style.CalcSize(new GUIContent("x")));
        }

        [Test]
        public void RectOffsetAddThenRemoveGivesTheRectangleBack()
        {
            var offset = new RectOffset {left = 1, right = 2, top = 3, bottom = 4};
            var r = new Rect(10, 20, 30, 40);
            Assert.AreEqual(new Rect(9, 17, 33, 47), offset.Add(r));
            Assert.AreEqual(r, offset.Remove(offset.Add(r)));
            Assert.AreEqual(3, offset.horizontal);
            Assert.AreEqual(7, offset.vertical);
        }

        [Test]
        public void ContentsDefaultToEmptyTextsAndTheTemporariesAreShared()
        {
            var content = new GUIContent();
            Assert.AreEqual("", content.text);
            Assert.AreEqual("", content.tooltip);
            Assert.IsNull(new GUIContent((string)null).text);
            Assert.AreEqual(0, new GUIContent("").hash);
            Assert.AreEqual(0, new GUIContent((string)null).hash);
            Assert.AreEqual(unchecked("abc".GetHashCode() * 37), new GUIContent("abc").hash);
            GUIContent a = GUIContent.Temp("a");
            GUIContent b = GUIContent.Temp("b");
            Assert.AreSame(a, b);
            Assert.AreEqual("b", a.text);
        }
    }
}
