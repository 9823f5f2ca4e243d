using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.career.InEngine.Tests")]
[assembly: InternalsVisibleTo("game.career.Benchmarks")]
