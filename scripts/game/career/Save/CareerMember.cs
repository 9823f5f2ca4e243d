using System;
using System.Collections.Generic;
using JsonTree;

// One member of the career document: its key, the career-record field it carries, and how that field is
// stored and read back. Reading stores the getter's answer whether it hit or missed, so a missing or
// mistyped member gives the field its neutral value or the member's fallback.
public abstract class CareerMember
{
    public readonly string Key;
    public readonly string Field;

    protected CareerMember(string key, string field)
    {
        Key = key;
        Field = field;
    }

    public abstract void Write(PlayerProfileData data, JsonDict document);
    public abstract void Read(JsonDict document, PlayerProfileData data);
}

internal sealed class IntMember : CareerMember
{
    private readonly Func<PlayerProfileData, int> get;
    private readonly Action<PlayerProfileData, int> set;
    private readonly int fallback;

    public IntMember(string key, string field, Func<PlayerProfileData, int> get, Action<PlayerProfileData, int> set, int fallback)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.fallback = fallback;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetInt(Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        int value;
        set(data, document.GetInt(Key, out value) ? value : fallback);
    }
}

internal sealed class FloatMember : CareerMember
{
    private readonly Func<PlayerProfileData, float> get;
    private readonly Action<PlayerProfileData, float> set;

    public FloatMember(string key, string field, Func<PlayerProfileData, float> get, Action<PlayerProfileData, float> set)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetFloat(Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        set(data, document.GetFloat(Key));
    }
}

internal sealed class BoolMember : CareerMember
{
    private readonly Func<PlayerProfileData, bool> get;
    private readonly Action<PlayerProfileData, bool> set;
    private readonly bool fallback;

    public BoolMember(string key, string field, Func<PlayerProfileData, bool> get, Action<PlayerProfileData, bool> set, bool fallback)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.fallback = fallback;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetBool(Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        bool value;
        set(data, document.GetBool(Key, out value) ? value : fallback);
    }
}

// Always stored as true: the record was written by this format.
internal sealed class MarkerMember : CareerMember
{
    private readonly Action<PlayerProfileData, bool> set;

    public MarkerMember(string key, string field, Action<PlayerProfileData, bool> set) : base(key, field)
    {
        this.set = set;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetBool(Key, true);
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        set(data, document.GetBool(Key));
    }
}

// A text, or null; a missing or mistyped member reads as the fallback.
internal sealed class TextMember : CareerMember
{
    private readonly Func<PlayerProfileData, string> get;
    private readonly Action<PlayerProfileData, string> set;
    private readonly string fallback;

    public TextMember(string key, string field, Func<PlayerProfileData, string> get, Action<PlayerProfileData, string> set, string fallback)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.fallback = fallback;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetValue(Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        string value;
        set(data, document.GetString(Key, out value) ? value : fallback);
    }
}

// A date-time in the document's pattern; missing reads the zero date-time or, where so marked, the current
// UTC time. A text off the pattern or a null raises the getter's error.
internal sealed class TimeMember : CareerMember
{
    private readonly Func<PlayerProfileData, DateTime> get;
    private readonly Action<PlayerProfileData, DateTime> set;
    private readonly bool nowWhenMissing;

    public TimeMember(string key, string field, Func<PlayerProfileData, DateTime> get, Action<PlayerProfileData, DateTime> set, bool nowWhenMissing)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.nowWhenMissing = nowWhenMissing;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetDateTime(Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        DateTime value;
        if (!document.GetDateTime(Key, out value) && nowWhenMissing)
            value = DateTime.UtcNow;
        set(data, value);
    }
}

// One tier's special state, stored by member name; an unknown name reads as the start state.
internal sealed class TierStateMember : CareerMember
{
    private readonly int tier;

    public TierStateMember(string key, string field, int tier) : base(key, field)
    {
        this.tier = tier;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetEnum(Key, (TierSpecialState)data.GetTierSpecialState(tier));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        data.SetTierSpecialState(tier, (int)document.GetEnum<TierSpecialState>(Key));
    }
}

// A list of whole numbers or texts; a missing one reads as a new empty list, a member that is no list or
// holds an element of another type raises the getter's error.
internal sealed class ListMember<T> : CareerMember
{
    private readonly Func<PlayerProfileData, List<T>> get;
    private readonly Action<PlayerProfileData, List<T>> set;
    private readonly Action<JsonDict, string, List<T>> store;
    private readonly Func<JsonDict, string, List<T>> load;

    public ListMember(string key, string field, Func<PlayerProfileData, List<T>> get, Action<PlayerProfileData, List<T>> set,
                      Action<JsonDict, string, List<T>> store, Func<JsonDict, string, List<T>> load)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.store = store;
        this.load = load;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        store(document, Key, get(data));
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        set(data, load(document, Key) ?? new List<T>());
    }
}

// A list of records; elements that are not objects are skipped, a missing list leaves the field without one.
internal sealed class RecordListMember<T> : CareerMember where T : new()
{
    private readonly Func<PlayerProfileData, List<T>> get;
    private readonly Action<PlayerProfileData, List<T>> set;
    private readonly JsonRecordWriter<T> writer;
    private readonly JsonRecordReader<T> reader;

    public RecordListMember(string key, string field, Func<PlayerProfileData, List<T>> get, Action<PlayerProfileData, List<T>> set,
                            JsonRecordWriter<T> writer, JsonRecordReader<T> reader)
        : base(key, field)
    {
        this.get = get;
        this.set = set;
        this.writer = writer;
        this.reader = reader;
    }

    public override void Write(PlayerProfileData data, JsonDict document)
    {
        document.SetObjectList(Key, get(data), writer);
    }

    public override void Read(JsonDict document, PlayerProfileData data)
    {
        set(data, document.GetObjectList(Key, reader));
    }
}
