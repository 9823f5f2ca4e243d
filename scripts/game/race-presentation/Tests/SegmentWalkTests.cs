using System.Collections.Generic;
using NUnit.Framework;

namespace RacePresentation.Tests
{
    // Answers the draws it is given, in order, and checks each draw's range.
    public class ScriptedRandom : IRandomSource
    {
        private readonly Queue<int> draws;

        public ScriptedRandom(params int[] values)
        {
            draws = new Queue<int>(values);
        }

        public int Range(int min, int max)
        {
            int v = draws.Dequeue();
            Assert.That(v, Is.GreaterThanOrEqualTo(min).And.LessThan(max), "a draw outside [" + min + ", " + max + ")");
            return v;
        }

        public float Range(float min, float max)
        {
            return min + (max - min) * (draws.Dequeue() / 100f);
        }

        public int Left
        {
            get { return draws.Count; }
        }
    }

    [TestFixture, Property("Label", "race-scene")]
    public class SegmentWalkTests
    {
        // next, walk up, repeat count, current, draws (roll, then the flip draw where one is made) ->
        // next, walk up, repeat count. Five segments.
        public static readonly object[] Steps = {
            new object[] { "top, odd count: turns down, one step", 4, true, 1, 4, new[] { 5 }, 3, false, 0 },
            new object[] { "top, even count: stays", 4, true, 2, 4, new[] { 5 }, 4, true, 3 },
            new object[] { "bottom, odd count: turns up", 0, false, 3, 0, new[] { 9 }, 1, true, 0 },
            new object[] { "middle, odd count, flip draw 1: turns", 2, true, 1, 2, new[] { 9, 1 }, 1, false, 0 },
            new object[] { "middle, odd count, flip draw 2: keeps", 2, true, 1, 2, new[] { 9, 2 }, 3, true, 0 },
            new object[] { "two steps down from 1: clamped to 0", 1, false, 1, 1, new[] { 1, 5 }, 0, false, 0 },
            new object[] { "two steps up from 3: clamped to 4", 3, true, 1, 3, new[] { 0, 7 }, 4, true, 0 },
            new object[] { "a move that lands on the current segment counts a repeat", 3, false, 1, 2, new[] { 5, 5 }, 2,
                           false, 2 },
        };

        [TestCaseSource("Steps")]
        public void AStepOfTheWalk(string what, int next, bool walkUp, int repeat, int current, int[] draws,
                                   int nextAfter, bool walkUpAfter, int repeatAfter)
        {
            var random = new ScriptedRandom(draws);
            SegmentWalk.Choose(ref next, ref walkUp, ref repeat, current, 5, random);
            Assert.AreEqual(new object[] { nextAfter, walkUpAfter, repeatAfter }, new object[] { next, walkUp, repeat },
                            what);
            Assert.AreEqual(0, random.Left, what + ": every draw used");
        }

        [Test]
        public void TheWalkStartsThreeFromTheTopAndNeverBelowTheFirst()
        {
            Assert.AreEqual(new[] { 2, 5, 0, 0, 0, 0 },
                            new[] { SegmentWalk.StartIndex(5), SegmentWalk.StartIndex(8), SegmentWalk.StartIndex(3),
                                    SegmentWalk.StartIndex(2), SegmentWalk.StartIndex(1), SegmentWalk.StartIndex(0) });
        }
    }
}
