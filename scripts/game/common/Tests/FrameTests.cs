using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The wrap frame, the title banner, the text label and the two credits rolls.
    [TestFixture, Property("Label", "list-rows")]
    public class FrameTests : RowFixture
    {
        [Test]
        public void TheWrapFrameWrapsContentInStepsOfTwoHundredths()
        {
            WrapFrame frame = Frame(null, 0.1f, 0.5f, 0.9f);
            Assert.AreEqual(0.8f, frame.middle.width, 1e-6f, "its start sizes the middle 0.8 wide");
            Assert.AreEqual(-0.4f, X(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.4f, X(frame.rightCap), 1e-6f);
            Assert.AreEqual(0.1f, frame.capWidth, 1e-6f);
            Assert.AreEqual(0.9f, frame.baseHeight, 1e-6f);

            frame.Layout(0.9f, 0.5f);
            Assert.AreEqual(-0.072f, frame.marginX, 1e-6f, "-0.08 / 1.0 x 0.9");
            Assert.AreEqual(-0.04f / 1.06f * 0.5f, frame.marginY, 1e-6f);
            Assert.AreEqual(0.84f, frame.middle.width, 1e-5f, "0.8352 to 0.84");
            Assert.AreEqual(0.1f, frame.leftCap.width, 1e-5f, "0.1044 to 0.10");
            Assert.AreEqual(0.1f, frame.rightCap.width, 1e-5f);
            Assert.AreEqual(0.46f, frame.middle.height, 1e-5f, "0.4566 to 0.46");
            Assert.AreEqual(0.46f, frame.leftCap.height, 1e-5f);
            Assert.AreEqual(-0.42f, X(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.42f, X(frame.rightCap), 1e-6f);
            Assert.AreEqual(0f, X(frame.middle));
            Assert.AreEqual(0.04f, Y(frame.middle), 1e-6f, "(0.5377 - 0.46) / 2 to two decimals");
            Assert.AreEqual(0.04f, Y(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.84f - 0.144f + 0.2f, frame.GetWidth(), 1e-5f);
            Assert.AreEqual(0.46f + 0.16f + 2f * frame.marginY, frame.GetHeight(), 1e-5f);

            // Odd hundredths go to a neighbouring step of 0.02.
            frame.Layout(1.37f, 0.71f);
            foreach (SpriteRoot part in new SpriteRoot[] { frame.leftCap, frame.middle, frame.rightCap })
                foreach (float size in new[] { part.width, part.height })
                {
                    float steps = size / 0.02f;
                    Assert.AreEqual(Mathf.Round(steps), steps, 1e-3f, part.name + " " + size);
                }

            frame.SetDimmed();
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), frame.middle.color);
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), frame.rightCap.color);
            frame.SetNormal();
            Assert.AreEqual(Color.white, frame.leftCap.color);
            frame.SetShown(false);
            Assert.IsFalse(frame.leftCap.gameObject.active || frame.middle.gameObject.active ||
                           frame.rightCap.gameObject.active);
        }
    }
}
