using System;
using System.Collections;
using System.Globalization;
using System.Runtime.InteropServices;

namespace VantleEngine
{
    public enum EventType
    {
        MouseDown = 0,
        MouseUp = 1,
        MouseMove = 2,
        MouseDrag = 3,
        KeyDown = 4,
        KeyUp = 5,
        ScrollWheel = 6,
        Repaint = 7,
        Layout = 8,
        Reserved9 = 9,
        Reserved10 = 10,
        Ignore = 11,
        Used = 12,
        Reserved13 = 13,
        Reserved14 = 14,
        Reserved15 = 15,
    }

    [Flags]
    public enum EventModifiers
    {
        None = 0,
        Shift = 1,
        Control = 2,
        Alt = 4,
        Command = 8,
        FunctionKey = 64,
    }

    // One input event of the GUI. Its fields mirror the engine's input-event record; the engine copies the
    // record in before a GUI pass and back after it, finding each field by name.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        internal int m_Type;
        internal Vector2 m_MousePosition;
        internal Vector2 m_Delta;
        internal int m_Button;
        internal int m_Modifiers;
        internal float m_Pressure;
        internal int m_ClickCount;
        internal char m_Character;
        internal short m_KeyCode;
        // The engine record's command text; the record owns it and the engine never takes it back from here.
        internal IntPtr m_CommandName;

        private static Event s_Current;
        private static Hashtable s_KeyNames;

        public Event()
        {
        }

        public static Event current
        {
            get { return s_Current; }
            set { s_Current = value; }
        }

        public EventType rawType
        {
            get { return (EventType)m_Type; }
        }

        public EventType type
        {
            get
            {
                if (!ReferenceEquals(this, s_Current))
                    return (EventType)m_Type;
                if (!GUI.enabled)
                    return m_Type == 7 || m_Type == 8 || m_Type == 12 ? (EventType)m_Type : EventType.Ignore;
                if (GUIClip.enabled)
                    return (EventType)m_Type;
                if (m_Type == 0 || m_Type == 1 || m_Type == 9 || m_Type == 10)
                    return EventType.Ignore;
                return (EventType)m_Type;
            }
            set { m_Type = (int)value; }
        }

        public EventType GetTypeForControl(int controlID)
        {
            if (GUIUtility.hotControl == 0)
                return type;
            switch (m_Type)
            {
            case 0:
            case 1:
            case 2:
            case 3:
                if (!GUI.enabled)
                    return EventType.Ignore;
                if (GUIClip.enabled || GUIUtility.hotControl == controlID)
                    return (EventType)m_Type;
                return EventType.Ignore;
            case 4:
            case 5:
            case 6:
                if (!GUI.enabled)
                    return EventType.Ignore;
                if (GUIClip.enabled || GUIUtility.hotControl == controlID || GUIUtility.keyboardControl == controlID)
                    return (EventType)m_Type;
                return EventType.Ignore;
            default:
                return (EventType)m_Type;
            }
        }

        public Vector2 mousePosition
        {
            get { return m_MousePosition; }
            internal set { m_MousePosition = value; }
        }

        public Vector2 delta
        {
            get { return m_Delta; }
        }

        internal int button
        {
            get { return m_Button; }
        }

        public EventModifiers modifiers
        {
            get { return (EventModifiers)m_Modifiers; }
            set { m_Modifiers = (int)value; }
        }

        public bool shift
        {
            get { return (m_Modifiers & 1) != 0; }
        }

        internal int clickCount
        {
            get { return m_ClickCount; }
        }

        public char character
        {
            get { return m_Character; }
            set { m_Character = value; }
        }

        public KeyCode keyCode
        {
            get { return (KeyCode)m_KeyCode; }
            set { m_KeyCode = (short)value; }
        }

        public bool isKey
        {
            get
            {
                EventType t = type;
                return t == EventType.KeyDown || t == EventType.KeyUp;
            }
        }

        public bool isMouse
        {
            get
            {
                EventType t = type;
                return t == EventType.MouseDown || t == EventType.MouseUp || t == EventType.MouseMove ||
                       t == EventType.MouseDrag;
            }
        }

        public void Use()
        {
            m_Type = 12;
        }

