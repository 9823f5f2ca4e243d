using System.Collections.Generic;
using VantleEngine;

namespace Sonority
{
    // The base of every node of a sound tree: its children, its voices (one per target object, cloned once at
    // initialisation), the context it hands its children each frame, and its fader.
    public class SoundComponent : MonoBehaviour, IEventListener
    {
        [System.NonSerialized] public List<SoundComponent> children = new List<SoundComponent>();
        [System.NonSerialized] public EventListener listener;
        // The event manager this component answers for, so that it leaves it when it goes.
        [System.NonSerialized] private AudioEventManager registeredWith;
        [System.NonSerialized] private string registeredName;
        [System.NonSerialized] public ComponentInstance[] instances;
        [System.NonSerialized] public GameObject instanceHolder;
        [System.NonSerialized] public System.Random random = new System.Random();
        [System.NonSerialized] public PlaybackContext context = new PlaybackContext();
        [System.NonSerialized] public Fader fader = new Fader();
        [System.NonSerialized] public ComponentInstance currentInstance;
        public int maxInstances = 1;
        [System.NonSerialized] public bool isClone;
        [System.NonSerialized] public bool isPlaying;
        public int delaySamples;
        public float volume = 1f;
        [System.NonSerialized] public float volumeOffset;
        public float volumeScale = 1f;
        public float randomVolume;
        public float fadeInTime;
        public float fadeInCurve = 0.5f;
        public float fadeOutTime;
        public float fadeOutCurve = 0.5f;
        public bool ignoreParentVolume;
        public float pitch = 1f;
        [System.NonSerialized] public float pitchOffset;
        public float randomPitch;
        public bool ignoreParentPitch;
        public bool override3D;
        public int priority = 128;
        public float panLevel = 1f;
        public float spread;
        public float dopplerLevel = 1f;
        public float pan;
        public float maxDistance = 500f;
        public float minDistance = 1f;
        public int rolloffMode;
        public bool overridePan;
        public bool mute;
        public int stealing;

        public bool OnEvent(EventRecord record)
        {
            return HandleEvent(record);
        }

        // The last trigger kind run on this component and its value, which scales the component's volume.
        [System.NonSerialized] public int lastTriggerKind;

        public virtual void HandleTrigger(int kind, float value)
        {
            lastTriggerKind = kind;
            volumeScale = value;
        }

        public virtual bool HandleEvent(EventRecord record)
        {
            GameObject target = record.targetObject;
            if (target == null)
                return false;
            ComponentInstance voice = null;
            switch (record.action)
            {
            case EventAction.Play:
                voice = AcquireInstance(target);
                if (voice != null)
                {
                    SoundComponent component = voice.component;
                    component.Play(voice);
                    if (component.randomPitch > 0f)
                        component.pitchOffset =
                            (float)(random.NextDouble() * 2.0 * component.randomPitch - component.randomPitch);
                    if (component.randomVolume > 0f)
                        component.volumeOffset = (float)(random.NextDouble() * component.randomVolume);
                    component.fader.Reset(0f);
                    component.fader.Start(AudioClock.GetTime(), 1f, fadeInTime, fadeInCurve);
                }
                break;
            case EventAction.Stop:
                voice = FindInstance(target);
                if (voice != null)
                {
                    voice.component.fader.Start(AudioClock.GetTime(), 0f, fadeOutTime, fadeOutCurve);
                    voice.component.Stop(false);
                    voice.component.UpdateTree(context);
                }
                break;
            case EventAction.Pause:
            case EventAction.Unpause:
                voice = FindInstance(target);
                if (voice != null)
                    voice.component.Pause(record.action == EventAction.Pause);
                break;
            case EventAction.SetVolume:
                voice = FindInstance(target);
                if (voice != null)
                    voice.component.volume = (float)record.parameter;
                break;
            case EventAction.SetPitch:
                voice = FindInstance(target);
                if (voice != null)
                    voice.component.pitch = (float)record.parameter;
                break;
            case EventAction.FadeIn:
                voice = FindInstance(target);
                if (voice != null)
                    voice.component.fader.Start(AudioClock.GetTime(), 1f, fadeInTime, fadeInCurve);
                break;
            case EventAction.FadeOut:
                voice = FindInstance(target);
                if (voice != null)
                    voice.component.fader.Start(AudioClock.GetTime(), 0f, fadeOutTime, fadeOutCurve);
                break;
            }
            if (voice == null)
                voice = FindInstance(target);
            if (voice == null)
                return false;
            return HandleEventExtension(record, voice);
        }

