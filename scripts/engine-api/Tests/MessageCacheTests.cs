using System;
using System.Collections;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class CoroutineStart : MonoBehaviour
    {
        IEnumerator Start() { yield break; }
        void Update() {}
    }

    public class PlainStart : MonoBehaviour
    {
        void Start() {}
        void Awake() {}
    }

    public class PlainStartChild : PlainStart
    {
        void Awake() {}
        void FixedUpdate() {}
    }

    public class UpdateTakesInt : MonoBehaviour
    {
        void Update(int frame) {}
        IEnumerator LateUpdate() { yield break; }
    }

    public class AudioFilterGood : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels) {}
    }

    public class AudioFilterShort : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data) {}
    }

    public class MessageHandlers : MonoBehaviour
    {
        void OnParticleCollision(GameObject other) {}
        void OnJointBreak(float force) {}
        void OnApplicationPause(bool paused) {}
        void OnLevelWasLoaded(int level) {}
        void OnCollisionEnter(object collision) {}
        void OnBecameVisible() {}
    }

    public class BaseClassParameter : MonoBehaviour
    {
        void OnParticleCollision(VantleEngine.Object other) {}
    }

    public class BadMessageHandlers : MonoBehaviour
    {
        void OnParticleCollision(string other) {}
        void OnJointBreak(int force) {}
        void OnBecameVisible(int unexpected) {}
        void OnApplicationQuit(int a, int b) {}
    }

    public abstract class AbstractScript : MonoBehaviour
    {
        void Update() {}
    }

    public class DataScript : ScriptableObject
    {
    }

    public class NotAScript
    {
    }

    [TestFixture, Property("Label", "script-host")]
    public class MessageCacheTests
    {
        private static string[] Table(Type type, int expectedKind)
        {
            int kind;
            string[] table = Probe.ScriptMethodTable(type, out kind);
            Assert.AreEqual(expectedKind, kind, type.Name);
            return table;
        }

        private static string[] Errors()
        {
            var errors = new System.Collections.Generic.List<string>();
            for (int i = 0; i < Probe.LogCount(); i++)
            {
                if (Probe.LogModeAt(i) == 0x804)
                    errors.Add(Probe.LogMessageAt(i));
            }
            return errors.ToArray();
        }

        [SetUp]
        public void ClearLog()
        {
            Probe.ClearLog();
        }

        [Test]
        public void StartAsCoroutineOnlyFillsTheCoroutineEntry()
        {
            CollectionAssert.AreEquivalent(new[] { "Update#0", "Start#10" }, Table(typeof(CoroutineStart), 0));
            CollectionAssert.AreEquivalent(new[] { "Awake#3", "Start#4", "Start#10" }, Table(typeof(PlainStart), 0));
            CollectionAssert.AreEquivalent(new[] { "Awake#3", "FixedUpdate#2", "Start#4", "Start#10" },
                                           Table(typeof(PlainStartChild), 0));
            CollectionAssert.IsEmpty(Errors());
        }

        [Test]
        public void FixedEntriesWithWrongSignaturesAreLeftOutWithOneError()
        {
            CollectionAssert.IsEmpty(Table(typeof(UpdateTakesInt), 0));
            CollectionAssert.AreEquivalent(new[] {
                "Script error: Update() can not take parameters.",
                "Script error: LateUpdate() can not be a coroutine.",
            }, Errors());
        }

        [Test]
        public void AudioFilterNeedsFloatArrayAndChannels()
        {
            CollectionAssert.AreEquivalent(new[] { "OnAudioFilterRead#19" }, Table(typeof(AudioFilterGood), 0));
            CollectionAssert.IsEmpty(Table(typeof(AudioFilterShort), 0));
            CollectionAssert.AreEquivalent(new[] {
                "Script error: OnAudioFilterRead.\nThe function must have exactly 2 parameters.\n" +
                "The function will be ignored.",
            }, Errors());
        }

        [Test]
        public void MessageParametersAreChecked()
        {
            CollectionAssert.AreEquivalent(new[] {
                "message:OnParticleCollision", "message:OnJointBreak", "message:OnApplicationPause",
                "message:OnLevelWasLoaded", "message:OnCollisionEnter", "message:OnBecameVisible",
            }, Table(typeof(MessageHandlers), 0));
            CollectionAssert.AreEquivalent(new[] { "message:OnParticleCollision" },
                                           Table(typeof(BaseClassParameter), 0));
            CollectionAssert.IsEmpty(Errors());

            CollectionAssert.IsEmpty(Table(typeof(BadMessageHandlers), 0));
            CollectionAssert.AreEquivalent(new[] {
                "Script error: OnParticleCollision\nThis message parameter has to be of type: GameObject\n" +
                "The message will be ignored.",
                "Script error: OnJointBreak\nThis message parameter has to be of type: \nThe message will be ignored.",
                "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe message will be ignored.",
                "Script error: OnApplicationQuit\nThe message must have 0 or 1 parameters.\n" +
                "The message will be ignored.",
            }, Errors());
        }

        [Test]
        public void ScriptKindsFollowTheClass()
        {
            CollectionAssert.IsEmpty(Table(typeof(AbstractScript), 5));
            Table(typeof(DataScript), 1);
            CollectionAssert.IsEmpty(Table(typeof(NotAScript), 2));
        }
    }
}
