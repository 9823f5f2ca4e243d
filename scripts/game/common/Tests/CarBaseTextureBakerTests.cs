using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    // Bakes of the sample car's 32 × 32 paint texture, read back. Its base is white with a grey band below
    // v 0.25; the left flank is u 0-0.5, the right flank u 0.5-1 (both v 0-0.7), the roof v 0.7-0.9. The sample
    // decals are a white stripe along the left flank (mirrored onto the right) and a dark badge on the roof.
    [TestFixture, Property("Label", "car-dressing")]
    public class CarBaseTextureBakerTests
    {
        private GameObject car;
        private CarAppearance look;
        private readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void SetUp()
        {
            car = Dressing.NewCar();
            look = car.GetComponent<CarAppearance>();
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in made)
                if (o != null)
                    EngineObject.DestroyImmediate(o);
            made.Clear();
            EngineObject.DestroyImmediate(car);
        }

        private GameObject Decals(params string[] keep)
        {
            GameObject root = Dressing.NewDecals();
            made.Add(root);
            var names = new List<string>(keep);
            foreach (CarDecal decal in root.GetComponentsInChildren<CarDecal>(true))
                if (names.Count > 0 && !names.Contains(decal.name))
                    EngineObject.DestroyImmediate(decal.gameObject);
            return root;
        }

        private void AssertPainted(bool stripe, bool badge, string what)
        {
            RenderTexture t = look.bodyRenderTexture;
            Dressing.AssertTexel(t, 8, 2, 102, 13, 13, what + ": the grey band tinted red");
            if (stripe)
            {
                Dressing.AssertTexel(t, 8, 12, 255, 255, 255, what + ": stripe on the left flank");
                Dressing.AssertTexel(t, 24, 12, 255, 255, 255, what + ": its twin on the right flank");
            }
            else
            {
                Dressing.AssertTexel(t, 8, 12, 204, 26, 26, what + ": plain paint on the left flank");
                Dressing.AssertTexel(t, 24, 12, 204, 26, 26, what + ": plain paint on the right flank");
            }
            if (badge)
                Dressing.AssertTexel(t, 16, 26, 26, 26, 26, what + ": the badge on the roof");
            else
                Dressing.AssertTexel(t, 16, 26, 204, 26, 26, what + ": plain paint on the roof");
            Dressing.AssertTexel(t, 2, 26, 204, 26, 26, what + ": the roof beside the badge");
        }

        [Test]
        public void WithoutDecalsOnlyTheTintIsPaintedAndTheBodyShowsIt()
        {
            // An undressed body may show its standard paint through its material's colour; baked, the
            // texture holds the paint and the colour is white again.
            look.bodyMaterial.SetColor(CarBaseTextureBaker.ColourProperty, new Color(0.8f, 0.1f, 0.1f, 1f));
            look.baker.Bake(null);
            Assert.AreEqual(Color.white, look.bodyMaterial.GetColor(CarBaseTextureBaker.ColourProperty));
            AssertPainted(false, false, "tint alone");
            Assert.AreEqual(0, look.baker.LastDrawCount);
            Assert.IsTrue(look.textureApplied);
            Assert.IsTrue(look.bodyRenderTexture == look.bodyMaterial.GetTexture(CarBaseTextureBaker.BodyTextureProperty));
            // Gloss: Lerp(0.7, 0.3, grey 0.3093 of the red paint).
            Assert.AreEqual(0.5763f, look.bodyMaterial.GetFloat(CarBaseTextureBaker.GlossProperty), 1e-3f);
        }

        // The race gives every car its paint texture; a car whose own paint is baked keeps it.
        [Test]
        public void ARaceTextureDressesTheBodyOnlyUntilThePaintIsBaked()
        {
            var raceTexture = new Texture2D(4, 4);
            Assert.IsNotNull(look.bodyObject, "the sample car's body");
            Renderer body = look.bodyObject.GetComponent<Renderer>();
            GameObject other = Dressing.NewCar();
            made.Add(other);
            var unbaked = other.GetComponent<CarAppearance>();
            unbaked.SetTextureA(raceTexture);
            Assert.IsTrue(raceTexture == unbaked.bodyObject.GetComponent<Renderer>().sharedMaterial.mainTexture,
                          "an unbaked body takes the race's texture");
            look.baker.Bake(null);
            look.SetTextureA(raceTexture);
            Assert.AreSame(raceTexture, look.textureA);
            Assert.IsTrue(look.bodyRenderTexture == body.sharedMaterial.mainTexture, "the baked paint stays");
            AssertPainted(false, false, "the baked paint under the race's texture");
            EngineObject.DestroyImmediate(raceTexture);
        }

        [Test]
        public void EvenAndOddDrawCountsBothEndInTheBodyTexture()
        {
            GameObject root = Decals();
            look.baker.Bake(root);
            Assert.AreEqual(6, look.baker.LastDrawCount, "three decals (one a twin) on two body parts");
            Assert.IsTrue(look.baker.LastEndedInTemporary, "an even count ends in the temporary texture");
            AssertPainted(true, true, "even");
            Assert.AreEqual(car.transform.position, root.transform.position, "the decal root is placed at the car");

            EngineObject.DestroyImmediate(Dressing.Child(car, "Bonnet").GetComponent<MeshFilter>());
            look.baker.Bake(root);
            Assert.AreEqual(3, look.baker.LastDrawCount, "a body part without mesh filter is skipped");
            Assert.IsFalse(look.baker.LastEndedInTemporary, "an odd count ends in the body texture");
            AssertPainted(true, true, "odd");
        }

        [Test]
        public void AMirroredDecalsTwinLivesOnlyDuringTheBake()
        {
            GameObject root = Decals("Stripe");
            int calls = 0;
            look.ApplyDecals(root, true, baker => {
                ++calls;
                Assert.IsNull(root.transform.Find("Stripe" + CarBaseTextureBaker.TwinSuffix), "gone when the bake ends");
            });
            Assert.AreEqual(1, calls);
            Assert.AreEqual(1, look.baker.LastTwinCount);
            Assert.AreEqual(4, look.baker.LastDrawCount, "the stripe and its twin on two body parts");
            Assert.IsNull(GameObject.Find(CarBaseTextureBaker.ProjectorName), "projectors are gone at once");
            AssertPainted(true, false, "stripe and twin");
            Assert.AreEqual(1, root.GetComponentsInChildren<CarDecal>(true).Length);

            look.ApplyDecals(root, true, baker => ++calls);
            Assert.AreEqual(2, calls, "the same root and no change: only the callback");
            Assert.AreEqual(4, look.baker.LastDrawCount, "and no bake");
            Assert.AreEqual("Sample Decals(Clone)", look.GetDecalName());
            look.MarkDirty();
            look.ApplyDecals(root, true, baker => ++calls);
            Assert.AreEqual(3, calls);
            Assert.AreEqual(4, look.baker.LastDrawCount, "a bake again, with one twin again");
        }

        [Test]
        public void ATwinHasTheDecalsPlaceTextureAndColourAndTheOtherFlag()
        {
            GameObject root = Decals("Stripe");
            CarDecal stripe = root.transform.Find("Stripe").GetComponent<CarDecal>();
            CarDecal twin = CarBaseTextureBaker.MakeTwin(stripe);
            Assert.AreEqual("Stripe" + CarBaseTextureBaker.TwinSuffix, twin.name);
            Assert.AreSame(root.transform, twin.transform.parent);
            Assert.AreEqual(stripe.transform.localPosition, twin.transform.localPosition);
            Assert.AreEqual(stripe.transform.localScale, twin.transform.localScale);
            Assert.AreSame(stripe.texture, twin.texture);
            Assert.AreEqual(stripe.color, twin.color);
            Assert.IsFalse(twin.mirrored);
        }

        [Test]
        public void AProjectorHasTheDecalsBoxAndAspect()
        {
            var decalObject = new GameObject("Decal", typeof(CarDecal));
            made.Add(decalObject);
            decalObject.transform.localScale = new Vector3(2f, 1f, 3f);
            Camera projector = CarBaseTextureBaker.CreateProjector(decalObject.GetComponent<CarDecal>());
            Assert.AreSame(decalObject.transform, projector.transform.parent);
            Assert.IsFalse(projector.enabled);
            Assert.AreEqual(new Rect(0f, 0f, 1f, 0.5f), projector.pixelRect, "(0, 0, 1, 0.5)");
            // Orthographic size 1 with the aspect 2 of that rectangle, near 0 and far 3.
            Matrix4x4 p = projector.projectionMatrix;
            Dressing.AssertNear(0.5f, p[0, 0], "1 / (size × aspect)");
            Dressing.AssertNear(1f, p[1, 1], "1 / size");
            Dressing.AssertNear(-2f / 3f, p[2, 2], "-2 / (far - near)");
            Dressing.AssertNear(-1f, p[2, 3], "-(far + near) / (far - near)");
            Assert.AreEqual(new Vector2(1f, 1f), decalObject.GetComponent<CarDecal>().GetFlipSigns());
            EngineObject.DestroyImmediate(projector.gameObject);
            // A negative scale flips the image and gives the same box.
            decalObject.transform.localScale = new Vector3(-2f, 1f, -3f);
            Assert.AreEqual(new Vector2(-1f, 1f), decalObject.GetComponent<CarDecal>().GetFlipSigns());
            projector = CarBaseTextureBaker.CreateProjector(decalObject.GetComponent<CarDecal>());
            Assert.AreEqual(new Rect(0f, 0f, 1f, 0.5f), projector.pixelRect);
            Dressing.AssertNear(-2f / 3f, projector.projectionMatrix[2, 2], "far 3 from the absolute scale");
        }

        [Test]
        public void TwoDeferredBakesOfOneCarMakeOneBakeWithTheFirstRootAndTheSecondCallback()
        {
            Camera main = Camera.main;
            var target = new RenderTexture(16, 16, 16, RenderTextureFormat.ARGB32);
            main.targetTexture = target;
            try
            {
                GameObject badge = Decals("Badge");
                GameObject stripe = Decals("Stripe");
                var calls = new List<string>();
                look.baker.BakeDeferred(badge, b => calls.Add("first"));
                look.baker.BakeDeferred(stripe, b => calls.Add("second"));
                Assert.AreEqual(0, calls.Count, "nothing before the render");
                main.Render();
                CollectionAssert.AreEqual(new[] { "second" }, calls);
                AssertPainted(false, true, "the first request's decals");
                main.Render();
                Assert.AreEqual(1, calls.Count, "one bake");
            }
            finally
            {
                main.targetTexture = null;
                EngineObject.DestroyImmediate(target);
                foreach (RenderCallbackDispatcher d in EngineObject.FindObjectsOfType(typeof(RenderCallbackDispatcher)))
                    EngineObject.DestroyImmediate(d);
            }
        }

        [Test]
        public void ATintedDecalRootTakesTheCarsDecalColour()
        {
            GameObject root = Decals("Stripe");
            root.name = "Sample Decals Tinted";
            look.SetVariant(1);
            look.baker.Bake(root);
            // The blue paint's decal colour (1, 0.85, 0.1).
            Dressing.AssertTexel(look.bodyRenderTexture, 8, 12, 255, 217, 26, "yellow stripe");
            look.decalColours.RemoveAt(0);
            VantleHost.Probe.ClearLog();
            look.baker.Bake(root);
            Assert.IsTrue(Dressing.LogHas("has 3 paint colours but 2 decal colours"));
            Dressing.AssertTexel(look.bodyRenderTexture, 8, 12, 255, 255, 255, "white stripe");
        }
    }
}
