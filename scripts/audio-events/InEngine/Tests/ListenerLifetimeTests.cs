using NUnit.Framework;
using Sonority;
using VantleEngine;
using VantleHost;

namespace Sonority.EngineTests
{
    // A level's sound components answer through an event manager that can outlive the level: a destroyed
    // component leaves its event's listeners, so a new level's copy is the only one answering.
    [TestFixture, Property("Label", "game-sound")]
    public class ListenerLifetimeTests : SceneFixture
    {
        [Test]
        public void ADestroyedComponentNoLongerAnswersItsEvent()
        {
            SoundComponent first = Node<SoundComponent>("engine");
            Answer(first, "car_engine");
            Start();
            AudioEventManager receiver = AudioEventManager.Instance;
            Assert.IsNotNull(receiver);
            CollectionAssert.AreEqual(new object[] { first }, receiver.listeners["car_engine"]);

            Probe.DestroyImmediate(first.gameObject);
            CollectionAssert.IsEmpty(receiver.listeners["car_engine"], "the destroyed component left");

            // The next level's copy registers alone and answers the event.
            var recorder = new RecordingListener(true);
            SoundComponent second = Node<SoundComponent>("engine again");
            Answer(second, "car_engine");
            second.Initialise(false);
            CollectionAssert.AreEqual(new object[] { second }, receiver.listeners["car_engine"]);
            receiver.AddListener(recorder, "car_engine");
            receiver.processImmediately = true;
            Assert.IsTrue(receiver.PostEventAction("car_engine", EventAction.Stop, null, Make("car")));
            Assert.AreEqual(1, recorder.received.Count);
            CollectionAssert.IsEmpty(Probe.TakeLoggedExceptions());
        }
    }
}
