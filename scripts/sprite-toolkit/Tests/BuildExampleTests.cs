using System;
using System.IO;
using NUnit.Framework;
using Vantle.BuildExample;

namespace Vantle.BuildExample.Tests
{
    [TestFixture, Property("Label", "managed-build")]
    public class IndexWrapTests
    {
        [TestCase(0, 3, 0)]
        [TestCase(4, 3, 1)]
        [TestCase(-1, 3, 2)]
        [TestCase(-3, 3, 0)]
        [TestCase(int.MinValue, 7, 5)]
        public void WrapsIntoTheRing(int index, int count, int expected)
        {
            Assert.AreEqual(expected, IndexWrap.Wrap(index, count));
        }

        [Test]
        public void EmptyRingThrows()
        {
            Assert.Throws<ArgumentOutOfRangeException>(() => IndexWrap.Wrap(1, 0));
        }
    }

    [TestFixture, Property("Label", "managed-build")]
    public class BuildRoadTests
    {
        [Test]
        public void AssemblyComesFromTheBundleWithSymbols()
        {
            string path = typeof(IndexWrap).Assembly.Location;
            string dir = Path.GetDirectoryName(path);
            Assert.AreEqual("Assembly-CSharp-firstpass.dll", Path.GetFileName(path));
            Assert.AreEqual("Managed", Path.GetFileName(dir));
            Assert.AreEqual("Data", Path.GetFileName(Path.GetDirectoryName(dir)));
            Assert.IsTrue(File.Exists(path + ".mdb"), "debug symbols beside " + path);
        }

        [Test]
        public void StackTracesCarrySourceLines()
        {
            var e = Assert.Throws<ArgumentOutOfRangeException>(() => IndexWrap.Wrap(0, -1));
            StringAssert.Contains("BuildExample.cs:", e.StackTrace);
        }
    }
}
