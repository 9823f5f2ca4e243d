using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public sealed class ParticleAnimator : Component
    {
        // Exactly five colours, from a particle's birth to its death.
        public extern Color[] colorAnimation
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
