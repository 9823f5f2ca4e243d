// The fixtures of the shared host's check (shared-host-faults.sh), run in this order: one passes, one fails,
// one ends the host, and one would pass after it.
using System;
using NUnit.Framework;

namespace SharedHostCheck
{
    [TestFixture]
    public class APasses
    {
        [Test]
        public void Passes()
        {
            Console.WriteLine("printed by APasses");
        }
    }

    [TestFixture]
    public class BFails
    {
        [Test]
        public void Fails()
        {
            Assert.AreEqual(1, 2);
        }

        [Test]
        public void Passes() {}
    }

    [TestFixture]
    public class CEndsTheHost
    {
        [Test]
        public void Exits()
        {
            Environment.Exit(3);
        }
    }

    [TestFixture]
    public class DAfterTheEnd
    {
        [Test]
        public void Passes() {}
    }
}
