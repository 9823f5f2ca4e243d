using System;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The script-object, device and layer calls and Resources' refusal of a null type.
    [TestFixture, Property("Label", "car-data")]
    public class EngineBindingTests
    {
        [Test]
        public void ANullTypeRaisesTheNullReferenceError()
        {
            var error = Assert.Throws<NullReferenceException>(() => Resources.Load("LaneDrift", null));
            Assert.AreEqual("(null)", error.Message);
        }

        [Test]
        public void CreateInstanceMakesEngineScriptObjectsOfScriptableObjectClassesOnly()
        {
            TorqueCurveAsset torque = ScriptableObject.CreateInstance<TorqueCurveAsset>();
            Assert.IsTrue(torque != null);
            Assert.AreNotEqual(0, torque.GetInstanceID());
            Assert.AreEqual(typeof(CarInfo), ScriptableObject.CreateInstance(typeof(CarInfo)).GetType());

            var cases = new[] {
                new { type = (Type)null, message = "Instance couldn't be created because type was null." },
                new { type = typeof(CarDatabase),
                      message = "Instance of CarDatabase couldn't be created. The the script class needs to derive from ScriptableObject." },
                new { type = typeof(string),
                      message = "Instance of String couldn't be created. The the script class needs to derive from ScriptableObject." },
            };
            foreach (var c in cases)
            {
                VantleHost.Probe.ClearLog();
                Assert.IsNull(ScriptableObject.CreateInstance(c.type));
                CollectionAssert.Contains(ShippedCars.Log(), c.message);
            }
        }

        [Test]
        public void SystemInfoAnswersFromTheDeviceFile()
        {
            Assert.IsTrue(VantleHost.AccountProbe.UseDevice("model = iPod touch\ngyroscope = 1"));
            Assert.AreEqual("iPod touch", SystemInfo.deviceModel);
            var cases = new[] { new { gyroscope = true }, new { gyroscope = false } };
            foreach (var c in cases)
            {
                VantleHost.Probe.ResetInput(c.gyroscope);
                Input.gyro.enabled = true;
                Assert.AreEqual(c.gyroscope, SystemInfo.supportsGyroscope);
                Input.gyro.enabled = false;
            }
            // Without a graphics device there are no render textures, of any format.
            Assert.IsFalse(SystemInfo.supportsRenderTextures);
            Assert.IsFalse(SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.ARGB32));
        }

        [Test]
        public void LayerNamesGiveTheirIndexAndUnknownNamesMinusOne()
        {
            Assert.AreEqual(0, LayerMask.NameToLayer("Default"));
            Assert.AreEqual(2, LayerMask.NameToLayer("Ignore Raycast"));
            Assert.AreEqual(-1, LayerMask.NameToLayer("No Such Layer"));
            Assert.AreEqual(-1, LayerMask.NameToLayer(""));
        }

    }
}
