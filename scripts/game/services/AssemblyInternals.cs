using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.services.Tests")]
