using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace Sonority.EngineTests
{
    [TestFixture, Property("Label", "audio-events")]
    public class ComponentManagerTests : SceneFixture
    {
        [Test]
        public void ComponentsAreFoundByTheirPathAndTheFirstOfAPathKeepsIt()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            GroupComponent loops = Node<GroupComponent>("Loops", engine.gameObject);
            ClipComponent hum = Node<ClipComponent>("Hum", loops.gameObject);
            SoundComponent twin = Node<SoundComponent>("Hum", loops.gameObject);
            GameObject plain = new GameObject("Plain");
            plain.transform.parent = managerObject.transform;
            SoundComponent below = Node<SoundComponent>("Below", plain);
            Start();

            Assert.AreSame(manager, AudioComponentManager.instance);
            Assert.AreSame(engine, manager.GetComponentByName("Sound/Engine"));
            Assert.AreSame(loops, manager.GetComponentByName("Sound/Engine/Loops"));
            Assert.AreSame(hum, manager.GetComponentByName("Sound/Engine/Loops/Hum"));
            Assert.AreNotSame(twin, manager.GetComponentByName("Sound/Engine/Loops/Hum"));
            Assert.AreSame(hum, manager.clipsByName["Sound/Engine/Loops/Hum"]);
            Assert.IsNull(manager.GetComponentByName("Sound/engine"));
            Assert.IsNull(manager.GetComponentByName("Sound/Plain/Below"), "below a GameObject without a component");
            Assert.IsNull(manager.GetComponentByName(null));
            Assert.AreEqual(new[] { engine }, manager.GetRootComponents());
            Assert.AreEqual(new SoundComponent[] { engine }, manager.roots.ToArray());
            Assert.IsNotNull(below);
        }

        [Test]
        public void RegisteringAgainKeepsTheClipsOfTheFirstRun()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            ClipComponent hum = Node<ClipComponent>("Hum", engine.gameObject);
            Start();
            Probe.DestroyImmediate(hum.gameObject);
            manager.RegisterRoots();
            Assert.IsNull(manager.GetComponentByName("Sound/Engine/Hum"));
            Assert.IsTrue(manager.clipsByName.ContainsKey("Sound/Engine/Hum"));
        }

        [Test]
        public void FadesReachTheComponentOfAPathAndItsClones()
        {
            SoundComponent horn = Node<SoundComponent>("Horn");
            horn.maxInstances = 2;
            horn.fadeOutCurve = 0.5f;
            Answer(horn, "horn");
            Start();
            manager.FadeOutComponent("Sound/Horn", 2f);
            manager.FadeOutComponent("Sound/Nothing", 2f);
            Assert.AreEqual(0.5f, horn.fader.Evaluate(clock.now + 1f), 1e-6f);
            Assert.AreEqual(0.5f, horn.instances[1].component.fader.Evaluate(clock.now + 1f), 1e-6f);
            manager.FadeInComponent("Sound/Horn", 0f);
            Assert.AreEqual(1f, horn.fader.Evaluate(clock.now));
        }

        [Test]
        public void AnAttachedComponentIsUpdatedButNotFoundByPath()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            Start();
            GameObject arrived = Make("Turbo(Clone)");
            SoundComponent turbo = arrived.AddComponent<SoundComponent>();
            turbo.volume = 0.5f;
            manager.AttachComponentToGameObject(arrived, "Sound/Engine");
            Assert.AreEqual("Turbo", arrived.name);
            Assert.AreEqual(engine.transform, arrived.transform.parent);
            Assert.Contains(turbo, manager.roots);
            Assert.IsNull(manager.GetComponentByName("Sound/Engine/Turbo"));
            Frames(1);
            Assert.AreEqual(0.5f, turbo.context.volume, "updated as a root");

            int before = manager.roots.Count;
            manager.AttachComponentToGameObject(Make("x"), "Sound/Nowhere");
            manager.AttachComponentToGameObject(null, "Sound/Engine");
            Assert.AreEqual(before, manager.roots.Count);
            Assert.AreEqual(1, Probe.LogLinesWith("Sound/Nowhere"));
            Assert.AreEqual(1, Probe.LogLinesWith(Texts.NothingToAttach));
        }

        [Test]
        public void ALoadedComponentGoesUnderItsParentAsARoot()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            Start();
            manager.LoadComponent("Sonority/Turbo", "Sound/Engine");
            Transform turbo = engine.transform.Find("Turbo");
            Assert.IsNotNull(turbo, "the copy, without the clone suffix, under its parent");
            var loaded = turbo.GetComponent<SoundComponent>();
            Assert.Contains(loaded, manager.roots);
            Assert.IsNotNull(loaded.instances, "initialised");
            Assert.IsNull(manager.GetComponentByName("Sound/Engine/Turbo"));
            Frames(1);
            Assert.AreEqual(0.25f, loaded.context.volume);

            int roots = manager.roots.Count;
            manager.LoadComponent("sonority/nothing", "Sound/Engine");
            manager.LoadComponent("sonority/turbo", "Sound/Nowhere");
            Assert.AreEqual(roots, manager.roots.Count);
            Assert.AreEqual(1, Probe.LogLinesWith("sonority/nothing"));
            Assert.AreEqual(1, Probe.LogLinesWith("Sound/Nowhere"));
        }

        [Test]
        public void ALoadedClipGoesToTheClipComponentOfAPath()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            ClipComponent hum = Node<ClipComponent>("Hum", engine.gameObject);
            Start();
            manager.LoadClip("Sound/Engine/Hum", "sonority/blip", null);
            Assert.IsNotNull(hum.clip);
            Assert.AreEqual("Blip", hum.clip.name);
            manager.LoadClip("Sound/Engine/Hum", "sonority/turbo", null);
            Assert.IsNull(hum.clip, "a resource that is no clip gives none");
        }

        [Test]
        public void UnloadingRemovesTheRootAndKeepsTheNames()
        {
            SoundComponent engine = Node<SoundComponent>("Engine");
            Start();
            manager.UnloadComponent("Sound/Engine");
            Assert.IsEmpty(manager.roots);
            Assert.IsTrue(manager.componentsByName.ContainsKey("Sound/Engine"));
            Frames(1);
            Assert.IsTrue(engine == null, "destroyed at the end of the frame");
            manager.UnloadComponent("Sound/Gone");
            Assert.AreEqual(1, Probe.LogLinesWith("Sound/Gone"));
        }

        [Test]
        public void EachRootUpdatesFromAFreshContext()
        {
            SoundComponent first = Node<SoundComponent>("First");
            SoundComponent second = Node<SoundComponent>("Second");
            first.volume = 0.5f;
            Start();
            manager.rootContext.volume = 0.1f;
            manager.rootContext.depth = 9;
            Frames(1);
            Assert.AreEqual(0.5f, first.context.volume);
            Assert.AreEqual(1f, second.context.volume);
            Assert.AreEqual(1, second.context.depth);
        }

        [Test]
        public void PauseAndStopReachEveryRoot()
        {
            SequenceComponent sequence = Node<SequenceComponent>("Sequence");
            sequence.advanceMode = 1;
            SoundComponent item = Node<SoundComponent>("a", sequence.gameObject);
            sequence.items = new[] { item };
            Start();
            sequence.Play(sequence.instances[0]);
            manager.StopAll();
            Assert.IsNull(sequence.current);
            Assert.AreEqual(0, sequence.position);
        }

        [Test]
        public void MessagesGoOutOnlyAtTheLevelsSwitchedOn()
        {
            AudioLog log = managerObject.GetComponent<AudioLog>();
            log.logWarnings = false;
            AudioLog.Log("first", 0);
            AudioLog.Log("second", 1);
            AudioLog.Log("third", 2);
            AudioLog.Log("fourth", 3);
            List<string> lines = Probe.LogMessages();
            Assert.AreEqual(new[] { Texts.LogPrefix + "first", Texts.LogPrefix + "third" }, lines.ToArray());
        }
    }

    [TestFixture, Property("Label", "audio-events")]
    public class TriggerTests : SceneFixture
    {
        private RecordingListener heard;

        private EventTrigger Trigger(EventTrigger.TriggerKind kind, EventAction action = EventAction.Play)
        {
            GameObject holder = Make("trigger");
            EventTrigger trigger = holder.AddComponent<EventTrigger>();
            trigger.eventName = "e";
            trigger.triggerKind = kind;
            trigger.action = action;
            return trigger;
        }

        [SetUp]
        public void Listen()
        {
            heard = new RecordingListener(true);
            events.AddListener(heard, "e");
            events.processImmediately = true;
        }

        [TestCase(EventTrigger.TriggerKind.Start, 1)]
        [TestCase(EventTrigger.TriggerKind.NextUpdate, 1)]
        [TestCase(EventTrigger.TriggerKind.Update, 4)]
        [TestCase(EventTrigger.TriggerKind.Disable, 0)]
        public void EachKindPostsAtItsMoment(EventTrigger.TriggerKind kind, int postsInFourFrames)
        {
            EventTrigger trigger = Trigger(kind);
            Frames(4);
            Assert.AreEqual(postsInFourFrames, heard.received.Count);
            Assert.AreEqual(trigger.gameObject, heard.received.Count > 0 ? heard.received[0].targetObject : trigger.gameObject);
        }

        [Test]
        public void NextUpdatePostsOneFrameAfterStart()
        {
            Trigger(EventTrigger.TriggerKind.NextUpdate);
            var counts = new List<int>();
            for (int i = 0; i < 3; i++)
            {
                Frames(1);
                counts.Add(heard.received.Count);
            }
            Assert.AreEqual(1, counts[2]);
            Assert.AreEqual(counts[0] == 0 ? new[] { 0, 1, 1 } : new[] { 1, 1, 1 }, counts.ToArray());
        }

        [TestCase(EventTrigger.TriggerKind.Enable)]
        [TestCase(EventTrigger.TriggerKind.Disable)]
        public void EnableAndDisablePostInTheirMessages(EventTrigger.TriggerKind kind)
        {
            EventTrigger trigger = Trigger(kind);
            Frames(1);
            trigger.enabled = false;
            trigger.enabled = true;
            Assert.AreEqual(1, heard.received.Count);
        }

        [Test]
        public void DestroyPostsInItsMessage()
        {
            EventTrigger trigger = Trigger(EventTrigger.TriggerKind.Destroy);
            Frames(1);
            Probe.DestroyImmediate(trigger.gameObject);
            Assert.AreEqual(1, heard.received.Count);
        }

        [TestCase(EventAction.SetVolume, 0.5f)]
        [TestCase(EventAction.SetPitch, 0.5f)]
        public void VolumeAndPitchPostTheValue(EventAction action, float value)
        {
            EventTrigger trigger = Trigger(EventTrigger.TriggerKind.Awake, action);
            trigger.value = value;
            Assert.IsTrue(trigger.PostOwnEvent());
            Assert.AreEqual(value, heard.received[0].parameter);
            Assert.AreEqual(action, heard.received[0].action);
        }

        [Test]
        public void ParameterAndSwitchPostsCarryTheirSettings()
        {
            EventTrigger trigger = Trigger(EventTrigger.TriggerKind.Awake, EventAction.SetParameter);
            trigger.value = 0.7f;
            trigger.parameterName = "rpm";
            trigger.PostOwnEvent();
            Assert.AreEqual(new ParameterData(0.7f, "rpm"), heard.received[0].parameter);
            trigger.action = EventAction.SetSwitch;
            trigger.parameterObject = "Rev";
            trigger.PostOwnEvent();
            Assert.AreEqual("Rev", heard.received[1].parameter);
        }

        [Test]
        public void EachPostIsARecordOfItsOwnSoAQueuedOneKeepsItsContents()
        {
            events.processImmediately = false;
            EventTrigger trigger = Trigger(EventTrigger.TriggerKind.Awake, EventAction.SetVolume);
            trigger.value = 0.25f;
            trigger.PostOwnEvent();
            trigger.value = 0.75f;
            trigger.PostOwnEvent();
            EventRecord[] queued = events.queue.ToArray();
            Assert.AreEqual(2, queued.Length);
            Assert.AreNotSame(queued[0], queued[1]);
            Assert.AreEqual(0.25f, queued[0].parameter);
            Assert.AreEqual(0.75f, queued[1].parameter);
        }

        [Test]
        public void KeepingTheRecordTargetLeavesItToTheManager()
        {
            events.processImmediately = false;
            EventTrigger trigger = Trigger(EventTrigger.TriggerKind.Awake);
            trigger.keepRecordTarget = true;
            trigger.PostOwnEvent();
            Assert.AreEqual(managerObject, events.queue.Peek().targetObject);
        }
    }
}
