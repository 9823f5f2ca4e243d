using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    [TestFixture, Property("Label", "race-scene")]
    public class BubbleColourTests
    {
        private static void Near(Color expected, Color actual, string what)
        {
            Assert.AreEqual(expected.r, actual.r, 1e-4f, what + " red");
            Assert.AreEqual(expected.g, actual.g, 1e-4f, what + " green");
            Assert.AreEqual(expected.b, actual.b, 1e-4f, what + " blue");
            Assert.AreEqual(expected.a, actual.a, 1e-4f, what + " alpha");
        }

        [Test]
        public void ANonLoopingProgramHoldsItsLastKeyAndStops()
        {
            float position = 0f;
            bool playing = true;
            Color c = BubbleColours.Step(BubbleColours.Pulse, ref position, ref playing, 0.9f, false, 2f);
            Near(Color.Lerp(BubbleColours.Pulse[1], BubbleColours.Pulse[2], 0.8f), c, "1.8 keys in");
            Assert.IsTrue(playing);
            c = BubbleColours.Step(BubbleColours.Pulse, ref position, ref playing, 0.9f, false, 2f);
            Near(new Color(0f, 0f, 0f, 0.5f), c, "past the end");
            Assert.IsFalse(playing, "the program stops on its last key");
            Assert.AreEqual(3f, position);
        }

        [Test]
        public void ALoopingProgramBlendsItsLastKeyBackIntoItsFirst()
        {
            float position = 0f;
            bool playing = true;
            Color c = BubbleColours.Step(BubbleColours.Flash, ref position, ref playing, 1f, true, 1.5f);
            Near(new Color(0.30195f, 0.49805f, 0.5f, 0.5f), c, "half-way from the second key to the first");
            Assert.IsTrue(playing);
            Assert.AreEqual(1.5f, position);
            BubbleColours.Step(BubbleColours.Flash, ref position, ref playing, 1f, true, 1f);
            Assert.AreEqual(0.5f, position, 1e-6f, "the position wraps around the key count");
        }

        // program, position -> colour.
        public static readonly object[] Positions = {
            new object[] { "test", BubbleColours.Test, 0.5f, new Color(0.5f, 0.5f, 0f, 1f) },
            new object[] { "test", BubbleColours.Test, 2.25f, new Color(0.25f, 0f, 0.75f, 1f) },
            new object[] { "steady", BubbleColours.Steady, 0f, new Color(0.6039f, 0.9961f, 1f, 1f) },
            new object[] { "pulse", BubbleColours.Pulse, 0f, new Color(0.6039f, 0.9961f, 1f, 0.2f) },
        };

        [TestCaseSource("Positions")]
        public void TheColourIsTheBlendOfTheKeysAroundThePosition(string program, Color[] keys, float position,
                                                                  Color expected)
        {
            Near(expected, BubbleColours.At(keys, position), program + " at " + position);
        }

        [Test]
        public void TheProgramsLoopAsTheirTableSays()
        {
            Assert.AreEqual(new[] { true, true, false, false },
                            new[] { BubbleColours.FlashLoops, BubbleColours.TestLoops, BubbleColours.PulseLoops,
                                    BubbleColours.SteadyLoops });
        }
    }
}
