using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-behaviour")]
    public class TouchTests
    {
        [Test]
        public void TheRecordHasTheTouchTableLayout()
        {
            // 32 bytes: finger 0, position 4, delta 12, two engine words 20 and 24, phase 28.
            CollectionAssert.AreEqual(new[] { 32, 0, 4, 12, 20, 24, 28 },
                                      BehaviourApiProbe.ValueTypeLayout(typeof(Touch)));
        }

        [Test]
        public void TheReadableFieldsComeFromTheirBytes()
        {
            byte[] bytes = {
                0x07, 0x00, 0x00, 0x00,                         // finger 7
                0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, // position (1.5, -2)
                0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0x40, // delta (0.25, 3)
                0x00, 0x00, 0x00, 0x3F, 0x02, 0x00, 0x00, 0x00, // the engine's two words
                0x03, 0x00, 0x00, 0x00,                         // ended
            };
            Touch touch;
            Assert.IsTrue(BehaviourApiProbe.TouchFromBytes(bytes, out touch));
            Assert.AreEqual(7, touch.fingerId);
            Assert.AreEqual(1.5f, touch.position.x);
            Assert.AreEqual(-2f, touch.position.y);
            Assert.AreEqual(0.25f, touch.deltaPosition.x);
            Assert.AreEqual(3f, touch.deltaPosition.y);
            Assert.AreEqual(TouchPhase.Ended, touch.phase);
        }
    }
}
