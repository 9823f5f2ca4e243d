using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.screens.Tests")]
