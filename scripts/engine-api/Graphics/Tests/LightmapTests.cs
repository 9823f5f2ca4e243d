using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class LightmapTests : GraphicsFixture
    {
        private LightmapData[] m_Saved;

        [SetUp]
        public void SaveTheLevelsLightmaps()
        {
            m_Saved = LightmapSettings.lightmaps;
        }

        [TearDown]
        public void RestoreTheLevelsLightmaps()
        {
            LightmapSettings.lightmaps = m_Saved;
        }

        private static Texture2D Field(LightmapData data, string name)
        {
            return (Texture2D)typeof(LightmapData)
                .GetField(name, BindingFlags.Instance | BindingFlags.NonPublic)
                .GetValue(data);
        }

        private static int ID(VantleEngine.Object o)
        {
            return o.GetInstanceID();
        }

        // Garbage that makes the collector move what survives the nursery.
        private static void CollectAfterChurn()
        {
            var churn = new List<object>();
            for (int i = 0; i < 20000; ++i)
                churn.Add(new byte[64]);
            churn = null;
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
        }

        [Test]
        public void LightmapsCrossAsTextureIDsAndComeBackAsNewEntriesAcrossACollection()
        {
            Texture2D a = Keep(new Texture2D(2, 2)), b = Keep(new Texture2D(2, 2)), c = Keep(new Texture2D(2, 2));
            var first = new LightmapData();
            first.lightmap = a;
            first.indirectLightmap = b;
            var onlyMain = new LightmapData();
            onlyMain.lightmap = c;
            LightmapSettings.lightmaps = new[] { first, onlyMain };
            CollectionAssert.AreEqual(new[] { ID(a), ID(b), ID(c), 0 }, GraphicsProbe.LightmapInstanceIDs());

            LightmapData[] read = LightmapSettings.lightmaps;
            CollectAfterChurn();
            Assert.AreEqual(2, read.Length);
            Assert.AreSame(a, Field(read[0], "m_Lightmap"));
            Assert.AreSame(b, Field(read[0], "m_IndirectLightmap"));
            Assert.AreSame(c, Field(read[1], "m_Lightmap"));
            Assert.IsNull(Field(read[1], "m_IndirectLightmap"));
            Assert.AreEqual(2, Field(read[1], "m_Lightmap").width);

            LightmapData[] again = LightmapSettings.lightmaps;
            Assert.AreNotSame(read, again);
            Assert.AreNotSame(read[0], again[0]);
            Assert.AreSame(a, Field(again[0], "m_Lightmap"));
            // Entries are copies: changing one does nothing until it is assigned back.
            read[0].lightmap = c;
            CollectionAssert.AreEqual(new[] { ID(a), ID(b), ID(c), 0 }, GraphicsProbe.LightmapInstanceIDs());
        }

        [Test]
        public void AnEmptyListAndDestroyedTexturesGiveEmptyEntries()
        {
            LightmapSettings.lightmaps = new LightmapData[0];
            Assert.AreEqual(0, LightmapSettings.lightmaps.Length);

            var gone = new Texture2D(2, 2);
            var data = new LightmapData();
            data.lightmap = gone;
            VantleEngine.Object.DestroyImmediate(gone);
            LightmapSettings.lightmaps = new[] { data };
            CollectionAssert.AreEqual(new[] { 0, 0 }, GraphicsProbe.LightmapInstanceIDs());
            Assert.IsNull(Field(LightmapSettings.lightmaps[0], "m_Lightmap"));
        }

        [Test]
        public void ANullArrayOrEntryRaisesAndKeepsTheLevelsLightmaps()
        {
            Texture2D a = Keep(new Texture2D(2, 2));
            var data = new LightmapData();
            data.lightmap = a;
            LightmapSettings.lightmaps = new[] { data };
            var nullArray = Assert.Throws<NullReferenceException>(() => LightmapSettings.lightmaps = null);
            Assert.AreEqual("(null)", nullArray.Message);
            var nullEntry = Assert.Throws<NullReferenceException>(
                () => LightmapSettings.lightmaps = new[] { data, null });
            Assert.AreEqual("(null)", nullEntry.Message);
            CollectionAssert.AreEqual(new[] { ID(a), 0 }, GraphicsProbe.LightmapInstanceIDs());
        }

        [Test]
        public void TheModeIsStoredUnchanged()
        {
            int saved = GraphicsProbe.LightmapsMode();
            foreach (int mode in new[] { 0, 2, 7, -1 })
            {
                LightmapSettings.lightmapsMode = (LightmapsMode)mode;
                Assert.AreEqual(mode, GraphicsProbe.LightmapsMode());
            }
            LightmapSettings.lightmapsMode = (LightmapsMode)saved;
        }
    }
}
