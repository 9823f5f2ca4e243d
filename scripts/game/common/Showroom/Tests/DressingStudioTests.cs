using System;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    internal static class GraphicsProbe
    {
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}

namespace GameCommon.Showroom.Tests
{
    // A texture's pixels, read back through a render texture (RGBA, bottom row first).
    internal sealed class Pixels
    {
        public readonly int Width;
        public readonly int Height;
        private readonly byte[] rgba;

        public Pixels(Texture texture)
        {
            Width = texture.width;
            Height = texture.height;
            var target = new RenderTexture(Width, Height, 0, RenderTextureFormat.ARGB32);
            Assert.IsTrue(target.Create());
            Graphics.Blit(texture, target);
            RenderTexture.active = target;
            rgba = VantleHost.GraphicsProbe.TargetPixels(0, 0, Width, Height);
            RenderTexture.active = null;
            target.Release();
            EngineObject.DestroyImmediate(target);
        }

        // (x, y) from the top left, as the plate's art is drawn.
        public Color32 At(int x, int y)
        {
            int at = ((Height - 1 - y) * Width + x) * 4;
            return new Color32(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
        }

        public int Count(int left, int top, int right, int bottom, Predicate<Color32> match)
        {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (match(At(x, y)))
                        ++n;
            return n;
        }
    }

    // The plate studio and the thumbnail studio of the dressing bundle, drawn on Mesa and read back.
    [TestFixture, Property("Label", "car-dressing")]
    public class DressingStudioTests
    {
        // The engine host draws no frames of its own: a test renders the main camera, which runs the
        // render-time dispatcher.
        private static bool Near(Color32 c, int r, int g, int b, int tolerance)
        {
            return Math.Abs(c.r - r) <= tolerance && Math.Abs(c.g - g) <= tolerance && Math.Abs(c.b - b) <= tolerance;
        }

        private static string Text(Color32 c)
        {
            return "(" + c.r + ", " + c.g + ", " + c.b + ", " + c.a + ")";
        }

        [TestFixtureSetUp]
        public void StopThePreview()
        {
            // The level's preview walks the cars on its own; these tests take their own pictures.
            GameObject preview = GameObject.Find("Preview");
            if (preview != null)
                EngineObject.DestroyImmediate(preview);
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            foreach (CarThumbnailPreview walker in EngineObject.FindObjectsOfType(typeof(CarThumbnailPreview)))
                EngineObject.DestroyImmediate(walker);
        }

        private static PlateRenderer Plates()
        {
            PlateRenderer plates = PlateRenderer.Instance;
            Assert.IsNotNull(plates, "the level's plate studio");
            return plates;
        }

        [Test]
        public void APlateIsItsBackgroundItsTintedFrameAndItsText()
        {
            var plate = new NumberPlate("HH 88", new Color(0f, 0f, 1f, 1f), new Color(1f, 0f, 0f, 1f), new Color(0f, 1f, 0f, 1f));
            Texture2D texture = Plates().Render(plate);
            try
            {
                Assert.AreEqual(128, texture.width);
                Assert.AreEqual(64, texture.height);
                Assert.AreEqual(TextureFormat.RGB24, texture.format);
                var pixels = new Pixels(texture);
                Color32 background = pixels.At(110, 14);
                Assert.IsTrue(Near(background, 0, 0, 255, 8), "background " + Text(background));
                foreach (int[] at in new[] { new[] { 3, 32 }, new[] { 64, 3 }, new[] { 124, 40 }, new[] { 12, 40 } })
                {
                    Color32 frame = pixels.At(at[0], at[1]);
                    Assert.IsTrue(Near(frame, 0, 255, 0, 40), "frame at " + at[0] + ", " + at[1] + ": " + Text(frame));
                }
                int red = pixels.Count(22, 8, 122, 56, c => c.r > 160 && c.g < 90 && c.b < 90);
                Assert.Greater(red, 120, "the text's pixels in the text colour");
                Assert.AreEqual(0, pixels.Count(0, 0, 20, 64, c => c.r > 160 && c.g < 90 && c.b < 90), "no text over the band");
            }
            finally
            {
                EngineObject.DestroyImmediate(texture);
            }
        }

