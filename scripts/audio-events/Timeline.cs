using System;
using System.Collections.Generic;
using VantleEngine;

namespace Sonority
{
    // The shape f(t) of an envelope segment, t in [0, 1].
    public enum CurveShape
    {
        Smooth = 0,
        Linear = 1,
        SquareRoot = 2,
        Exponential361 = 3,
        Exponential5 = 4,
        Exponential2 = 5,
        Exponential1 = 6,
        Exponential32 = 7,
        CubicCentre = 8,
        Exponential1025 = 9,
    }

    [Serializable]
    public class EnvelopePoint
    {
        public float x;
        public float y;
        public CurveShape shape;

        public EnvelopePoint()
        {
            x = 0f;
            y = 0f;
            shape = CurveShape.Linear;
        }

        public EnvelopePoint(float x, float y, CurveShape shape)
        {
            this.x = x;
            this.y = y;
            this.shape = shape;
        }
    }

    // A binding: an envelope over a parameter that scales the timeline's volume (0) or pitch (1).
    [Serializable]
    public class ParameterEnvelope
    {
        public ParameterComponent parameter;
        public TimelineComponent.Envelope envelope = new TimelineComponent.Envelope();
        public int target;
    }

    // Loops laid out along one parameter's normalised position: each region sounds while the position lies
    // inside it, cross-fading with its neighbours where they overlap.
    public partial class TimelineComponent : SoundComponent
    {
        [Serializable]
        public class Envelope
        {
            public EnvelopePoint[] points;

            public struct LocalPoint
            {
                public float x;
                public float y;
                public CurveShape shape;

                public LocalPoint(EnvelopePoint point)
                {
                    x = point.x;
                    y = point.y;
                    shape = point.shape;
                }

                public LocalPoint(float x, float y, CurveShape shape)
                {
                    this.x = x;
                    this.y = y;
                    this.shape = shape;
                }
            }

            public float Evaluate(float position)
            {
                EnvelopePoint[] all = points;
                if (all == null || all.Length == 0)
                    return 0f;
                int count = all.Length;
                if (count == 1)
                {
                    // One point: a segment from the origin to it; nothing beyond it.
                    if (position > all[0].x)
                        return 0f;
                    var origin = new LocalPoint(0f, 0f, CurveShape.Smooth);
                    return Segment(origin.x, origin.y, origin.shape, all[0].x, all[0].y, position);
                }
                int i = 0;
                while (i < count && all[i].x < position)
                    i++;
                EnvelopePoint prev = all[i == 0 ? 0 : i - 1];
                EnvelopePoint next = all[i == count ? count - 1 : i];
                return Segment(prev.x, prev.y, prev.shape, next.x, next.y, position);
            }

            // A flat segment is its value whatever its shape, which is then not evaluated.
            private static float Segment(float prevX, float prevY, CurveShape shape, float nextX, float nextY,
                                         float position)
            {
                float rise = nextY - prevY;
                if (rise == 0f)
                    return prevY + rise;
                float t = nextX == prevX ? 0.5f : (position - prevX) / (nextX - prevX);
                float w = rise > 0f ? EvaluateShape(shape, 1f, t) : 1f - EvaluateShape(shape, 1f, 1f - t);
                return prevY + rise * w;
            }

            public static float EvaluateShape(CurveShape shape, float scale, float t)
            {
                switch (shape)
                {
                case CurveShape.Smooth:
                    return scale * SmoothStep(t);
                case CurveShape.Linear:
                    return scale * t;
                case CurveShape.SquareRoot:
                    return scale * (float)Math.Sqrt(t);
                case CurveShape.Exponential361:
                    return scale * (float)((Math.Pow(361.0, t) - 1.0) / 360f);
                case CurveShape.Exponential5:
                    return scale * (float)((Math.Pow(5.82843017578125, t) - 1.0) / 4.82843017578125f);
                case CurveShape.Exponential2:
                    return scale * (float)((Math.Pow(2.1512699127197266, t) - 1.0) / 1.1512700319290161f);
                case CurveShape.Exponential1:
                    return scale * (float)((Math.Pow(1.4515000581741333, t) - 1.0) / 0.4514999985694885f);
                case CurveShape.Exponential32:
                    return scale * (float)((Math.Pow(31.9960994720459, t) - 1.0) / 30.9960994720459f);
                case CurveShape.CubicCentre:
                    return 0.5f + 4f * (t - 0.5f) * (t - 0.5f) * (t - 0.5f);
                case CurveShape.Exponential1025:
                    return (float)((Math.Pow(2.0, t * Math.Log(1025.0) / Math.Log(2.0)) - 1.0) / 1024.0);
                default:
                    return 0f;
                }
            }

