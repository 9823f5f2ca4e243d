using System;
using System.Diagnostics;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "script-host")]
    public class ExceptionTests
    {
        [Test]
        public void NativeCodeRaisesManagedExceptions()
        {
            var vantle = Assert.Throws<VantleException>(() => Probe.RaiseVantle("broken state", 1));
            Assert.AreEqual("broken state", vantle.Message);
            Assert.AreEqual("", Assert.Throws<NullReferenceException>(() => Probe.RaiseNullReference()).Message);
            Assert.Throws<IndexOutOfRangeException>(() => Probe.RaiseIndexOutOfRange());

            // Messages are cut to the 5120-byte buffer.
            var longOne = Assert.Throws<VantleException>(() => Probe.RaiseVantle("0123456789", 600));
            Assert.AreEqual(5119, longOne.Message.Length);

            // The host is fine afterwards: the raise left no native frame half unwound.
            Assert.AreEqual("still here", Probe.RoundTripString("still here"));
        }

        private static int throwLine;

        private static void ThrowFromScript()
        {
            throwLine = new StackTrace(true).GetFrame(0).GetFileLineNumber() + 1;
            throw new InvalidOperationException("bad state");
        }

        [Test]
        public void LoggedExceptionCarriesMessageTraceFileAndLine()
        {
            Exception caught = null;
            try
            {
                ThrowFromScript();
            }
            catch (Exception e)
            {
                caught = e;
            }
            string[] entry = Probe.DescribeException(caught);
            Assert.AreEqual("InvalidOperationException: bad state", entry[0]);
            StringAssert.Contains("VantleEngine.Tests.ExceptionTests.ThrowFromScript () (at ", entry[1]);
            StringAssert.Contains("(at ", entry[1]);
            StringAssert.EndsWith("ExceptionTests.cs", entry[2]);
            Assert.AreEqual(throwLine.ToString(), entry[3]);
        }

        [Test]
        public void InnerExceptionsAppearAsRethrows()
        {
            var outer = new ArgumentException("outer", new FormatException("inner"));
            string[] entry;
            try
            {
                throw outer;
            }
            catch (Exception e)
            {
                entry = Probe.DescribeException(e);
            }
            // The innermost title is the message; the outer one follows the inner trace as a rethrow.
            Assert.AreEqual("FormatException: inner", entry[0]);
            StringAssert.Contains("Rethrow as ArgumentException: outer", entry[1]);
        }
    }
}
