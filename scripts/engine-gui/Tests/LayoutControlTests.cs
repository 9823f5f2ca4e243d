using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // The automatic-layout forms of the text field and the horizontal slider.
    [TestFixture, Property("Label", "gui-controls")]
    public class LayoutControlTests : GUIFixture
    {
        [SetUp]
        public void FreshKeyboard()
        {
            Probe.ResetInput(false);
            s_List = GUIProbe.NewIDList();
        }

        [Test]
        public void ALayoutTextFieldIsSizedForTheCompositionWhileFocusedButEditsThePlainText()
        {
            string result = null;
            System.Action gui = () => result = GUILayout.TextField("abc", GUILayout.ExpandWidth(false));
            LayoutAndPass(EventType.MouseDown, gui, 5, 5);
            int id = GUIUtility.keyboardControl;
            Assert.AreNotEqual(0, id, "the press focused the field");
            var editor = (TextEditor)GUIUtility.QueryStateObject(typeof(TextEditor), id);
            LayoutAndPass(EventType.Repaint, gui);
            float plain = editor.fieldRect.width;
            GUIProbe.SetCompositionString("WWWW");
            try
            {
                LayoutAndPass(EventType.Repaint, gui);
                Assert.Greater(editor.fieldRect.width, plain);
                Assert.AreEqual("abc", editor.textContent.text);
                Assert.AreEqual("abc", result);
                GUIUtility.Internal_SetKeyboardControl(0);
                LayoutAndPass(EventType.Repaint, gui);
                Assert.AreEqual(plain, editor.fieldRect.width, "not focused: the text alone");
            }
            finally
            {
                GUIProbe.SetCompositionString("");
            }
        }

        [Test]
        public void ALayoutSliderTakesItsRectangleFromTheSkinsSliderStyle()
        {
            float value = 0;
            System.Action gui = () => value = GUILayout.HorizontalSlider(value, 0, 100, GUILayout.Width(112));
            LayoutAndPass(EventType.Repaint, gui);
            // 112 wide with a 12-pixel thumb: one pixel a unit, the track at the group's left edge.
            LayoutAndPass(EventType.MouseDown, gui, 56, 10);
            Assert.AreEqual(50f, value, 1e-3f, "the thumb centred under the press");
            LayoutAndPass(EventType.MouseUp, gui, 56, 10);
        }
    }
}
