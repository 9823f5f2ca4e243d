using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // Two overlapping draggable windows, registered by one script.
    public class WindowsGUIScript : MonoBehaviour
    {
        public static Rect[] rects = new Rect[2];
        public static int registrations = 2;

        private void OnGUI()
        {
            for (int i = 0; i < registrations; i++)
                rects[i] = GUI.Window(i + 1, rects[i], Contents, "window " + (i + 1));
        }

        private static void Contents(int id)
        {
            GUILog.Lines.Add("window" + id + ":" + Event.current.rawType);
            GUI.DragWindow();
        }
    }

    // Scripts at depth 0 and 1 logging their passes.
    public class FrontGUIScript : MonoBehaviour
    {
        private void OnGUI()
        {
            GUI.depth = 0;
            GUILog.Lines.Add("front:" + Event.current.rawType);
        }
    }

    public class BackGUIScript : MonoBehaviour
    {
        private void OnGUI()
        {
            GUILog.Lines.Add("back:" + Event.current.rawType);
        }
    }

    [TestFixture, Property("Label", "gui-core")]
    public class WindowTests : GUIFixture
    {
        private static List<string> Of(List<string> lines, string type)
        {
            return lines.FindAll(l => l.EndsWith(":" + type));
        }

        private void MakeWindows()
        {
            WindowsGUIScript.rects = new[] {new Rect(20, 20, 100, 100), new Rect(60, 60, 100, 100)};
            WindowsGUIScript.registrations = 2;
            Probe.AddScript(Make("windows"), typeof(WindowsGUIScript));
            GUIProbe.RepaintGUI();
            GUILog.Take();
        }

        [Test]
        public void APressFocusesTheWindowUnderItBringsItToTheFrontAndRunsOnlyItsFunction()
        {
            MakeWindows();
            // In the overlap the first window is in front.
            GUIProbe.DeliverGUIEvent(0, 100, 100, 0, 0, 0);
            CollectionAssert.AreEqual(new[] {"window1:MouseDown"}, Of(GUILog.Take(), "MouseDown"));
            Assert.AreEqual(1, GUI.focusedWindow);
            GUIProbe.DeliverGUIEvent(1, 100, 100, 0, 0, 0);
            // A press on the back window's own part brings it to the front.
            GUIProbe.DeliverGUIEvent(0, 150, 150, 0, 0, 0);
            GUIProbe.DeliverGUIEvent(1, 150, 150, 0, 0, 0);
            Assert.AreEqual(2, GUI.focusedWindow);
            GUILog.Take();
            GUIProbe.DeliverGUIEvent(0, 100, 100, 0, 0, 0);
            CollectionAssert.AreEqual(new[] {"window2:MouseDown"}, Of(GUILog.Take(), "MouseDown"));
            GUIProbe.DeliverGUIEvent(1, 100, 100, 0, 0, 0);
            // A press outside every window unfocuses.
            GUIProbe.DeliverGUIEvent(0, 300, 400, 0, 0, 0);
            Assert.AreEqual(-1, GUI.focusedWindow);
            CollectionAssert.IsEmpty(Of(GUILog.Take(), "MouseDown"));
            GUIProbe.DeliverGUIEvent(1, 300, 400, 0, 0, 0);
        }

        [Test]
        public void DraggingAWindowMovesItByThePointersMovement()
        {
            MakeWindows();
            GUIProbe.DeliverGUIEvent(0, 150, 150, 0, 0, 0);
            GUIProbe.DeliverGUIEvent(3, 170, 160, 0, 0, 0);
            GUIProbe.DeliverGUIEvent(3, 180, 175, 0, 0, 0);
            GUIProbe.DeliverGUIEvent(1, 180, 175, 0, 0, 0);
            GUIProbe.RepaintGUI();
            Assert.AreEqual(new Rect(90, 85, 100, 100), WindowsGUIScript.rects[1]);
            Assert.AreEqual(new Rect(20, 20, 100, 100), WindowsGUIScript.rects[0]);
            Assert.AreEqual(0, GUIUtility.hotControl);
        }

        [Test]
        public void AWindowNoLongerRegisteredIsDroppedBeforeTheNextRepaint()
        {
            MakeWindows();
            WindowsGUIScript.registrations = 1;
            GUIProbe.RepaintGUI();
            List<string> painted = Of(GUILog.Take(), "Repaint");
            CollectionAssert.AreEqual(new[] {"window1:Repaint"}, painted);
        }

        [Test]
        public void TheWindowsTakeTheirTurnBetweenTheScriptsOfDepthZeroAndOne()
        {
            GameObject go = Make("layers");
            Probe.AddScript(go, typeof(BackGUIScript));
            Probe.AddScript(go, typeof(FrontGUIScript));
            WindowsGUIScript.rects = new[] {new Rect(20, 20, 100, 100), new Rect(200, 200, 50, 50)};
            WindowsGUIScript.registrations = 1;
            Probe.AddScript(Make("windows"), typeof(WindowsGUIScript));
            GUIProbe.RepaintGUI();
            GUILog.Take();

            GUIProbe.RepaintGUI();
            List<string> painted = Of(GUILog.Take(), "Repaint");
            // Painted back to front: the depth-1 scripts, then the windows, then the depth-0 script on top.
            Assert.AreEqual("front:Repaint", painted[painted.Count - 1]);
            int window = painted.IndexOf("window1:Repaint");
            Assert.Greater(window, painted.IndexOf("back:Repaint"));
            Assert.Less(window, painted.IndexOf("front:Repaint"));

            // Input goes front first: the depth-0 script, the windows (which take a press on theirs), then the rest.
            GUIProbe.DeliverGUIEvent(0, 300, 400, 0, 0, 0);
            List<string> pressed = Of(GUILog.Take(), "MouseDown");
            CollectionAssert.AreEqual(new[] {"front:MouseDown", "back:MouseDown"}, pressed);
            GUIProbe.DeliverGUIEvent(0, 50, 50, 0, 0, 0);
            pressed = Of(GUILog.Take(), "MouseDown");
            CollectionAssert.AreEqual(new[] {"front:MouseDown", "window1:MouseDown"}, pressed);
            GUIProbe.DeliverGUIEvent(1, 50, 50, 0, 0, 0);
        }
    }
}
