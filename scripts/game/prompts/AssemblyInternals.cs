using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.prompts.InEngine.Tests")]
[assembly: InternalsVisibleTo("game.prompts.InEngine.Benchmarks")]