        // A key-down event from a key text: modifier prefixes ("&" alt, "^" control, "%" command, "#" shift),
        // then a key name, a single character or a key code's name.
        public static Event KeyboardEvent(string key)
        {
            Event e = new Event();
            e.m_Type = (int)EventType.KeyDown;
            if (string.IsNullOrEmpty(key))
                return e;
            int start = 0;
            while (start < key.Length)
            {
                char c = key[start];
                if (c == '&')
                    e.m_Modifiers |= 4;
                else if (c == '^')
                    e.m_Modifiers |= 2;
                else if (c == '%')
                    e.m_Modifiers |= 8;
                else if (c == '#')
                    e.m_Modifiers |= 1;
                else
                    break;
                ++start;
            }
            string rest = key.Substring(start).ToLower(CultureInfo.InvariantCulture);
            KeyName entry = KeyNames()[rest] as KeyName;
            if (entry != null)
            {
                e.m_Character = entry.character;
                e.m_KeyCode = (short)entry.keyCode;
                e.m_Modifiers |= entry.modifier;
                return e;
            }
            if (rest.Length == 1)
            {
                e.m_Character = rest[0];
                e.m_KeyCode = (short)rest[0];
                if (e.m_Modifiers != 0)
                    e.m_Character = '\0';
                return e;
            }
            try
            {
                e.m_KeyCode = (short)(int)Enum.Parse(typeof(KeyCode), rest, true);
            }
            catch (ArgumentException)
            {
                Debug.LogError("Unable to find key name that matches '" + rest + "'");
                e.m_KeyCode = 0;
            }
            return e;
        }

        private sealed class KeyName
        {
            public readonly char character;
            public readonly int keyCode;
            public readonly int modifier;

            public KeyName(char character, int keyCode, int modifier)
            {
                this.character = character;
                this.keyCode = keyCode;
                this.modifier = modifier;
            }
        }

        private static Hashtable KeyNames()
        {
            if (s_KeyNames != null)
                return s_KeyNames;
            const int fn = (int)EventModifiers.FunctionKey;
            Hashtable t = new Hashtable(49);
            for (int i = 0; i < 10; ++i)
                t["[" + i + "]"] = new KeyName((char)('0' + i), 256 + i, 0);
            t["[.]"] = new KeyName('.', 266, 0);
            t["[/]"] = new KeyName('/', 267, 0);
            t["[-]"] = new KeyName('-', 269, 0);
            t["[+]"] = new KeyName('+', 270, 0);
            t["[=]"] = new KeyName('=', 272, 0);
            t["[equals]"] = new KeyName('=', 272, 0);
            t["[enter]"] = new KeyName('\n', 271, 0);
            t["up"] = new KeyName('\0', 273, fn);
            t["down"] = new KeyName('\0', 274, fn);
            t["left"] = new KeyName('\0', 276, fn);
            t["right"] = new KeyName('\0', 275, fn);
            t["insert"] = new KeyName('\0', 277, fn);
            t["home"] = new KeyName('\0', 278, fn);
            t["end"] = new KeyName('\0', 279, fn);
            t["pgdown"] = new KeyName('\0', 281, fn);
            t["page up"] = new KeyName('\0', 280, fn);
            t["pgup"] = new KeyName('\0', 280, fn);
            t["page down"] = new KeyName('\0', 281, fn);
            t["backspace"] = new KeyName('\0', 8, fn);
            t["delete"] = new KeyName('\0', 127, fn);
            t["tab"] = new KeyName('\0', 9, 0);
            for (int i = 1; i <= 15; ++i)
                t["f" + i] = new KeyName('\0', 281 + i, fn);
            t["escape"] = new KeyName('\0', 27, 0);
            t["return"] = new KeyName('\n', 13, 0);
            t["space"] = new KeyName(' ', 32, 0);
            s_KeyNames = t;
            return t;
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            if (obj.GetType() != GetType())
                return false;
            Event other = (Event)obj;
            EventType t = type;
            if (t != other.type || m_Modifiers != other.m_Modifiers)
                return false;
            if (t == EventType.KeyDown || t == EventType.KeyUp)
                return m_KeyCode == other.m_KeyCode;
            if (t <= EventType.MouseDrag)
                return m_MousePosition == other.m_MousePosition;
            return false;
        }

        public override int GetHashCode()
        {
            EventType t = type;
            int value = 1;
            if (t == EventType.KeyDown || t == EventType.KeyUp)
                value = (ushort)m_KeyCode;
            else if (t <= EventType.MouseDrag)
                value = m_MousePosition.GetHashCode();
            return unchecked(value * 37) | m_Modifiers;
        }

        public override string ToString()
        {
            if (isKey)
            {
                if (m_Character == '\0')
                    return string.Format(CultureInfo.InvariantCulture, "Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}",
                                         type, modifiers, keyCode);
                return "Event:" + type + "   Character:" + (int)m_Character + "   Modifiers:" + modifiers +
                       "   KeyCode:" + keyCode;
            }
            if (isMouse)
                return string.Format(CultureInfo.InvariantCulture, "Event: {0}   Position: {1} Modifiers: {2}", type,
                                     m_MousePosition, modifiers);
            return "Event: " + type;
        }
    }

    // Thrown to leave a GUI pass at once; the pass still ends cleanly.
    public sealed class ExitGUIException : Exception
    {
        public ExitGUIException()
        {
            HResult = unchecked((int)0x80131500);
        }
    }
}