        [Test]
        public void AnEmptyPlateIsBackgroundAndFrameOnly()
        {
            var plate = new NumberPlate("", new Color(1f, 1f, 1f, 1f), new Color(1f, 0f, 0f, 1f), new Color(0f, 0f, 0f, 1f));
            Texture2D texture = Plates().Render(plate);
            try
            {
                var pixels = new Pixels(texture);
                Assert.AreEqual(0, pixels.Count(0, 0, 128, 64, c => c.r > 160 && c.g < 90 && c.b < 90), "no text");
                Assert.IsTrue(Near(pixels.At(64, 32), 255, 255, 255, 8), Text(pixels.At(64, 32)));
                Assert.IsTrue(Near(pixels.At(3, 32), 0, 0, 0, 40), Text(pixels.At(3, 32)));
            }
            finally
            {
                EngineObject.DestroyImmediate(texture);
            }
        }

        // A profile whose current car is in its garage, with this plate.
        private static PlayerProfileManager Profile(GameObject holder, NumberPlate plate)
        {
            var profiles = holder.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            var profile = new PlayerProfile("plates");
            profile.CreateNewData();
            var car = new CarGarageInstance();
            car.CarKey = profile.Data.CurrentCarKey;
            car.Plate = plate;
            profile.Data.Garage.Add(car);
            profiles.Current = profile;
            return profiles;
        }

        [Test]
        public void TheCurrentCarsPlateIsRenderedAtTheNextRenderAndReusedOnlyForTheSamePlate()
        {
            PlateRenderer plates = Plates();
            var holder = new GameObject("Profiles");
            PlayerProfileManager previous = PlayerProfileManager.Instance;
            var plate = new NumberPlate("ab 12", new Color(1f, 1f, 1f, 1f), new Color(0f, 0f, 1f, 1f), new Color(0f, 0f, 0f, 1f));
            try
            {
                Profile(holder, plate);
                int answers = 0;
                Texture first = null, second = null;
                plates.RenderCurrentCarPlate((p, t) => { answers++; first = t; });
                plates.RenderCurrentCarPlate((p, t) => { answers++; second = t; });
                Assert.AreEqual(0, answers, "nothing before the main camera renders");
                Camera.main.Render();
                Assert.AreEqual(2, answers, "both callers of the pending plate are answered");
                Assert.IsNotNull(first);
                Assert.AreSame(first, second, "by one render");
                Assert.AreSame(first, PlateRenderer.PlayerMaterialTexture);
                Texture again = null;
                plates.RenderCurrentCarPlate((p, t) => again = t);
                Assert.AreSame(first, again, "the same plate is answered at once from the cache");

                plate.text = "AB 12";
                Texture upper = null;
                plates.RenderCurrentCarPlate((p, t) => upper = t);
                Assert.IsNull(upper, "another case is another text: rendered at the next render");
                Camera.main.Render();
                Assert.IsNotNull(upper);
                Assert.AreNotSame(first, upper);
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.IsTrue(first == null, "the older texture of the current car is destroyed");

                plate.textColour = new Color(1f, 0f, 0f, 1f);
                Texture red = null;
                plates.RenderCurrentCarPlate((p, t) => red = t);
                Assert.IsNull(red, "changed colours are rendered again");
                Camera.main.Render();
                var pixels = new Pixels(red);
                Assert.Greater(pixels.Count(22, 8, 122, 56, c => c.r > 160 && c.g < 90 && c.b < 90), 100, "in the new text colour");
                Assert.AreEqual(0, pixels.Count(22, 8, 122, 56, c => c.b > 160 && c.r < 90 && c.g < 90), "none in the old one");
            }
            finally
            {
                PlayerProfileManager.Instance = previous;
                EngineObject.DestroyImmediate(holder);
            }
        }

