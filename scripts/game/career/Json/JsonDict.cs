using System;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace JsonTree
{
    // Stores a record's members into a fresh document.
    public delegate void JsonRecordWriter<T>(T record, JsonDict dict);

    // Fills a new record from a document.
    public delegate void JsonRecordReader<T>(JsonDict dict, ref T record);

    // A JSON object held as a map from key to plain value (null, string, int, long, float, double,
    // bool, JsonDict or JsonList), in the order keys were first stored. Typed getters never fail on
    // a missing or mistyped member: they answer false and hand back a neutral value.
    public sealed partial class JsonDict
    {
        private readonly OrderedMembers members = new OrderedMembers();

        // Text.

        public bool Parse(string text)
        {
            return JsonDocumentText.Parse(text, ReadFrom);
        }

        public override string ToString()
        {
            return JsonDocumentText.ToText(AppendTo);
        }

        public void WriteTo(TextWriter writer)
        {
            JsonDocumentText.WriteTo(writer, AppendTo);
        }

        internal void AppendTo(StringBuilder sb)
        {
            AppendTo(sb, 1);
        }

        // depth: the containers open once this one is, itself included.
        internal void AppendTo(StringBuilder sb, int depth)
        {
            JsonDocumentText.CheckDepth(depth);
            sb.Append('{');
            int n = members.Count;
            for (int i = 0; i < n; i++)
            {
                if (i > 0)
                {
                    sb.Append(',');
                }
                JsonStringWriter.Append(sb, members.KeyAt(i));
                sb.Append(':');
                JsonDocumentText.AppendValue(sb, members.ValueAt(i), depth);
            }
            sb.Append('}');
        }

        // The reader stands on the object's first token.
        internal bool ReadFrom(JsonReader reader)
        {
            if (reader.Token != JsonToken.ObjectStart)
            {
                return false;
            }
            while (true)
            {
                if (!reader.Read())
                {
                    return false;
                }
                if (reader.Token == JsonToken.ObjectEnd)
                {
                    return true;
                }
                if (reader.Token != JsonToken.MemberName)
                {
                    return false;
                }
                var key = reader.Value as string;
                if (key == null || !reader.Read())
                {
                    return false;
                }
                switch (reader.Token)
                {
                    case JsonToken.Int:
                    case JsonToken.Long:
                    case JsonToken.Double:
                    case JsonToken.Float:
                    case JsonToken.String:
                    case JsonToken.Boolean:
                    case JsonToken.Null:
                        members.Set(key, reader.Value);
                        break;
                    case JsonToken.ObjectStart:
                        var dict = new JsonDict();
                        if (dict.ReadFrom(reader))
                        {
                            members.Set(key, dict);
                        }
                        break;
                    case JsonToken.ArrayStart:
                        var list = new JsonList();
                        if (list.ReadFrom(reader))
                        {
                            members.Set(key, list);
                        }
                        break;
                    default:
                        return false;
                }
            }
        }

        // Raw access.

        public bool ContainsKey(string key)
        {
            return members.IndexOf(key) >= 0;
        }

        // The text stored under the key; null when the key is absent or holds no text.
        public string GetValue(string key)
        {
            object value;
            return members.TryGet(key, out value) ? value as string : null;
        }

        public bool TryGetValue(string key, out object value)
        {
            return members.TryGet(key, out value);
        }

        // The 32-bit integer stored under the key; 0 when absent or of another type.
        public bool TryGetValue(string key, out int value)
        {
            return GetInt(key, out value);
        }

        // Typed getters.

        public bool GetString(string key, out string value)
        {
            object raw;
            return JsonDocumentText.Text(members.TryGet(key, out raw), raw, out value);
        }

        public string GetString(string key)
        {
            string value;
            GetString(key, out value);
            return value;
        }

        public bool GetInt(string key, out int value)
        {
            object raw;
            return JsonDocumentText.Scalar(members.TryGet(key, out raw), raw, out value);
        }

        public int GetInt(string key)
        {
            int value;
            GetInt(key, out value);
            return value;
        }

        public bool GetFloat(string key, out float value)
        {
            object raw;
            return JsonDocumentText.Scalar(members.TryGet(key, out raw), raw, out value);
        }

        public float GetFloat(string key)
        {
            float value;
            GetFloat(key, out value);
            return value;
        }

        public bool GetBool(string key, out bool value)
        {
            object raw;
            return JsonDocumentText.Scalar(members.TryGet(key, out raw), raw, out value);
        }

        public bool GetBool(string key)
        {
            bool value;
            GetBool(key, out value);
            return value;
        }

        // A text that does not match the pattern raises FormatException, a null text ArgumentException.
        public bool GetDateTime(string key, out DateTime value)
        {
            object raw;
            if (members.TryGet(key, out raw) && (raw == null || raw is string))
            {
                value = JsonDocumentText.ParseDateTime((string)raw);
                return true;
            }
            value = default(DateTime);
            return false;
        }

        public DateTime GetDateTime(string key)
        {
            DateTime value;
            GetDateTime(key, out value);
            return value;
        }

        public bool GetEnum<T>(string key, out T value) where T : struct
        {
            object raw;
            if (members.TryGet(key, out raw))
            {
                return EnumNames<T>.TryParse(raw as string, out value);
            }
            value = default(T);
            return false;
        }

        public T GetEnum<T>(string key) where T : struct
        {
            T value;
            GetEnum(key, out value);
            return value;
        }

        // A member of another type raises InvalidCastException.
        public bool GetDict(string key, out JsonDict value)
        {
            object raw;
            if (members.TryGet(key, out raw))
            {
                value = (JsonDict)raw;
                return true;
            }
            value = null;
            return false;
        }

        public JsonDict GetDict(string key)
        {
            JsonDict value;
            GetDict(key, out value);
            return value;
        }

        // A member of another type raises InvalidCastException.
        public bool GetList(string key, out JsonList value)
        {
            object raw;
            if (members.TryGet(key, out raw))
            {
                value = (JsonList)raw;
                return true;
            }
            value = null;
            return false;
        }

        public JsonList GetList(string key)
        {
            JsonList value;
            GetList(key, out value);
            return value;
        }

        public bool GetDateTimeList(string key, out List<DateTime> value)
        {
            JsonList list = GetList(key);
            value = list == null ? null : list.ToDateTimeList();
            return value != null;
        }

        public List<DateTime> GetDateTimeList(string key)
        {
            List<DateTime> value;
            GetDateTimeList(key, out value);
            return value;
        }

        public bool GetEnumList<T>(string key, out List<T> value) where T : struct
        {
            JsonList list = GetList(key);
            if (list == null)
            {
                value = null;
                return false;
            }
            value = new List<T>(list.Count);
            for (int i = 0; i < list.Count; i++)
            {
                value.Add(list.GetEnum<T>(i));
            }
            return true;
        }

        public List<T> GetEnumList<T>(string key) where T : struct
        {
            List<T> value;
            GetEnumList(key, out value);
            return value;
        }

        public bool GetIntList(string key, out List<int> value)
        {
            value = TypedList<int>(key);
            return value != null;
        }

        public List<int> GetIntList(string key)
        {
            return TypedList<int>(key);
        }

        public bool GetFloatList(string key, out List<float> value)
        {
            value = TypedList<float>(key);
            return value != null;
        }

        public List<float> GetFloatList(string key)
        {
            return TypedList<float>(key);
        }

        public bool GetBoolList(string key, out List<bool> value)
        {
            value = TypedList<bool>(key);
            return value != null;
        }

        public List<bool> GetBoolList(string key)
        {
            return TypedList<bool>(key);
        }

        public bool GetStringList(string key, out List<string> value)
        {
            value = TypedList<string>(key);
            return value != null;
        }

        public List<string> GetStringList(string key)
        {
            return TypedList<string>(key);
        }

        public bool GetIntArray(string key, out int[] value)
        {
            value = TypedArray<int>(key);
            return value != null;
        }

        public int[] GetIntArray(string key)
        {
            return TypedArray<int>(key);
        }

        public bool GetFloatArray(string key, out float[] value)
        {
            value = TypedArray<float>(key);
            return value != null;
        }

        public float[] GetFloatArray(string key)
        {
            return TypedArray<float>(key);
        }

        public bool GetBoolArray(string key, out bool[] value)
        {
            value = TypedArray<bool>(key);
            return value != null;
        }

        public bool[] GetBoolArray(string key)
        {
            return TypedArray<bool>(key);
        }

        public bool GetStringArray(string key, out string[] value)
        {
            value = TypedArray<string>(key);
            return value != null;
        }

        public string[] GetStringArray(string key)
        {
            return TypedArray<string>(key);
        }

        private List<T> TypedList<T>(string key)
        {
            JsonList list = GetList(key);
            return list == null ? null : list.ToTypedList<T>();
        }

        private T[] TypedArray<T>(string key)
        {
            List<T> list = TypedList<T>(key);
            return list == null ? null : list.ToArray();
        }

        // Records.

        public bool GetObject<T>(string key, Func<T> factory, JsonRecordReader<T> reader, out T value)
        {
            object raw;
            var dict = members.TryGet(key, out raw) ? raw as JsonDict : null;
            if (dict == null)
            {
                value = default(T);
                return false;
            }
            value = factory();
            reader(dict, ref value);
            return true;
        }

        public T GetObject<T>(string key, Func<T> factory, JsonRecordReader<T> reader)
        {
            T value;
            GetObject(key, factory, reader, out value);
            return value;
        }

        public T GetObject<T>(string key, JsonRecordReader<T> reader) where T : new()
        {
            return GetObject(key, () => new T(), reader);
        }

        // Elements that are not objects are skipped.
        public bool GetObjectList<T>(string key, Func<T> factory, JsonRecordReader<T> reader, out List<T> value)
        {
            JsonList list = GetList(key);
            if (list == null)
            {
                value = null;
                return false;
            }
            value = new List<T>(list.Count);
            for (int i = 0; i < list.Count; i++)
            {
                var dict = list.GetItem(i) as JsonDict;
                if (dict != null)
                {
                    T record = factory();
                    reader(dict, ref record);
                    value.Add(record);
                }
            }
            return true;
        }

        public List<T> GetObjectList<T>(string key, Func<T> factory, JsonRecordReader<T> reader)
        {
            List<T> value;
            GetObjectList(key, factory, reader, out value);
            return value;
        }

        public List<T> GetObjectList<T>(string key, JsonRecordReader<T> reader) where T : new()
        {
            return GetObjectList(key, () => new T(), reader);
        }

        // One record per element; elements that are not objects leave their record as created.
        public bool GetObjectArray<T>(string key, Func<T> factory, JsonRecordReader<T> reader, out T[] value)
        {
            JsonList list = GetList(key);
            if (list == null)
            {
                value = null;
                return false;
            }
            value = new T[list.Count];
            for (int i = 0; i < value.Length; i++)
            {
                T record = factory();
                var dict = list.GetItem(i) as JsonDict;
                if (dict != null)
                {
                    reader(dict, ref record);
                }
                value[i] = record;
            }
            return true;
        }

        public T[] GetObjectArray<T>(string key, Func<T> factory, JsonRecordReader<T> reader)
        {
            T[] value;
            GetObjectArray(key, factory, reader, out value);
            return value;
        }

        public T[] GetObjectArray<T>(string key, JsonRecordReader<T> reader) where T : new()
        {
            return GetObjectArray(key, () => new T(), reader);
        }

        // Typed setters; each replaces a previous value under the key.

        public void SetInt(string key, int value)
        {
            members.Set(key, value);
        }

        public void SetFloat(string key, float value)
        {
            members.Set(key, value);
        }

        public void SetBool(string key, bool value)
        {
            members.Set(key, value);
        }

        // A string, JsonDict, JsonList or null, as given.
        public void SetValue(string key, object value)
        {
            members.Set(key, value);
        }

        public void SetDateTime(string key, DateTime value)
        {
            members.Set(key, JsonDocumentText.FormatDateTime(value));
        }

        // A value that is not an enumeration stores nothing.
        public void SetEnum<T>(string key, T value) where T : struct
        {
            if (typeof(T).IsEnum)
            {
                members.Set(key, EnumNames<T>.NameOf(value));
            }
        }

        public void SetDateTimeList(string key, IList<DateTime> values)
        {
            members.Set(key, JsonList.FromDateTimes(values));
        }

        public void SetIntList(string key, IList<int> values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetFloatList(string key, IList<float> values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetBoolList(string key, IList<bool> values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetStringList(string key, IList<string> values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetIntArray(string key, int[] values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetFloatArray(string key, float[] values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetBoolArray(string key, bool[] values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetStringArray(string key, string[] values)
        {
            members.Set(key, JsonList.FromValues(values));
        }

        public void SetEnumList<T>(string key, IList<T> values) where T : struct
        {
            if (values == null)
            {
                members.Set(key, null);
                return;
            }
            var list = new JsonList();
            foreach (T value in values)
            {
                list.AddEnum(value);
            }
            members.Set(key, list);
        }

        public void SetObject<T>(string key, T record, JsonRecordWriter<T> writer)
        {
            members.Set(key, RecordToDict(record, writer));
        }

        public void SetObjectList<T>(string key, IList<T> records, JsonRecordWriter<T> writer)
        {
            if (records == null)
            {
                members.Set(key, null);
                return;
            }
            var list = new JsonList();
            foreach (T record in records)
            {
                list.AddDict(RecordToDict(record, writer));
            }
            members.Set(key, list);
        }

        public void SetObjectArray<T>(string key, T[] records, JsonRecordWriter<T> writer)
        {
            SetObjectList(key, (IList<T>)records, writer);
        }

        internal static JsonDict RecordToDict<T>(T record, JsonRecordWriter<T> writer)
        {
            var dict = new JsonDict();
            writer(record, dict);
            return dict;
        }
    }

    // Members in first-stored order; a key index is built once the object grows past a few members.
    internal sealed class OrderedMembers
    {
        private const int IndexThreshold = 8;

        private readonly List<string> keys = new List<string>();
        private readonly List<object> values = new List<object>();
        private Dictionary<string, int> index;

        public int Count
        {
            get { return keys.Count; }
        }

        public string KeyAt(int i)
        {
            return keys[i];
        }

        public object ValueAt(int i)
        {
            return values[i];
        }

        public int IndexOf(string key)
        {
            if (key == null)
            {
                throw new ArgumentNullException("key");
            }
            if (index != null)
            {
                int i;
                return index.TryGetValue(key, out i) ? i : -1;
            }
            for (int i = 0; i < keys.Count; i++)
            {
                if (string.Equals(keys[i], key))
                {
                    return i;
                }
            }
            return -1;
        }

        public bool TryGet(string key, out object value)
        {
            int i = IndexOf(key);
            value = i >= 0 ? values[i] : null;
            return i >= 0;
        }

        public void Set(string key, object value)
        {
            int i = IndexOf(key);
            if (i >= 0)
            {
                values[i] = value;
                return;
            }
            keys.Add(key);
            values.Add(value);
            if (index != null)
            {
                index.Add(key, keys.Count - 1);
            }
            else if (keys.Count > IndexThreshold)
            {
                index = new Dictionary<string, int>(keys.Count * 2);
                for (int k = 0; k < keys.Count; k++)
                {
                    index.Add(keys[k], k);
                }
            }
        }
    }

    // Member names of an enumeration, exact and case-sensitive; unknown names give the value 0.
    internal static class EnumNames<T> where T : struct
    {
        private static readonly Dictionary<string, T> byName;
        private static readonly Dictionary<T, string> byValue;

        static EnumNames()
        {
            byName = new Dictionary<string, T>(StringComparer.Ordinal);
            byValue = new Dictionary<T, string>();
            if (!typeof(T).IsEnum)
            {
                return;
            }
            foreach (string name in Enum.GetNames(typeof(T)))
            {
                var value = (T)Enum.Parse(typeof(T), name);
                byName[name] = value;
                if (!byValue.ContainsKey(value))
                {
                    byValue[value] = name;
                }
            }
        }

        public static bool TryParse(string name, out T value)
        {
            if (!typeof(T).IsEnum)
            {
                throw new ArgumentException(typeof(T) + " is not an enumeration");
            }
            if (name != null && byName.TryGetValue(name, out value))
            {
                return true;
            }
            value = default(T);
            return false;
        }

        public static string NameOf(T value)
        {
            string name;
            return byValue.TryGetValue(value, out name) ? name : value.ToString();
        }
    }
}
