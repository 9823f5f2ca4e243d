using System.Globalization;
using VantleEngine;

namespace VantleEngine.GUITests
{
    // The menu of the GUI test level (Content/tests/gui): automatic-layout buttons, a toggle and a label, and
    // a window that can be dragged; each press is logged. Beside them: a slider, a toolbar, a text field, a
    // password field and a scroll view over a list of 100 lines 20 pixels apart, each logging its value when it changes (the
    // password field only its length). Line i of the list is a box 20 + i wide.
    public class GUIMenu : MonoBehaviour
    {
        public Rect windowRect = new Rect(40, 300, 200, 100);
        private bool sound;
        private float slider;
        private int toolbar;
        private string text = "";
        private string password = "";
        private Vector2 scroll;
        private static readonly string[] kToolbarItems = {"One", "Two", "Three"};

        private void OnGUI()
        {
            if (GUILayout.Button("Start", GUI.skin.button, GUILayout.Width(160), GUILayout.Height(40)))
                Debug.Log("GUIMenu: pressed Start");
            if (GUILayout.Button("Options", GUI.skin.button, GUILayout.Width(160), GUILayout.Height(40)))
                Debug.Log("GUIMenu: pressed Options");
            bool was = sound;
            sound = GUILayout.Toggle(sound, new GUIContent("Sound"));
            if (sound != was)
                Debug.Log("GUIMenu: sound " + (sound ? "on" : "off"));
            GUILayout.Label("Drag the window");
            Controls();
            windowRect = GUI.Window(1, windowRect, DoWindow, "Window");
        }

        private void Controls()
        {
            float s = GUI.HorizontalSlider(new Rect(170, 10, 140, 20), slider, 0f, 100f);
            if (s != slider)
                Debug.Log("GUIMenu: slider " + s.ToString(CultureInfo.InvariantCulture));
            slider = s;
            int t = GUI.Toolbar(new Rect(170, 40, 140, 30), toolbar, kToolbarItems, GUI.skin.button);
            if (t != toolbar)
                Debug.Log("GUIMenu: toolbar " + t);
            toolbar = t;
            string typed = GUI.TextField(new Rect(170, 80, 140, 26), text);
            if (typed != text)
                Debug.Log("GUIMenu: text " + typed);
            text = typed;
            string secret = GUI.PasswordField(new Rect(170, 112, 140, 26), password, '*');
            if (secret != password)
                Debug.Log("GUIMenu: password length " + secret.Length);
            password = secret;
            Vector2 p = GUI.BeginScrollView(new Rect(170, 146, 140, 150), scroll, new Rect(0, 0, 120, 2000));
            // Every line is drawn: the view clips those outside it.
            for (int i = 0; i < 100; i++)
                GUI.Box(new Rect(0, i * 20, 20 + i, 18), i.ToString(CultureInfo.InvariantCulture));
            GUI.EndScrollView();
            if (p != scroll)
                Debug.Log("GUIMenu: scroll " + p.y.ToString(CultureInfo.InvariantCulture));
            scroll = p;
        }

        private void DoWindow(int id)
        {
            GUILayout.Label("Drag me");
            GUI.DragWindow();
        }
    }
}
