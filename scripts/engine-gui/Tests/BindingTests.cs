using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // The GUI calls whose bodies answer on their own.
    [TestFixture, Property("Label", "gui-core")]
    public class BindingTests : GUIFixture
    {
        [Test]
        public void TheCopyBufferKeepsTheLastTextAndTheFixedAnswersHold()
        {
            GUIUtility.systemCopyBuffer = "copied text";
            Assert.AreEqual("copied text", GUIUtility.systemCopyBuffer);
            GUIUtility.systemCopyBuffer = "";
            Assert.AreEqual("", GUIUtility.systemCopyBuffer);
            Assert.IsTrue(GUI.usePageScrollbars);
            Assert.IsTrue(GUI.usePageScrollbars);
        }

        [Test]
        public void TheDepthAndTheTextFieldFlagAreStoredByTheEngine()
        {
            GUI.depth = 5;
            Assert.AreEqual(5, GUI.depth);
            GUI.depth = 1;
            GUIUtility.textFieldInput = true;
            Assert.IsTrue(GUIUtility.textFieldInput);
            GUIUtility.textFieldInput = false;
            Assert.IsFalse(GUIUtility.textFieldInput);
        }

        [Test]
        public void TheGUIMaterialsAreMadeOnceAndKept()
        {
            Material blend = GUI.blendMaterial, blit = GUI.blitMaterial;
            Assert.IsTrue(blend);
            Assert.IsTrue(blit);
            Assert.AreNotEqual(blend, blit);
            Assert.AreEqual(blend, GUI.blendMaterial);
        }
    }
}
