using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // Particle systems (Runtime/Mono/Host/ParticleProbes.cpp).
    internal static partial class Probe
    {
        // Bit 0 playing, bit 1 stopped, bit 2 in the playing list.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ParticleState(ParticleSystem system);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ParticleCount(ParticleSystem system);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StepParticles(float deltaTime);
    }
}
