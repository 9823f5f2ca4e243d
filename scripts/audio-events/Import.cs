using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Xml;
using VantleEngine;

namespace Sonority
{
    // Reads description documents: no document type definitions, nothing fetched from outside.
    public static class DescriptionDocument
    {
        public static XmlElement Parse(string text)
        {
            var settings = new XmlReaderSettings();
            settings.DtdProcessing = DtdProcessing.Prohibit;
            settings.XmlResolver = null;
            var document = new XmlDocument();
            document.XmlResolver = null;
            using (var reader = XmlReader.Create(new StringReader(text), settings))
                document.Load(reader);
            return document.DocumentElement;
        }

        public static int Int(XmlElement element, string attribute)
        {
            return int.Parse(element.GetAttribute(attribute), NumberStyles.Integer, CultureInfo.InvariantCulture);
        }

        public static float Float(XmlElement element, string attribute)
        {
            return float.Parse(element.GetAttribute(attribute), NumberStyles.Float, CultureInfo.InvariantCulture);
        }

        public static bool Bool(XmlElement element, string attribute)
        {
            return Int(element, attribute) != 0;
        }

        public static float Field(string text)
        {
            return float.Parse(text.Trim(), NumberStyles.Float, CultureInfo.InvariantCulture);
        }

        public static int IntField(string text)
        {
            return int.Parse(text.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture);
        }

        public static List<XmlElement> Children(XmlElement parent, string name)
        {
            var found = new List<XmlElement>();
            foreach (XmlNode node in parent.ChildNodes)
            {
                var element = node as XmlElement;
                if (element != null && element.Name == name)
                    found.Add(element);
            }
            return found;
        }

        public static string WithoutExtension(string name)
        {
            return name.Replace(Texts.ClipExtension, "");
        }
    }

    // Looping clips grouped under names; the regions of described timelines take their sounds from it.
    public class ClipLibraryComponent : SoundComponent
    {
        [System.NonSerialized] public Dictionary<string, RandomComponent> groupsByName =
            new Dictionary<string, RandomComponent>();
        public string resourceFolder = "";

        public int Build(XmlElement root)
        {
            int groups = 0;
            foreach (XmlElement groupElement in DescriptionDocument.Children(root, Texts.ElementGroup))
            {
                string groupName = groupElement.GetAttribute(Texts.AttributeName);
                var holder = new GameObject(groupName);
                holder.transform.parent = transform;
                var group = holder.AddComponent(typeof(RandomComponent)) as RandomComponent;
                groupsByName[groupName] = group;
                foreach (XmlElement entry in DescriptionDocument.Children(groupElement, Texts.ElementEntry))
                {
                    string path = entry.GetAttribute(Texts.AttributePath);
                    string fileName = path.Substring(path.LastIndexOf('/') + 1);
                    var clipObject = new GameObject(fileName);
                    clipObject.transform.parent = holder.transform;
                    var clipComponent = clipObject.AddComponent(typeof(ClipComponent)) as ClipComponent;
                    clipComponent.loop = true;
                    string resource = Texts.ResourcePrefix + resourceFolder + Texts.ResourceSeparator +
                                      DescriptionDocument.WithoutExtension(fileName);
                    clipComponent.clip = Resources.Load(resource) as AudioClip;
                }
                groups++;
            }
            return groups;
        }
    }

    public partial class ParameterizedComponent
    {
        public void ReadDescription(XmlElement element, ClipLibraryComponent library)
        {
            volume = VolumeConversion.DecibelsToLinear(DescriptionDocument.Float(element, Texts.AttributeVolume));
            randomVolume =
                1f - VolumeConversion.DecibelsToLinear(DescriptionDocument.Float(element, Texts.AttributeRandomVolume));
            pitch = 1f + DescriptionDocument.Float(element, Texts.AttributePitch);
            randomPitch = DescriptionDocument.Float(element, Texts.AttributeRandomPitch);
            priority = DescriptionDocument.Int(element, Texts.AttributePriority);
            maxInstances = DescriptionDocument.Int(element, Texts.AttributeMaxInstances);
            string steal = element.GetAttribute(Texts.AttributeStealing);
            if (steal == Texts.StealEarliest)
                stealing = 0;
            else if (steal == Texts.StealLatest)
                stealing = 1;
            minDistance = DescriptionDocument.Int(element, Texts.AttributeMinDistance);
            maxDistance = DescriptionDocument.Int(element, Texts.AttributeMaxDistance);
            string rolloff = element.GetAttribute(Texts.AttributeRolloff);
            if (rolloff == Texts.RolloffLogarithmic)
                rolloffMode = 0;
            else if (rolloff == Texts.RolloffLinear)
                rolloffMode = 1;
            int fadeIn = DescriptionDocument.Int(element, Texts.AttributeFadeIn);
            if (fadeIn > 0)
                fadeInTime = fadeIn / 1000f;
            int fadeOut = DescriptionDocument.Int(element, Texts.AttributeFadeOut);
            if (fadeOut > 0)
                fadeOutTime = fadeOut / 1000f;

            foreach (XmlElement parameterElement in DescriptionDocument.Children(element, Texts.ElementParameter))
            {
                var parameter = gameObject.AddComponent(typeof(ParameterComponent)) as ParameterComponent;
                parameter.parameterName = parameterElement.GetAttribute(Texts.AttributeName);
                parameter.ReadDescription(parameterElement);
            }
            foreach (XmlElement timelineElement in DescriptionDocument.Children(element, Texts.ElementTimeline))
            {
                var holder = new GameObject(timelineElement.GetAttribute(Texts.AttributeName));
                holder.transform.parent = transform;
                var timeline = holder.AddComponent(typeof(TimelineComponent)) as TimelineComponent;
                timeline.ReadDescription(timelineElement, gameObject.name, library);
            }
            var answers = gameObject.AddComponent(typeof(EventListener)) as EventListener;
            answers.eventName = gameObject.name;
        }
    }

