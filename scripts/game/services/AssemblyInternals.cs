using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("game.services.accounts.Tests")]
[assembly: InternalsVisibleTo("game.services.assets.Tests")]
[assembly: InternalsVisibleTo("game.services.ads.Tests")]
[assembly: InternalsVisibleTo("game.services.social.Tests")]
[assembly: InternalsVisibleTo("game.services.publisher.Tests")]
[assembly: InternalsVisibleTo("game.services.device.Tests")]
[assembly: InternalsVisibleTo("game.services.Benchmarks")]
[assembly: InternalsVisibleTo("game.scene.Tests")]
[assembly: InternalsVisibleTo("ManagedFuzzEntries")]
