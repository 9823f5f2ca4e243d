using VantleEngine;

namespace Sonority
{
    // One named value, normalised to 0..1 over its range; it can seek a new value or drift at a set speed.
    public partial class ParameterComponent : MonoBehaviour
    {
        public string parameterName;
        public float rangeHigh = 1f;
        public float rangeLow;
        public float normalised;
        public float minimum;
        public float maximum = 1f;
        public int wrapMode;
        public bool drivesPitch;
        public float velocity;
        public float seekSpeed;
        public float seekTarget;
        public float direction = 1f;

        // An empty range stores 0 (and says so once) rather than an infinite or undefined value.
        [System.NonSerialized] private bool emptyRangeReported;

        public void SetValue(float value)
        {
            VolumeConversion.Clamp(ref value, minimum, maximum);
            float range = maximum - minimum;
            float scaled;
            if (range == 0f)
            {
                if (!emptyRangeReported)
                {
                    AudioLog.Log(Texts.EmptyRange + parameterName, 1);
                    emptyRangeReported = true;
                }
                scaled = 0f;
            }
            else
            {
                scaled = value * (1f / range);
            }
            if (seekSpeed == 0f)
                normalised = scaled;
            else
                seekTarget = scaled;
        }

        public float GetNormalisedValue()
        {
            return normalised;
        }

        public float GetValue()
        {
            return normalised * (maximum - minimum);
        }

        public void ResetValue()
        {
            normalised = 0f;
        }

        private void Update()
        {
            Advance(Time.deltaTime);
        }

        public void Advance(float dt)
        {
            if (seekSpeed != 0f)
            {
                float step = seekSpeed * dt;
                if (normalised > seekTarget)
                {
                    normalised -= step;
                    if (normalised < seekTarget)
                        normalised = seekTarget;
                }
                else if (normalised < seekTarget)
                {
                    normalised += step;
                    if (normalised > seekTarget)
                        normalised = seekTarget;
                }
            }
            if (velocity == 0f)
                return;
            if (normalised > rangeHigh)
            {
                if (wrapMode == 2)
                    normalised -= rangeHigh - rangeLow;
                else if (wrapMode == 0)
                    normalised = rangeHigh;
            }
            else if (normalised < rangeLow)
            {
                if (wrapMode == 2)
                    normalised += rangeHigh - rangeLow;
                else if (wrapMode == 0)
                    normalised = rangeLow;
            }
            if (direction > 0f)
                normalised += velocity * dt;
            else
                normalised -= velocity * dt;
        }
    }

    // A sound component that owns named parameters and sets them from SetParameter events.
    public partial class ParameterizedComponent : SoundComponent
    {
        [System.NonSerialized] public ParameterComponent[] parameters;

        public ParameterComponent[] GetParameters(bool refresh)
        {
            if (refresh || parameters == null)
                parameters = gameObject.GetComponents<ParameterComponent>();
            return parameters;
        }

        public ParameterComponent GetParameterAt(int index)
        {
            ParameterComponent[] all = GetParameters(false);
            return index >= 0 && index < all.Length ? all[index] : null;
        }

        public int IndexOfParameter(ParameterComponent parameter)
        {
            ParameterComponent[] all = GetParameters(false);
            for (int i = 0; i < all.Length; i++)
                if (all[i] == parameter)
                    return i;
            return -1;
        }

        public ParameterComponent AddParameter(string parameterName)
        {
            var added = gameObject.AddComponent(typeof(ParameterComponent)) as ParameterComponent;
            if (added != null)
                added.parameterName = parameterName;
            GetParameters(true);
            return added;
        }

        public void RemoveParameter(ParameterComponent parameter)
        {
            if (parameter != null)
                DestroyImmediate(parameter);
            GetParameters(true);
        }

        public TimelineComponent AddTimeline()
        {
            var holder = new GameObject(gameObject.name);
            holder.transform.parent = transform;
            return holder.AddComponent(typeof(TimelineComponent)) as TimelineComponent;
        }

        public void SetParameter(float value, string parameterName)
        {
            ParameterComponent[] all = GetParameters(false);
            for (int i = 0; i < all.Length; i++)
                if (all[i] != null && all[i].parameterName == parameterName)
                    all[i].SetValue(value);
        }

        public override void ApplySettings()
        {
            parameters = GetParameters(true);
        }

        public override bool HandleEventExtension(EventRecord record, ComponentInstance instance)
        {
            if (record.action == EventAction.SetParameter)
            {
                var data = (ParameterData)record.parameter;
                var component = (ParameterizedComponent)instance.component;
                component.SetParameter(data.value, data.name);
            }
            return true;
        }
    }
}
