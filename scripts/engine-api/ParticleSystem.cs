using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public sealed class ParticleSystem : Component
    {
        public void Play() { Play(true); }
        public void Stop() { Stop(true); }

        // With children: this system, then the systems of its child transforms depth first; a child without
        // a system is not searched further.
        public void Play(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Play();
                return;
            }
            ParticleSystem[] systems = CollectParticleSystems(this);
            if (systems == null)
                return;
            foreach (ParticleSystem system in systems)
                system.Internal_Play();
        }

        public void Stop(bool withChildren)
        {
            if (!withChildren)
            {
                Internal_Stop();
                return;
            }
            ParticleSystem[] systems = CollectParticleSystems(this);
            if (systems == null)
                return;
            foreach (ParticleSystem system in systems)
                system.Internal_Stop();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Play();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Stop();

        private static ParticleSystem[] CollectParticleSystems(ParticleSystem root)
        {
            if (!root)
                return null;
            List<ParticleSystem> list = new List<ParticleSystem>();
            list.Add(root);
            CollectChildParticleSystems(root.transform, list);
            return list.ToArray();
        }

        private static void CollectChildParticleSystems(Transform transform, List<ParticleSystem> list)
        {
            for (int i = 0; i < transform.childCount; i++)
            {
                Transform child = transform.GetChild(i);
                ParticleSystem system = child.gameObject.GetComponent<ParticleSystem>();
                if (system != null)
                {
                    list.Add(system);
                    CollectChildParticleSystems(child, list);
                }
            }
        }
    }
}
