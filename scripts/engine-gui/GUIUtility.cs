using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public enum FocusType
    {
        Native = 0,
        Keyboard = 1,
        Passive = 2,
    }

    // A control state object told when its control loses or gains keyboard focus.
    internal interface IKeyboardFocusReceiver
    {
        void OnKeyboardFocusLost();
        void OnKeyboardFocusGained();
    }

    // Control IDs, focus, the GUI pass entry points the engine calls by name, and small GUI services.
    public class GUIUtility
    {
        internal static int s_HotControl;
        internal static int s_KeyboardControl;
        internal static bool insideGUIPass;
        internal static int s_SkinMode;
        internal static int s_CurrentScriptInstanceID;
        internal static IDList s_PassIDList;
        internal static bool s_UseGUILayout;
        internal static IDList currentIDList;
        internal static Vector2 s_ScreenOffset = Vector2.zero;
        internal static readonly Rect noRect = new Rect(0f, 0f, 1f, 1f);
        internal static readonly Hashtable controlRects = new Hashtable();
        internal static GUI.ScrollViewState focusedControlScrollView;

        internal static int tabSearchState;
        internal static int tabFirstID;
        internal static int tabPreviousID;
        internal static int tabNextID;
        internal static int tabLastID;

        // Control IDs --------------------------------------------------------------------------------------

        public static int GetControlID(FocusType focus)
        {
            return GetControlID(0, focus, noRect);
        }

        public static int GetControlID(int hint, FocusType focus)
        {
            return GetControlID(hint, focus, noRect);
        }

        public static int GetControlID(GUIContent contents, FocusType focus)
        {
            return GetControlID(contents.hash, focus, noRect);
        }

        public static int GetControlID(FocusType focus, Rect position)
        {
            return GetControlID(0, focus, position);
        }

        public static int GetControlID(int hint, FocusType focus, Rect position)
        {
            return currentIDList.GetNext(hint, focus, position);
        }

        public static int GetControlID(GUIContent contents, FocusType focus, Rect position)
        {
            return GetControlID(contents.hash, focus, position);
        }

        internal static void SkipToControlID(int id)
        {
            currentIDList.SkipToControlID(id);
        }

        public static object GetStateObject(Type t, int controlID)
        {
            object o = IDList.s_StateObjects[controlID];
            if (o == null || o.GetType() != t)
            {
                o = Activator.CreateInstance(t);
                IDList.s_StateObjects[controlID] = o;
            }
            return o;
        }

        public static object QueryStateObject(Type t, int controlID)
        {
            object o = IDList.s_StateObjects[controlID];
            return t.IsInstanceOfType(o) ? o : null;
        }

        public static int hotControl
        {
            get { return s_HotControl; }
            set { s_HotControl = value; }
        }

        internal static bool hasHotControl
        {
            get { return s_HotControl != 0; }
        }

        public static int keyboardControl
        {
            get { return s_KeyboardControl; }
            set
            {
                IKeyboardFocusReceiver lost =
                    QueryStateObject(typeof(IKeyboardFocusReceiver), s_KeyboardControl) as IKeyboardFocusReceiver;
                if (lost != null)
                    lost.OnKeyboardFocusLost();
                s_KeyboardControl = value;
                SetKeyboardScriptInstanceID(s_CurrentScriptInstanceID);
                IKeyboardFocusReceiver gained =
                    QueryStateObject(typeof(IKeyboardFocusReceiver), value) as IKeyboardFocusReceiver;
                if (gained != null)
                    gained.OnKeyboardFocusGained();
            }
        }

        // The engine reads and writes the keyboard control by these names, without notifications.
        internal static int Internal_GetKeyboardControl()
        {
            return s_KeyboardControl;
        }

        internal static void Internal_SetKeyboardControl(int value)
        {
            s_KeyboardControl = value;
        }

        // Named controls --------------------------------------------------------------------------------

        internal static void SetNextControlName(string name)
        {
            IDList.s_NextControlName = name;
        }

        internal static void FocusControl(string name)
        {
            GUIStateSnapshot snapshot = IDList.s_NamedControls[name] as GUIStateSnapshot;
            if (snapshot != null && snapshot.controlID != s_KeyboardControl)
                snapshot.Restore();
        }

        internal static string GetNameOfFocusedControl()
        {
            if (s_KeyboardControl < 0)
                return string.Empty;
            foreach (DictionaryEntry entry in IDList.s_NamedControls)
                if (((GUIStateSnapshot)entry.Value).controlID == s_KeyboardControl)
                    return (string)entry.Key;
            return string.Empty;
        }

        // Tab focus -------------------------------------------------------------------------------------

        internal static void BeginTabControlSearch()
        {
            tabFirstID = tabPreviousID = tabNextID = tabLastID = 0;
            tabSearchState = 1;
        }

        internal static void AdvanceTabSearch(int id)
        {
            switch (tabSearchState)
            {
            case 1:
                if (tabFirstID == 0)
                    tabFirstID = id;
                if (id != s_KeyboardControl)
                    tabPreviousID = id;
                else
                    tabSearchState = 2;
                break;
            case 2:
                tabNextID = id;
                tabSearchState = 3;
                break;
            case 3:
                tabLastID = id;
                break;
            }
        }

        internal static void EndTabControlSearch(int direction)
        {
            if (tabSearchState == 0)
            {
                Debug.LogError("Tab control search ended in direction " + direction + " without a search begun");
                return;
            }
            if (tabSearchState > 3)
            {
                Debug.Log("Tab control search in an unknown state " + tabSearchState);
                return;
            }
            if (direction == 1)
                s_KeyboardControl = tabSearchState == 3 ? tabNextID : tabFirstID;
            else if (direction == -1)
                s_KeyboardControl = tabSearchState == 1 ? tabLastID : (tabPreviousID != 0 ? tabPreviousID : tabLastID);
        }

        internal static bool IsKeyboardFocusable(FocusType focus)
        {
            return (int)focus == 1 || (int)focus > 2;
        }

        internal static void MoveKeyboardFocusFrom(int fromID, bool forward, bool passOn)
        {
            List<int> ids = currentIDList.m_FocusableIDs;
            int start = fromID == -1 ? -1 : ids.IndexOf(fromID);
            if (start < 0)
                start = forward ? -1 : ids.Count;
            int target = start + (forward ? 1 : -1);
            if (target >= 0 && target < ids.Count)
                keyboardControl = ids[target];
            else if (target >= ids.Count)
            {
                if (passOn)
                    SetKeyboardDirection(1);
                else if (ids.Count > 0)
                    keyboardControl = ids[0];
            }
            else if (passOn)
                SetKeyboardDirection(-1);
            else if (ids.Count > 0)
                keyboardControl = ids[ids.Count - 1];
        }

        internal static void HandleTabEvent()
        {
            Event e = Event.current;
            if (e.type != EventType.KeyDown || e.keyCode != KeyCode.Tab)
                return;
            if (currentIDList.m_FocusableIDs.Contains(s_KeyboardControl))
                MoveKeyboardFocusFrom(s_KeyboardControl, !e.shift, false);
        }

        internal static void CycleKeyboardFocus(bool forward)
        {
            int before = s_KeyboardControl;
            MoveKeyboardFocusFrom(before, forward, true);
            if (s_KeyboardControl != before && controlRects.ContainsKey(s_KeyboardControl) &&
                focusedControlScrollView != null)
                focusedControlScrollView.ScrollTo((Rect)controlRects[s_KeyboardControl]);
        }

        internal static void ClearControlRects()
        {
            controlRects.Clear();
            focusedControlScrollView = null;
        }

        // The GUI pass ----------------------------------------------------------------------------------

        internal static void SetBeginGUIArguments(Event evt, int skinMode, int instanceID, bool useGUILayout,
                                                  IDList idList)
        {
            Event.current = evt;
            s_SkinMode = skinMode;
            s_CurrentScriptInstanceID = instanceID;
            s_UseGUILayout = useGUILayout;
            s_PassIDList = idList;
        }

        internal static void BeginGUI()
        {
            insideGUIPass = true;
            GUI.skin = null;
            GUI.tooltip = string.Empty;
            GUI.ResetState();
            Event e = Event.current;
            GUIClip.Begin(e, (int)e.type);
            BeginIDList(s_PassIDList, s_CurrentScriptInstanceID, false, e.type == EventType.Layout, true);
            if (s_UseGUILayout)
                GUILayoutUtility.Begin(s_CurrentScriptInstanceID);
            GUI.changed = false;
        }

        internal static void BeginIDList(IDList idList, int instanceID, bool isWindow, bool isLayout, bool reset)
        {
            currentIDList = idList;
            GUILayoutUtility.SelectCache(instanceID, isWindow);
            if (reset && idList != null)
                idList.BeginOnGUI(isLayout);
        }

        internal static void EndGUI(bool layout, bool windows, IDList idList)
        {
            try
            {
                currentIDList = idList;
                if (layout && Event.current.type == EventType.Layout)
                    GUILayoutUtility.Layout();
                if (windows)
                    GUI.DoWindows(GetInGameWindowsIDList());
                BeginIDList(idList, s_CurrentScriptInstanceID, false, false, true);
                GUIClip.End((int)Event.current.type);
            }
            finally
            {
                Event.current = null;
                Internal_ExitGUI();
                insideGUIPass = false;
                currentIDList = null;
            }
        }

        internal static bool EndGUIFromException(Exception exception)
        {
            if (!(exception is ExitGUIException) && !(exception.InnerException is ExitGUIException))
            {
                // Anything else is the script's fault: the pass is closed all the same, so the next one starts
                // clean, and the engine logs the exception.
                CloseThroughException();
                return false;
            }
            CloseThroughException();
            return true;
        }

        private static void CloseThroughException()
        {
            try
            {
                GUIClip.EndThroughException();
            }
            finally
            {
                Internal_ExitGUI();
                insideGUIPass = false;
                currentIDList = null;
            }
        }

        internal static void CheckOnGUI()
        {
            if (!insideGUIPass)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        public static void ExitGUI()
        {
            throw new ExitGUIException();
        }

        // Skins -----------------------------------------------------------------------------------------

        internal static GUISkin GetDefaultSkin()
        {
            return GetBuiltinSkin(s_SkinMode);
        }

        internal static GUISkin GetBuiltinSkin(int skin)
        {
            return Internal_LoadSkin(skin, typeof(GUISkin)) as GUISkin;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_LoadSkin(int skinNo, Type type);

        // Services --------------------------------------------------------------------------------------

        public static bool mouseUsed
        {
            get { return GetMouseUsed(); }
            set { SetMouseUsed(value); }
        }

        internal static int currentScriptInstanceID
        {
            get { return s_CurrentScriptInstanceID; }
        }

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint) + s_ScreenOffset;
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint) - s_ScreenOffset;
        }

        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 m = GUI.matrix;
            GUI.matrix = Matrix4x4.identity;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Matrix4x4 rotate = Matrix4x4.TRS(p, Quaternion.Euler(0f, 0f, angle), Vector3.one) *
                               Matrix4x4.TRS(-p, Quaternion.identity, Vector3.one);
            GUI.matrix = rotate * m;
        }

        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 m = GUI.matrix;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Matrix4x4 scaling = Matrix4x4.TRS(p, Quaternion.identity, new Vector3(scale.x, scale.y, 1f)) *
                                Matrix4x4.TRS(-p, Quaternion.identity, Vector3.one);
            GUI.matrix = scaling * m;
        }

        public static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        internal static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetMouseUsed();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetMouseUsed(bool value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern IDList GetInGameWindowsIDList();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardScriptInstanceID(int id);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool CurrentScriptHasKeyboardFocus();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetKeyboardDirection();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardDirection(int direction);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetHasKeyboardControl(bool value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExitGUI();
    }
}
