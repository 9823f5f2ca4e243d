using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.career.Save.Tests")]
