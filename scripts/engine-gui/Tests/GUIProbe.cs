using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The GUI's probes (Runtime/Mono/Host/GUIProbes.cpp).
    internal static class GUIProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IDList NewIDList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DetachIDList(IDList list);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Event ManagedEventFromRecord(int type, float x, float y, float dx, float dy, int button,
                                                          int modifiers, int clickCount, int character, int keyCode,
                                                          string command);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] TakeBackManagedEvent(Event e, string command);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeliverGUIEvent(int type, float x, float y, int modifiers, int character, int keyCode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RepaintGUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] GUILayers();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] NativeStyleRecord(GUIStyle style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] GUIDrawingFacts();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ClipStackCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GUIRecordLayoutsMatch();
        // The shown keyboard's type, secure flag, multi-line flag and autocorrection kind (-1s before a show).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] KeyboardFacts();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCompositionString(string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float[] CompositionCursorPos();
    }

    // The host's general probes this area uses (Runtime/Mono/Host/HostProbes.cpp, BehaviourProbes.cpp).
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern GameObject CreateGameObject(string name, bool active);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern MonoBehaviour AddScript(GameObject gameObject, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);

        // Installs the log callback that collects script exceptions (and the test clock).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();

        // The keyboard stand-in (Runtime/Mono/Host/InputProbes.cpp): a fresh start, input-script lines.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string KeyboardFieldText();

        public static List<string> LogMessages()
        {
            var messages = new List<string>();
            for (int i = 0; i < LogCount(); i++)
                messages.Add(LogMessageAt(i));
            return messages;
        }
    }
}