        // Once per frame from the root down (the engine's own per-frame message takes no arguments).
        public virtual bool UpdateTree(PlaybackContext parent)
        {
            PlaybackContext own = context;
            float newVolume = ignoreParentVolume ? volume : parent.volume * volume;
            newVolume -= volumeOffset;
            newVolume *= fader.Evaluate(AudioClock.GetTime());
            own.volume = newVolume * volumeScale;
            own.pitch = (ignoreParentPitch ? pitch : parent.pitch * pitch) + pitchOffset;
            own.priority = parent.priority;
            own.pan = overridePan ? pan : parent.pan;
            if (override3D)
            {
                own.panLevel = panLevel;
                own.spread = spread;
                own.dopplerLevel = dopplerLevel;
                own.minDistance = minDistance;
                own.maxDistance = maxDistance;
                own.rolloffMode = rolloffMode;
            }
            else
            {
                own.panLevel = parent.panLevel;
                own.spread = parent.spread;
                own.dopplerLevel = parent.dopplerLevel;
                own.minDistance = parent.minDistance;
                own.maxDistance = parent.maxDistance;
                own.rolloffMode = parent.rolloffMode;
            }
            own.depth = parent.depth + 1;
            bool playing = false;
            List<SoundComponent> below = children;
            int count = below.Count;
            for (int i = 0; i < count; i++)
                playing |= below[i].UpdateTree(own);
            ComponentInstance[] voices = instances;
            if (voices != null)
                for (int i = 0; i < voices.Length; i++)
                {
                    SoundComponent clone = CloneOf(voices[i]);
                    if (!ReferenceEquals(clone, null))
                        playing |= clone.UpdateTree(own);
                }
            isPlaying = playing;
            return playing;
        }

        // The clone component of a voice, or none; only the managed reference is tested, so the per-frame update
        // makes no engine call for it.
        public static SoundComponent CloneOf(ComponentInstance voice)
        {
            if (voice == null)
                return null;
            SoundComponent component = voice.component;
            return !ReferenceEquals(component, null) && component.isClone ? component : null;
        }

        public virtual bool HasReachedEnd()
        {
            for (int i = 0; i < children.Count; i++)
                if (children[i].IsPlaying() && children[i].HasReachedEnd())
                    return true;
            return false;
        }

        public virtual int RemainingSamples()
        {
            int largest = 0;
            bool any = false;
            for (int i = 0; i < children.Count; i++)
                if (children[i].IsPlaying())
                {
                    int remaining = children[i].RemainingSamples();
                    if (!any || remaining > largest)
                        largest = remaining;
                    any = true;
                }
            return largest;
        }

        public virtual bool IsOneShot()
        {
            for (int i = 0; i < children.Count; i++)
                if (children[i].IsOneShot())
                    return true;
            return false;
        }

        public virtual bool IsPlaying()
        {
            fader.Evaluate(AudioClock.GetTime());
            if (!fader.IsDone())
                return true;
            return isPlaying;
        }

        public virtual bool HandleEventExtension(EventRecord record, ComponentInstance instance)
        {
            return true;
        }

        public virtual void Pause(bool pause)
        {
            for (int i = 0; i < children.Count; i++)
                children[i].Pause(pause);
        }

        public virtual void Stop(bool includeClones)
        {
            for (int i = 0; i < children.Count; i++)
                children[i].Stop(includeClones);
            if (includeClones && instances != null)
                for (int i = 0; i < instances.Length; i++)
                {
                    ComponentInstance voice = instances[i];
                    if (voice != null && voice.component != null && voice.component.isClone)
                        voice.component.Stop(includeClones);
                }
        }

        public virtual bool Play(ComponentInstance instance)
        {
            for (int i = 0; i < children.Count; i++)
                children[i].Play(instance);
            currentInstance = instance;
            isPlaying = true;
            return true;
        }

        public virtual void ApplySettings()
        {
            context.panLevel = panLevel;
            context.spread = spread;
            context.dopplerLevel = dopplerLevel;
            context.minDistance = minDistance;
            context.maxDistance = maxDistance;
            context.rolloffMode = rolloffMode;
            context.pan = pan;
        }

