using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public sealed class MeshFilter : Component
    {
        // Reading gives a mesh private to this filter, copied from the shared mesh on first access.
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
