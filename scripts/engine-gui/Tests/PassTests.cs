using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // What the test scripts' GUI code did, in order.
    public static class GUILog
    {
        public static readonly List<string> Lines = new List<string>();

        public static List<string> Take()
        {
            var taken = new List<string>(Lines);
            Lines.Clear();
            return taken;
        }
    }

    public class ThrowingGUIScript : MonoBehaviour
    {
        private void OnGUI()
        {
            GUILog.Lines.Add("throwing:" + Event.current.rawType);
            GUIClip.Push(new Rect(0, 0, 10, 10));
            throw new InvalidOperationException("broken OnGUI");
        }
    }

    public class ExitingGUIScript : MonoBehaviour
    {
        private void OnGUI()
        {
            GUILog.Lines.Add("exiting:" + Event.current.rawType);
            if (Event.current.rawType == EventType.MouseDown)
            {
                Event.current.Use();
                GUIUtility.ExitGUI();
            }
        }
    }

    [TestFixture, Property("Label", "gui-core")]
    public class PassTests : GUIFixture
    {
        [Test]
        public void TheInPassCheckFailsBeforeAndAfterAPassAndHoldsInside()
        {
            Assert.Throws<ArgumentException>(GUIUtility.CheckOnGUI);
            bool inside = false;
            Pass(EventType.Repaint, () =>
            {
                GUIUtility.CheckOnGUI();
                inside = Event.current != null;
            });
            Assert.IsTrue(inside);
            Assert.Throws<ArgumentException>(GUIUtility.CheckOnGUI);
            Assert.IsNull(Event.current);
            Assert.IsNull(GUIUtility.currentIDList);
        }

        [Test]
        public void ExitGUIEndsThePassCleanlyAlsoAsAnInnerException()
        {
            Pass(EventType.MouseDown, () =>
            {
                GUIClip.Push(new Rect(0, 0, 10, 10));
                GUIUtility.ExitGUI();
            });
            Assert.IsFalse(GUIUtility.insideGUIPass);
            Assert.AreEqual(0, GUIProbe.ClipStackCount());
            GUIUtility.SetBeginGUIArguments(MakeEvent(EventType.Repaint), 0, kScript, false, s_List);
            GUIUtility.BeginGUI();
            Assert.IsTrue(GUIUtility.EndGUIFromException(new Exception("wrapped", new ExitGUIException())));
            Assert.IsFalse(GUIUtility.insideGUIPass);
        }

        [Test]
        public void AnyOtherExceptionStillClosesThePassAndAnswersFalse()
        {
            GUIUtility.SetBeginGUIArguments(MakeEvent(EventType.Repaint), 0, kScript, false, s_List);
            GUIUtility.BeginGUI();
            GUIClip.Push(new Rect(0, 0, 10, 10));
            Assert.IsFalse(GUIUtility.EndGUIFromException(new InvalidOperationException()));
            Assert.IsFalse(GUIUtility.insideGUIPass);
            Assert.IsNull(GUIUtility.currentIDList);
            Assert.AreEqual(0, GUIProbe.ClipStackCount());
        }

        [Test]
        public void AThrowingOnGUIIsLoggedAndTheNextScriptsPassStartsClean()
        {
            GameObject go = Make("GUI scripts");
            Probe.AddScript(go, typeof(ThrowingGUIScript));
            Probe.AddScript(go, typeof(ExitingGUIScript));
            Probe.SetUpFrames();
            GUILog.Take();
            Probe.TakeLoggedExceptions();
            GUIProbe.DeliverGUIEvent(0, 5, 5, 0, 0, 0);
            List<string> lines = GUILog.Take();
            CollectionAssert.Contains(lines, "throwing:MouseDown");
            CollectionAssert.Contains(lines, "exiting:MouseDown");
            string[] logged = Probe.TakeLoggedExceptions();
            Assert.IsTrue(Array.Exists(logged, m => m.Contains("broken OnGUI")));
            Assert.IsFalse(Array.Exists(logged, m => m.Contains("ExitGUI")));
            Assert.IsFalse(GUIUtility.insideGUIPass);
            Assert.AreEqual(0, GUIProbe.ClipStackCount());
        }

        [Test]
        public void APassStartsWithTheBuiltinSkinWhiteTintsAndTheGUIEnabled()
        {
            GUISkin skin = null;
            Pass(EventType.Repaint, () =>
            {
                GUI.color = Color.red;
                GUI.enabled = false;
            });
            float[] native = null;
            Pass(EventType.Repaint, () =>
            {
                skin = GUI.skin;
                native = GUIProbe.GUIDrawingFacts();
                GUI.backgroundColor = new Color(0, 1, 0, 1);
                GUI.skin = null;
            });
            Assert.AreSame(GUIUtility.GetBuiltinSkin(0), skin);
            CollectionAssert.AreEqual(new float[] {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, native);
            Assert.AreEqual(new Color(0, 1, 0, 1), GUI.backgroundColor);
            float[] after = GUIProbe.GUIDrawingFacts();
            CollectionAssert.AreEqual(new float[] {0, 1, 0, 1}, new[] {after[4], after[5], after[6], after[7]});
        }

        [Test]
        public void RotatingAndScalingAboutAPivotMoveThePointsTheyShould()
        {
            Vector3 rotated = Vector3.zero, scaled = Vector3.zero, pivot = Vector3.zero;
            Vector2 roundTrip = Vector2.zero;
            Pass(EventType.Repaint, () =>
            {
                GUIUtility.RotateAroundPivot(90f, new Vector2(10, 10));
                rotated = GUI.matrix.MultiplyPoint(new Vector3(20, 10, 0));
                GUI.matrix = Matrix4x4.identity;
                GUIUtility.ScaleAroundPivot(new Vector2(2, 2), new Vector2(10, 10));
                scaled = GUI.matrix.MultiplyPoint(new Vector3(15, 15, 0));
                pivot = GUI.matrix.MultiplyPoint(new Vector3(10, 10, 0));
                GUI.matrix = Matrix4x4.identity;
                GUIClip.Push(new Rect(30, 40, 100, 100));
                roundTrip = GUIUtility.ScreenToGUIPoint(GUIUtility.GUIToScreenPoint(new Vector2(3, 4)));
                GUIClip.Pop();
            });
            Assert.AreEqual(10f, rotated.x, 1e-4f);
            Assert.AreEqual(20f, rotated.y, 1e-4f);
            Assert.AreEqual(20f, scaled.x, 1e-4f);
            Assert.AreEqual(20f, scaled.y, 1e-4f);
            Assert.AreEqual(10f, pivot.x, 1e-4f);
            Assert.AreEqual(10f, pivot.y, 1e-4f);
            Assert.AreEqual(new Vector2(3, 4), roundTrip);
        }
    }
}
