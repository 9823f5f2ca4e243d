using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "shell-input")]
    public class InputTests
    {
        [SetUp]
        public void FreshInput()
        {
            Probe.ResetInput(false);
        }

        // One frame: the input-script lines' callbacks, then the frame tick's input step.
        private static void Frame(string lines)
        {
            Assert.IsTrue(Probe.FeedInput(lines), lines);
            Probe.AdvanceInputFrame();
        }

        [Test]
        public void ATapIsBeganInOneFrameAndEndedInTheNext()
        {
            Frame("tap 0 10 20");
            Touch[] touches = Input.touches;
            Assert.AreEqual(1, touches.Length);
            Assert.AreEqual(TouchPhase.Began, touches[0].phase);
            Assert.AreEqual(0, touches[0].fingerId);
            Assert.AreEqual(10f, touches[0].position.x);
            Frame("");
            Assert.AreEqual(TouchPhase.Ended, Input.GetTouch(0).phase);
            Assert.AreEqual(Vector2.zero, Input.GetTouch(0).deltaPosition);
            Frame("");
            Assert.AreEqual(0, Input.touches.Length);
        }

        [Test]
        public void TouchesWithoutTouchesIsAnEmptyArrayAndEachReadIsNew()
        {
            Touch[] first = Input.touches;
            Assert.IsNotNull(first);
            Assert.AreEqual(0, first.Length);
            Assert.AreNotSame(first, Input.touches);
        }

        [Test]
        public void GetTouchAtTheCountIsOutOfBounds()
        {
            Frame("touch-began 0 1 1\ntouch-began 1 2 2");
            Assert.AreEqual(2, Input.touchCount);
            Assert.AreEqual(1, Input.GetTouch(1).fingerId);
            var e = Assert.Throws<VantleException>(() => Input.GetTouch(Input.touchCount));
            Assert.AreEqual("Index out of bounds.", e.Message);
            e = Assert.Throws<VantleException>(() => Input.GetTouch(-1));
            Assert.AreEqual("Index out of bounds.", e.Message);
        }

        [Test]
        public void TwoFingersHoldMouseButtonsZeroAndOne()
        {
            Frame("touch-began 0 100 100\ntouch-began 1 300 100");
            Assert.IsTrue(Input.GetMouseButton(0));
            Assert.IsTrue(Input.GetMouseButton(1));
            Assert.IsFalse(Input.GetMouseButton(2));
            Vector3 mouse = Input.mousePosition;
            Assert.AreEqual(200f, mouse.x);
            Assert.AreEqual(0f, mouse.z);
            Frame("touch-ended 0\ntouch-ended 1");
            Frame("");
            Assert.IsFalse(Input.GetMouseButton(0));
            Assert.IsFalse(Input.GetMouseButton(1));
        }

        [Test]
        public void MouseButtonsOutsideTheKeySetsAreNeverDown()
        {
            Probe.SetKeyState(569, true);
            Assert.IsTrue(Input.GetMouseButton(246));
            foreach (int button in new[] { 247, 1000, int.MaxValue, -1, -323, -324, int.MinValue })
                Assert.IsFalse(Input.GetMouseButton(button), button.ToString());
            Probe.SetKeyState(0, true);
            Assert.IsTrue(Input.GetMouseButton(-323));
        }

        [Test]
        public void GetKeyDownReadsTheWentDownSetFromOneTo569()
        {
            Probe.SetKeyState(569, true);
            Probe.SetKeyState(0, true);
            Assert.IsTrue(Input.GetKeyDown((KeyCode)569));
            Assert.IsFalse(Input.GetKeyDown(KeyCode.None));
            foreach (int code in new[] { 570, -1, int.MinValue })
            {
                var e = Assert.Throws<VantleException>(() => Input.GetKeyDown((KeyCode)code));
                Assert.AreEqual("Invalid KeyCode enum.", e.Message);
            }
            Probe.EndInputFrame();
            Assert.IsFalse(Input.GetKeyDown((KeyCode)569));
        }

        [Test]
        public void TheGyroscopeIsMadeOnceAndWithoutOneNeverStarts()
        {
            Gyroscope gyro = Input.gyro;
            Assert.AreSame(gyro, Input.gyro);
            gyro.enabled = true;
            Assert.IsTrue(Probe.MotionSetupFailed());
            Assert.AreEqual(0, Probe.MotionManagerCount());
            Assert.AreEqual(new Quaternion(0, 0, 0, 1), gyro.attitude);
        }

        [Test]
        public void AGyroscopeFollowsTheDevicesAttitude()
        {
            Probe.ResetInput(true);
            Input.gyro.enabled = true;
            Assert.AreEqual(1, Probe.MotionManagerCount());
            Frame("attitude 0 0.6 0 0.8");
            Assert.AreEqual(new Quaternion(0, 0.6f, 0, 0.8f), Input.gyro.attitude);
            Input.gyro.enabled = false;
            Assert.AreEqual(0, Probe.MotionManagerCount());
            Input.gyro.enabled = true;
            Assert.AreEqual(1, Probe.MotionManagerCount());
            Input.gyro.enabled = false;
        }
    }

    [TestFixture, Property("Label", "shell-input")]
    public class KeyboardTests
    {
        [SetUp]
        public void FreshInput()
        {
            Probe.ResetInput(false);
        }

        [Test]
        public void TheKeyboardShowsEditsAndFinishes()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("Car", TouchScreenKeyboardType.Default, false, false, false);
            Assert.IsTrue(keyboard.active);
            Assert.IsFalse(keyboard.done);
            Assert.IsTrue(Probe.FeedInput("keyboard-type s"));
            Assert.IsTrue(Probe.KeyboardVisible());
            Assert.AreEqual("Cars", keyboard.text);
            keyboard.text = "Truck";
            Assert.AreEqual("Truck", Probe.KeyboardFieldText());
            Assert.IsTrue(Probe.FeedInput("keyboard-done"));
            Assert.IsTrue(keyboard.done);
            Assert.IsFalse(keyboard.active);
            Assert.AreEqual("Truck", keyboard.text);
            keyboard.active = true;
            Assert.IsTrue(keyboard.active);
            keyboard.Destroy();
        }

        [Test]
        public void DestroyTwiceIsHarmlessAndLeavesTheEmptyAnswers()
        {
            TouchScreenKeyboard keyboard = new TouchScreenKeyboard("x", TouchScreenKeyboardType.NumberPad, true, true, false, false, "hint");
            keyboard.Destroy();
            keyboard.Destroy();
            Assert.AreEqual("", keyboard.text);
            Assert.IsFalse(keyboard.active);
            Assert.IsFalse(keyboard.done);
            keyboard.text = "ignored";
            keyboard.active = true;
            Assert.AreEqual("", keyboard.text);
        }

        [Test]
        public void TheRecordsMatchTheirNativeMirrors()
        {
            Assert.IsTrue(Probe.InputRecordLayoutsMatch());
        }

        // The construction record as the class library lays it out, flags set by hand.
        private static void Construct(TouchScreenKeyboard keyboard, uint multiline)
        {
            Type argumentsType = typeof(TouchScreenKeyboard).Assembly.GetType(
                "VantleEngine.TouchScreenKeyboard_InternalConstructorHelperArguments");
            object arguments = Activator.CreateInstance(argumentsType);
            argumentsType.GetField("text").SetValue(arguments, "typed");
            argumentsType.GetField("textPlaceholder").SetValue(arguments, "hint");
            argumentsType.GetField("multiline").SetValue(arguments, multiline);
            typeof(TouchScreenKeyboard)
                .GetMethod("TouchScreenKeyboard_InternalConstructorHelper",
                           System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .Invoke(keyboard, new object[] { arguments });
        }

        [Test]
        public void AnyNonzeroFlagWordCountsAsTrue()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("", TouchScreenKeyboardType.Default, false, false, false);
            foreach (uint word in new uint[] { 0x10000, 1, 0x80000000 })
            {
                Construct(keyboard, word);
                Assert.IsTrue(Probe.KeyboardIsMultiline(), word.ToString("x"));
                Assert.AreEqual("typed", keyboard.text);
            }
            Construct(keyboard, 0);
            Assert.IsFalse(Probe.KeyboardIsMultiline());
            keyboard.Destroy();
        }

        [Test]
        public void TheGlobalSettingsTakeAnyValue()
        {
            TouchScreenKeyboard.hideInput = true;
            TouchScreenKeyboard.autorotateToPortrait = true;
            TouchScreenKeyboard.autorotateToPortraitUpsideDown = false;
            TouchScreenKeyboard.autorotateToLandscapeLeft = true;
            TouchScreenKeyboard.autorotateToLandscapeRight = false;
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("", TouchScreenKeyboardType.Default, false, false, false);
            Assert.IsTrue(keyboard.active);
            TouchScreenKeyboard.hideInput = false;
            keyboard.Destroy();
        }
    }

    [TestFixture, Property("Label", "shell-input")]
    public class DeviceTests
    {
        [Test]
        public void TheTokenIsNullBeforeTheAnswerAndANewArrayAfter()
        {
            Probe.ResetInput(false);
            Assert.IsNull(NotificationServices.deviceToken);
            NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Alert | RemoteNotificationType.Badge);
            Assert.IsNull(NotificationServices.deviceToken);
            Probe.DeliverDeviceToken(new byte[] { 1, 2, 250 });
            byte[] first = NotificationServices.deviceToken;
            byte[] second = NotificationServices.deviceToken;
            Assert.AreNotSame(first, second);
            CollectionAssert.AreEqual(new byte[] { 1, 2, 250 }, first);
            CollectionAssert.AreEqual(first, second);
            first[0] = 9;
            Assert.AreEqual(1, NotificationServices.deviceToken[0]);
            NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Sound);
            Assert.IsNull(NotificationServices.deviceToken);
        }

        [Test]
        public void TheGenerationComesFromTheMachineName()
        {
            // The default device is an "iPhone4,1".
            Assert.AreEqual(iPhoneGeneration.iPhone4S, iPhone.generation);
        }

        [Test]
        public void DrawingCallsDoNothing()
        {
            Debug.DrawLine(Vector3.zero, Vector3.one);
            Debug.DrawRay(Vector3.zero, Vector3.one, Color.red);
            Debug.Break();
            Gizmos.DrawLine(Vector3.zero, Vector3.one);
            Gizmos.DrawWireCube(Vector3.zero, Vector3.one);
            Gizmos.DrawIcon(Vector3.zero, null);
            Gizmos.color = Color.red;
            Assert.IsNotNull(new Gizmos());
        }
    }

    [TestFixture, Property("Label", "shell-input")]
    public class DebugLogTests
    {
        [Test]
        public void LevelsChooseTheModeAndNullHasAText()
        {
            var cases = new[] {
                new { level = 0, mode = 0x4400 }, new { level = 1, mode = 0x4200 }, new { level = 2, mode = 0x4100 },
                new { level = 5, mode = 0x4100 }, new { level = -1, mode = 0x4100 },
            };
            foreach (var c in cases)
            {
                Probe.ClearLog();
                Debug.Internal_Log(c.level, "level " + c.level, null);
                Assert.AreEqual(1, Probe.LogCount(), "level " + c.level);
                Assert.AreEqual("level " + c.level, Probe.LogMessageAt(0));
                Assert.AreEqual(c.mode, Probe.LogModeAt(0) & 0xFFFF, "level " + c.level);
                Assert.AreEqual(43, Probe.LogLineAt(0));
            }
            Probe.ClearLog();
            Debug.Log(null);
            Assert.AreEqual("Null", Probe.LogMessageAt(0));
            Debug.Log(new Vector2(1, 2));
            Debug.LogWarning(new Vector2(1, 2));
            Debug.LogError(3);
            Assert.AreEqual(4, Probe.LogCount());
            Assert.AreEqual(Probe.LogMessageAt(1), Probe.LogMessageAt(2));
            Assert.AreEqual(0x4200, Probe.LogModeAt(2));
            Assert.AreEqual("3", Probe.LogMessageAt(3));
        }

        [Test]
        public void WarningsAndErrorsOfNullThrowAndLogNothing()
        {
            Probe.ClearLog();
            Assert.Throws<NullReferenceException>(() => Debug.LogWarning(null));
            Assert.Throws<NullReferenceException>(() => Debug.LogError(null));
            Assert.AreEqual(0, Probe.LogCount());
        }
    }

    public class InvokeTarget : MonoBehaviour
    {
        void Tick() { Calls.Add("Tick"); }

        IEnumerator Routine()
        {
            Calls.Add("routine");
            yield return null;
        }
    }

    [TestFixture, Property("Label", "shell-input")]
    public class ScriptBehaviourCallTests : FrameFixture
    {
        private static int Ticks()
        {
            return Calls.Take().FindAll(e => e == "Tick").Count;
        }

        [Test]
        public void InvokeRepeatingRates()
        {
            InvokeTarget b = (InvokeTarget)Probe.AddScript(Make("invoked"), typeof(InvokeTarget));
            // Rate 0 is a single call.
            b.InvokeRepeating("Tick", 0.05f, 0f);
            Frames(5);
            Assert.AreEqual(1, Ticks());
            b.InvokeRepeating("Tick", 0.05f, 0.2f);
            Frames(10);
            int repeated = Ticks();
            Assert.That(repeated, Is.InRange(4, 6));
            b.CancelInvoke("Tick");
            Frames(5);
            Assert.AreEqual(0, Ticks());
            foreach (float rate in new[] { 0.000001f, -1f, 0.00001f })
            {
                var e = Assert.Throws<VantleException>(() => b.InvokeRepeating("Tick", 0f, rate), rate.ToString());
                Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", e.Message);
            }
            b.Invoke("Tick", 0.05f);
            Frames(3);
            Assert.AreEqual(1, Ticks());
        }

        [Test]
        public void StartCoroutineOnAnInactiveObjectGivesNullAndLogs()
        {
            GameObject go = Make("sleeper");
            InvokeTarget b = (InvokeTarget)Probe.AddScript(go, typeof(InvokeTarget));
            Probe.SetActive(go, false);
            Probe.ClearLog();
            Assert.IsNull(b.StartCoroutine("Routine"));
            Assert.IsNull(b.StartCoroutine(b.GetType().GetMethod("Routine", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance).Invoke(b, null) as IEnumerator));
            Assert.AreEqual(2, Probe.LogCount());
            StringAssert.Contains("is inactive", Probe.LogMessageAt(0));
            StringAssert.Contains("is inactive", Probe.LogMessageAt(1));
            Probe.SetActive(go, true);
            Assert.IsNotNull(b.StartCoroutine("Routine"));
            Assert.Contains("routine", Calls.Take());
            var e = Assert.Throws<NullReferenceException>(() => b.StartCoroutine((IEnumerator)null));
            Assert.AreEqual("(null)", e.Message);
        }

        [Test]
        public void ADestroyedBehavioursCallsRaiseNullReference()
        {
            InvokeTarget b = (InvokeTarget)Probe.AddScript(Make("gone"), typeof(InvokeTarget));
            Probe.DestroyImmediate(b);
            Assert.Throws<NullReferenceException>(() => b.Invoke("Tick", 0));
            Assert.Throws<NullReferenceException>(() => b.StartCoroutine("Routine"));
            Assert.Throws<NullReferenceException>(() => b.StopAllCoroutines());
            Assert.Throws<NullReferenceException>(() => b.CancelInvoke("Tick"));
        }
    }
}
