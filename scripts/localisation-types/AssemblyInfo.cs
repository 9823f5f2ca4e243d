// The localisation types assembly; its code comes with the localisation subsystem.
[assembly: System.Reflection.AssemblyTitle("Kobrix.Localisation.Types")]
