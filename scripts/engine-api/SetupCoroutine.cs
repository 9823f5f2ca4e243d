using System;
using System.Collections;
using System.Reflection;

namespace VantleEngine
{
    // Calls the engine makes by name when an argument cannot be passed to the method directly.
    internal static class SetupCoroutine
    {
        private const BindingFlags kMember =
            BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.InvokeMethod;
        private const BindingFlags kStatic =
            BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.InvokeMethod;

        public static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return behaviour.GetType().InvokeMember(name, kMember, null, behaviour, args, null, null, null);
        }

        public static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return klass.InvokeMember(name, kStatic, null, null, args, null, null, null);
        }

        // A coroutine's step in one call: its Current once MoveNext answered true, else the finished mark.
        // The engine's invoke boxes a returned bool; an object comes back as it is.
        public static object Step(IEnumerator enumerator)
        {
            return enumerator.MoveNext() ? enumerator.Current : CoroutineFinished.Mark;
        }
    }

    // What a step answers for an enumerator that has ended; no script can yield one.
    internal sealed class CoroutineFinished
    {
        internal static readonly CoroutineFinished Mark = new CoroutineFinished();
    }
}
