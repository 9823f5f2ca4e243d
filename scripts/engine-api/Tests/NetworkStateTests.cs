using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class ObservedScore : MonoBehaviour
    {
        public bool boosted;
        public int score;
        public float speed;
        public Vector3 position;
        public Quaternion heading = Quaternion.identity;
        public bool sawWriting, sawReading;
        public double timestamp;
        public BitStream kept;
        public bool throwAfterScore;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            kept = stream;
            timestamp = info.timestamp;
            sawWriting |= stream.isWriting;
            sawReading |= stream.isReading;
            stream.SerializeBool(ref boosted);
            stream.SerializeInt(ref score);
            if (throwAfterScore)
                throw new InvalidOperationException("the script broke off");
            stream.SerializeFloat(ref speed, 0.01f);
            stream.SerializeVector3(ref position);
            stream.SerializeQuaternion(ref heading);
        }
    }

    // A network view observing a script sends what its OnSerializeNetworkView writes and the receiving peer's
    // script reads the same values back.
    [TestFixture, Property("Label", "engine-fidelity-media")]
    public class NetworkStateTests : FrameFixture
    {
        private ObservedScore sender, receiver;

        [SetUp]
        public void MakePeers()
        {
            NetworkProbe.ForgetScriptStates();
            sender = (ObservedScore)Probe.AddScript(Make("sender"), typeof(ObservedScore));
            receiver = (ObservedScore)Probe.AddScript(Make("receiver"), typeof(ObservedScore));
        }

        [Test]
        public void TheReceiverReadsWhatTheSenderWrote()
        {
            sender.boosted = true;
            sender.score = 1234;
            sender.speed = 55.5f;
            sender.position = new Vector3(1, 2, 3);
            sender.heading = new Quaternion(0, 0.6f, 0, 0.8f);
            int[] sent = NetworkProbe.SendScriptState(sender, receiver);
            Assert.AreEqual(1, sent[0], "changed");
            Assert.AreEqual(1, sent[2], "read ok");
            Assert.IsTrue(receiver.boosted);
            Assert.AreEqual(1234, receiver.score);
            Assert.AreEqual(55.5f, receiver.speed);
            Assert.AreEqual(new Vector3(1, 2, 3), receiver.position);
            Assert.AreEqual(0.6f, receiver.heading.y);
            Assert.AreEqual(0.8f, receiver.heading.w);
            Assert.IsTrue(sender.sawWriting && !sender.sawReading);
            Assert.IsTrue(receiver.sawReading && !receiver.sawWriting);
            Assert.AreEqual(2.5, receiver.timestamp);

            // Against the recorded state: a speed moved by less than its maximum difference is not sent, the
            // rest unchanged, so only the change bits travel and the receiver keeps its values.
            sender.speed = 55.505f;
            sent = NetworkProbe.SendScriptState(sender, receiver);
            Assert.AreEqual(0, sent[0], "nothing changed");
            Assert.AreEqual(1 + 1 + 1 + 3 + 4, sent[1], "a bool bit and a change bit per other value");
            Assert.AreEqual(55.5f, receiver.speed);
            Assert.AreEqual(1234, receiver.score);
        }

        [Test]
        public void TheStreamIsOnlyUsableDuringTheCall()
        {
            NetworkProbe.SendScriptState(sender, receiver);
            Assert.IsNotNull(sender.kept);
            int value = 0;
            Assert.Throws<InvalidOperationException>(() => sender.kept.SerializeInt(ref value));
        }

        [Test]
        public void AScriptThatThrowsIsLoggedAndItsOtherValuesStayUnsent()
        {
            sender.throwAfterScore = true;
            sender.score = 9;
            receiver.throwAfterScore = true;
            int[] sent = NetworkProbe.SendScriptState(sender, receiver);
            Assert.AreEqual(1 + 33, sent[1], "the bool and the score only");
            Assert.AreEqual(9, receiver.score);
            Assert.AreEqual(2, Probe.TakeLoggedExceptions().Length);
        }
    }
}
