using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // The device profile chosen from the platform, the generation code and the screen, and the low-end test.
    [TestFixture, Property("Label", "game-flow")]
    public class DeviceQualityTests
    {
        private const int Kept = -1;
        private int keptAntiAliasing;

        [SetUp]
        public void Fresh()
        {
            CameraEffects.Enabled = true;
            AssetDatabaseClient.VariantFlag = -1;
            Shader.globalMaximumLOD = 100;
            ShaderLodLevels.SetPresetMedium();
            QualitySettings.antiAliasing = 8;
            keptAntiAliasing = VantleHost.GraphicsProbe.QualityAntiAliasing();
        }

        [TearDown]
        public void Clean()
        {
            CameraEffects.Enabled = true;
            AssetDatabaseClient.VariantFlag = 0;
            QualitySettings.antiAliasing = 0;
        }

        // Platform, generation, screen; word, screen class, asset flag, anti-aliasing (-1 kept), LOD, high set,
        // camera effects left on.
        [TestCase(8, 1, 320, 480, DeviceQuality.WordB, 1, 0, Kept, 400, false, true)]
        [TestCase(8, 3, 320, 480, DeviceQuality.WordB, 1, 0, Kept, 400, false, true)]
        [TestCase(8, 4, 320, 480, DeviceQuality.WordC, 1, 0, Kept, 400, false, true)]
        [TestCase(8, 5, 320, 480, DeviceQuality.WordC, 1, 0, Kept, 400, false, true)]
        [TestCase(8, 6, 320, 480, DeviceQuality.WordC, 1, 0, 2, 400, false, true)]
        [TestCase(8, 7, 768, 1024, DeviceQuality.WordD, 0, 0, Kept, 400, false, true)]
        [TestCase(8, 8, 640, 960, DeviceQuality.WordB, 1, 0, Kept, 500, false, false)]
        [TestCase(8, 9, 640, 960, DeviceQuality.WordC, 1, 0, Kept, 500, false, false)]
        [TestCase(8, 10, 768, 1024, DeviceQuality.WordD, 0, 1, 4, 600, true, true)]
        [TestCase(8, 11, 640, 960, DeviceQuality.WordB, 1, 1, 4, 600, true, true)]
        [TestCase(8, 12, 1536, 2048, DeviceQuality.WordD, 0, 1, 0, 600, true, true)]
        [TestCase(8, 0, 1136, 640, DeviceQuality.WordB, 2, 1, 4, 600, true, true)]
        [TestCase(8, 13, 1136, 640, DeviceQuality.WordB, 2, 1, 4, 600, true, true)]
        [TestCase(8, 13, 640, 1136, DeviceQuality.DefaultWord, 1, 1, Kept, 600, true, true)]
        [TestCase(8, 0, 640, 960, DeviceQuality.DefaultWord, 1, 1, Kept, 600, true, true)]
        [TestCase(11, 0, 1136, 640, DeviceQuality.WordE, 1, 1, Kept, 600, true, true)]
        [TestCase(1, 0, 1136, 640, DeviceQuality.WordF, 2, 1, Kept, 600, true, true)]
        [TestCase(1, 0, 1024, 768, DeviceQuality.WordF, 1, 1, Kept, 600, true, true)]
        [TestCase(13, 8, 1136, 640, DeviceQuality.DefaultWord, 2, 1, Kept, 600, true, true)]
        public void TheProfileFollowsTheRowOfTheDevice(int platform, int generation, int width, int height, string word,
                                                       int screenClass, int flag, int antiAliasing, int lod, bool high,
                                                       bool effectsOn)
        {
            DeviceQuality.ChooseProfile(platform, generation, width, height);
            Assert.AreEqual(word, DeviceQuality.DeviceWord);
            Assert.AreEqual(screenClass, DeviceQuality.ScreenClass);
            Assert.AreEqual(flag, AssetDatabaseClient.VariantFlag);
            Assert.AreEqual(antiAliasing == Kept ? keptAntiAliasing : antiAliasing,
                            VantleHost.GraphicsProbe.QualityAntiAliasing());
            Assert.AreEqual(lod, VantleHost.GraphicsProbe.GlobalMaximumLOD());
            Assert.AreEqual(high ? new[] { 602, 502, 402 } : new[] { 600, 500, 401 },
                            new[] { ShaderLodLevels.LevelA, ShaderLodLevels.LevelB, ShaderLodLevels.LevelC });
            Assert.AreEqual(high ? 602 : 600, ShowroomSettings.ShaderDetailLevel, "the showroom's cars");
            Assert.AreEqual(effectsOn, CameraEffects.Enabled);
        }

        [Test]
        public void TheDefaultDeviceFileIsAFourthGenerationPhoneOnThePhonePlatform()
        {
            DeviceQuality.ChooseProfile();
            Assert.AreEqual(8, (int)Application.platform);
            Assert.AreEqual(11, (int)iPhone.generation, "machine iPhone4,1");
            Assert.AreEqual(DeviceQuality.WordB, DeviceQuality.DeviceWord);
            Assert.AreEqual(600, VantleHost.GraphicsProbe.GlobalMaximumLOD());
        }

        [TestCase(8, 0, false)]
        [TestCase(8, 1, true)]
        [TestCase(8, 7, true)]
        [TestCase(8, 8, false)]
        [TestCase(8, 9, true)]
        [TestCase(8, 10, false)]
        [TestCase(8, 13, false)]
        [TestCase(11, 12, true)]
        [TestCase(1, 1, false)]
        public void LowEndDevices(int platform, int generation, bool lowEnd)
        {
            Assert.AreEqual(lowEnd, DeviceQuality.IsLowEndDevice(platform, generation));
        }
    }
}
