using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Sprites made in the running engine, on a clock of the test's own; what a test makes goes after it.
    public class SpriteFixture
    {
        public const int kLayer = 8;
        public const float kTenthAndABit = 0.1001f;

        protected const string kSpriteShader =
            "Shader \"Test/Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } SubShader {" +
            " Tags { \"Queue\" = \"Transparent\" } ZWrite Off Cull Off Lighting Off Fog { Mode Off }" +
            " Blend SrcAlpha OneMinusSrcAlpha Pass { BindChannels { Bind \"Vertex\", vertex" +
            " Bind \"texcoord\", texcoord Bind \"Color\", color } SetTexture [_MainTex] { Combine texture * primary } } } }";

        // The atlas cells, by pixel (x, y) from the top-left as the sprites address them.
        public static readonly byte[][] kRow0 = { Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0) };
        public static readonly byte[][] kRow1 = { Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0) };

        private readonly List<VantleEngine.Object> m_Made = new List<VantleEngine.Object>();

        protected T Keep<T>(T made) where T : VantleEngine.Object
        {
            m_Made.Add(made);
            return made;
        }

        [SetUp]
        public void StartClock()
        {
            Probe.SetUpFrames();
            SpriteProbe.UseClock();
            SpriteProbe.Frames(1, 0.02);
            Probe.ClearLog();
        }

        [TearDown]
        public void DestroyMade()
        {
            SpriteProbe.SetEditing(false);
            RenderTexture.active = null;
            foreach (VantleEngine.Object made in m_Made)
                if (made)
                    VantleEngine.Object.DestroyImmediate(made);
            m_Made.Clear();
            Time.timeScale = 1f;
        }

        public static byte[] Rgb(int r, int g, int b)
        {
            return new byte[] { (byte)r, (byte)g, (byte)b, 255 };
        }

        // The atlas pixel at (x, y) from the top-left: flat cells in rows 0-31, a ramp at (0..15, 32..47).
        public static byte[] AtlasPixel(int x, int y)
        {
            if (y < 16)
                return kRow0[x / 16];
            if (y < 32)
                return kRow1[x / 16];
            if (y < 48 && x < 16)
                return Rgb(16 * x, 16 * (y - 32), 128);
            return new byte[] { 0, 0, 0, 0 };
        }

        protected Texture2D Atlas()
        {
            Texture2D texture = Keep(new Texture2D(64, 64, TextureFormat.ARGB32, false));
            var rgba = new byte[64 * 64 * 4];
            for (int row = 0; row < 64; ++row)
                for (int x = 0; x < 64; ++x)
                    Array.Copy(AtlasPixel(x, 63 - row), 0, rgba, (row * 64 + x) * 4, 4);
            Assert.IsTrue(GraphicsProbe.SetTexturePixels(texture, rgba));
            texture.filterMode = FilterMode.Point;
            texture.wrapMode = TextureWrapMode.Clamp;
            texture.Apply(false, false);
            return texture;
        }

        protected Material SpriteMaterial(Texture texture)
        {
            Material material = Keep(new Material(kSpriteShader));
            material.mainTexture = texture;
            return material;
        }

        protected GameObject Made(string name)
        {
            GameObject go = Keep(new GameObject(name));
            go.layer = kLayer;
            return go;
        }

        // An own-mesh sprite drawn with the material.
        protected T OwnMeshSprite<T>(string name, Material material) where T : SpriteRoot
        {
            GameObject go = Made(name);
            MeshRenderer renderer = (MeshRenderer)go.AddComponent(typeof(MeshRenderer));
            renderer.sharedMaterial = material;
            return (T)go.AddComponent(typeof(T));
        }

        protected SpriteBatcher Batcher(Material material)
        {
            GameObject go = Made("Batcher");
            SkinnedMeshRenderer renderer = (SkinnedMeshRenderer)go.AddComponent(typeof(SkinnedMeshRenderer));
            renderer.sharedMaterial = material;
            return (SpriteBatcher)go.AddComponent(typeof(SpriteBatcher));
        }

        // A region sprite switched to the batcher; it writes its quad when it starts.
        protected RegionSprite Batched(SpriteBatcher batcher, string name, int drawLayer)
        {
            RegionSprite sprite = (RegionSprite)Made(name).AddComponent(typeof(RegionSprite));
            sprite.Managed = true;
            sprite.batcher = batcher;
            sprite.drawLayer = drawLayer;
            sprite.width = 2f;
            sprite.height = 2f;
            batcher.AddSprite(sprite);
            return sprite;
        }

        protected static void Frames(int count, float seconds = 1f / 60f)
        {
            SpriteProbe.Frames(count, seconds);
        }

        // The lines logged since the test began.
        protected static List<string> Logged()
        {
            var lines = new List<string>();
            for (int i = 0; i < Probe.LogCount(); ++i)
                lines.Add(Probe.LogMessageAt(i));
            return lines;
        }
    }
}
