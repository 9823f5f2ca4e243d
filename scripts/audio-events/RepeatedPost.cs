using System;
using System.Runtime.InteropServices;
using VantleEngine;

namespace Sonority
{
    // A volume, pitch or parameter its caller posts again every frame: one record and one boxed value of its
    // own, refilled at each post, so the post allocates nothing. The record is dispatched as a posted one
    // (through the manager's instance); while it is still queued a new post only gives it the new value, which
    // the queue delivers in its one pass as it would the last of two records.
    public sealed class RepeatedPost
    {
        private readonly EventRecord record = new EventRecord();
        private readonly object box;
        private readonly float[] scratch = new float[1];
        private GCHandle pinned;
        private readonly IntPtr address;

        // Action 4 (volume) or 5 (pitch): a boxed float.
        public RepeatedPost(EventAction action)
        {
            record.action = action;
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

        // Posts the value for the target (the manager's own object when none), as PostEventAction would.
        public bool Post(string eventName, float value, GameObject targetObject)
        {
            AudioEventManager manager = AudioEventManager.Instance;
            if (manager == null)
                return false;
            if (pinned.IsAllocated)
            {
                scratch[0] = value;
                Marshal.Copy(scratch, 0, address, 1);
            }
            else
                ((IRefilledValue)box).Refill(value);
            bool queued = record.status == EventStatus.Queued && manager.queue.Contains(record);
            record.eventName = eventName;
            record.targetObject = targetObject != null ? targetObject : manager.gameObject;
            if (queued)
                return true;
            record.status = EventStatus.New;
            return manager.DispatchEvent(record);
        }
    }
}
