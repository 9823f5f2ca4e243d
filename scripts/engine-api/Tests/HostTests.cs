using System.Runtime.InteropServices;
using NUnit.Framework;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "script-host")]
    public class HostTests
    {
        [DllImport("__Internal")]
        private static extern int VantleHostProbe_Add(int a, int b);

        [DllImport("__Internal")]
        private static extern string VantleHostProbe_Echo(string text);

        [Test]
        public void ScriptsBindFunctionsOfTheExecutableByName()
        {
            Assert.AreEqual(5, VantleHostProbe_Add(2, 3));
            for (int i = 0; i < 100; i++)
                Assert.AreEqual("caf\u00e9 " + i, VantleHostProbe_Echo("caf\u00e9 " + i));
        }
    }
}
