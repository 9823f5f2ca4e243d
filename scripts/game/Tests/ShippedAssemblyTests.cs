using System;
using System.Linq;
using System.Reflection;
using NUnit.Framework;

namespace GameAssembly.Tests
{
    // The game's assemblies hold only the game: the reports, probes and rigs of the test levels live in the
    // probe assembly, which no shipped assembly references.
    [TestFixture, Property("Label", "shipped-start")]
    public class ShippedAssemblyTests
    {
        private static readonly Type[] kProbes = {
            typeof(AssetSystemProbe), typeof(BannerTweetProbe), typeof(PublisherServicesProbe),
            typeof(SplashDoneReport), typeof(UUIDReport), typeof(AccountStateReport), typeof(StartupReport),
            typeof(EngineApiReport), typeof(TouchReport), typeof(CollisionLog), typeof(ClickTimer),
            typeof(AudioEventsRevScript), typeof(RemoteCallProbe), typeof(RaceSceneBubbleProbe),
            typeof(CameraDemoReport), typeof(UITestScreen), typeof(UIServicesTestRig), typeof(UIWidgetsTestRig),
            typeof(RaceTestBench), typeof(UIKitCell), typeof(UIKitControlsTarget),
        };

        private static Assembly Game { get { return typeof(GameRoot).Assembly; } }
        private static Assembly Firstpass { get { return typeof(UIManager).Assembly; } }
        private static Assembly Probes { get { return typeof(StartupReport).Assembly; } }

        [Test]
        public void TheProbesLiveInTheProbeAssembly()
        {
            Assert.AreEqual("Assembly-CSharp", Game.GetName().Name);
            Assert.AreEqual("Assembly-CSharp-firstpass", Firstpass.GetName().Name);
            Assert.AreEqual("TestProbes", Probes.GetName().Name);
            foreach (Type probe in kProbes)
                Assert.AreSame(Probes, probe.Assembly, probe.Name);
        }

        [Test]
        public void NoGameAssemblyHoldsAProbeClassOrReferencesTheProbes()
        {
            // The compiler's own helper types ("<PrivateImplementationDetails>") are in every assembly.
            Type[] probes = Probes.GetTypes().Where(t => !t.FullName.Contains("<")).ToArray();
            Assert.Greater(probes.Length, kProbes.Length - 1);
            foreach (Assembly shipped in new[] { Game, Firstpass })
            {
                foreach (Type probe in probes)
                    Assert.IsNull(shipped.GetType(probe.FullName), probe.FullName + " in " + shipped.GetName().Name);
                string[] references = shipped.GetReferencedAssemblies().Select(r => r.Name).ToArray();
                CollectionAssert.DoesNotContain(references, Probes.GetName().Name, shipped.GetName().Name);
            }
        }
    }
}
