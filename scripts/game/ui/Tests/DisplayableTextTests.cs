using System.Runtime.CompilerServices;
using System.Text;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset TextAssetWith(string name, string text);
    }
}

namespace GameUI.Tests
{
    // Whether a text can be shown: every character has a glyph in the UI manager's default font.
    [TestFixture, Property("Label", "menu-pieces")]
    public class DisplayableTextTests
    {
        private GameObject m_Holder;

        private static string FontOf(string letters)
        {
            var text = new StringBuilder();
            text.Append("info face=\"Names\" size=16\ncommon lineHeight=20 base=12 scaleW=256 scaleH=256 pages=1\n");
            text.Append("chars count=" + letters.Length + "\n");
            for (int i = 0; i < letters.Length; ++i)
                text.Append("char id=" + (int)letters[i] + " x=" + i * 10 + " y=0 width=8 height=16 xoffset=0 yoffset=0 " +
                            "xadvance=10 page=0\n");
            return text.ToString();
        }

        [TearDown]
        public void RemoveManager()
        {
            if (m_Holder != null)
                Object.DestroyImmediate(m_Holder);
            m_Holder = null;
        }

        [Test]
        public void ANameWithACharacterTheDefaultFontLacksIsNotDisplayable()
        {
            m_Holder = new GameObject("UI Manager");
            var manager = (UIManager)m_Holder.AddComponent(typeof(UIManager));
            manager.defaultFont = VantleHost.SpriteProbe.TextAssetWith("names", FontOf(" Jonasöé"));
            Assert.IsTrue(UIManager.Exists());
            var cases = new[] {
                new { text = "Jonas", shown = true },
                new { text = "Jonas öé", shown = true },
                new { text = "Jonas\n(#[]),\t", shown = true },
                new { text = "Jonas \u4e2d", shown = false },
                new { text = "Jonasz", shown = false },
                new { text = "Jonas" + UIUtils.UndisplayableText, shown = false },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.shown, UIUtils.IsDisplayableText(c.text), c.text);
        }
    }
}