        public void Initialise(bool asClone)
        {
            if (asClone)
            {
                RemoveEventListener(gameObject);
                maxInstances = 0;
            }
            else
            {
                instances = new ComponentInstance[maxInstances > 1 ? maxInstances : 1];
                instances[0] = OwnVoice();
                listener = gameObject.GetComponent<EventListener>();
                bool registered = false;
                if (listener != null && listener.eventName != null && listener.eventName != "" &&
                    listener.eventName != Texts.UnsetEventName)
                {
                    AudioEventManager manager = AudioEventManager.Instance;
                    if (manager != null && manager.AddListener(this, listener.eventName))
                    {
                        registeredWith = manager;
                        registeredName = listener.eventName;
                    }
                    registered = true;
                }
                if (registered && maxInstances > 1)
                {
                    instanceHolder = MakeHolder();
                    for (int i = 1; i < maxInstances; i++)
                    {
                        instances[i] = CloneVoice();
                        if (instances[i] != null)
                            instances[i].component.fader.Reset(1f);
                    }
                    instanceHolder.transform.parent = transform;
                }
                if (registered)
                {
                    override3D = true;
                    overridePan = true;
                }
            }
            fader.Reset(1f);
            ApplySettings();
            InitialiseChildren(asClone);
        }

        // A manager that outlives the level must not keep answering with a destroyed component.
        protected virtual void OnDestroy()
        {
            if (registeredWith != null)
                registeredWith.RemoveListener(this, registeredName);
            registeredWith = null;
        }

        private ComponentInstance OwnVoice()
        {
            var voice = new ComponentInstance();
            voice.instanceObject = gameObject;
            voice.owner = this;
            voice.component = this;
            return voice;
        }

        private static GameObject MakeHolder()
        {
            var holder = new GameObject(Texts.InstanceHolderName);
            holder.hideFlags = HideFlags.HideInHierarchy;
            return holder;
        }

        private static void RemoveEventListener(GameObject target)
        {
            EventListener found = target.GetComponent<EventListener>();
            if (found != null)
                DestroyImmediate(found);
        }

        // A copy of the own GameObject under the holder, its component a clone voice.
        private ComponentInstance CloneVoice()
        {
            var copy = Instantiate(gameObject, transform.position, transform.rotation) as GameObject;
            if (copy == null)
                return null;
            SoundComponent component = copy.GetComponent<SoundComponent>();
            var voice = new ComponentInstance();
            voice.instanceObject = copy;
            voice.owner = this;
            voice.component = component;
            component.isClone = true;
            RemoveEventListener(copy);
            component.maxInstances = 0;
            component.InitialiseChildren(true);
            if (instanceHolder != null)
                copy.transform.parent = instanceHolder.transform;
            component.ApplySettings();
            return voice;
        }

        public void InitialiseChildren(bool asClone)
        {
            Transform own = transform;
            int count = own.childCount;
            for (int i = 0; i < count; i++)
            {
                SoundComponent child = own.GetChild(i).GetComponent<SoundComponent>();
                if (child != null)
                {
                    child.Initialise(asClone);
                    children.Add(child);
                }
            }
        }

        public SoundComponent[] GetChildComponents()
        {
            Transform own = transform;
            var found = new SoundComponent[own.childCount];
            for (int i = 0; i < found.Length; i++)
            {
                SoundComponent child = own.GetChild(i).GetComponent<SoundComponent>();
                found[i] = child != null ? child : null;
            }
            return found;
        }

        public void SetMaxInstances(int count)
        {
            if (count < 1)
                count = 1;
            maxInstances = count;
            if (instances == null)
                return;
            System.Array.Resize(ref instances, count);
            if (count > 1)
            {
                if (instanceHolder != null)
                    DestroyImmediate(instanceHolder);
                instanceHolder = MakeHolder();
            }
            if (instanceHolder == null)
            {
                // A single voice with nowhere to hold a clone plays on the component itself.
                instances[0] = OwnVoice();
                return;
            }
            for (int i = 0; i < count; i++)
                instances[i] = CloneVoice();
            instanceHolder.transform.parent = transform;
        }

