// The audio-event middleware assembly; its code comes with the audio subsystem.
[assembly: System.Reflection.AssemblyTitle("Sonority.Core")]
