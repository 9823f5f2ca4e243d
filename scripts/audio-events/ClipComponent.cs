using VantleEngine;

namespace Sonority
{
    // The leaf of a sound tree: plays one clip on its own audio source, writing the volume, pitch and 3D
    // settings the tree computed into the source whenever they change.
    public class ClipComponent : SoundComponent
    {
        public enum ClipState
        {
            PlayRequested = 0,
            Playing = 1,
            Stopping = 2,
            Stopped = 3,
            Paused = 4,
        }

        [System.NonSerialized] public AudioSource source;
        public AudioClip clip;
        [System.NonSerialized] public ClipState state = ClipState.Stopped;
        [System.NonSerialized] public bool playIssued;
        [System.NonSerialized] private Transform ownTransform;
        public float unusedSetting;
        public bool loop;
        public bool disabled;

        public override bool Play(ComponentInstance instance)
        {
            if (disabled)
                return true;
            state = ClipState.Stopped;
            playIssued = false;
            currentInstance = instance;
            delaySamples = instance != null && instance.owner != null ? instance.owner.delaySamples : 0;
            state = ClipState.PlayRequested;
            FollowTarget();
            return true;
        }

        public override void Stop(bool includeClones)
        {
            base.Stop(includeClones);
            if (state == ClipState.Stopping)
                return;
            fader.Evaluate(AudioClock.GetTime());
            if (!fader.IsDone())
            {
                state = ClipState.Stopping;
            }
            else
            {
                if (source != null)
                    source.Stop();
                state = ClipState.Stopped;
            }
        }

        public override void Pause(bool pause)
        {
            if (pause)
            {
                state = ClipState.Paused;
                if (source != null)
                    source.Pause();
            }
            else if (state == ClipState.Paused)
            {
                if (source != null)
                    source.Play();
                state = ClipState.PlayRequested;
            }
        }

        public override bool IsPlaying()
        {
            return state != ClipState.Stopped;
        }

        public override bool IsOneShot()
        {
            return !loop;
        }

        public override int RemainingSamples()
        {
            if (clip == null || source == null)
                return -1;
            return clip.samples - source.timeSamples;
        }

        public override bool HasReachedEnd()
        {
            return clip != null && source != null && source.time == clip.length;
        }

        public override void ApplySettings()
        {
            // Read with the settings: the first play, which may come in a race frame, then makes no wrapper.
            ownTransform = transform;
            source = gameObject.GetComponent<AudioSource>();
            if (source == null)
                source = gameObject.AddComponent(typeof(AudioSource)) as AudioSource;
            else
                AudioLog.Log(Texts.SourceAlreadyThere + name, 0);
            if (source != null)
            {
                source.clip = clip;
                source.playOnAwake = false;
                source.loop = loop;
                source.enabled = true;
                source.minDistance = minDistance;
                source.maxDistance = maxDistance;
                source.priority = priority;
            }
            state = ClipState.Stopped;
        }

        // Once per frame from the parent; the base tree update is not used.
        public override bool UpdateTree(PlaybackContext parent)
        {
            if (IsPlaying() && source != null)
            {
                switch (state)
                {
                case ClipState.PlayRequested:
                    if (source.isPlaying)
                    {
                        state = ClipState.Playing;
                    }
                    else if (!playIssued)
                    {
                        // A negative delay plays at once.
                        source.Play(delaySamples > 0 ? (ulong)delaySamples : 0);
                        playIssued = true;
                    }
                    break;
                case ClipState.Playing:
                    if (!source.isPlaying)
                    {
                        if (source.loop)
                            Play(currentInstance);
                        else
                            Stop(false);
                    }
                    break;
                case ClipState.Stopping:
                    if (fader.current == fader.target)
                    {
                        source.Stop();
                        state = ClipState.Stopped;
                    }
                    break;
                }
                UpdateSource(parent);
            }
            isPlaying = false;
            if (instances != null)
                for (int i = 0; i < instances.Length; i++)
                {
                    SoundComponent clone = CloneOf(instances[i]);
                    if (!ReferenceEquals(clone, null) && clone.IsPlaying())
                        isPlaying |= clone.UpdateTree(parent);
                }
            if (state != ClipState.Stopped)
                isPlaying = true;
            return isPlaying;
        }

        public void UpdateSource(PlaybackContext parent)
        {
            if (source == null || !source.isPlaying)
                return;
            float newVolume = (parent.volume * volume - volumeOffset) * fader.Evaluate(AudioClock.GetTime()) * volumeScale;
            if (source.volume != newVolume)
                source.volume = newVolume;
            float newPitch = parent.pitch * pitch + pitchOffset;
            if (source.pitch != newPitch)
                source.pitch = newPitch;
            float newPan = overridePan ? pan : parent.pan;
            if (source.pan != newPan)
                source.pan = newPan;
            if (override3D)
                Write3D(minDistance, maxDistance, priority, rolloffMode, panLevel, spread, dopplerLevel);
            else
                Write3D(parent.minDistance, parent.maxDistance, parent.priority, parent.rolloffMode, parent.panLevel,
                        parent.spread, parent.dopplerLevel);
            FollowTarget();
        }

        private void Write3D(float min, float max, int newPriority, int rolloff, float level, float newSpread,
                             float doppler)
        {
            if (source.minDistance != min)
                source.minDistance = min;
            if (source.maxDistance != max)
                source.maxDistance = max;
            if (source.priority != newPriority)
                source.priority = newPriority;
            if ((int)source.rolloffMode != rolloff)
                source.rolloffMode = (AudioRolloffMode)rolloff;
            if (source.panLevel != level)
                source.panLevel = level;
            if (source.spread != newSpread)
                source.spread = newSpread;
            if (source.dopplerLevel != doppler)
                source.dopplerLevel = doppler;
        }

        public void FollowTarget()
        {
            if (currentInstance == null)
                return;
            GameObject target = currentInstance.target;
            // The source is on the component's own GameObject, so moving it moves both.
            if (target != null)
            {
                if (ownTransform == null)
                    ownTransform = transform;
                ownTransform.position = target.transform.position;
            }
            else
            {
                AudioLog.Log(Texts.TargetGone + name + Texts.TargetGoneEnd, 1);
            }
        }

        public void SetAudioClip(AudioClip newClip, GameObject target)
        {
            if (instances == null)
                return;
            for (int i = 0; i < instances.Length; i++)
            {
                ComponentInstance voice = instances[i];
                if (voice == null)
                    continue;
                var component = voice.component as ClipComponent;
                if (component == null)
                    continue;
                if (target == null || target == voice.target)
                {
                    component.clip = newClip;
                    if (component.source != null)
                        component.source.clip = newClip;
                }
            }
        }

        public ClipState GetState()
        {
            return state;
        }

        public void ResetState()
        {
            state = ClipState.Stopped;
            playIssued = false;
        }
    }
}
