using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.screens.Tests")]
[assembly: InternalsVisibleTo("game.screens.Benchmarks")]
[assembly: InternalsVisibleTo("game.screens.Dev.Tests")]
