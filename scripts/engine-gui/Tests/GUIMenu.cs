using VantleEngine;

namespace VantleEngine.GUITests
{
    // The menu of the GUI test level (Content/tests/gui): automatic-layout buttons, a toggle and a label, and
    // a window that can be dragged; each press is logged.
    public class GUIMenu : MonoBehaviour
    {
        public Rect windowRect = new Rect(40, 300, 200, 100);
        private bool sound;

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
            windowRect = GUI.Window(1, windowRect, DoWindow, "Window");
        }

        private void DoWindow(int id)
        {
            GUILayout.Label("Drag me");
            GUI.DragWindow();
        }
    }
}
