namespace VantleEngine
{
    // Text fields, text areas and password fields: a press opens the on-screen keyboard and the control
    // follows its text until the keyboard is done.
    public partial class GUI
    {
        private static readonly GUIContent s_MaskContent = new GUIContent();

        public static string TextField(Rect position, string text)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, -1,
                        skin.textField);
            return content.text;
        }

        public static string TextField(Rect position, string text, int maxLength)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, maxLength,
                        skin.textField);
            return content.text;
        }

        public static string TextField(Rect position, string text, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, -1, style);
            return content.text;
        }

        public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, maxLength,
                        style);
            return content.text;
        }

        public static string TextField(Rect position, GUIContent content, int maxLength, GUIStyle style)
        {
            GUIContent temp = GUIContent.Temp(content.text, content.image);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), temp, false, maxLength,
                        style);
            return temp.text;
        }

        public static string TextArea(Rect position, string text)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, -1,
                        skin.textArea);
            return content.text;
        }

        public static string TextArea(Rect position, string text, int maxLength)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, maxLength,
                        skin.textArea);
            return content.text;
        }

        public static string TextArea(Rect position, string text, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, -1, style);
            return content.text;
        }

        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, maxLength,
                        style);
            return content.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar)
        {
            return PasswordField(position, password, maskChar, -1, skin.textField);
        }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength)
        {
            return PasswordField(position, password, maskChar, maxLength, skin.textField);
        }

        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style)
        {
            return PasswordField(position, password, maskChar, -1, style);
        }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength,
                                           GUIStyle style)
        {
            GUIContent content = GUIContent.Temp(PasswordFieldGetStrToShow(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            DoTextField(position, id, content, false, maxLength, style, password, maskChar);
            string result = changed ? content.text : password;
            // The shared content keeps no password once the caller has it.
            content.text = Mask(content.text, maskChar);
            changed = changed || wasChanged;
            return result;
        }

        internal static string PasswordFieldGetStrToShow(string password, char maskChar)
        {
            EventType type = Event.current.type;
            if (type == EventType.Repaint || type == EventType.MouseDown)
                return Mask(password, maskChar);
            return password;
        }

        private static string Mask(string text, char maskChar)
        {
            return "".PadRight(text != null ? text.Length : 0, maskChar);
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                         GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, '*');
        }

        // A text control over content, following its keyboard while one is open. With a secure text (a
        // password field) the editor and the drawing see only the mask; the password itself goes to the
        // secure keyboard and back through content to the caller.
        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                         GUIStyle style, string secureText, char maskChar)
        {
            if (maxLength >= 0 && content.text.Length > maxLength)
                content.text = content.text.Substring(0, maxLength);
            GUIUtility.CheckOnGUI();
            bool secure = secureText != null;
            TextEditor editor = (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), id);
            editor.textContent.text = secure ? Mask(content.text, maskChar) : content.text;
            editor.isPassword = secure;
            editor.StoreBackup();
            editor.fieldRect = position;
            editor.textStyle = style;
            editor.isMultiline = multiline;
            editor.controlId = id;
            editor.ClampIndices();
            Event e = Event.current;
            switch (e.type)
            {
            case EventType.MouseDown:
                if (!position.Contains(e.mousePosition))
                    break;
                GUIUtility.hotControl = id;
                if (hotTextField != -1 && hotTextField != id)
                {
                    TextEditor previous =
                        GUIUtility.QueryStateObject(typeof(TextEditor), hotTextField) as TextEditor;
                    if (previous != null)
                        previous.onScreenKeyboard = null;
                }
                hotTextField = id;
                if (GUIUtility.keyboardControl != id)
                    GUIUtility.keyboardControl = id;
                editor.onScreenKeyboard = TouchScreenKeyboard.Open(secure ? secureText : content.text,
                                                                   TouchScreenKeyboardType.Default, true, multiline,
                                                                   secure);
                e.Use();
                break;
            case EventType.Repaint:
                if (editor.onScreenKeyboard != null)
                {
                    content.text = editor.onScreenKeyboard.text ?? string.Empty;
                    if (maxLength >= 0 && content.text.Length > maxLength)
                        content.text = content.text.Substring(0, maxLength);
                    if (editor.onScreenKeyboard.done)
                    {
                        editor.onScreenKeyboard = null;
                        changed = true;
                    }
                }
                if (secure)
                {
                    s_MaskContent.text = Mask(content.text, maskChar);
                    s_MaskContent.image = content.image;
                    style.Draw(position, s_MaskContent, id, false);
                }
                else
                    style.Draw(position, content, id, false);
                break;
            }
        }
    }
}
