using System.Runtime.CompilerServices;

// The animator's list steps are tested on their own, without an engine.
[assembly: InternalsVisibleTo("sprite-toolkit.sprites.Tests")]
[assembly: InternalsVisibleTo("sprite-toolkit.Tests")]
[assembly: InternalsVisibleTo("sprite-toolkit.Benchmarks")]
[assembly: InternalsVisibleTo("ManagedFuzzEntries")]
