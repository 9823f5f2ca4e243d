using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    // The music player's per-frame update keeps one segment watch alive, however many frames the main source
    // spends not playing while the watch waits.
    [TestFixture, Property("Label", "game-sound")]
    public class MusicWatchTests : SceneFixture
    {
        private const int Rate = 44100;

        private sealed class CountingRandom : IRandomSource
        {
            public int Calls;

            public int Range(int min, int max)
            {
                Calls++;
                return min;
            }

            public float Range(float min, float max)
            {
                return min;
            }
        }

        [TearDown]
        public void StopAudio()
        {
            AudioProbe.StopAudio();
        }

        [Test]
        public void FramesWithTheSourceStoppedStartOneWatchNotOnePerFrame()
        {
            MusicPlayer level = Find<MusicPlayer>("Music Player");
            level.SetMuted(true);
            Assert.IsTrue(AudioProbe.StartAudio(Rate, 1024, null));
            GameObject go = Make("Watch Music");
            var player = (MusicPlayer)go.AddComponent(typeof(MusicPlayer));
            player.MainSource = (AudioSource)Make("Watch Main", go).AddComponent(typeof(AudioSource));
            player.LayerSource = (AudioSource)Make("Watch Layer", go).AddComponent(typeof(AudioSource));
            player.Segments = level.Segments;
            var random = new CountingRandom();
            player.Random = random;
            player.enabled = false;
            player.SetMuted(false);
            player.NextSegment = 2;

            // The segment ends in every frame before the watch wakes up.
            for (int frame = 0; frame < 5; frame++)
            {
                player.MainSource.Stop();
                player.Step(Frame);
            }
            Assert.IsTrue(player.Watching);
            Assert.AreEqual(2, player.CurrentSegment, "one watch took one segment");
            Assert.AreEqual(1, random.Calls, "and walked once");
            Assert.AreSame(level.Segments[2], player.MainSource.clip);
        }
    }
}
