using System;
using VantleEngine;

namespace Sonority
{
    // What a sound component does with a posted event.
    public enum EventAction
    {
        Play = 0,
        Stop = 1,
        Pause = 2,
        Unpause = 3,
        SetVolume = 4,
        SetPitch = 5,
        SetSwitch = 6,
        SetParameter = 7,
        FadeIn = 8,
        FadeOut = 9,
    }

    public enum EventStatus
    {
        Queued = 0,
        Delivered = 1,
        New = 2,
        Failed = 3,
    }

    // A boxed value a repeated post refills in place.
    internal interface IRefilledValue
    {
        void Refill(float value);
    }

    // The parameter of a SetParameter event.
    public struct ParameterData : IRefilledValue
    {
        public float value;
        public string name;

        public ParameterData(float value, string name)
        {
            this.value = value;
            this.name = name;
        }

        void IRefilledValue.Refill(float newValue)
        {
            value = newValue;
        }
    }

    // One posted event.
    public class EventRecord
    {
        public string eventName = "";
        public GameObject targetObject;
        public object parameter;
        public EventAction action = EventAction.Play;
        public EventStatus status = EventStatus.New;

        public void SetStatus(EventStatus value)
        {
            status = value;
        }
    }

    public class EventHistoryEntry
    {
        public string eventName;
        public GameObject targetObject;
        public string targetName;
        public EventRecord record;
        public EventAction action;
        public float value;
        public float time;
    }

    public interface IEventListener
    {
        bool OnEvent(EventRecord record);
    }

    // Names the event that the sound component on the same GameObject answers.
    public class EventListener : MonoBehaviour
    {
        public string eventName = "";
    }
}