            // The Bézier curve through (0, 1), (1, 1), (0, 0), (1, 0) by repeated linear interpolation, written out
            // in place of calls; 1 − y.
            private static float SmoothStep(float t)
            {
                float y01 = 1f + (1f - 1f) * t, y12 = 1f + (0f - 1f) * t, y23 = 0f + (0f - 0f) * t;
                float y012 = y01 + (y12 - y01) * t, y123 = y12 + (y23 - y12) * t;
                return 1f - (y012 + (y123 - y012) * t);
            }
        }

        private sealed class ByStart : IComparer<TimelineRegion>
        {
            public int Compare(TimelineRegion a, TimelineRegion b)
            {
                return a.start.CompareTo(b.start);
            }
        }

        public TimelineRegion[] regions;
        public ParameterEnvelope[] bindings;
        public ParameterComponent parameter;
        public float unusedValue;

        private static readonly ByStart byStart = new ByStart();

        public void SetParameter(ParameterComponent value)
        {
            if (value != null)
                parameter = value;
        }

        public TimelineRegion[] GetRegions()
        {
            if (regions == null)
                ReadRegions();
            return regions;
        }

        public ParameterEnvelope[] GetBindings()
        {
            if (bindings == null)
                bindings = new ParameterEnvelope[0];
            return bindings;
        }

        private void ReadRegions()
        {
            regions = gameObject.GetComponentsInChildren<TimelineRegion>(true);
        }

        public TimelineRegion AddRegion(string regionName)
        {
            var holder = new GameObject(regionName);
            holder.transform.parent = transform;
            var region = holder.AddComponent(typeof(TimelineRegion)) as TimelineRegion;
            ReadRegions();
            return region;
        }

        public void RemoveRegion(TimelineRegion region)
        {
            if (region != null)
                DestroyImmediate(region.gameObject);
            ReadRegions();
            ArrangeRegions();
        }

        public ParameterEnvelope AddBinding()
        {
            var binding = new ParameterEnvelope();
            binding.envelope.points = new[] {
                new EnvelopePoint(0f, 0f, CurveShape.Linear), new EnvelopePoint(1f, 1f, CurveShape.Linear)
            };
            binding.target = 0;
            var grown = new List<ParameterEnvelope>(GetBindings());
            grown.Add(binding);
            bindings = grown.ToArray();
            return binding;
        }

        public void RemoveBinding(ParameterEnvelope binding)
        {
            var kept = new List<ParameterEnvelope>(GetBindings());
            for (int i = 0; i < kept.Count; i++)
                if (ReferenceEquals(kept[i], binding))
                {
                    kept.RemoveAt(i);
                    break;
                }
            bindings = kept.ToArray();
        }

        public void ArrangeRegions()
        {
            if (regions == null || regions.Length == 0)
                return;
            Array.Sort(regions, byStart);
            for (int i = 0; i < regions.Length; i++)
                regions[i].RefreshEnvelope();
            for (int i = 0; i + 1 < regions.Length; i++)
            {
                TimelineRegion a = regions[i];
                TimelineRegion b = regions[i + 1];
                float end = a.start + a.length;
                if (b.start < end)
                {
                    float overlap = end - b.start;
                    a.envelope.points[2].x -= overlap;
                    b.envelope.points[1].x += overlap;
                }
            }
        }

