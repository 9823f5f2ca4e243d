using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VantleEngine
{
    // The focus and name record of one control: which window and script it belongs to.
    internal sealed class GUIStateSnapshot
    {
        internal int windowID;
        internal int controlID;
        internal int scriptInstanceID;

        internal GUIStateSnapshot(int controlID)
        {
            windowID = GUI._Window.s_CurrentWindow != null ? GUI._Window.s_CurrentWindow.id : -1;
            this.controlID = controlID;
            scriptInstanceID = GUIUtility.currentScriptInstanceID;
        }

        internal void Restore()
        {
            GUIUtility.keyboardControl = controlID;
            GUI.FocusWindow(windowID);
            GUIUtility.SetKeyboardScriptInstanceID(scriptInstanceID);
        }
    }

    // The control IDs of one script (or of the in-game windows): the engine's hint list behind m_Ptr, and the
    // keyboard-focusable IDs of the current key-down pass.
    [StructLayout(LayoutKind.Sequential)]
    internal sealed class IDList
    {
        internal IntPtr m_Ptr;
        internal List<int> m_FocusableIDs;

        internal static readonly Hashtable s_StateObjects = new Hashtable();
        internal static readonly Hashtable s_NamedControls = new Hashtable();
        internal static string s_NextControlName;

        public IDList()
        {
            m_FocusableIDs = new List<int>();
        }

        internal int GetNext(int hint, FocusType focusType, Rect rect)
        {
            Event e = Event.current;
            EventType type = e.type;
            if (type == EventType.Used)
                return -1;
            int id = CalculateNextFromHintList(m_Ptr, hint);
            if (s_NextControlName != null)
            {
                s_NamedControls[s_NextControlName] = new GUIStateSnapshot(id);
                s_NextControlName = null;
            }
            if (type != EventType.Layout && e.rawType == EventType.KeyDown && GUI.enabled &&
                GUIUtility.IsKeyboardFocusable(focusType))
            {
                m_FocusableIDs.Add(id);
                GUIUtility.AdvanceTabSearch(id);
            }
            if (rect.x != GUIUtility.noRect.x || rect.y != GUIUtility.noRect.y ||
                rect.width != GUIUtility.noRect.width || rect.height != GUIUtility.noRect.height)
            {
                if (id == GUIUtility.keyboardControl)
                    GUIUtility.focusedControlScrollView = GUI.GetTopScrollView();
                GUIUtility.controlRects[id] = rect;
            }
            return id;
        }

        internal void SkipToControlID(int id)
        {
            Internal_SkipToControlID(m_Ptr, id);
        }

        internal void BeginOnGUI(bool clear)
        {
            if (m_FocusableIDs == null)
                Debug.LogError("The focusable control list of this GUI ID list is missing");
            else if (clear)
                m_FocusableIDs.Clear();
            ResetIdx(m_Ptr);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void ResetIdx(IntPtr list);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int CalculateNextFromHintList(IntPtr list, int hint);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SkipToControlID(IntPtr list, int id);
    }
}