        [Test]
        public void AnOtherPlateReplacesTheLastOne()
        {
            PlateRenderer plates = Plates();
            var plate = new NumberPlate("XY 9", new Color(1f, 1f, 1f, 1f), new Color(0f, 0f, 0f, 1f), new Color(0f, 0f, 0f, 1f));
            Texture first = null, second = null;
            int answers = 0;
            plates.RenderPlate(plate, (p, t) => { answers++; first = t; Assert.AreSame(plate, p); });
            plates.RenderPlate(plate, (p, t) => { answers++; second = t; });
            Camera.main.Render();
            Assert.AreEqual(2, answers);
            Assert.AreSame(first, second);
            Assert.AreSame(first, plates.lastPlateTexture);
            Texture third = null;
            plates.RenderPlate(new NumberPlate("ZZ 1", Color.white, Color.black, Color.black), (p, t) => third = t);
            Camera.main.Render();
            Assert.IsNotNull(third);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(first == null, "the previous plate's texture is destroyed");
            PlateRenderer.ReleaseWork();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(third == null, "released with the opponent's car");
            Assert.IsNull(plates.lastPlateTexture);
        }

        // The sample car from its model bundle, as the thumbnail cache loads it.
        private static GameObject LoadSampleCar()
        {
            GameObject car = null;
            bool failed = false;
            var request = new CarAssetRequest("sample", BundleSlot.Slot1, BundleSlot.Slot3, ThumbnailCache.Instance.gameObject);
            request.Start((key, model, decal) => car = model, key => failed = true);
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && car == null && !failed;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(car, "the sample car loads from its bundle");
            VantleHost.Probe.RunFrames(1, 0.02f);
            return car;
        }

        [Test]
        public void ThePosePutsTheCarInTheStudioAndItsUndoingPutsEverythingBack()
        {
            ThumbnailCache cache = ThumbnailCache.Instance;
            GameObject car = LoadSampleCar();
            var look = car.GetComponent<CarAppearance>();
            Assert.AreEqual(2, look.steerableWheels.Count);
            Assert.IsNotNull(look.lodPart);
            car.transform.position = new Vector3(3f, 0f, 7f);
            car.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            look.ShowAlternateWheels();
            look.SetShaderLOD(402);
            look.ShowPart();
            Assert.IsTrue(look.lodPart.active, "the level-of-detail part shows at 402");
            Quaternion steer = look.steerableWheels[0].transform.localRotation;
            int layer = car.layer;
            Light key = look.GetKeyLight(), fill = look.GetFillLight();
            var plate = new Texture2D(4, 4, TextureFormat.ARGB32, false);
            look.SetMaterialTexture(plate);
            var pose = car.AddComponent<ThumbnailPose>();
            pose.Setup(look);
            Assert.AreEqual(cache.anchor.position, car.transform.position);
            Assert.AreEqual(30f, car.transform.eulerAngles.y, 0.01f, "turned 30 degrees");
            foreach (GameObject wheel in look.steerableWheels)
                Assert.AreEqual(22f, wheel.transform.localEulerAngles.y, 0.01f, "front wheels steered");
            Assert.IsTrue(look.wheelObjects[0].active, "the primary wheels");
            Assert.IsFalse(look.alternateWheelObjects[0].active);
            Assert.IsFalse(look.lodPart.active, "no level-of-detail part in a picture");
            Assert.AreEqual(LayerMask.NameToLayer(ThumbnailCache.LayerName), car.layer);
            Assert.AreEqual(LayerMask.NameToLayer(ThumbnailCache.LayerName), look.wheelObjects[0].layer, "the whole car");
            Assert.AreSame(cache.keyLight, look.GetKeyLight());
            Assert.AreSame(cache.fillLight, look.GetFillLight());
            Assert.AreEqual(ShaderLodLevels.LevelB, look.shaderLOD);
            foreach (Material m in look.reflectiveMaterials)
                if (m.HasProperty(ThumbnailCache.CubemapProperty))
                    Assert.AreSame(cache.environmentCubemap, m.GetTexture(ThumbnailCache.CubemapProperty));
            EngineObject.DestroyImmediate(pose);
            Assert.AreEqual(new Vector3(3f, 0f, 7f), car.transform.position);
            Assert.AreEqual(90f, car.transform.eulerAngles.y, 0.01f);
            Assert.AreEqual(steer, look.steerableWheels[0].transform.localRotation);
            Assert.IsTrue(look.alternateWheelObjects[0].active, "the alternate wheels again");
            Assert.IsTrue(look.lodPart.active, "and the level-of-detail part");
            Assert.AreEqual(layer, car.layer);
            Assert.AreSame(key, look.GetKeyLight());
            Assert.AreSame(fill, look.GetFillLight());
            Assert.AreEqual(402, look.shaderLOD);
            Assert.AreSame(plate, look.plateTexture);
            EngineObject.DestroyImmediate(plate);
        }

