using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleHost
{
    // The engine's light and the render manager (Runtime/Mono/Host/RenderProbes.cpp).
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LightFinalColor(Light light, out Color color);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpRenderManager();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void InvokeRenderObjects();
    }
}

namespace VantleEngine.Tests
{
    public class RenderObjectCounter : MonoBehaviour
    {
        public int calls;
        void OnRenderObject() { calls++; }
    }

    [TestFixture, Property("Label", "render-loops")]
    public class LightBindingTests
    {
        [Test]
        public void TheSettersReachTheEnginesLight()
        {
            GameObject go = new GameObject("lamp");
            Light light = go.AddComponent<Light>();
            light.color = new Color(0.5f, 0.25f, 1f, 1f);
            light.intensity = 2f;
            Color final;
            Probe.LightFinalColor(light, out final);
            Assert.IsTrue(new Color(1f, 0.5f, 2f, 2f).Equals(final), final.ToString());
            light.intensity = 12f;
            Assert.AreEqual(8f, light.intensity);
            Probe.LightFinalColor(light, out final);
            Assert.AreEqual(4f, final.r);
            EngineApiProbe.DestroyNow(go);
        }
    }

    [TestFixture, Property("Label", "render-loops")]
    public class RenderObjectTests
    {
        [Test]
        public void ScriptsWithOnRenderObjectAreCalledWhileEnabled()
        {
            Probe.SetUpFrames();
            Probe.SetUpRenderManager();
            GameObject go = Probe.CreateGameObject("watcher", true);
            var counter = (RenderObjectCounter)Probe.AddScript(go, typeof(RenderObjectCounter));
            Probe.InvokeRenderObjects();
            Assert.AreEqual(1, counter.calls);
            Probe.SetEnabled(counter, false);
            Probe.InvokeRenderObjects();
            Assert.AreEqual(1, counter.calls);
            Probe.SetEnabled(counter, true);
            Probe.InvokeRenderObjects();
            Probe.InvokeRenderObjects();
            Assert.AreEqual(3, counter.calls);
            Probe.DestroyImmediate(go);
            Probe.InvokeRenderObjects();
        }
    }
}
