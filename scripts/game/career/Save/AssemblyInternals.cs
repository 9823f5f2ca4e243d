using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.career.Save.Tests")]
[assembly: InternalsVisibleTo("game.career.Save.Upload.Tests")]
[assembly: InternalsVisibleTo("game.career.Save.Benchmarks")]