        public ComponentInstance AcquireInstance(GameObject target)
        {
            if (instances == null)
                return null;
            ComponentInstance voice;
            if (CountPlayingInstances() < maxInstances)
            {
                voice = FirstFreeInstance();
            }
            else
            {
                switch (stealing)
                {
                case 0: voice = StealEarliest(); break;
                case 1: voice = StealLatest(); break;
                case 2: voice = StealFarthest(); break;
                default: voice = null; break;
                }
            }
            if (voice != null)
            {
                voice.startTime = AudioClock.GetTime();
                voice.target = target;
            }
            return voice;
        }

        public ComponentInstance FindInstance(GameObject target)
        {
            if (instances == null)
                return null;
            for (int i = 0; i < instances.Length; i++)
                if (instances[i] != null && instances[i].target == target)
                    return instances[i];
            return null;
        }

        public ComponentInstance FirstFreeInstance()
        {
            if (instances == null)
                return null;
            for (int i = 0; i < instances.Length; i++)
                if (instances[i] != null && instances[i].component != null && !instances[i].component.IsPlaying())
                    return instances[i];
            return null;
        }

        public int CountPlayingInstances()
        {
            int count = 0;
            if (instances != null)
                for (int i = 0; i < instances.Length; i++)
                    if (instances[i] != null && instances[i].component != null && instances[i].component.IsPlaying())
                        count++;
            return count;
        }

        public ComponentInstance StealEarliest()
        {
            ComponentInstance best = null;
            if (instances != null)
                for (int i = 0; i < instances.Length; i++)
                    if (instances[i] != null && (best == null || instances[i].startTime < best.startTime))
                        best = instances[i];
            if (best != null)
            {
                best.component.Stop(false);
                best.component.UpdateTree(context);
            }
            return best;
        }

        public ComponentInstance StealLatest()
        {
            if (instances == null)
                return null;
            ComponentInstance best = instances[0];
            float latest = 0f;
            for (int i = 0; i < instances.Length; i++)
                if (instances[i] != null && instances[i].startTime > latest)
                {
                    best = instances[i];
                    latest = best.startTime;
                }
            if (best != null)
            {
                best.component.Stop(false);
                best.component.UpdateTree(context);
            }
            return best;
        }

        public ComponentInstance StealFarthest()
        {
            if (instances == null)
                return null;
            ComponentInstance best = instances[0];
            Camera main = Camera.main;
            if (main != null)
            {
                Vector3 eye = main.transform.position;
                float farthest = 0f;
                for (int i = 0; i < instances.Length; i++)
                {
                    ComponentInstance voice = instances[i];
                    if (voice == null || voice.target == null)
                        continue;
                    float distance = Vector3.Distance(voice.target.transform.position, eye);
                    if (distance > farthest)
                    {
                        best = voice;
                        farthest = distance;
                    }
                }
            }
            if (best != null)
                best.component.Stop(false);
            return best;
        }

        public void FadeIn(float seconds)
        {
            float now = AudioClock.GetTime();
            fader.Start(now, 1f, seconds, 0.5f);
            if (instances == null)
                return;
            for (int i = 0; i < instances.Length; i++)
                if (instances[i] != null && instances[i].component != null && instances[i].component.isClone)
                    instances[i].component.fader.Start(now, 1f, seconds, fadeInCurve);
        }

        public void FadeOut(float seconds)
        {
            float now = AudioClock.GetTime();
            fader.Start(now, 0f, seconds, fadeOutCurve);
            if (instances == null)
                return;
            for (int i = 0; i < instances.Length; i++)
                if (instances[i] != null && instances[i].component != null && instances[i].component.isClone)
                    instances[i].component.fader.Start(now, 0f, seconds, fadeOutCurve);
        }

        public bool HasEventListener()
        {
            return listener != null;
        }

        public GameObject GetCurrentTarget()
        {
            return currentInstance != null ? currentInstance.target : null;
        }

        public PlaybackContext GetContext() { return context; }
        public float GetVolume() { return volume; }
        public void SetVolume(float value) { volume = value; }
        public float GetPitch() { return pitch; }
        public void SetPitch(float value) { pitch = value; }
        public bool GetMute() { return mute; }
        public void SetMute(bool value) { mute = value; }
        public int GetDelaySamples() { return delaySamples; }
        public void SetDelaySamples(int value) { delaySamples = value; }
        public void SetVolumeScale(float value) { volumeScale = value; }
    }
}
