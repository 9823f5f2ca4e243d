using System;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace JsonTree
{
    // A JSON array held as a list of plain values, with the same value kinds as JsonDict by position.
    public sealed partial class JsonList
    {
        private readonly List<object> items = new List<object>();

        public int Count
        {
            get { return items.Count; }
        }

        public void Clear()
        {
            items.Clear();
        }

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
            sb.Append('[');
            for (int i = 0; i < items.Count; i++)
            {
                if (i > 0)
                {
                    sb.Append(',');
                }
                JsonDocumentText.AppendValue(sb, items[i], depth);
            }
            sb.Append(']');
        }

        // The reader stands on the array's first token.
        internal bool ReadFrom(JsonReader reader)
        {
            if (reader.Token != JsonToken.ArrayStart)
            {
                return false;
            }
            while (true)
            {
                if (!reader.Read())
                {
                    return false;
                }
                switch (reader.Token)
                {
                    case JsonToken.ArrayEnd:
                        return true;
                    case JsonToken.Int:
                    case JsonToken.Long:
                    case JsonToken.Double:
                    case JsonToken.Float:
                    case JsonToken.String:
                    case JsonToken.Boolean:
                    case JsonToken.Null:
                        items.Add(reader.Value);
                        break;
                    case JsonToken.ObjectStart:
                        var dict = new JsonDict();
                        if (dict.ReadFrom(reader))
                        {
                            items.Add(dict);
                        }
                        break;
                    case JsonToken.ArrayStart:
                        var list = new JsonList();
                        if (list.ReadFrom(reader))
                        {
                            items.Add(list);
                        }
                        break;
                    default:
                        return false;
                }
            }
        }

        // Appenders and replacement.

        public void AddInt(int value)
        {
            items.Add(value);
        }

        public void AddFloat(float value)
        {
            items.Add(value);
        }

        public void AddBool(bool value)
        {
            items.Add(value);
        }

        // A string, JsonDict, JsonList or null, as given.
        public void AddValue(object value)
        {
            items.Add(value);
        }

        public void AddDateTime(DateTime value)
        {
            items.Add(JsonDocumentText.FormatDateTime(value));
        }

        // A value that is not an enumeration adds nothing.
        public void AddEnum<T>(T value) where T : struct
        {
            if (typeof(T).IsEnum)
            {
                items.Add(EnumNames<T>.NameOf(value));
            }
        }

        public void AddDict(JsonDict value)
        {
            items.Add(value);
        }

        public void AddList(JsonList value)
        {
            items.Add(value);
        }

        public void SetAt(int index, object value)
        {
            items[index] = value;
        }

        // Getters by position; an index outside the list raises ArgumentOutOfRangeException.

        public object GetItem(int index)
        {
            return items[index];
        }

        public bool GetInt(int index, out int value)
        {
            return JsonDocumentText.Scalar(true, items[index], out value);
        }

        public int GetInt(int index)
        {
            int value;
            GetInt(index, out value);
            return value;
        }

        public bool GetFloat(int index, out float value)
        {
            return JsonDocumentText.Scalar(true, items[index], out value);
        }

        public float GetFloat(int index)
        {
            float value;
            GetFloat(index, out value);
            return value;
        }

        public bool GetString(int index, out string value)
        {
            return JsonDocumentText.Text(true, items[index], out value);
        }

        public string GetString(int index)
        {
            string value;
            GetString(index, out value);
            return value;
        }

        public bool GetBool(int index, out bool value)
        {
            return JsonDocumentText.Scalar(true, items[index], out value);
        }

        public bool GetBool(int index)
        {
            bool value;
            GetBool(index, out value);
            return value;
        }

        // A non-text element raises InvalidCastException; a text off the pattern FormatException.
        public bool GetDateTime(int index, out DateTime value)
        {
            value = JsonDocumentText.ParseDateTime((string)items[index]);
            return true;
        }

        public DateTime GetDateTime(int index)
        {
            DateTime value;
            GetDateTime(index, out value);
            return value;
        }

        public bool GetEnum<T>(int index, out T value) where T : struct
        {
            return EnumNames<T>.TryParse(items[index] as string, out value);
        }

        public T GetEnum<T>(int index) where T : struct
        {
            T value;
            GetEnum(index, out value);
            return value;
        }

        public bool GetDict(int index, out JsonDict value)
        {
            value = items[index] as JsonDict;
            return value != null;
        }

        public JsonDict GetDict(int index)
        {
            return items[index] as JsonDict;
        }

        public bool GetList(int index, out JsonList value)
        {
            value = items[index] as JsonList;
            return value != null;
        }

        public JsonList GetList(int index)
        {
            return items[index] as JsonList;
        }

        // Conversions used by the JsonDict list getters and setters.

        internal List<T> ToTypedList<T>()
        {
            var result = new List<T>(items.Count);
            foreach (object item in items)
            {
                if (!(item is T) && (item != null || typeof(T).IsValueType))
                {
                    throw new InvalidCastException(string.Format("A list element is not of type {0}", typeof(T)));
                }
                result.Add((T)item);
            }
            return result;
        }

        internal List<DateTime> ToDateTimeList()
        {
            var result = new List<DateTime>(items.Count);
            foreach (object item in items)
            {
                result.Add(JsonDocumentText.ParseDateTime((string)item));
            }
            return result;
        }

        // A null list is stored as null.
        internal static JsonList FromValues<T>(IList<T> values)
        {
            if (values == null)
            {
                return null;
            }
            var list = new JsonList();
            list.items.Capacity = values.Count;
            foreach (T value in values)
            {
                list.items.Add(value);
            }
            return list;
        }

        internal static JsonList FromDateTimes(IList<DateTime> values)
        {
            if (values == null)
            {
                return null;
            }
            var list = new JsonList();
            foreach (DateTime value in values)
            {
                list.AddDateTime(value);
            }
            return list;
        }
    }
}
