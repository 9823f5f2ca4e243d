using NUnit.Framework;
using VantleEngine;

namespace Garage.EngineTests
{
    using VantleHost;

    // The garage's placement of a car with its extra asset, and the scene's two start-up behaviours.
    [TestFixture, Property("Label", "race-staging")]
    public class GarageSceneTests : GarageTestObjects
    {
        private ShowroomCamera hub;
        private BundleRegistry registry;
        private GarageScene garage;
        private GameObject car, extra;

        [SetUp]
        public void Scene()
        {
            GameObject cam = Make("Garage Scene Test Camera");
            cam.AddComponent<Camera>();
            hub = cam.AddComponent<ShowroomCamera>();
            registry = Make("Garage Scene Test Registry").AddComponent<BundleRegistry>();
            garage = Make("Garage Scene Test").AddComponent<GarageScene>();
            made.Add(garage.CarRoot);
            garage.CarRoot.transform.position = new Vector3(2f, 0f, 1f);
            garage.CameraHub = hub;
            car = Make("Garage Scene Test Car");
            car.AddComponent<CarAppearance>();
            extra = Make("Garage Scene Test Extra");
            extra.transform.position = new Vector3(9f, 9f, 9f);
            registry.Loaders[GarageScene.DefaultCarKey].Instance = car;
            registry.Loaders[GarageScene.DefaultExtraKey].Instance = extra;
        }

        [TearDown]
        public void Clean()
        {
            ShowroomCamera.OnDefaultMode = null;
            foreach (Object o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
        }

        [TestCase(false)]
        [TestCase(true)]
        public void ThePlacedCarsVisualKeepsTheExtraAssetWhichTheCloseUpPutsOnTheCar(bool closeUp)
        {
            hub.ZoomedIn = closeUp;
            int ready = 0;
            garage.Ready += () => ready++;
            garage.PlaceCar();
            CarAppearance visual = car.GetComponent<CarAppearance>();
            Assert.AreSame(visual, garage.CarVisual);
            Assert.AreSame(extra.transform, visual.linkA, "linked to the extra asset's component");
            Assert.Less((car.transform.position - garage.CarRoot.transform.position).magnitude, 1e-5f, "on the root");
            Assert.AreEqual(1, ready);
            if (closeUp)
            {
                Assert.AreSame(car.transform, extra.transform.parent, "attached in the close-up");
                Assert.Less((extra.transform.position - car.transform.position).magnitude, 1e-5f);
            }
            else
            {
                Assert.IsNull(extra.transform.parent, "left where it is outside the close-up");
                Assert.AreEqual(new Vector3(9f, 9f, 9f), extra.transform.position);
            }
        }

        // The close-up puts on the car what its visual is linked to, not whatever the registry holds then.
        [Test]
        public void TheCloseUpAttachesTheExtraAssetTheVisualIsLinkedTo()
        {
            garage.PlaceCar();
            CarAppearance visual = car.GetComponent<CarAppearance>();
            GameObject swapped = Make("Garage Scene Test Swapped Extra");
            registry.Loaders[GarageScene.DefaultExtraKey].Instance = swapped;
            GarageScene.AttachLinked(visual);
            Assert.AreSame(car.transform, extra.transform.parent, "the linked extra on the car");
            Assert.IsNull(swapped.transform.parent, "the registry's later object left alone");
            visual.linkA = null;
            GarageScene.AttachLinked(visual);
            Assert.IsNull(swapped.transform.parent, "nothing linked, nothing attached");
        }

        [Test]
        public void ACarWithoutAnExtraAssetIsPlacedWithNothingLinked()
        {
            registry.Loaders[GarageScene.DefaultExtraKey].Instance = null;
            hub.ZoomedIn = true;
            garage.PlaceCar();
            CarAppearance visual = car.GetComponent<CarAppearance>();
            Assert.AreSame(visual, garage.CarVisual);
            Assert.IsNull(visual.linkA);
            Assert.AreSame(garage.CurrentCar, garage.PlacedCar);
        }

        [Test]
        public void TheRegistryResetGathersItsServicesAgainFromTheirObjectsAsTheyAreNow()
        {
            UIServiceRegistry before = UIServiceRegistry.Instance;
            GameObject holder = Make("Garage Scene Test Services");
            holder.active = false;
            UIServiceRegistry services = holder.AddComponent<UIServiceRegistry>();
            try
            {
                GameObject bar = Make("Garage Scene Test Bar");
                bar.AddComponent<CurrencyBar>();
                services.currencyBarObject = bar;
                holder.active = true;
                UiRegistryReset reset = Make("Garage Scene Test Reset").AddComponent<UiRegistryReset>();
                reset.Start();
                Assert.AreEqual(0, services.services.Count, "before its start the registry fills its list itself");
                services.Start();
                Assert.AreEqual(1, services.services.Count);

                GameObject other = Make("Garage Scene Test Other Bar");
                CurrencyBar replaced = other.AddComponent<CurrencyBar>();
                services.currencyBarObject = other;
                reset.Start();
                reset.Start();
                Assert.AreEqual(1, services.services.Count, "once each");
                Assert.AreSame(replaced, services.services[0]);
            }
            finally
            {
                UIServiceRegistry.Instance = before;
            }
        }
    }
}
