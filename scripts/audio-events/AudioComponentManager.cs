using System.Collections.Generic;
using VantleEngine;

namespace Sonority
{
    // The root of the sound trees in a scene: initialises them, updates them each frame and finds their
    // components by path name ("Sound/Engine/Hum").
    public class AudioComponentManager : MonoBehaviour
    {
        [System.NonSerialized] public List<SoundComponent> roots = new List<SoundComponent>();
        [System.NonSerialized] public List<SoundComponent> unused = new List<SoundComponent>();
        [System.NonSerialized] public Dictionary<string, ClipComponent> clipsByName =
            new Dictionary<string, ClipComponent>();
        [System.NonSerialized] public Dictionary<string, SoundComponent> componentsByName =
            new Dictionary<string, SoundComponent>();
        [System.NonSerialized] public PlaybackContext rootContext = new PlaybackContext();
        public bool keepAcrossLevels = true;

        public static AudioComponentManager instance;

        public static AudioComponentManager GetInstance()
        {
            return instance;
        }

        public static bool FindInstance()
        {
            if (instance == null)
            {
                Object[] objects = FindObjectsOfType(typeof(GameObject));
                for (int i = 0; i < objects.Length; i++)
                {
                    var candidate = objects[i] as GameObject;
                    AudioComponentManager found =
                        candidate != null ? candidate.GetComponent<AudioComponentManager>() : null;
                    if (found != null)
                    {
                        instance = found;
                        break;
                    }
                }
            }
            return instance != null;
        }

        private void Start()
        {
            Startup();
        }

        private void Update()
        {
            UpdateAll();
        }

        private void OnApplicationPause(bool pause)
        {
            PauseAll(pause);
        }

        private void OnDisable()
        {
            StopAll();
        }

        public void Startup()
        {
            instance = this;
            RegisterRoots();
            if (keepAcrossLevels)
            {
                DontDestroyOnLoad(gameObject);
                AudioLog.Log(Texts.ManagerKeptAcrossLevels, 2);
            }
            else
            {
                AudioLog.Log(Texts.ManagerPerLevel, 2);
            }
        }

        public void UpdateAll()
        {
            AudioClock.Hold();
            try
            {
                for (int i = 0; i < roots.Count; i++)
                {
                    rootContext.Reset();
                    roots[i].UpdateTree(rootContext);
                }
            }
            finally
            {
                AudioClock.Release();
            }
        }

        public void StopAll()
        {
            AudioLog.Log(Texts.StoppingAll, 2);
            for (int i = 0; i < roots.Count; i++)
                if (roots[i] != null)
                    roots[i].Stop(true);
        }

        public void PauseAll(bool pause)
        {
            AudioLog.Log(Texts.Pausing + pause, 2);
            for (int i = 0; i < roots.Count; i++)
                if (roots[i] != null)
                    roots[i].Pause(pause);
        }

        public void RegisterRoots()
        {
            roots.Clear();
            Transform own = transform;
            int count = own.childCount;
            for (int i = 0; i < count; i++)
            {
                SoundComponent root = own.GetChild(i).GetComponent<SoundComponent>();
                if (root == null)
                    continue;
                root.Initialise(false);
                roots.Add(root);
            }
            componentsByName.Clear();
            for (int i = 0; i < count; i++)
                RegisterTree(own.GetChild(i).GetComponent<SoundComponent>(), Texts.RootPrefix);
        }

        public void RegisterTree(SoundComponent component, string prefix)
        {
            if (component == null)
                return;
            string key = prefix + Texts.Separator + component.name;
            if (!componentsByName.ContainsKey(key))
                componentsByName.Add(key, component);
            var clip = component as ClipComponent;
            if (clip != null && !clipsByName.ContainsKey(key))
                clipsByName.Add(key, clip);
            SoundComponent[] below = component.GetChildComponents();
            for (int i = 0; i < below.Length; i++)
                RegisterTree(below[i], key);
        }

        public SoundComponent[] GetRootComponents()
        {
            var found = new List<SoundComponent>();
            Transform own = transform;
            for (int i = 0; i < own.childCount; i++)
            {
                SoundComponent root = own.GetChild(i).GetComponent<SoundComponent>();
                if (root != null)
                    found.Add(root);
            }
            return found.ToArray();
        }

        public SoundComponent GetComponentByName(string path)
        {
            SoundComponent found;
            if (path == null || !componentsByName.TryGetValue(path, out found))
                return null;
            return found;
        }

        // Runs a named component's handler of trigger kind 1 (normal time) or 6 (slow time) with a value;
        // nothing when no manager or no such component exists.
        public static void TriggerNamedOnKind1(string name, float value)
        {
            TriggerNamed(name, 1, value);
        }

        public static void TriggerNamedOnKind6(string name, float value)
        {
            TriggerNamed(name, 6, value);
        }

