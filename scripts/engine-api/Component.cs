using System;
using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1,
    }

    // Anything attached to a game object. A component attached to none raises "The component is not
    // attached to any game object!" from every engine call except gameObject.
    public class Component : Object
    {
        public Component()
        {
        }

        public extern Transform transform
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Rigidbody rigidbody
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Camera camera
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Animation animation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Renderer renderer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Collider collider
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern GameObject gameObject
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string tag
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component GetComponent(Type type);

        public T GetComponent<T>() where T : Component { return GetComponent(typeof(T)) as T; }

        public Component GetComponentInChildren(Type t) { return gameObject.GetComponentInChildren(t); }

        public T GetComponentInChildren<T>() where T : Component { return (T)GetComponentInChildren(typeof(T)); }

        public Component[] GetComponentsInChildren(Type t, bool includeInactive)
        {
            return gameObject.GetComponentsInChildren(t, includeInactive);
        }

        public T[] GetComponentsInChildren<T>(bool includeInactive) where T : Component
        {
            return gameObject.GetComponentsInChildren<T>(includeInactive);
        }

        public T[] GetComponentsInChildren<T>() where T : Component { return GetComponentsInChildren<T>(false); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SendMessage(string methodName, object value, SendMessageOptions options);

        public void SendMessage(string methodName, SendMessageOptions options) { SendMessage(methodName, null, options); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void BroadcastMessage(string methodName, object parameter, SendMessageOptions options);

        // A name no script has ever had a method of reaches no one: from a live transform (always on its game
        // object, so the engine would raise nothing) such a broadcast ends here.
        public void BroadcastMessage(string methodName, SendMessageOptions options)
        {
            if (HoldsEngineObject && this is Transform && !ScriptMayHaveMethod(methodName))
                return;
            BroadcastMessage(methodName, null, options);
        }

        // Written by the engine each time a script brings method names not seen before.
#pragma warning disable 649
        private static int s_ScriptMethodNamesVersion;
#pragma warning restore 649

        // A few names' answers, each kept while the version it was asked under holds.
        private const int kKeptNames = 8;
        private static readonly string[] s_KeptNames = new string[kKeptNames];
        private static readonly int[] s_KeptVersions = new int[kKeptNames];
        private static readonly bool[] s_KeptAnswers = new bool[kKeptNames];
        private static int s_NextKept;
        // The answer last given, looked at first: a pass of tweens asks for one name over and over.
        private static string s_LastName;
        private static int s_LastVersion;
        private static bool s_LastAnswer;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool SomeScriptHasMethodNamed(string name);

        private static bool ScriptMayHaveMethod(string name)
        {
            if (name == null)
                return true;
            // Read before the engine is asked, so that names added meanwhile make the answer stale.
            int version = s_ScriptMethodNamesVersion;
            if ((object)s_LastName == (object)name && s_LastVersion == version)
                return s_LastAnswer;
            bool answer = false;
            bool kept = false;
            for (int i = 0; i < kKeptNames && !kept; ++i)
                if ((object)s_KeptNames[i] == (object)name && s_KeptVersions[i] == version)
                {
                    answer = s_KeptAnswers[i];
                    kept = true;
                }
            if (!kept)
            {
                answer = SomeScriptHasMethodNamed(name);
                int slot = s_NextKept;
                s_NextKept = (slot + 1) % kKeptNames;
                s_KeptNames[slot] = name;
                s_KeptVersions[slot] = version;
                s_KeptAnswers[slot] = answer;
            }
            s_LastName = name;
            s_LastVersion = version;
            s_LastAnswer = answer;
            return answer;
        }
    }
}
