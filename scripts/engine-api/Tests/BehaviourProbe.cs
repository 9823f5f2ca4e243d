using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // Script behaviours and player-loop frames (Runtime/Mono/Host/BehaviourProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int FrameCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject CreateGameObject(string name, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour AddScript(GameObject gameObject, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour LoadScript(GameObject gameObject, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetActive(GameObject gameObject, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetEnabled(MonoBehaviour behaviour, bool enabled);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsEnabled(MonoBehaviour behaviour);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject GameObjectOf(Component component);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetParent(GameObject child, GameObject parent);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Destroy(VantleEngine.Object target, float seconds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Coroutine StartCoroutine(MonoBehaviour behaviour, string name, object argument);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Coroutine StartCoroutineEnumerator(MonoBehaviour behaviour, IEnumerator routine);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopAllCoroutines(MonoBehaviour behaviour);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopCoroutine(MonoBehaviour behaviour, string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LiveCoroutineRecords();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeactivateWithKind(GameObject gameObject, int kind);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int SupportedMessages(MonoBehaviour behaviour);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SendEngineMessage(GameObject gameObject, string name, int intValue, float floatValue,
                                                    VantleEngine.Object value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Invoke(MonoBehaviour behaviour, string name, float delay, float repeatRate);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelInvoke(MonoBehaviour behaviour, string name);
        // mode 0 SendMessage, 1 SendMessageUpwards, 2 BroadcastMessage.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SendMessageTo(GameObject gameObject, string name, object argument, int mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject CreateScriptableObject(Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject ScriptableObjectFromConstructor(ScriptableObject self);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern VantleEngine.Object[] FindObjects(Type type, int mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Component[] ComponentsOfType(GameObject gameObject, Type type, bool recurse,
                                                          bool includeInactive);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Component ComponentByClassName(GameObject gameObject, string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation CreateOperation(bool done);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FinishOperation(AsyncOperation operation);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReleaseOperation(AsyncOperation operation);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void QueueMessage(string objectName, string methodName, string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void QueueFromThread(string objectName, string methodName, string[] texts);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void QueueNestedMessage(string objectName, string methodName, int depth);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int QueuedMessageCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SendGUIEvent(int type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();
        // The post-processed trace of the last exception logged.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LastExceptionStackTrace();

        public static bool ExceptionLogged(string text)
        {
            foreach (string message in TakeLoggedExceptions())
                if (message.Contains(text))
                    return true;
            return false;
        }

        // The log entries (messages) made since the last ClearLog.
        public static List<string> LogMessages()
        {
            var messages = new List<string>();
            for (int i = 0; i < LogCount(); i++)
                messages.Add(LogMessageAt(i));
            return messages;
        }

        public static bool LogContains(string text)
        {
            foreach (string message in LogMessages())
                if (message.Contains(text))
                    return true;
            return false;
        }
    }
}
