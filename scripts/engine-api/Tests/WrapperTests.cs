using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "script-host")]
    public class WrapperTests
    {
        private static void Consume(object value) {}

        [Test]
        public void EachEngineObjectHasOneWrapper()
        {
            TextAsset first = Probe.CreateTextAsset("first");
            TextAsset second = Probe.CreateTextAsset("second");
            Assert.AreEqual("first", first.name);
            Assert.AreNotEqual(0, first.GetInstanceID());
            Assert.AreSame(first, Probe.WrapperOfInstanceID(first.GetInstanceID()));
            Assert.IsNull(Probe.WrapperOfInstanceID(0));
            Assert.IsTrue(first);
            Assert.IsFalse(first == null);
            Assert.IsTrue(first != second);
            Assert.IsTrue(first == Probe.WrapperOfInstanceID(first.GetInstanceID()));

            first.name = "renamed";
            Assert.AreEqual("renamed", first.name);
            Probe.DestroyEngineObject(first);
            Probe.DestroyEngineObject(second);
        }

        [Test]
        public void DestroyedObjectEqualsNullAndRaisesOnUse()
        {
            TextAsset asset = Probe.CreateTextAsset("doomed");
            int id = asset.GetInstanceID();
            Probe.DestroyEngineObject(asset);

            Assert.IsFalse(Probe.IsCachedPointerSet(asset));
            Assert.AreEqual(id, asset.GetInstanceID());
            Assert.IsTrue(asset == null);
            Assert.IsFalse(asset);
            Assert.IsTrue(asset.Equals(null));
            Assert.IsNull(Probe.WrapperOfInstanceID(id));
            var thrown = Assert.Throws<NullReferenceException>(() => Consume(asset.name));
            Assert.AreEqual("", thrown.Message);
            Assert.Throws<NullReferenceException>(() => asset.name = "again");
        }
    }

    [TestFixture, Property("Label", "script-host")]
    public class StringTests
    {
        [Test]
        public void StringsRoundTripOnBothConversionPaths()
        {
            string[] cases = {
                "", "a", new string('a', 256), new string('b', 257), new string('c', 255) + "\u00e9",
                "h\u00e9llo", "\u65e5\u672c\u8a9e", "\u007f", "\u0080", "emoji \ud83d\ude00",
            };
            foreach (string text in cases)
                Assert.AreEqual(text, Probe.RoundTripString(text), "length " + text.Length);
            Assert.AreEqual("", Probe.RoundTripString(null));
        }

        [Test]
        public void CStringsThatAreNullOrNotUtf8GiveTheEmptyString()
        {
            Assert.AreEqual("", Probe.StringFromBytes(null));
            Assert.AreEqual("", Probe.StringFromBytes(new byte[] { 0x61, 0xff, 0xfe }));
            Assert.AreEqual("", Probe.StringFromBytes(new byte[] { 0xc3 }));
            Assert.AreEqual("h\u00e9", Probe.StringFromBytes(new byte[] { 0x68, 0xc3, 0xa9 }));
        }
    }
}
