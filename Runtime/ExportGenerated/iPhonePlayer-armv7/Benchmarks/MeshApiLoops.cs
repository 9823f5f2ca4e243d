using System;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost.Benchmarks
{
    // Managed ends of the material and mesh benchmarks.
    public static class MeshApiLoops
    {
        private const int kVertices = 10000;
        private static readonly Vector3[] s_Positions = MakePositions();
        private static readonly float[] s_Floats = new float[kVertices * 3];
        private static readonly float[] s_Target = new float[kVertices * 3];

        private static Vector3[] MakePositions()
        {
            var positions = new Vector3[kVertices];
            for (int i = 0; i < kVertices; i++)
                positions[i] = new Vector3(i, i * 0.5f, -i);
            return positions;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptySetColor(Material self, string propertyName, ref Color color);

        public static float SetColorByName(Material material, int n)
        {
            var color = new Color(0.25f, 0.5f, 0.75f, 1f);
            for (int i = 0; i < n; i++)
                material.SetColor("_Color", color);
            return color.r;
        }

        public static float EmptySetColorByName(Material material, int n)
        {
            var color = new Color(0.25f, 0.5f, 0.75f, 1f);
            for (int i = 0; i < n; i++)
                EmptySetColor(material, "_Color", ref color);
            return color.r;
        }

        public static int VerticesSetGet(Mesh mesh)
        {
            mesh.vertices = s_Positions;
            return mesh.vertices.Length;
        }

        // The same bytes in and out: one copy into place, one into a new array.
        public static int BlockCopySetGet(Mesh mesh)
        {
            int bytes = kVertices * 12;
            Buffer.BlockCopy(s_Floats, 0, s_Target, 0, bytes);
            var copy = new float[kVertices * 3];
            Buffer.BlockCopy(s_Target, 0, copy, 0, bytes);
            return copy.Length;
        }
    }
}
