using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.AudioTests
{
    [TestFixture, Property("Label", "audio-engine")]
    public class AudioApiTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void StartAudio()
        {
            Probe.SetUpFrames();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, null));
        }

        [TearDown]
        public void StopAudio()
        {
            foreach (GameObject go in made)
                if (go != null)
                    Probe.DestroyImmediate(go);
            made.Clear();
            AudioProbe.StopAudio();
        }

        private static object Field(AudioClip clip, string name)
        {
            return typeof(AudioClip).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).GetValue(clip);
        }

        private static void InvokeReader(AudioClip clip, float[] data)
        {
            typeof(AudioClip).GetMethod("InvokePCMReaderCallback_Internal", BindingFlags.NonPublic | BindingFlags.Instance)
                .Invoke(clip, new object[] { data });
        }

        [Test]
        public void CreateWiresOnlyTheCallbacksItIsGiven()
        {
            AudioClip plain = AudioClip.Create("Plain", 100, 1, 44100, false, false);
            Assert.IsNull(Field(plain, "m_PCMReaderCallback"));
            Assert.IsNull(Field(plain, "m_PCMSetPositionCallback"));
            var data = new float[8];
            InvokeReader(plain, data);
            CollectionAssert.AreEqual(new float[8], data);
            Assert.AreEqual(100, plain.samples);
            Assert.AreEqual(1, plain.channels);
            Assert.AreEqual(44100, plain.frequency);

            AudioClip.PCMReaderCallback reader = d => { for (int i = 0; i < d.Length; i++) d[i] = 0.25f; };
            AudioClip withReader = AudioClip.Create("Reader", 100, 1, 44100, false, false, reader);
            Assert.AreSame(reader, Field(withReader, "m_PCMReaderCallback"));
            Assert.IsNull(Field(withReader, "m_PCMSetPositionCallback"));
            // The reader filled the clip when its sound was made.
            var read = new float[100];
            withReader.GetData(read, 0);
            Assert.AreEqual(0.25f, read[99]);

            AudioClip.PCMReaderCallback stranger = d => { };
            withReader.pcmReaderCallback -= stranger;
            Assert.AreSame(reader, Field(withReader, "m_PCMReaderCallback"));
            withReader.pcmReaderCallback -= reader;
            Assert.IsNull(Field(withReader, "m_PCMReaderCallback"));
        }

        [Test]
        public void DataCallsPassTheArrayLengthOverTheChannelCountAsFrames()
        {
            AudioClip clip = AudioClip.Create("Stereo", 1000, 2, 44100, false, false);
            var written = new float[1001];
            for (int i = 0; i < written.Length; i++)
                written[i] = 0.5f;
            clip.SetData(written, 0);
            var all = new float[2000];
            clip.GetData(all, 0);
            Assert.AreEqual(0.5f, all[999]);
            // 1001 floats make 500 stereo frames: the 1001st float is not written.
            Assert.AreEqual(0.0f, all[1000]);
        }

        [Test]
        public void AScriptDelayCountsSamplesAt44100HzWhateverTheMixerRate()
        {
            AudioProbe.StopAudio();
            Assert.IsTrue(AudioProbe.StartAudio(48000, 1024, null));
            AudioClip clip = AudioClip.Create("Level", 96000, 1, 48000, false, false, d =>
            {
                for (int i = 0; i < d.Length; i++)
                    d[i] = 0.5f;
            });
            GameObject go = Probe.CreateGameObject("Delayed", true);
            made.Add(go);
            AudioSource source = go.AddComponent<AudioSource>();
            source.clip = clip;
            source.Play(44100);
            Assert.IsTrue(source.isPlaying);
            float[] heard = AudioProbe.UpdateAndMix(48000 + 1024);
            int first = -1;
            for (int f = 0; f < heard.Length / 2; f++)
                if (Math.Abs(heard[2 * f]) > 1e-4f)
                {
                    first = f;
                    break;
                }
            Assert.AreEqual(48000, first);
        }

        [Test]
        public void PlayOneShotWithADestroyedClipOnADestroyedSourceDoesNothing()
        {
            GameObject go = Probe.CreateGameObject("Gone", true);
            AudioSource source = go.AddComponent<AudioSource>();
            AudioClip clip = AudioClip.Create("Gone", 100, 1, 44100, false, false);
            Probe.DestroyImmediate(clip);
            Probe.DestroyImmediate(go);
            Assert.DoesNotThrow(() => source.PlayOneShot(clip));
            Assert.DoesNotThrow(() => source.PlayOneShot(clip, 0.5f));
        }
    }
}
