using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace VantleHost
{
    // The engine host's calls these tests use (Runtime/Mono/Host).
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(VantleEngine.Object target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();
        // Sends a script message to a game object's behaviours (mode 0: SendMessage).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SendMessageTo(GameObject gameObject, string name, object argument, int mode);

        public static List<string> LogMessages()
        {
            var messages = new List<string>();
            for (int i = 0; i < LogCount(); i++)
                messages.Add(LogMessageAt(i));
            return messages;
        }

        public static int LogLinesWith(string text)
        {
            int count = 0;
            foreach (string message in LogMessages())
                if (message.Contains(text))
                    count++;
            return count;
        }
    }
}

namespace Sonority.EngineTests
{
    using VantleHost;

    // The middleware's clock, set by the tests.
    public class TestClock : ITimeSource
    {
        public float now = 100f;

        public float GetTime()
        {
            return now;
        }
    }

    // Answers every event with a fixed result and records what it got.
    public class RecordingListener : IEventListener
    {
        public readonly bool answer;
        public readonly List<EventRecord> received = new List<EventRecord>();

        public RecordingListener(bool answer)
        {
            this.answer = answer;
        }

        public bool OnEvent(EventRecord record)
        {
            received.Add(record);
            return answer;
        }
    }

    // A scene with a component manager (and its event manager and log, every level on) whose trees the
    // tests build before the first frame starts them; all made objects are destroyed after each test.
    public class SceneFixture
    {
        protected const float kFrame = 0.02f;
        protected GameObject managerObject;
        protected AudioComponentManager manager;
        protected AudioEventManager events;
        protected TestClock clock;
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void MakeScene()
        {
            Probe.SetUpFrames();
            clock = new TestClock();
            AudioClock.timeSource = clock;
            managerObject = Make("Audio");
            manager = managerObject.AddComponent<AudioComponentManager>();
            manager.keepAcrossLevels = false;
            AudioLog log = managerObject.AddComponent<AudioLog>();
            log.logErrors = log.logWarnings = log.logInformation = true;
            events = managerObject.AddComponent<AudioEventManager>();
            Probe.ClearLog();
        }

        [TearDown]
        public void DestroyScene()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Probe.DestroyImmediate(go);
            made.Clear();
            Probe.RunFrames(1, kFrame);
            AudioClock.timeSource = null;
            Probe.TakeLoggedExceptions();
        }

        protected GameObject Make(string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        // A GameObject with a sound component under a parent (the manager when none).
        protected T Node<T>(string name, GameObject parent = null) where T : SoundComponent
        {
            var go = new GameObject(name);
            go.transform.parent = (parent != null ? parent : managerObject).transform;
            return go.AddComponent<T>();
        }

        // The description readers, as the content builder's step runs them: the library under the object, then
        // each event.
        protected GameObject ReadDescription(GameObject built, TextAsset document, string library, string resourceFolder,
                                             int groups)
        {
            built.AddComponent<SoundComponent>();
            System.Xml.XmlElement root = DescriptionDocument.Parse(document.text);
            ClipLibraryComponent clips = Node<ClipLibraryComponent>(library, built);
            clips.resourceFolder = resourceFolder;
            Assert.AreEqual(groups, clips.Build(DescriptionDocument.Children(root, "library")[0]));
            foreach (System.Xml.XmlElement eventElement in DescriptionDocument.Children(root, "event"))
                Node<ParameterizedComponent>(eventElement.GetAttribute("name"), built).ReadDescription(eventElement, clips);
            return built;
        }

        protected static EventListener Answer(SoundComponent component, string eventName)
        {
            EventListener listener = component.gameObject.AddComponent<EventListener>();
            listener.eventName = eventName;
            return listener;
        }

        // Runs the first frame: the component manager starts and initialises its trees.
        protected void Start()
        {
            Frames(1);
        }

        protected static void Frames(int count)
        {
            Probe.RunFrames(count, kFrame);
        }
    }
}
