namespace Sonority
{
    // Every fixed text of the middleware: names it gives, the engine's names it strips, its messages and the
    // vocabulary of its description documents.
    public static class Texts
    {
        // Path names: prefix, then each GameObject name preceded by the separator ("Sound/Engine/Hum").
        public const string RootPrefix = "Sound";
        public const string Separator = "/";
        // The engine appends this to the name of an instantiated copy.
        public const string CloneSuffix = "(Clone)";
        // The hidden GameObject that holds a component's cloned voices.
        public const string InstanceHolderName = "Voices";
        // An event listener whose name is this (or empty) answers no event.
        public const string UnsetEventName = "(none)";
        public const string EventListenerTypeName = "EventListener";

        public const string LogPrefix = "Sonority: ";

        // Event manager.
        public const string NoListenerForEvent = "no sound component answers the event '";
        public const string NoListenerForEventEnd = "'";
        public const string ListenerOrNameMissing = "a listener needs a listener object and an event name";
        public const string ListenerTwice = "the listener ";
        public const string ListenerTwiceMiddle = " is already registered for the event ";
        public const string ListenerNotRegistered = "the listener to remove is not registered for its event";

        // Component manager.
        public const string ManagerKeptAcrossLevels = "component manager started; it survives level loads";
        public const string ManagerPerLevel = "component manager started for this level";
        public const string StoppingAll = "stopping every sound";
        public const string Pausing = "pausing every sound: ";
        public const string UnknownParent = "no component is registered under the parent path '";
        public const string UnknownPath = "no component is registered under the path '";
        public const string PathEnd = "'";
        public const string MissingResource = "the resource '";
        public const string MissingResourceEnd = "' does not exist";
        public const string Loaded = "loaded the component '";
        public const string Attached = "attached the component '";
        public const string NothingToAttach = "there is no GameObject to attach";
        public const string NotASoundComponent = "' is not a sound component";
        public const string Unloaded = "unloaded the component '";

        // Clip component.
        public const string SourceAlreadyThere = "the GameObject already has an audio source; it is used as it is: ";
        public const string TargetGone = "the object that the voice of '";
        public const string TargetGoneEnd = "' plays for is gone";

        // Parameters.
        public const string EmptyRange = "the value range of this parameter is empty; its value is 0: ";

        // Timeline regions.
        public const string NotARegion = "a timeline region can only be compared with another region";

        // Description documents.
        public const string ClipExtension = ".wav";
        public const string ResourcePrefix = "Sounds/";
        public const string ResourceSeparator = "/";
        public const string ElementGroup = "group";
        public const string ElementEntry = "entry";
        public const string ElementParameter = "parameter";
        public const string ElementTimeline = "timeline";
        public const string ElementBinding = "binding";
        public const string ElementPoint = "point";
        public const string ElementRegion = "region";
        public const string AttributeName = "name";
        public const string AttributePath = "path";
        public const string AttributeVolume = "volume";
        public const string AttributeRandomVolume = "randomVolume";
        public const string AttributePitch = "pitch";
        public const string AttributeRandomPitch = "randomPitch";
        public const string AttributePriority = "priority";
        public const string AttributeMaxInstances = "maxInstances";
        public const string AttributeStealing = "stealing";
        public const string AttributeMinDistance = "minDistance";
        public const string AttributeMaxDistance = "maxDistance";
        public const string AttributeRolloff = "rolloff";
        public const string AttributeFadeIn = "fadeIn";
        public const string AttributeFadeOut = "fadeOut";
        public const string AttributeWrapMode = "wrapMode";
        public const string AttributeDrivesPitch = "drivesPitch";
        public const string AttributeVelocity = "velocity";
        public const string AttributeSeekSpeed = "seekSpeed";
        public const string AttributeMinimum = "minimum";
        public const string AttributeMaximum = "maximum";
        public const string AttributeParameter = "parameter";
        public const string AttributeTarget = "target";
        public const string AttributeValue = "value";
        public const string AttributeStart = "start";
        public const string AttributeLength = "length";
        public const string AttributePitchFollows = "pitchFollows";
        public const string AttributeReference = "reference";
        public const string AttributeLoopCount = "loopCount";
        public const string AttributeFadeInShape = "fadeInShape";
        public const string AttributeFadeOutShape = "fadeOutShape";
        public const string StealEarliest = "earliest";
        public const string StealLatest = "latest";
        public const string RolloffLogarithmic = "logarithmic";
        public const string RolloffLinear = "linear";
        public const string TargetVolume = "volume";
        public const string TargetPitch = "pitch";
    }
}
