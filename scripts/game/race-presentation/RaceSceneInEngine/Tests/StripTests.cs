using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    [TestFixture, Property("Label", "race-scene")]
    public class StripTests : SceneFixture
    {
        private GrandstandFlashes Flashes(int count, out GameObject[] flashes)
        {
            GameObject holder = Make("Test Grandstands");
            var g = (GrandstandFlashes)holder.AddComponent(typeof(GrandstandFlashes));
            g.Centres.Add(new Vector3(-30f, 3f, 200f));
            g.Sizes.Add(new Vector3(4f, 6f, 400f));
            g.Centres.Add(new Vector3(30f, 3f, 200f));
            g.Sizes.Add(new Vector3(4f, 6f, 400f));
            flashes = new GameObject[count];
            for (int i = 0; i < count; ++i)
            {
                flashes[i] = Make("Test Flash " + i, holder);
                flashes[i].active = false;
                g.Flashes.Add(flashes[i]);
            }
            g.Awake();
            return g;
        }

        [Test]
        public void ALongFrameMakesFiveToTenAttemptsAndPlacesFlashesOnTheBoxesInnerFaces()
        {
            GameObject[] flashes;
            GrandstandFlashes g = Flashes(8, out flashes);
            Assert.AreSame(g, GrandstandFlashes.Instance);
            Assert.AreEqual(2, g.Boxes.Count);
            for (int run = 0; run < 20; ++run)
            {
                foreach (GameObject f in flashes)
                    f.active = false;
                var random = new CountingRandom();
                g.Random = random;
                g.Timer = 0f;
                g.Step(0.1f);
                Assert.That(random.FloatDraws, Is.InRange(5, 10), "attempts in a 0.1 s frame");
                Assert.That(g.Timer, Is.InRange(0f, 0.02f));
                int shown = 0;
                foreach (GameObject f in flashes)
                    if (f.active)
                    {
                        ++shown;
                        Vector3 p = f.transform.position;
                        Assert.AreEqual(p.x < 0f ? -28f : 32f, p.x, 1e-4f, "the box's larger x");
                        Assert.That(p.y, Is.InRange(3f, 6f), "between the box's middle and its top");
                        Assert.That(p.z, Is.InRange(0f, 400f));
                    }
                Assert.AreEqual(System.Math.Min(random.FloatDraws, 8), shown, "one flash per attempt until all show");
            }
        }

        [Test]
        public void AHeadOfTheQueueStillShowingPlacesNothing()
        {
            GameObject[] flashes;
            GrandstandFlashes g = Flashes(2, out flashes);
            Assert.IsTrue(g.PlaceFlash());
            Assert.IsTrue(g.PlaceFlash());
            Vector3 first = flashes[0].transform.position;
            Assert.IsFalse(g.PlaceFlash(), "the head still shows");
            Assert.AreEqual(first, flashes[0].transform.position);
            flashes[0].active = false;
            Assert.IsTrue(g.PlaceFlash(), "once it has gone out it is placed again");
            Assert.IsTrue(flashes[0].active);
            Assert.IsFalse(g.PlaceFlash(), "the next head is the second flash, still showing");
        }

        [Test]
        public void TheStandsComeOnDarkAndKeepFlashingAsFlashesGoOut()
        {
            GameObject[] flashes;
            GrandstandFlashes g = Flashes(8, out flashes);
            g.Show();
            foreach (GameObject f in flashes)
                Assert.IsFalse(f.active, "shown stands start dark");
            Assert.IsTrue(g.gameObject.active);

            Assert.IsTrue(g.PlaceFlash());
            g.Step(GrandstandFlashes.FlashSeconds * 0.5f);
            Assert.IsTrue(flashes[0].active, "a flash shows for a moment");

            // Two seconds of 0.05 s frames: far more placements than there are flashes.
            int litLate = 0;
            var positions = new System.Collections.Generic.HashSet<Vector3>();
            for (int frame = 0; frame < 40; ++frame)
            {
                g.Step(0.05f);
                int lit = 0;
                foreach (GameObject f in flashes)
                    if (f.active)
                    {
                        ++lit;
                        positions.Add(f.transform.position);
                    }
                if (frame >= 20)
                    litLate = System.Math.Max(litLate, lit);
            }
            Assert.Greater(litLate, 0, "still flashing after two seconds");
            Assert.Greater(positions.Count, 3 * flashes.Length, "flashes keep moving to new places");

            g.Hide();
            g.Show();
            foreach (GameObject f in flashes)
                Assert.IsFalse(f.active, "shown again, dark again");
        }

        // Lamp points every 10 m beside each lane, intensities 1.2 each (the last 2.0).
        private CarSpotlights Spotlights(out GameObject playerCar)
        {
            GameObject holder = Make("Test Spotlights");
            var s = (CarSpotlights)holder.AddComponent(typeof(CarSpotlights));
            Assert.IsFalse(holder.active, "dark until the race begins");
            s.PlayerLight = Make("Test Player Light", holder);
            s.PlayerLight.AddComponent(typeof(Light));
            s.OpponentLight = Make("Test Opponent Light", holder);
            s.OpponentLight.AddComponent(typeof(Light));
            s.OpponentLight.transform.position = new Vector3(0f, 100f, 0f);
            s.PlayerPath = new Vector3[6];
            s.OpponentPath = new Vector3[6];
            s.PlayerColours = new Color[6];
            s.OpponentColours = new Color[6];
            s.Intensities = new float[6];
            for (int i = 0; i < 6; ++i)
            {
                s.PlayerPath[i] = new Vector3(-4f, 4f, 10f * i);
                s.OpponentPath[i] = new Vector3(4f, 4f, 10f * i);
                s.PlayerColours[i] = s.OpponentColours[i] = new Color(1f, 0.5f, 0f, 1f);
                s.Intensities[i] = i == 5 ? 2f : 1.2f;
            }
            playerCar = Make("Test Player Car");
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            registry.AddCompetitor(CompetitorKind.Player).CarObject = playerCar;
            return s;
        }

        [TearDown]
        public void ForgetCompetitors()
        {
            if (RaceCompetitorRegistry.Instance != null)
                RaceCompetitorRegistry.Instance.Reset();
        }

        private static void At(GameObject car, float z)
        {
            car.transform.position = new Vector3(-2f, 0f, z);
        }

        [Test]
        public void WithoutAnOpponentOnlyThePlayersLightMoves()
        {
            GameObject car;
            CarSpotlights s = Spotlights(out car);
            At(car, 21f);
            s.Begin();
            Assert.IsTrue(s.gameObject.active);
            Assert.AreEqual(new[] { 2, -1 }, new[] { s.PlayerIndex, s.OpponentIndex });
            Assert.IsNull(s.OpponentCar);
            Frames(1);
            Near(s.PlayerPath[2], s.PlayerLight.transform.position, "the player's light at the nearest point");
            Near(new Vector3(0f, 100f, 0f), s.OpponentLight.transform.position, "the opponent's light stays");
            Vector3 toCar = (car.transform.position - s.PlayerLight.transform.position).normalized;
            Near(toCar, s.PlayerLight.transform.forward, "aimed at the car", 1e-3f);
            Color c = s.PlayerLight.light.color;
            Assert.AreEqual(new[] { 1f, 0.5f, 0f }, new[] { c.r, c.g, c.b });
        }

        [Test]
        public void PastTheLastPointTheLightStaysThereAtFullFade()
        {
            GameObject car;
            CarSpotlights s = Spotlights(out car);
            At(car, 48f);
            s.Begin();
            At(car, 70f);
            Frames(1);
            Assert.AreEqual(5, s.PlayerIndex);
            Near(s.PlayerPath[5], s.PlayerLight.transform.position, "on the last point");
            Assert.AreEqual(1.4f, s.PlayerLight.light.intensity, 1e-5f, "2.0 x fade 1 x 0.7");
        }

        [Test]
        public void HalfWayBetweenTwoPointsTheLightIsAtItsMinimumIntensity()
        {
            GameObject car;
            CarSpotlights s = Spotlights(out car);
            At(car, 0f);
            s.Begin();
            At(car, 15f);
            Frames(1);
            Assert.AreEqual(0.3f, s.PlayerLight.light.intensity, 1e-5f, "the product 0 is clamped up");
            Near(s.PlayerPath[2], s.PlayerLight.transform.position, "t = 0.5 goes to the second point");
            At(car, 20f);
            Frames(1);
            Assert.AreEqual(0.84f, s.PlayerLight.light.intensity, 1e-5f, "at a point: 1.2 x 0.7");
        }
    }
}