        [Test]
        public void ACapturedCarIsSavedUnderItsNameAndShowsItsPaintOnAClearGround()
        {
            ThumbnailCache cache = ThumbnailCache.Instance;
            Assert.IsNotNull(cache, "the level's thumbnail studio");
            ThumbnailCache.imageSize = 64;
            // The plate studio's fill shader: the colour alone, unlit.
            GameObject quad = GameObject.Find("Thumbnail Quad");
            Assert.IsNotNull(quad);
            var paint = new Material(Plates().backgroundShader);
            paint.SetColor("_Color", new Color(1f, 0.302f, 0.18f, 1f));
            var car = new GameObject("Box Car");
            car.transform.localScale = new Vector3(1.6f, 1.2f, 3.6f);
            car.AddComponent<MeshFilter>().sharedMesh = quad.GetComponent<MeshFilter>().sharedMesh;
            car.AddComponent<MeshRenderer>().sharedMaterial = paint;
            var appearance = car.AddComponent<CarAppearance>();
            // A renderer joins the scene's drawing at the next frame.
            VantleHost.Probe.RunFrames(1, 0.02f);
            Vector3 before = car.transform.position;
            int layerBefore = car.layer;
            var record = new CarGarageInstance();
            record.CarKey = "box";
            record.Plate = new NumberPlate();
            Texture2D shown = null;
            try
            {
                cache.Capture(record, car, null, texture => shown = texture);
                Assert.IsNotNull(shown, "the callback gets the picture");
                Assert.AreEqual(64, shown.width);
                Assert.AreEqual(before, car.transform.position, "the pose is undone");
                Assert.AreEqual(layerBefore, car.layer);
                Assert.IsNull(car.GetComponent<ThumbnailPose>());
                Assert.IsNull(appearance.plateTexture, "the car's own plate texture is given back");
                string path = cache.GetPath(record);
                FileUtils.FinishWrites();
                Assert.IsTrue(File.Exists(path), path);
                Assert.AreEqual(cache.GetFileName(record), Path.GetFileName(path));
                Texture2D loaded = cache.Load(record);
                Assert.IsNotNull(loaded);
                var pixels = new Pixels(loaded);
                Color32 centre = pixels.At(32, 32);
                Assert.IsTrue(Near(centre, 255, 77, 46, 12), "the paint at the centre " + Text(centre));
                foreach (int[] corner in new[] { new[] { 0, 0 }, new[] { 63, 0 }, new[] { 0, 63 }, new[] { 63, 63 } })
                    Assert.AreEqual(0, pixels.At(corner[0], corner[1]).a, "a clear corner");
                EngineObject.DestroyImmediate(loaded);
                car.active = false;
                Texture2D again = null;
                cache.Capture(record, car, null, texture => again = texture);
                Assert.IsNull(again, "an inactive car is not captured and the callback is not called");
            }
            finally
            {
                ThumbnailCache.imageSize = 256;
                if (shown != null)
                    EngineObject.DestroyImmediate(shown);
                EngineObject.DestroyImmediate(car);
                EngineObject.DestroyImmediate(paint);
            }
        }
    }
}