        private static void TriggerNamed(string name, int kind, float value)
        {
            if (!FindInstance())
                return;
            SoundComponent found = GetInstance().GetComponentByName(name);
            if (found != null)
                found.HandleTrigger(kind, value);
        }

        public void FadeInComponent(string path, float seconds)
        {
            SoundComponent found = GetComponentByName(path);
            if (found != null)
                found.FadeIn(seconds);
        }

        public void FadeOutComponent(string path, float seconds)
        {
            SoundComponent found = GetComponentByName(path);
            if (found != null)
                found.FadeOut(seconds);
        }

        public void LoadComponent(string resourcePath, string parentPath)
        {
            SoundComponent parent = GetComponentByName(parentPath);
            if (parent == null)
            {
                AudioLog.Log(Texts.UnknownParent + parentPath + Texts.PathEnd, 0);
                return;
            }
            Object resource = resourcePath != null ? Resources.Load(resourcePath) : null;
            if (resource == null)
            {
                AudioLog.Log(Texts.MissingResource + resourcePath + Texts.MissingResourceEnd, 0);
                return;
            }
            var loaded = Instantiate(resource) as GameObject;
            if (loaded == null)
            {
                AudioLog.Log(Texts.MissingResource + resourcePath + Texts.MissingResourceEnd, 0);
                return;
            }
            loaded.name = loaded.name.Replace(Texts.CloneSuffix, "");
            loaded.transform.parent = parent.transform;
            AddRoot(loaded);
            AudioLog.Log(Texts.Loaded + resourcePath + Texts.PathEnd, 2);
        }

        public void AttachComponentToGameObject(GameObject attached, string parentPath)
        {
            SoundComponent parent = GetComponentByName(parentPath);
            if (parent == null)
            {
                AudioLog.Log(Texts.UnknownParent + parentPath + Texts.PathEnd, 0);
                return;
            }
            if (attached == null)
            {
                AudioLog.Log(Texts.NothingToAttach, 0);
                return;
            }
            attached.name = attached.name.Replace(Texts.CloneSuffix, "");
            attached.transform.parent = parent.transform;
            AddRoot(attached);
            AudioLog.Log(Texts.Attached + attached.name + Texts.PathEnd, 2);
        }

        private void AddRoot(GameObject arrived)
        {
            SoundComponent root = arrived.GetComponent<SoundComponent>();
            if (root == null)
                return;
            root.Initialise(false);
            roots.Add(root);
        }

        public void UnloadComponent(string path)
        {
            if (path == null || !componentsByName.ContainsKey(path))
            {
                AudioLog.Log(Texts.UnknownPath + path + Texts.PathEnd, 0);
                return;
            }
            SoundComponent found = componentsByName[path];
            if (found == null)
            {
                AudioLog.Log(Texts.UnknownPath + path + Texts.NotASoundComponent, 0);
                return;
            }
            roots.Remove(found);
            DestroyObject(found.gameObject);
            Resources.UnloadUnusedAssets();
            AudioLog.Log(Texts.Unloaded + path + Texts.PathEnd, 2);
        }

        public void SetClip(string path, AudioClip clip, GameObject target)
        {
            if (clip == null || path == null)
                return;
            ClipComponent found;
            if (clipsByName.TryGetValue(path, out found) && found != null)
                found.SetAudioClip(clip, target);
        }

        public void LoadClip(string path, string resourcePath, GameObject target)
        {
            ClipComponent found;
            if (path == null || !clipsByName.TryGetValue(path, out found) || found == null)
                return;
            found.SetAudioClip(Resources.Load(resourcePath, typeof(AudioClip)) as AudioClip, target);
        }

        public void SetTimeSource(ITimeSource source)
        {
            AudioClock.timeSource = source;
        }
    }

    // The middleware's messages, each level switched on by a scene setting.
    public class AudioLog : MonoBehaviour
    {
        public bool unused;
        public bool logErrors;
        public bool logWarnings;
        public bool logInformation;

        private static AudioLog instance;

        public static AudioLog Instance
        {
            get
            {
                if (instance == null && AudioComponentManager.FindInstance())
                {
                    GameObject holder = AudioComponentManager.GetInstance().gameObject;
                    instance = holder.GetComponent<AudioLog>();
                    if (instance == null)
                        instance = holder.AddComponent(typeof(AudioLog)) as AudioLog;
                }
                return instance;
            }
        }

        public static void Log(string message, int level)
        {
            AudioLog log = Instance;
            if (log == null)
                return;
            if (level == 0 && log.logErrors)
                Debug.LogError(Texts.LogPrefix + message);
            else if (level == 1 && log.logWarnings)
                Debug.LogWarning(Texts.LogPrefix + message);
            else if (level == 2 && log.logInformation)
                Debug.Log(Texts.LogPrefix + message);
        }
    }
}
