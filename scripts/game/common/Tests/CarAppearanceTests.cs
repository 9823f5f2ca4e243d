using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    // The scan of the sample car and what the rest of the game dresses through it.
    [TestFixture, Property("Label", "car-dressing")]
    public class CarAppearanceTests
    {
        private GameObject car;
        private CarAppearance look;

        [SetUp]
        public void SetUp()
        {
            car = Dressing.NewCar();
            look = car.GetComponent<CarAppearance>();
        }

        [TearDown]
        public void TearDown()
        {
            EngineObject.DestroyImmediate(car);
        }

        private Material MaterialOf(string path)
        {
            return Dressing.Child(car, path).renderer.sharedMaterial;
        }

        private static string[] Names(List<GameObject> objects)
        {
            var names = new string[objects.Count];
            for (int i = 0; i < objects.Count; i++)
                names[i] = objects[i].name;
            return names;
        }

        [Test]
        public void SiblingsShareOneMaterialCopyAndEachCopyIsFiledByItsShader()
        {
            Material paint = MaterialOf("Body");
            Assert.AreSame(paint, MaterialOf("Bonnet"), "body and bonnet are siblings: one copy");
            Assert.AreEqual("Sample Paint (Instance)", paint.name);
            Assert.AreSame(MaterialOf("Wheel FL"), MaterialOf("Wheel RR"));
            Material detailChrome = MaterialOf("Mirror_detail");
            Material hubChrome = MaterialOf("Wheel FL/Hub");
            Assert.AreSame(detailChrome, MaterialOf("Spoiler_detail"));
            Assert.AreNotSame(detailChrome, hubChrome, "under another parent: a copy of its own");
            CollectionAssert.Contains(look.exteriorMaterials, detailChrome);
            CollectionAssert.Contains(look.exteriorMaterials, hubChrome);

            CollectionAssert.AreEqual(new[] { paint }, look.bodyMaterials);
            Assert.AreSame(paint, look.bodyMaterial);
            CollectionAssert.AreEqual(new[] { MaterialOf("Head Lamps") }, look.lightLitMaterials);
            CollectionAssert.AreEqual(new[] { MaterialOf("Car Interior") }, look.extraMaterials);
            Assert.AreSame(MaterialOf("Number Plate"), look.plateMaterial);
            CollectionAssert.DoesNotContain(look.allMaterials, MaterialOf("Head Glow L"), "not a car shader");
            CollectionAssert.DoesNotContain(look.allMaterials, MaterialOf("Car Interior"), "extra is filed alone");
            // Paint, plate, the two chrome copies and trim are lit by the paint light; the lamp by the key light;
            // tyres only by the scene. Glow and interior are outside the list of all.
            Assert.AreEqual(5, look.paintLitMaterials.Count);
            Assert.AreEqual(8, look.allMaterials.Count);
            CollectionAssert.Contains(look.allMaterials, MaterialOf("AltWheel FL"));

            Assert.AreEqual("Sample Base", look.baseTexture.name);
            Assert.AreEqual(32, look.bodyRenderTexture.width);
            Assert.AreEqual(32, look.bodyRenderTexture.height);
            Assert.AreSame(Dressing.Child(car, "Body"), look.bodyMeshObject, "its mesh is named after the body");
            Assert.AreEqual(0.7f, look.bodyGloss, 1e-5f);
            Assert.AreEqual(1.1f, look.bodyBounds.max.y, 1e-3f);
        }

        [Test]
        public void PartsAreSortedByTheirNames()
        {
            CollectionAssert.AreEqual(new[] { "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR" }, Names(look.wheelObjects));
            CollectionAssert.AreEqual(new[] { "Wheel FL", "Wheel FR" }, Names(look.steerableWheels));
            CollectionAssert.AreEqual(new[] { "AltWheel FL", "AltWheel FR", "AltWheel RL", "AltWheel RR" },
                                      Names(look.alternateWheelObjects));
            CollectionAssert.AreEqual(new[] { "Head Glow L", "Head Glow R" }, Names(look.glowObjects));
            CollectionAssert.AreEqual(new[] { "Mirror_detail", "Spoiler_detail" }, Names(look.detailObjects));
            CollectionAssert.AreEqual(new[] { "Body", "Bonnet" }, Names(look.bodyParts));
            Assert.AreSame(Dressing.Child(car, "Body"), look.mainPart);
            Assert.AreSame(Dressing.Child(car, "Lod Part"), look.lodPart);
            Assert.AreSame(Dressing.Child(car, "Car Interior"), look.secondaryPart);
            Assert.AreSame(Dressing.Child(car, "Body Collider").collider, look.bodyCollider);
        }

        [Test]
        public void DetailLevelsShowDetailsAndTheLevelOfDetailPart()
        {
            GameObject lod = look.lodPart;
            // level, details shown, level-of-detail part shown
            object[,] table = { { 501, false, false }, { 502, true, false }, { 402, true, true }, { 501, false, false } };
            for (int row = 0; row < table.GetLength(0); row++)
            {
                int level = (int)table[row, 0];
                look.SetShaderLOD(level);
                look.ShowPart();
                Assert.AreEqual(level, look.shaderLOD);
                foreach (GameObject detail in look.detailObjects)
                    Assert.AreEqual((bool)table[row, 1], detail.active, detail.name + " at " + level);
                Assert.AreEqual((bool)table[row, 2], lod.active, "level-of-detail part at " + level);
            }
            look.SetShaderLOD(402);
            look.ShowPart();
            look.HidePart();
            Assert.IsFalse(lod.active, "hidden at any level");
        }

        [Test]
        public void OneWheelSetShowsAtATime()
        {
            look.ShowAlternateWheels();
            foreach (GameObject wheel in look.wheelObjects)
                Assert.IsFalse(wheel.active, wheel.name);
            foreach (GameObject wheel in look.alternateWheelObjects)
                Assert.IsTrue(wheel.active, wheel.name);
            look.ShowPrimaryWheels();
            foreach (GameObject wheel in look.wheelObjects)
                Assert.IsTrue(wheel.active, wheel.name);
            foreach (GameObject wheel in look.alternateWheelObjects)
                Assert.IsFalse(wheel.active, wheel.name);
        }

        [Test]
        public void ACarWithOneWheelSetKeepsItsWheelsInTheRacesSet()
        {
            var kart = new GameObject("Test Kart");
            try
            {
                var wheels = new List<GameObject>();
                foreach (string name in new[] { "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR" })
                {
                    var wheel = new GameObject(name);
                    wheel.transform.parent = kart.transform;
                    wheels.Add(wheel);
                }
                var appearance = (CarAppearance)kart.AddComponent(typeof(CarAppearance));
                Assert.AreEqual(4, appearance.wheelObjects.Count);
                Assert.AreEqual(0, appearance.alternateWheelObjects.Count);
                appearance.ShowSecondPartSet();
                foreach (GameObject wheel in wheels)
                    Assert.IsTrue(wheel.active, wheel.name + " in the second set");
                appearance.SwitchPartSets();
                appearance.SwitchPartSets();
                foreach (GameObject wheel in wheels)
                    Assert.IsTrue(wheel.active, wheel.name + " after switching back and forth");
            }
            finally
            {
                EngineObject.DestroyImmediate(kart);
            }
        }

        [Test]
        public void TheMaterialsTakeTheLightsOnlyOnceBothAreSet()
        {
            var keyObject = new GameObject("Key", typeof(Light));
            var fillObject = new GameObject("Fill", typeof(Light));
            try
            {
                Light key = keyObject.GetComponent<Light>();
                key.color = new Color(1f, 0.5f, 0.25f, 1f);
                key.intensity = 0.5f;
                keyObject.transform.rotation = Quaternion.Euler(90f, 0f, 0f);
                Light fill = fillObject.GetComponent<Light>();
                fill.color = new Color(0.2f, 0.3f, 0.4f, 1f);
                Material lamp = look.lightLitMaterials[0];
                Material paint = look.bodyMaterial;
                Color before = lamp.GetColor(CarAppearance.KeyColourProperty);
                look.SetKeyLight(key);
                Assert.AreEqual(before, lamp.GetColor(CarAppearance.KeyColourProperty), "one light alone changes nothing");
                look.SetFillLight(fill);
                Color lampKey = lamp.GetColor(CarAppearance.KeyColourProperty);
                Assert.AreEqual(0.5f, lampKey.r, 1e-3f, "key colour times intensity");
                Assert.AreEqual(0.25f, lampKey.g, 1e-3f);
                Assert.AreEqual(fill, look.GetFillLight());
                Assert.AreEqual(0.3f, lamp.GetColor(CarAppearance.FillColourProperty).g, 1e-3f);
                // The red paint (grey 0.3093): Lerp(0.5 + 0.35, 0.5 - 0.1, 0.3093) = 0.7108.
                Assert.AreEqual(0.7108f, paint.GetColor(CarAppearance.KeyColourProperty).r, 2e-3f);
            }
            finally
            {
                EngineObject.DestroyImmediate(keyObject);
                EngineObject.DestroyImmediate(fillObject);
            }
        }

        [Test]
        public void TheDrawnBodyShowsTheBakedPaintInTheShowroomsLight()
        {
            var viewer = new GameObject("Viewer", typeof(Camera));
            var target = new RenderTexture(32, 32, 16, RenderTextureFormat.ARGB32);
            var keyObject = new GameObject("Key", typeof(Light));
            var fillObject = new GameObject("Fill", typeof(Light));
            try
            {
                // The left flank seen square on from 6 units, lit from the viewer's side.
                Camera camera = viewer.GetComponent<Camera>();
                camera.targetTexture = target;
                camera.backgroundColor = Color.black;
                camera.clearFlags = CameraClearFlags.SolidColor;
                viewer.transform.position = new Vector3(-6f, 0.7f, 0f);
                viewer.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                keyObject.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                fillObject.GetComponent<Light>().color = new Color(0.2f, 0.2f, 0.2f, 1f);
                look.SetKeyLight(keyObject.GetComponent<Light>());
                look.SetFillLight(fillObject.GetComponent<Light>());
                look.ApplyDecals(null, true);
                VantleHost.Probe.RunFrames(1, 0.02f);
                camera.Render();
                RenderTexture.active = target;
                byte[] p = VantleHost.GraphicsProbe.TargetPixels(16, 16, 1, 1);
                RenderTexture.active = null;
                Assert.Greater(p[0], 150, "red paint");
                Assert.Less(p[1], p[0] / 4, "red paint");
                Assert.Less(p[2], p[0] / 4, "red paint");
            }
            finally
            {
                EngineObject.DestroyImmediate(viewer);
                EngineObject.DestroyImmediate(target);
                EngineObject.DestroyImmediate(keyObject);
                EngineObject.DestroyImmediate(fillObject);
            }
        }

        [Test]
        public void PaintIndexDirtyFlagAndPlateTexture()
        {
            Assert.AreEqual(new Color(0.8f, 0.1f, 0.1f, 1f), look.GetPaintColour());
            look.dirty = false;
            look.SetVariant(0);
            Assert.IsFalse(look.dirty, "the same index");
            look.SetVariant(1);
            Assert.IsTrue(look.dirty);
            look.SetVariant(7);
            Assert.AreEqual(0, look.GetPaintIndex(), "an index past the list reads as 0");
            look.paintColours.Clear();
            VantleHost.Probe.ClearLog();
            Assert.AreEqual(Color.white, look.GetPaintColour());
            Assert.IsTrue(Dressing.LogHas("paint index 0 is outside the car's 0 paint colours"));

            var plate = new Texture2D(4, 4);
            look.SetMaterialTexture(plate);
            Assert.AreSame(plate, look.plateTexture);
            Assert.IsTrue(plate == look.plateMaterial.mainTexture, "the plate material shows it");
            EngineObject.DestroyImmediate(plate);

            look.SetLayer("Showroom");
            Assert.AreEqual(10, Dressing.Child(car, "Wheel FL/Hub").layer, "the whole hierarchy");
            Assert.AreEqual(10, car.layer);
        }
    }
}
