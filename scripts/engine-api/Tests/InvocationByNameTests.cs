using System;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace VantleEngine.Tests
{
    public class InvokedBase
    {
        public string Inherited() { return "inherited"; }
        private string HiddenInBase() { return "base"; }
    }

    public class Invoked : InvokedBase
    {
        private string Private() { return "private"; }
        protected string WithArgument(int value) { return "argument " + value; }
        public static string Shared() { return "shared"; }
        private static string PrivateShared(string text) { return "private shared " + text; }
    }

    [TestFixture, Property("Label", "engine-api-behaviour")]
    public class InvocationByNameTests
    {
        private static object Call(string name, params object[] args)
        {
            Type setup = typeof(StackTraceUtility).Assembly.GetType("VantleEngine.SetupCoroutine");
            try
            {
                return setup.GetMethod(name, BindingFlags.Public | BindingFlags.Static).Invoke(null, args);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        [Test]
        public void MembersAreFoundOnTheTargetsTypeWhateverTheirAccess()
        {
            var target = new Invoked();
            Assert.AreEqual("private", Call("InvokeMember", target, "Private", null));
            Assert.AreEqual("argument 4", Call("InvokeMember", target, "WithArgument", 4));
            Assert.AreEqual("inherited", Call("InvokeMember", target, "Inherited", null));
            // Instance methods only; a base class's private method is not the target type's.
            Assert.Throws<MissingMethodException>(() => Call("InvokeMember", target, "Shared", null));
            Assert.Throws<MissingMethodException>(() => Call("InvokeMember", target, "HiddenInBase", null));
            // A null argument means no argument at all.
            Assert.Throws<MissingMethodException>(() => Call("InvokeMember", target, "WithArgument", null));
        }

        [Test]
        public void StaticsAreFoundOnTheTypeWhateverTheirAccess()
        {
            Assert.AreEqual("shared", Call("InvokeStatic", typeof(Invoked), "Shared", null));
            Assert.AreEqual("private shared x", Call("InvokeStatic", typeof(Invoked), "PrivateShared", "x"));
            Assert.Throws<MissingMethodException>(() => Call("InvokeStatic", typeof(Invoked), "Private", null));
        }
    }
}
