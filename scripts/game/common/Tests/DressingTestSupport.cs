using System;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    // The sample car of the game-common bundle, fresh for each test, and read-back of small render textures.
    internal static class Dressing
    {
        public static GameObject NewCar()
        {
            var prefab = (GameObject)Resources.Load("dressing/sample-car");
            Assert.IsNotNull(prefab, "the sample car is a resource of the bundle");
            var car = (GameObject)EngineObject.Instantiate(prefab);
            car.transform.position = Vector3.zero;
            car.transform.rotation = Quaternion.identity;
            return car;
        }

        public static GameObject NewDecals()
        {
            var prefab = (GameObject)Resources.Load("dressing/sample-decals");
            Assert.IsNotNull(prefab, "the sample decals are a resource of the bundle");
            return (GameObject)EngineObject.Instantiate(prefab);
        }

        public static GameObject Child(GameObject root, string name)
        {
            Transform found = root.transform.Find(name);
            Assert.IsNotNull(found, name);
            return found.gameObject;
        }

        // RGBA of one texel (x, y from the bottom left).
        public static byte[] Texel(RenderTexture texture, int x, int y)
        {
            RenderTexture previous = RenderTexture.active;
            RenderTexture.active = texture;
            byte[] pixel = VantleHost.GraphicsProbe.TargetPixels(x, y, 1, 1);
            RenderTexture.active = previous;
            return pixel;
        }

        public static void AssertTexel(RenderTexture texture, int x, int y, int r, int g, int b, string what)
        {
            byte[] p = Texel(texture, x, y);
            string seen = "(" + p[0] + ", " + p[1] + ", " + p[2] + ")";
            Assert.IsTrue(Math.Abs(p[0] - r) <= 3 && Math.Abs(p[1] - g) <= 3 && Math.Abs(p[2] - b) <= 3,
                          what + ": expected (" + r + ", " + g + ", " + b + "), got " + seen);
        }

        public static bool LogHas(string part)
        {
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(part))
                    return true;
            return false;
        }

        public static void AssertNear(float expected, float actual, string what)
        {
            Assert.AreEqual(expected, actual, 1e-4f, what);
        }
    }
}
