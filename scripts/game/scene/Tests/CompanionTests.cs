using NUnit.Framework;
using VantleEngine;

namespace Showroom.Tests
{
    // The overlay's small companions: the part poser and the scene singleton.
    [TestFixture, Property("Label", "showroom-scene")]
    public class CompanionTests : ShowroomFixture
    {
        [Test]
        public void ThePoserPutsLivePartsBackAndSkipsGoneOnes()
        {
            GameObject door = Make("Door"), bonnet = Make("Bonnet");
            door.transform.localRotation = Quaternion.Euler(0f, 10f, 0f);
            GameObject car = Make("Car");
            car.active = false;
            CarPartPoser poser = car.AddComponent<CarPartPoser>();
            poser.Parts.Add(door.transform);
            poser.Parts.Add(bonnet.transform);
            car.active = true;
            Assert.AreEqual(2, poser.SavedRotations.Count, "saved on waking");
            door.transform.localRotation = Quaternion.Euler(0f, 70f, 0f);
            Object.DestroyImmediate(bonnet);
            poser.ResetPose();
            Assert.AreEqual(10f, door.transform.localRotation.eulerAngles.y, 1e-3f);
        }

        [Test]
        public void TheSceneSingletonIsTheLastWokenOrEnabledUntilDestroyed()
        {
            SceneSingleton first = Make("First").AddComponent<SceneSingleton>();
            SceneSingleton second = Make("Second").AddComponent<SceneSingleton>();
            Assert.AreSame(second, SceneSingleton.Instance);
            first.enabled = false;
            first.enabled = true;
            Assert.AreSame(first, SceneSingleton.Instance);
            Object.DestroyImmediate(second.gameObject);
            Assert.AreSame(first, SceneSingleton.Instance, "another's destruction keeps it");
            Object.DestroyImmediate(first.gameObject);
            Assert.IsNull(SceneSingleton.Instance);
            Assert.AreEqual(1.1833333f, TimingConstants.Scale);
        }
    }
}
