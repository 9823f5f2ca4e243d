using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.services.Tests")]
[assembly: InternalsVisibleTo("game.services.Benchmarks")]
[assembly: InternalsVisibleTo("game.scene.Tests")]
[assembly: InternalsVisibleTo("ManagedFuzzEntries")]