        // Descriptions use their own curve codes.
        public static CurveShape MapImportedShape(int code)
        {
            switch (code)
            {
            case 1: return CurveShape.Smooth;
            case 2: return CurveShape.Linear;
            case 3: return CurveShape.Linear;
            case 4: return CurveShape.Exponential1025;
            case 8: return CurveShape.CubicCentre;
            default: return CurveShape.Linear;
            }
        }

        public override void ApplySettings()
        {
            ReadRegions();
        }

        public override bool Play(ComponentInstance instance)
        {
            currentInstance = instance;
            isPlaying = true;
            return true;
        }

        public override bool UpdateTree(PlaybackContext parent)
        {
            if (ReferenceEquals(parameter, null) || bindings == null || regions == null)
                return false;
            float position = parameter.normalised;
            float volumeFactor = 1f;
            float pitchFactor = 1f;
            for (int i = 0; i < bindings.Length; i++)
            {
                ParameterEnvelope binding = bindings[i];
                if (binding == null || ReferenceEquals(binding.parameter, null))
                    continue;
                float v = binding.envelope.Evaluate(binding.parameter.normalised);
                if (binding.target == 0)
                    volumeFactor *= v;
                else if (binding.target == 1)
                    pitchFactor *= v;
            }
            bool followsPitch = parameter.drivesPitch;
            for (int i = 0; i < regions.Length; i++)
            {
                TimelineRegion region = regions[i];
                if (currentInstance != null && region.start < position && position < region.start + region.length)
                {
                    region.volume = region.envelope.Evaluate(position) * volumeFactor;
                    if (followsPitch && region.pitchFollowsPosition)
                        region.pitch = position / region.referencePosition * pitchFactor;
                    if (!region.active)
                    {
                        region.Play(currentInstance);
                        region.active = true;
                    }
                }
                else if (region.active)
                {
                    if (!region.IsOneShot())
                        region.Stop(false);
                    region.active = false;
                }
            }
            return base.UpdateTree(parent);
        }
    }

    // One loop of a timeline: audible while the position lies inside [start, start + length].
    public partial class TimelineRegion : SoundComponent, IComparable
    {
        public SoundComponent sourceComponent;
        public TimelineComponent.Envelope envelope = new TimelineComponent.Envelope();
        public float start;
        public int unusedSetting;
        public float length;
        public bool pitchFollowsPosition;
        public float referencePosition;
        public float unusedValue;
        [NonSerialized] public bool active;
        public CurveShape fadeInShape;
        public CurveShape fadeOutShape;

        public virtual int CompareTo(object other)
        {
            var region = other as TimelineRegion;
            if (ReferenceEquals(region, null))
                throw new ArgumentException(Texts.NotARegion);
            string otherName = region.gameObject != null ? region.gameObject.name : null;
            if (otherName == null)
                return 1;
            return string.Compare(gameObject.name, otherName, StringComparison.CurrentCulture);
        }

        public void RefreshEnvelope()
        {
            if (envelope.points == null || envelope.points.Length < 4)
                envelope.points = new[] {
                    new EnvelopePoint(start, 0f, fadeInShape), new EnvelopePoint(start, 1f, fadeInShape),
                    new EnvelopePoint(start + length, 1f, fadeOutShape),
                    new EnvelopePoint(start + length, 0f, fadeOutShape)
                };
            envelope.points[0].x = start;
            envelope.points[1].x = start;
            envelope.points[2].x = start + length;
            envelope.points[3].x = start + length;
        }

        public float GetReferenceValue(ParameterComponent parameter)
        {
            return referencePosition * (parameter.maximum - parameter.minimum);
        }

        public override void ApplySettings()
        {
            if (sourceComponent == null)
                return;
            Transform original = sourceComponent.transform;
            var copy = Instantiate(sourceComponent.gameObject, original.position, original.rotation) as GameObject;
            if (copy != null)
                copy.transform.parent = transform;
        }
    }
}
