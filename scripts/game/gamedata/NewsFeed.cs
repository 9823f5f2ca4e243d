using System.Collections.Generic;

// One entry of a news record: a text key and the card it is told on (-1 the caption).
public class NewsEntry
{
    public string TextKey;
    public int CardIndex;
}

// A news record of the game data: its id and entries in order.
public class NewsRecord
{
    public int Id;
    public List<NewsEntry> Entries = new List<NewsEntry>();
}

// The current news record of the loaded game data, or none.
public class NewsFeed
{
    private static NewsFeed instance;

    public NewsRecord Current;

    public static NewsFeed Instance
    {
        get { return instance ?? (instance = new NewsFeed()); }
    }
}
