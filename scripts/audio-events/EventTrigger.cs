using VantleEngine;

namespace Sonority
{
    // Posts one configured event when its trigger kind occurs: at start, every frame, one frame after start,
    // or in one of nine parameterless engine messages.
    public class EventTrigger : MonoBehaviour
    {
        public enum TriggerKind
        {
            Start = 0,
            Enable = 1,
            Update = 2,
            Disable = 3,
            Destroy = 4,
            BecameVisible = 5,
            BecameInvisible = 6,
            Awake = 7,
            ApplicationQuit = 8,
            PreRender = 9,
            PostRender = 10,
            NextUpdate = 11,
        }

        [System.NonSerialized] public EventRecord record = new EventRecord();
        [System.NonSerialized] public ParameterData parameterData;
        public string eventName = "";
        public Object unusedObject;
        [System.NonSerialized] public object parameterObject = "";
        public string parameterName = "";
        public EventAction action = EventAction.Play;
        [System.NonSerialized] public bool postOnNextUpdate;
        public float value = 1f;
        public TriggerKind triggerKind;
        public bool keepRecordTarget;
        public bool unusedFlag;
        public float unusedValue = 1f;

        // Each post dispatches a record of its own, so an earlier post still queued keeps its contents.
        public bool PostOwnEvent()
        {
            var posted = new EventRecord();
            if (keepRecordTarget)
                posted.targetObject = record.targetObject;
            posted.eventName = eventName;
            posted.action = action;
            if (!keepRecordTarget)
                posted.targetObject = gameObject;
            if (action == EventAction.SetVolume || action == EventAction.SetPitch)
            {
                posted.parameter = value;
            }
            else if (action == EventAction.SetParameter)
            {
                parameterData = new ParameterData(value, parameterName);
                posted.parameter = parameterData;
            }
            else
            {
                posted.parameter = parameterObject;
            }
            record = posted;
            AudioEventManager manager = AudioEventManager.Instance;
            return manager != null && manager.DispatchEvent(posted);
        }

        private void PostFor(TriggerKind kind)
        {
            if (triggerKind == kind)
                PostOwnEvent();
        }

        private void Start()
        {
            PostFor(TriggerKind.Start);
            if (triggerKind == TriggerKind.NextUpdate)
                postOnNextUpdate = true;
        }

        private void OnEnable() { PostFor(TriggerKind.Enable); }
        private void OnBecameVisible() { PostFor(TriggerKind.BecameVisible); }
        private void OnBecameInvisible() { PostFor(TriggerKind.BecameInvisible); }
        private void Awake() { PostFor(TriggerKind.Awake); }
        private void OnApplicationQuit() { PostFor(TriggerKind.ApplicationQuit); }
        private void OnDisable() { PostFor(TriggerKind.Disable); }
        private void OnDestroy() { PostFor(TriggerKind.Destroy); }
        private void OnPreRender() { PostFor(TriggerKind.PreRender); }
        private void OnPostRender() { PostFor(TriggerKind.PostRender); }

        private void Update()
        {
            PostFor(TriggerKind.Update);
            if (postOnNextUpdate)
            {
                PostOwnEvent();
                postOnNextUpdate = false;
            }
        }
    }
}
