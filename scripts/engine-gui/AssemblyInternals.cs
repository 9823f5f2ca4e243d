using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("engine-gui.Tests")]
[assembly: InternalsVisibleTo("engine-gui.Benchmarks")]
