using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // GUI passes run by hand, as the engine runs a script's: the begin arguments, BeginGUI, the GUI code,
    // then EndGUI (or EndGUIFromException).
    public class GUIFixture
    {
        internal const int kScript = 7001;
        internal static IDList s_List;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void ResetGUI()
        {
            if (s_List == null)
                s_List = GUIProbe.NewIDList();
            GUIUtility.hotControl = 0;
            GUIUtility.Internal_SetKeyboardControl(0);
            Probe.ClearLog();
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject go in m_Made)
                if (go != null)
                    Probe.DestroyImmediate(go);
            m_Made.Clear();
            GUIUtility.hotControl = 0;
        }

        protected GameObject Make(string name)
        {
            GameObject go = Probe.CreateGameObject(name, true);
            m_Made.Add(go);
            return go;
        }

        internal static Event MakeEvent(EventType type, float x = 0f, float y = 0f)
        {
            Event e = new Event();
            e.type = type;
            e.mousePosition = new Vector2(x, y);
            return e;
        }

        // One pass of the GUI code over the event, with automatic layout, for the script kScript; the event as
        // it stands after the pass.
        internal static Event Pass(Event e, Action gui, int script = kScript)
        {
            GUIUtility.SetBeginGUIArguments(e, 0, script, true, s_List);
            GUIUtility.BeginGUI();
            try
            {
                gui();
            }
            catch (Exception exception)
            {
                if (!GUIUtility.EndGUIFromException(exception))
                    throw;
                return e;
            }
            GUIUtility.EndGUI(true, false, s_List);
            return e;
        }

        internal static Event Pass(EventType type, Action gui, float x = 0f, float y = 0f)
        {
            return Pass(MakeEvent(type, x, y), gui);
        }

        // A layout pass, then the event's pass: how the engine delivers every event.
        internal static Event LayoutAndPass(EventType type, Action gui, float x = 0f, float y = 0f)
        {
            Pass(EventType.Layout, gui, x, y);
            return Pass(type, gui, x, y);
        }

        protected static void AssertRect(Rect expected, Rect actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-4f, what + " x");
            Assert.AreEqual(expected.y, actual.y, 1e-4f, what + " y");
            Assert.AreEqual(expected.width, actual.width, 1e-4f, what + " width");
            Assert.AreEqual(expected.height, actual.height, 1e-4f, what + " height");
        }
    }
}
