using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    [TestFixture, Property("Label", "race-scene")]
    public class SpotlightPathTests
    {
        // Lamp points every 10 m along the strip.
        private static readonly Vector3[] Points = {
            new Vector3(-4f, 4f, 0f),  new Vector3(-4f, 4f, 10f), new Vector3(-4f, 4f, 20f), new Vector3(-4f, 4f, 30f),
            new Vector3(-4f, 4f, 40f), new Vector3(-4f, 4f, 50f), new Vector3(-4f, 4f, 60f), new Vector3(-4f, 4f, 70f),
        };

        [Test]
        public void TheNearestPointIsSearchedThreeEitherSideOfTheLastOrEverywhereBeforeTheFirst()
        {
            var car = new Vector3(0f, 0f, 68f);
            Assert.AreEqual(7, SpotlightPath.Nearest(Points, -1, car), "before the first search");
            Assert.AreEqual(4, SpotlightPath.Nearest(Points, 1, car), "from point 1 the search reaches 4");
            Assert.AreEqual(7, SpotlightPath.Nearest(Points, 5, car));
        }

        // car z, nearest point -> the point the light goes to, its fade.
        [TestCase(75f, 7, 7, 1f)]      // beyond the last point
        [TestCase(-5f, 0, 0, 1f)]      // before the first
        [TestCase(35f, 3, 4, 0f)]      // half-way between 3 and 4
        [TestCase(34f, 3, 3, 0.4276f)] // d = 0.2: 1 - 0.8^2.5
        [TestCase(20f, 2, 2, 1f)]      // at a point
        [TestCase(27.5f, 3, 3, 0.8232f)] // below point 3: the segment (2, 3), d = 0.5
        public void TheLightHopsToTheNearerPointAndFadesBetweenPoints(float z, int nearest, int expectedPoint,
                                                                     float expectedFade)
        {
            float fade;
            Assert.AreEqual(expectedPoint, SpotlightPath.Place(Points, nearest, z, out fade));
            Assert.AreEqual(expectedFade, fade, 1e-4f);
        }

        [Test]
        public void HalfWayTheIntensityIsClampedUpToTheMinimumAndAtAPointDownToTheMaximum()
        {
            Assert.AreEqual(0.3f, SpotlightPath.Intensity(1.2f, 0f, 0.7f, 0.3f, 1.5f));
            Assert.AreEqual(0.84f, SpotlightPath.Intensity(1.2f, 1f, 0.7f, 0.3f, 1.5f), 1e-6f);
            Assert.AreEqual(1.5f, SpotlightPath.Intensity(4f, 1f, 0.7f, 0.3f, 1.5f));
        }

        [Test]
        public void SaturationBlendsFromTheColoursGreyToItself()
        {
            var c = new Color(1f, 0.5f, 0f, 0.8f);
            Assert.AreEqual(c, SpotlightPath.Saturate(c, 1f));
            Color grey = SpotlightPath.Saturate(c, 0f);
            Assert.AreEqual(0.5925f, grey.r, 1e-5f);
            Assert.AreEqual(grey.r, grey.g, 1e-6f);
            Assert.AreEqual(grey.r, grey.b, 1e-6f);
            Assert.AreEqual(0.8f, grey.a);
        }
    }
}
