using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // The engine side of materials, renderers, meshes and animators (Runtime/Mono/Host/MeshApiProbes.cpp).
    internal static class MeshApiProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int MaterialQueueField(Material material);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] RendererMaterialIDs(Renderer renderer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetRendererMaterialSlots(Renderer renderer, Material[] materials);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] BoneIDs(SkinnedMeshRenderer renderer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int SharedMeshID(MeshFilter filter);
        // Each colour as r | g << 8 | b << 16 | a << 24.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] AnimatorColors(ParticleAnimator animator);
        // The sub-shader the forward loop draws with; -1 for none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ForwardSubShader(Shader shader);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CombineRecordMatches();
    }
}
