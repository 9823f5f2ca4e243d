using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VantleEngine;

namespace Sonority
{
    // An event its caller posts again and again (a volume, a pitch or a parameter every frame, a cue now and
    // then): one record and one boxed value of its own, refilled at each post, so the post allocates nothing.
    // The record is dispatched as a posted one (through the manager's instance). While it is still queued, a
    // value for the same event and target only refills it, which the queue's one pass delivers as it would
    // the last of two records; any other post meanwhile is posted anew.
    public sealed class RepeatedPost
    {
        private readonly EventRecord record = new EventRecord();
        private readonly object box;
        private readonly float[] scratch = new float[1];
        private GCHandle pinned;
        private readonly IntPtr address;

        // The runtime makes a type object at the walk's first run: it runs here, with the first record, not at
        // a race frame's first repeated post.
        static RepeatedPost()
        {
            IsQueued(new Queue<EventRecord>(), null);
        }

        // Action 4 (volume) or 5 (pitch) with a boxed float; any other action without a parameter.
        public RepeatedPost(EventAction action)
        {
            record.action = action;
            if (action != EventAction.SetVolume && action != EventAction.SetPitch)
                return;
            box = 0f;
            // A boxed float cannot be changed through its type: its bytes are written where it is pinned.
            pinned = GCHandle.Alloc(box, GCHandleType.Pinned);
            address = pinned.AddrOfPinnedObject();
            record.parameter = box;
        }

        // Action 7 (parameter): a boxed ParameterData of the given name.
        public RepeatedPost(string parameterName)
        {
            record.action = EventAction.SetParameter;
            box = new ParameterData(0f, parameterName);
            record.parameter = box;
        }

        ~RepeatedPost()
        {
            if (pinned.IsAllocated)
                pinned.Free();
        }

        public EventRecord Record
        {
            get { return record; }
        }

        // Posts the event (with the value, for an action that has one) for the target, or for the manager's
        // own object when none is given, as PostEventAction would.
        public bool PostEvent(string eventName, float value, GameObject targetObject)
        {
            AudioEventManager manager = AudioEventManager.Instance;
            if (manager == null)
                return false;
            GameObject target = targetObject != null ? targetObject : manager.gameObject;
            if (record.status == EventStatus.Queued && IsQueued(manager.queue, record))
            {
                if (box != null && record.eventName == eventName && ReferenceEquals(record.targetObject, target))
                {
                    Refill(value);
                    return true;
                }
                if (record.action == EventAction.SetParameter)
                    return manager.PostParameterEvent(eventName, ((ParameterData)box).name, value, target);
                return manager.PostEventAction(eventName, record.action, box != null ? (object)value : null, target);
            }
            Refill(value);
            record.eventName = eventName;
            record.targetObject = target;
            record.status = EventStatus.New;
            return manager.DispatchEvent(record);
        }

        public bool PostEvent(string eventName, GameObject targetObject)
        {
            return PostEvent(eventName, 0f, targetObject);
        }

        // By reference: the queue's own search makes the record type's comparer on its first use.
        private static bool IsQueued(Queue<EventRecord> queue, EventRecord record)
        {
            foreach (EventRecord queued in queue)
                if (ReferenceEquals(queued, record))
                    return true;
            return false;
        }

        private void Refill(float value)
        {
            if (pinned.IsAllocated)
            {
                scratch[0] = value;
                Marshal.Copy(scratch, 0, address, 1);
            }
            else if (box != null)
                ((IRefilledValue)box).Refill(value);
        }
    }
}
