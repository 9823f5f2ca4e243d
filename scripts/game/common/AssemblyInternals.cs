using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.common.Tests")]
[assembly: InternalsVisibleTo("game.common.Benchmarks")]
