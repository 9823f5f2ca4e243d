using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The showcase car set-up on a small car of two steering wheels and a child to hide.
    [TestFixture, Property("Label", "services-player")]
    public class ShowcaseTests
    {
        [Test]
        public void SetupTurnsSteersAndHidesAndRestoreUndoesItSkippingAGoneWheel()
        {
            var root = new GameObject("showcase");
            var carObject = new GameObject("car");
            try
            {
                CarAppearance car = carObject.AddComponent<CarAppearance>();
                var wheels = new Transform[2];
                for (int i = 0; i < 2; i++)
                {
                    wheels[i] = new GameObject("wheel" + i).transform;
                    wheels[i].parent = carObject.transform;
                    wheels[i].localEulerAngles = new Vector3(10 * (i + 1), 5, 3);
                    car.steeringWheels.Add(wheels[i]);
                }
                var shadow = new GameObject(ShowcaseCarSetup.HiddenChildName);
                shadow.transform.parent = carObject.transform;
                car.displayObjectA = new GameObject("old display");
                ShowroomSettings.ShaderDetailLevel = 402;
                ShowcaseCarSetup setup = root.AddComponent<ShowcaseCarSetup>();

                setup.Setup(car);
                Assert.AreSame(setup, car.owner);
                Assert.IsNull(car.displayObjectA);
                Assert.AreEqual(402, car.shaderLOD);
                Assert.AreEqual(30.0f, root.transform.eulerAngles.y, 0.01f);
                for (int i = 0; i < 2; i++)
                {
                    Assert.AreEqual(22.0f, wheels[i].localEulerAngles.y, 0.01f);
                    Assert.AreEqual(10.0f * (i + 1), wheels[i].localEulerAngles.x, 0.01f);
                    Assert.AreEqual(3.0f, wheels[i].localEulerAngles.z, 0.01f);
                }
                Assert.IsFalse(shadow.active);
                Assert.IsTrue(car.optionalPartHidden);

                VantleEngine.Object.DestroyImmediate(wheels[1].gameObject);
                setup.Restore();
                Assert.IsNull(car.owner);
                Assert.AreEqual(0.0f, root.transform.eulerAngles.y, 0.01f);
                Assert.AreEqual(5.0f, wheels[0].localEulerAngles.y, 0.01f);
                Assert.AreEqual(10.0f, wheels[0].localEulerAngles.x, 0.01f);
                Assert.IsTrue(shadow.active);
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(carObject);
                VantleEngine.Object.DestroyImmediate(root);
            }
        }
    }
}
