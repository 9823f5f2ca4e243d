using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.career.Race.Tests")]
[assembly: InternalsVisibleTo("game.race-presentation.Benchmarks")]
[assembly: InternalsVisibleTo("game.career.Race.ShippedInEngine.Tests")]
