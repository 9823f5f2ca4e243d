using System.Collections.Generic;
using VantleEngine;

namespace Sonority
{
    // Receives posted events and hands them to the sound components registered under their names, at once or
    // from a queue drained once per frame.
    public class AudioEventManager : MonoBehaviour
    {
        [System.NonSerialized] public Dictionary<string, List<IEventListener>> listeners =
            new Dictionary<string, List<IEventListener>>();
        [System.NonSerialized] public Queue<EventRecord> queue = new Queue<EventRecord>();
        [System.NonSerialized] public List<string> eventNames = new List<string>();
        [System.NonSerialized] public Queue<EventHistoryEntry> history = new Queue<EventHistoryEntry>();
        public bool processImmediately;
        public int historyLimit;

        private static AudioEventManager instance;

        public static AudioEventManager Instance
        {
            get
            {
                if (instance != null)
                    return instance;
                if (!AudioComponentManager.FindInstance())
                    return null;
                GameObject holder = AudioComponentManager.GetInstance().gameObject;
                AudioEventManager found = holder.GetComponent<AudioEventManager>();
                if (found == null)
                    found = holder.AddComponent(typeof(AudioEventManager)) as AudioEventManager;
                instance = found;
                if (instance != null && AudioComponentManager.GetInstance().keepAcrossLevels)
                    DontDestroyOnLoad(instance.gameObject);
                return instance;
            }
        }

        public static bool TryFindInstance()
        {
            if (AudioComponentManager.FindInstance())
            {
                AudioComponentManager manager = AudioComponentManager.GetInstance();
                if (manager.gameObject != null)
                    instance = manager.gameObject.GetComponent<AudioEventManager>();
            }
            return instance != null;
        }

        public bool PostEvent(string eventName, GameObject targetObject)
        {
            return PostEventAction(eventName, EventAction.Play, null, targetObject);
        }

        public bool PostEventAction(string eventName, EventAction action, object parameter, GameObject targetObject)
        {
            var record = new EventRecord();
            record.targetObject = targetObject != null ? targetObject : gameObject;
            record.eventName = eventName;
            record.action = action;
            record.parameter = parameter;
            return Dispatch(record);
        }

        public bool PostParameterEvent(string eventName, string parameterName, float value, GameObject targetObject)
        {
            return PostEventAction(eventName, EventAction.SetParameter, new ParameterData(value, parameterName),
                                   targetObject);
        }

        // Posting without a manager in the scene changes nothing.
        private static bool Dispatch(EventRecord record)
        {
            AudioEventManager manager = Instance;
            return manager != null && manager.DispatchEvent(record);
        }

        public bool DispatchEvent(EventRecord record)
        {
            if (processImmediately)
            {
                ProcessEvent(record);
                RecordEventHistory(record);
                return true;
            }
            if (record.eventName == null || !listeners.ContainsKey(record.eventName))
                return false;
            if (record.targetObject == null)
                record.targetObject = gameObject;
            queue.Enqueue(record);
            record.status = EventStatus.Queued;
            RecordEventHistory(record);
            return true;
        }

        public bool ProcessEvent(EventRecord record)
        {
            List<IEventListener> list;
            if (record.eventName == null || !listeners.TryGetValue(record.eventName, out list))
            {
                AudioLog.Log(Texts.NoListenerForEvent + record.eventName + Texts.NoListenerForEventEnd, 0);
                return false;
            }
            bool result = false;
            for (int i = 0; i < list.Count; i++)
                result = list[i].OnEvent(record);
            return result;
        }

        public void ProcessQueue()
        {
            while (queue.Count > 0)
            {
                EventRecord record = queue.Dequeue();
                record.status = ProcessEvent(record) ? EventStatus.Delivered : EventStatus.Failed;
            }
        }

        private void Update()
        {
            ProcessQueue();
        }

        public bool AddListener(IEventListener listener, string eventName)
        {
            if (listener == null || eventName == null)
            {
                AudioLog.Log(Texts.ListenerOrNameMissing, 0);
                return false;
            }
            List<IEventListener> list;
            if (!listeners.TryGetValue(eventName, out list))
            {
                list = new List<IEventListener>();
                listeners.Add(eventName, list);
            }
            if (!list.Contains(listener))
            {
                list.Add(listener);
                return true;
            }
            AudioLog.Log(Texts.ListenerTwice + listener.GetType().Name + Texts.ListenerTwiceMiddle + eventName, 0);
            return false;
        }

        public bool RemoveListener(IEventListener listener, string eventName)
        {
            List<IEventListener> list;
            if (eventName == null || !listeners.TryGetValue(eventName, out list))
                return false;
            if (list.Remove(listener))
                return true;
            AudioLog.Log(Texts.ListenerNotRegistered, 0);
            return false;
        }

        public void RecordEventHistory(EventRecord record)
        {
            if (historyLimit < 1)
                return;
            var entry = new EventHistoryEntry();
            entry.eventName = record.eventName;
            entry.action = record.action;
            if (record.action == EventAction.SetVolume || record.action == EventAction.SetPitch)
                entry.value = (float)record.parameter;
            else if (record.action == EventAction.SetParameter)
                entry.value = ((ParameterData)record.parameter).value;
            entry.time = AudioClock.GetTime();
            entry.targetObject = record.targetObject;
            entry.targetName = record.targetObject != null ? record.targetObject.name : null;
            entry.record = record;
            if (history.Count > historyLimit)
                history.Dequeue();
            history.Enqueue(entry);
        }

        public int IndexOfEventName(string name)
        {
            int index = eventNames.IndexOf(name);
            return index < 0 ? 0 : index;
        }
    }
}