    public partial class ParameterComponent
    {
        public void ReadDescription(XmlElement element)
        {
            wrapMode = DescriptionDocument.Int(element, Texts.AttributeWrapMode);
            drivesPitch = DescriptionDocument.Bool(element, Texts.AttributeDrivesPitch);
            velocity = DescriptionDocument.Float(element, Texts.AttributeVelocity);
            seekSpeed = DescriptionDocument.Float(element, Texts.AttributeSeekSpeed);
            minimum = DescriptionDocument.Float(element, Texts.AttributeMinimum);
            maximum = DescriptionDocument.Float(element, Texts.AttributeMaximum);
        }
    }

    public partial class TimelineComponent
    {
        private static ParameterComponent ParameterNamed(GameObject owner, string parameterName)
        {
            if (owner == null)
                return null;
            ParameterComponent[] all = owner.GetComponents<ParameterComponent>();
            for (int i = 0; i < all.Length; i++)
                if (all[i].parameterName == parameterName)
                    return all[i];
            return null;
        }

        public void ReadDescription(XmlElement element, string eventName, ClipLibraryComponent library)
        {
            Transform up = transform.parent;
            GameObject owner = up != null ? up.gameObject : null;
            parameter = ParameterNamed(owner, element.GetAttribute(Texts.AttributeParameter));

            List<XmlElement> bindingElements = DescriptionDocument.Children(element, Texts.ElementBinding);
            bindings = new ParameterEnvelope[bindingElements.Count];
            for (int b = 0; b < bindingElements.Count; b++)
            {
                XmlElement bindingElement = bindingElements[b];
                var binding = new ParameterEnvelope();
                string target = bindingElement.GetAttribute(Texts.AttributeTarget);
                if (target == Texts.TargetVolume)
                    binding.target = 0;
                else if (target == Texts.TargetPitch)
                    binding.target = 1;
                else
                    continue;
                binding.parameter = ParameterNamed(owner, bindingElement.GetAttribute(Texts.AttributeParameter));
                var points = new List<EnvelopePoint>();
                foreach (XmlElement pointElement in DescriptionDocument.Children(bindingElement, Texts.ElementPoint))
                {
                    string[] fields = pointElement.InnerText.Split(',');
                    points.Add(new EnvelopePoint(DescriptionDocument.Field(fields[1]),
                                                 DescriptionDocument.Field(fields[2]),
                                                 MapImportedShape(DescriptionDocument.IntField(fields[3]))));
                }
                binding.envelope.points = points.ToArray();
                bindings[b] = binding;
            }

            List<XmlElement> regionElements = DescriptionDocument.Children(element, Texts.ElementRegion);
            regions = new TimelineRegion[regionElements.Count];
            for (int r = 0; r < regionElements.Count; r++)
            {
                XmlElement regionElement = regionElements[r];
                var holder =
                    new GameObject(DescriptionDocument.WithoutExtension(regionElement.GetAttribute(Texts.AttributeName)));
                holder.transform.parent = transform;
                var region = holder.AddComponent(typeof(TimelineRegion)) as TimelineRegion;
                region.ReadDescription(regionElement, eventName, library);
                regions[r] = region;
            }
            ArrangeRegions();
        }
    }

    public partial class TimelineRegion
    {
        public void ReadDescription(XmlElement element, string eventName, ClipLibraryComponent library)
        {
            start = DescriptionDocument.Float(element, Texts.AttributeStart);
            length = DescriptionDocument.Float(element, Texts.AttributeLength);
            pitchFollowsPosition = DescriptionDocument.Bool(element, Texts.AttributePitchFollows);
            referencePosition = DescriptionDocument.Float(element, Texts.AttributeReference);
            volume = DescriptionDocument.Float(element, Texts.AttributeVolume);
            unusedSetting = DescriptionDocument.Int(element, Texts.AttributeLoopCount);
            fadeInShape = (CurveShape)DescriptionDocument.Int(element, Texts.AttributeFadeInShape);
            fadeOutShape = (CurveShape)DescriptionDocument.Int(element, Texts.AttributeFadeOutShape);
            RefreshEnvelope();
            RandomComponent group;
            if (library != null && library.groupsByName.TryGetValue(element.GetAttribute(Texts.AttributeName), out group))
                sourceComponent = group;
        }
    }
}
