using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace RaceFlow.Tests
{
    // The car sounds read from the middleware's record of posted events.
    [TestFixture, Property("Label", "race-flow")]
    public class EngineAudioTests
    {
        private AudioEventManager events;

        [SetUp]
        public void SetUp()
        {
            RaceTestWorld.Frames();
            GameObject audio = RaceTestWorld.Make("audio");
            AudioComponentManager.instance = audio.AddComponent<AudioComponentManager>();
            AudioComponentManager.instance.keepAcrossLevels = false;
            events = audio.AddComponent<AudioEventManager>();
            events.processImmediately = true;
            events.historyLimit = 100000;
            Assert.AreSame(events, AudioEventManager.Instance);
        }

        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
            AudioComponentManager.instance = null;
        }

        private List<EventHistoryEntry> Posts(string eventName, EventAction action)
        {
            var found = new List<EventHistoryEntry>();
            foreach (EventHistoryEntry entry in events.history)
                if (entry.eventName == eventName && entry.action == action)
                    found.Add(entry);
            return found;
        }

        // A car with its engine sound on a child, started, in first gear and fully engaged.
        private static CarEngineAudio SoundedCar(bool isPlayer)
        {
            CarPhysics car = RaceTestWorld.Car(isPlayer ? "player" : "opponent");
            GameObject sound = new GameObject("sound");
            sound.transform.parent = car.transform;
            CarEngineAudio audio = sound.AddComponent<CarEngineAudio>();
            audio.Init(isPlayer);
            car.EnableInputs();
            car.Inputs = new DriverInputs { throttle = 1f, shiftUp = true };
            car.Step();
            car.Inputs = new DriverInputs { throttle = 1f };
            for (int i = 0; i < 50; i++)
                car.Step();
            Assert.AreEqual(1f, car.GearBox.ShiftProgress, 1e-5f);
            car.Speed = 25f;
            audio.StartSounds();
            return audio;
        }

        // The test's camera, the one main camera: the level's own is untagged.
        private static Camera MainCamera()
        {
            foreach (GameObject other in GameObject.FindGameObjectsWithTag("MainCamera"))
                other.tag = "Untagged";
            GameObject go = RaceTestWorld.Make("camera");
            Camera camera = go.AddComponent<Camera>();
            go.tag = "MainCamera";
            return camera;
        }

        [Test]
        public void WindIsFullWithinFiveMetresHalfAtSevenAndSilentFromNine()
        {
            Camera camera = MainCamera();
            CarEngineAudio audio = SoundedCar(true);
            var volumes = new List<float>();
            foreach (float distance in new[] { 0f, 5f, 7f, 9f, 12f })
            {
                camera.transform.position = audio.CarObject.transform.position + new Vector3(distance, 0f, 0f);
                events.history.Clear();
                audio.Update();
                List<EventHistoryEntry> wind = Posts(CarSoundNames.WindEvent, EventAction.SetVolume);
                Assert.AreEqual(1, wind.Count);
                volumes.Add(wind[0].value);
            }
            Assert.Greater(volumes[0], 0f);
            Assert.AreEqual(volumes[0], volumes[1], 1e-6f);
            Assert.AreEqual(volumes[0] * 0.5f, volumes[2], 1e-6f);
            Assert.AreEqual(0f, volumes[3]);
            Assert.AreEqual(0f, volumes[4]);
        }

        [Test]
        public void TheTyresSquealOncePerRun()
        {
            CarEngineAudio audio = SoundedCar(true);
            events.history.Clear();
            foreach (float excess in new[] { 0f, 0.5f, 0.3f, 0.05f, 0.6f, 0.02f })
            {
                audio.Car.Wheels.Excess = excess;
                audio.Update();
            }
            var volumes = new List<float>();
            foreach (EventHistoryEntry e in Posts(CarSoundNames.TyreEvent, EventAction.SetVolume))
                volumes.Add(e.value);
            CollectionAssert.AreEqual(new[] { 1f, 0f }, volumes);
            Assert.AreEqual(2, CarEngineAudio.TyreState);
            audio.StartSounds();
            events.history.Clear();
            audio.Car.Wheels.Excess = 0.5f;
            audio.Update();
            Assert.AreEqual(1, Posts(CarSoundNames.TyreEvent, EventAction.SetVolume).Count, "a new run squeals again");
        }

        [Test]
        public void NitrousFiredInTheLineUpPostsStopAndWhileRacingPlay()
        {
            GameObject race = RaceTestWorld.Make("race");
            RaceController controller = race.AddComponent<RaceController>();
            var cases = new[] { new { state = RaceStateEnum.LineUp, action = EventAction.Stop },
                                new { state = RaceStateEnum.Racing, action = EventAction.Play } };
            CarEngineAudio audio = SoundedCar(false);
            foreach (var c in cases)
            {
                controller.Machine.ChangeState(c.state);
                audio.Car.NitrousActive = false;
                audio.Update();
                events.history.Clear();
                audio.Car.NitrousActive = true;
                audio.Update();
                List<EventHistoryEntry> posts = new List<EventHistoryEntry>();
                foreach (EventHistoryEntry e in events.history)
                    if (e.eventName == CarSoundNames.NitrousEvent)
                        posts.Add(e);
                Assert.AreEqual(1, posts.Count, c.state.ToString());
                Assert.AreEqual(c.action, posts[0].action, c.state.ToString());
            }
        }

        [Test]
        public void PassBysAreAtLeastTenMetresApartAndPlayOnePerFrame()
        {
            GameObject root = RaceTestWorld.Make(CarSoundNames.TracksideRoot);
            var placed = new[] {
                new { name = "Pylon", x = 5f, z = 10f }, new { name = "Lamp", x = 5f, z = 18f },
                new { name = "Sign", x = 6f, z = 30f }, new { name = "Tree", x = 5f, z = 35f },
                new { name = "Other", x = 5f, z = 50f }, new { name = "Pylon", x = 2f, z = 60f },
                new { name = "Gantry", x = 4f, z = 42f },
            };
            foreach (var p in placed)
            {
                GameObject go = new GameObject(p.name);
                go.transform.parent = root.transform;
                go.transform.position = new Vector3(p.x, 0f, p.z);
            }
            var sounds = new PassBySounds();
            sounds.Setup();
            CollectionAssert.AreEqual(new[] { 10f, 30f, 42f }, PassBySounds.Positions);
            PassBySounds.EventIndex = 5;
            sounds.Update(9f, 100f);
            CollectionAssert.IsEmpty(events.history);
            sounds.Update(50f, 100f);
            sounds.Update(50f, 300f);
            var played = new List<string>();
            foreach (EventHistoryEntry e in events.history)
                played.Add(e.eventName + " " + e.action + " " + e.value);
            CollectionAssert.AreEqual(new[] {
                "car_passby_6 Play 0", "car_passby_6 SetVolume 0.5", "car_passby_6 SetPitch 1",
                "car_passby_1 Play 0", "car_passby_1 SetVolume 1", "car_passby_1 SetPitch 1.4",
            }, played);
            Assert.AreEqual(2, PassBySounds.NextIndex);
            Assert.AreEqual(30f, PassBySounds.Played[0]);
        }

        [Test]
        public void EveryFramePostsTheRpmParameterAndTheEngineVolume()
        {
            var cases = new[] { new { player = true, volume = 1f }, new { player = false, volume = 0.8f } };
            foreach (var c in cases)
            {
                CarEngineAudio audio = SoundedCar(c.player);
                events.history.Clear();
                audio.Update();
                int rpmPosts = 0;
                foreach (EventHistoryEntry e in events.history)
                    if (e.eventName == audio.EngineEvent && e.action == EventAction.SetParameter &&
                        ((ParameterData)e.record.parameter).name == CarSoundNames.RpmParameter)
                    {
                        rpmPosts++;
                        Assert.That(e.value, Is.InRange(0f, 0.99f));
                    }
                Assert.AreEqual(1, rpmPosts);
                Assert.AreEqual(c.volume, Posts(audio.EngineEvent, EventAction.SetVolume)[0].value, 1e-5f);
                audio.StopSounds();
                events.history.Clear();
                audio.Update();
                CollectionAssert.IsEmpty(events.history, "stopped sounds post nothing");
            }
        }
    }

    // The race's sound frames on the queued path, as the game posts them.
    [TestFixture, Property("Label", "game-frames-4")]
    public class EngineAudioFrameTests
    {
        private AudioEventManager events;

        // Keeps the last value of each kind, allocating nothing.
        private class ValueListener : IEventListener
        {
            public int deliveries;
            public float rpm, volume, pitch;

            public bool OnEvent(EventRecord record)
            {
                deliveries++;
                if (record.action == EventAction.SetParameter)
                {
                    var data = (ParameterData)record.parameter;
                    if (data.name == CarSoundNames.RpmParameter)
                        rpm = data.value;
                }
                else if (record.action == EventAction.SetVolume)
                    volume = (float)record.parameter;
                else if (record.action == EventAction.SetPitch)
                    pitch = (float)record.parameter;
                return true;
            }
        }

        [SetUp]
        public void SetUp()
        {
            RaceTestWorld.Frames();
            GameObject audio = RaceTestWorld.Make("audio");
            AudioComponentManager.instance = audio.AddComponent<AudioComponentManager>();
            AudioComponentManager.instance.keepAcrossLevels = false;
            events = audio.AddComponent<AudioEventManager>();
        }

        [TearDown]
        public void TearDown()
        {
            RaceTestWorld.TearDown();
            AudioComponentManager.instance = null;
        }

        [Test]
        public void ARunningCarsFramesAllocateNothingAndDeliverTheirLatestValues()
        {
            CarPhysics car = RaceTestWorld.Car("opponent");
            GameObject sound = new GameObject("sound");
            sound.transform.parent = car.transform;
            CarEngineAudio audio = sound.AddComponent<CarEngineAudio>();
            audio.Init(false);
            var engine = new ValueListener();
            events.AddListener(engine, audio.EngineEvent);
            audio.StartSounds();
            events.ProcessQueue();
            engine.deliveries = 0;

            Engine motor = car.Engine;
            car.Speed = 20f;
            motor.DisplayedRpm = 2000f;
            audio.Update();
            int queued = events.queue.Count;
            motor.DisplayedRpm = 5000f;
            audio.Update();
            Assert.AreEqual(queued, events.queue.Count, "a post still queued is not queued twice");
            EventRecord rpm = null;
            foreach (EventRecord record in events.queue)
                if (record.action == EventAction.SetParameter)
                    rpm = record;
            Assert.AreEqual(EventStatus.Queued, rpm.status);
            Assert.AreEqual(sound, rpm.targetObject);
            events.ProcessQueue();
            Assert.AreEqual(EventStatus.Delivered, rpm.status);
            float latest = Mathf.Clamp(motor.NormalisedRpm(5000f), 0f, 0.99f);
            Assert.AreNotEqual(Mathf.Clamp(motor.NormalisedRpm(2000f), 0f, 0.99f), latest);
            Assert.AreEqual(3, engine.deliveries, "one delivery each: rpm, volume, pitch");
            Assert.AreEqual(latest, engine.rpm, "the latest rpm");
            Assert.AreEqual((0.7f + 0.3f * car.GearBox.ShiftProgress) * 0.8f, engine.volume, 1e-6f);
            Assert.AreEqual(1f + car.SmoothedAcceleration * 0.15f, engine.pitch, 1e-6f);

            long before = System.GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < 100; i++)
            {
                motor.DisplayedRpm = 1000f + i * 50f;
                audio.Update();
                events.ProcessQueue();
            }
            Assert.AreEqual(0, System.GC.GetAllocatedBytesForCurrentThread() - before, "bytes for 100 frames");
            Assert.AreEqual(3 + 300, engine.deliveries);
            Assert.AreEqual(Mathf.Clamp(motor.NormalisedRpm(5950f), 0f, 0.99f), engine.rpm);
        }

        // Notes each delivered cue's event and value in arrays made up front; the tyres' parameters pass.
        private class CueListener : IEventListener
        {
            public readonly string[] names = new string[64];
            public readonly EventAction[] actions = new EventAction[64];
            public readonly float[] values = new float[64];
            public int count;

            public bool OnEvent(EventRecord record)
            {
                if (record.action == EventAction.SetParameter)
                    return true;
                if (count < names.Length)
                {
                    names[count] = record.eventName;
                    actions[count] = record.action;
                    values[count] = record.action == EventAction.SetVolume ? (float)record.parameter : 0f;
                }
                count++;
                return true;
            }
        }

        // A run's cues, one a frame: the tyres' squeal on and off, the nitrous shot on and off, a shift's rating.
        [Test]
        public void TheRacesCuesAllocateNothingAndEachIsDeliveredOnceInItsFrame()
        {
            RaceController controller = RaceTestWorld.Make("race").AddComponent<RaceController>();
            controller.Machine.ChangeState(RaceStateEnum.Racing);
            CarPhysics car = RaceTestWorld.Car("player");
            GameObject sound = new GameObject("sound");
            sound.transform.parent = car.transform;
            CarEngineAudio audio = sound.AddComponent<CarEngineAudio>();
            audio.Init(true);
            var cues = new CueListener();
            foreach (string name in new[] { CarSoundNames.TyreEvent, CarSoundNames.NitrousEvent, CarAudio.GoodRatingEvent })
                events.AddListener(cues, name);
            audio.StartSounds();
            events.ProcessQueue();

            var excesses = new[] { 0.5f, 0.05f };
            var shots = new[] { true, false };
            long allocated = 0;
            for (int run = 0; run < 3; run++)
            {
                cues.count = 0;
                CarEngineAudio.TyreState = 0;
                // The first run also meets what the runtime makes on a path's first use.
                long before = System.GC.GetAllocatedBytesForCurrentThread();
                foreach (float excess in excesses)
                {
                    car.Wheels.Excess = excess;
                    audio.Update();
                    events.ProcessQueue();
                }
                car.Wheels.Excess = 0f;
                foreach (bool nitrous in shots)
                {
                    car.NitrousActive = nitrous;
                    audio.Update();
                    events.ProcessQueue();
                }
                CarAudio.Post(CarAudio.GoodRatingEvent, 0);
                events.ProcessQueue();
                if (run > 0)
                    allocated += System.GC.GetAllocatedBytesForCurrentThread() - before;

                Assert.AreEqual(5, cues.count, "run " + run);
                var expected = new[] {
                    new { name = CarSoundNames.TyreEvent, action = EventAction.SetVolume, value = 1f },
                    new { name = CarSoundNames.TyreEvent, action = EventAction.SetVolume, value = 0f },
                    new { name = CarSoundNames.NitrousEvent, action = EventAction.Play, value = 0f },
                    new { name = CarSoundNames.NitrousEvent, action = EventAction.Stop, value = 0f },
                    new { name = CarAudio.GoodRatingEvent, action = EventAction.Play, value = 0f } };
                for (int i = 0; i < expected.Length; i++)
                {
                    Assert.AreEqual(expected[i].name, cues.names[i], "run " + run + ", cue " + i);
                    Assert.AreEqual(expected[i].action, cues.actions[i], "run " + run + ", cue " + i);
                    Assert.AreEqual(expected[i].value, cues.values[i], "run " + run + ", cue " + i);
                }
            }
            Assert.AreEqual(0, allocated, "bytes of the second and third runs");
        }
    }
}
