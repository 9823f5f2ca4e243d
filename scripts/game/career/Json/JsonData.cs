using System;
using System.Collections;
using System.Collections.Generic;
using System.Collections.Specialized;
using System.Globalization;
using System.IO;

namespace JsonTree
{
    // Walks an object's members in insertion order.
    public sealed class OrderedDictionaryEnumerator : IDictionaryEnumerator
    {
        private readonly IEnumerator<KeyValuePair<string, JsonData>> listEnumerator;

        public OrderedDictionaryEnumerator(IEnumerator<KeyValuePair<string, JsonData>> enumerator)
        {
            listEnumerator = enumerator;
        }

        public object Current
        {
            get { return Entry; }
        }

        public DictionaryEntry Entry
        {
            get
            {
                KeyValuePair<string, JsonData> curr = listEnumerator.Current;
                return new DictionaryEntry(curr.Key, curr.Value);
            }
        }

        public object Key
        {
            get { return listEnumerator.Current.Key; }
        }

        public object Value
        {
            get { return listEnumerator.Current.Value; }
        }

        public bool MoveNext()
        {
            return listEnumerator.MoveNext();
        }

        public void Reset()
        {
            listEnumerator.Reset();
        }
    }

    // One JSON value of any kind; its kind can change while it is filled.
    public sealed class JsonData : IJsonWrapper, IEquatable<JsonData>
    {
        private IList<JsonData> instArray;
        private IDictionary<string, JsonData> instObject;
        private string instString;
        private string json;
        private IList<KeyValuePair<string, JsonData>> objectList;
        private bool instBoolean;
        private double instDouble;
        private float instFloat;
        private int instInt;
        private long instLong;
        private JsonType type;

        public JsonData() {}

        public JsonData(bool boolean)
        {
            type = JsonType.Boolean;
            instBoolean = boolean;
        }

        public JsonData(double number)
        {
            type = JsonType.Double;
            instDouble = number;
        }

        public JsonData(float number)
        {
            type = JsonType.Float;
            instFloat = number;
        }

        public JsonData(int number)
        {
            type = JsonType.Int;
            instInt = number;
        }

        public JsonData(long number)
        {
            type = JsonType.Long;
            instLong = number;
        }

        public JsonData(string str)
        {
            type = JsonType.String;
            instString = str;
        }

        public JsonData(object obj)
        {
            if (obj is bool)
            {
                type = JsonType.Boolean;
                instBoolean = (bool)obj;
            }
            else if (obj is double)
            {
                type = JsonType.Double;
                instDouble = (double)obj;
            }
            else if (obj is float)
            {
                type = JsonType.Float;
                instFloat = (float)obj;
            }
            else if (obj is int)
            {
                type = JsonType.Int;
                instInt = (int)obj;
            }
            else if (obj is long)
            {
                type = JsonType.Long;
                instLong = (long)obj;
            }
            else if (obj is string)
            {
                type = JsonType.String;
                instString = (string)obj;
            }
            else
            {
                throw new ArgumentException("Unable to wrap the given object with JsonData");
            }
        }

        public static implicit operator JsonData(bool data) { return new JsonData(data); }
        public static implicit operator JsonData(double data) { return new JsonData(data); }
        public static implicit operator JsonData(int data) { return new JsonData(data); }
        public static implicit operator JsonData(long data) { return new JsonData(data); }
        public static implicit operator JsonData(string data) { return new JsonData(data); }

        public static explicit operator bool(JsonData data)
        {
            Require(data, JsonType.Boolean, "a boolean");
            return data.instBoolean;
        }

        public static explicit operator double(JsonData data)
        {
            Require(data, JsonType.Double, "a double");
            return data.instDouble;
        }

        public static explicit operator float(JsonData data)
        {
            Require(data, JsonType.Float, "a float");
            return data.instFloat;
        }

        public static explicit operator int(JsonData data)
        {
            Require(data, JsonType.Int, "an int");
            return data.instInt;
        }

        public static explicit operator long(JsonData data)
        {
            Require(data, JsonType.Long, "a long");
            return data.instLong;
        }

        public static explicit operator string(JsonData data)
        {
            Require(data, JsonType.String, "a string");
            return data.instString;
        }

        private static void Require(JsonData data, JsonType kind, string what)
        {
            if (data == null || data.type != kind)
            {
                throw new InvalidCastException("Instance of JsonData doesn't hold " + what);
            }
        }

        // Kind.

        public JsonType GetKind()
        {
            return type;
        }

        public void SetKind(JsonType kind)
        {
            if (type == kind)
            {
                return;
            }
            switch (kind)
            {
                case JsonType.None:
                    break;
                case JsonType.Object:
                    instObject = new Dictionary<string, JsonData>();
                    objectList = new List<KeyValuePair<string, JsonData>>();
                    break;
                case JsonType.Array:
                    instArray = new List<JsonData>();
                    break;
                case JsonType.String:
                    instString = null;
                    break;
                case JsonType.Int:
                    instInt = 0;
                    break;
                case JsonType.Long:
                    instLong = 0;
                    break;
                case JsonType.Double:
                    instDouble = 0;
                    break;
                case JsonType.Float:
                    instFloat = 0;
                    break;
                case JsonType.Boolean:
                    instBoolean = false;
                    break;
            }
            type = kind;
            json = null;
        }

        public bool IsArray { get { return type == JsonType.Array; } }
        public bool IsBoolean { get { return type == JsonType.Boolean; } }
        public bool IsDouble { get { return type == JsonType.Double; } }
        public bool IsInt { get { return type == JsonType.Int; } }
        public bool IsLong { get { return type == JsonType.Long; } }
        public bool IsObject { get { return type == JsonType.Object; } }
        public bool IsString { get { return type == JsonType.String; } }

        // Reads and stores of the wrapper interface.

        public bool ReadBoolean()
        {
            RequireRead(JsonType.Boolean);
            return instBoolean;
        }

        public double ReadDouble()
        {
            RequireRead(JsonType.Double);
            return instDouble;
        }

        public int ReadInt()
        {
            RequireRead(JsonType.Int);
            return instInt;
        }

        public long ReadLong()
        {
            RequireRead(JsonType.Long);
            return instLong;
        }

        public string ReadString()
        {
            RequireRead(JsonType.String);
            return instString;
        }

        private void RequireRead(JsonType kind)
        {
            if (type != kind)
            {
                throw new InvalidOperationException("JsonData instance doesn't hold " + kind);
            }
        }

        public void StoreBoolean(bool value)
        {
            type = JsonType.Boolean;
            instBoolean = value;
            json = null;
        }

        public void StoreDouble(double value)
        {
            type = JsonType.Double;
            instDouble = value;
            json = null;
        }

        public void StoreFloat(float value)
        {
            type = JsonType.Float;
            instFloat = value;
            json = null;
        }

        public void StoreInt(int value)
        {
            type = JsonType.Int;
            instInt = value;
            json = null;
        }

        public void StoreLong(long value)
        {
            type = JsonType.Long;
            instLong = value;
            json = null;
        }

        public void StoreString(string value)
        {
            type = JsonType.String;
            instString = value;
            json = null;
        }

        // Collections.

        public int Count
        {
            get
            {
                if (type == JsonType.Array)
                {
                    return instArray.Count;
                }
                if (type == JsonType.Object)
                {
                    return instObject.Count;
                }
                throw new InvalidOperationException("Instance of JsonData is not a list or a dictionary");
            }
        }

        public JsonData this[string key]
        {
            get
            {
                EnsureDictionary();
                return instObject[key];
            }
            set
            {
                EnsureDictionary();
                var entry = new KeyValuePair<string, JsonData>(key, value);
                if (instObject.ContainsKey(key))
                {
                    for (int i = 0; i < objectList.Count; i++)
                    {
                        if (objectList[i].Key == key)
                        {
                            objectList[i] = entry;
                            break;
                        }
                    }
                }
                else
                {
                    objectList.Add(entry);
                }
                instObject[key] = value;
                json = null;
            }
        }

        public JsonData this[int index]
        {
            get
            {
                EnsureCollection();
                if (type == JsonType.Array)
                {
                    return instArray[index];
                }
                return objectList[index].Value;
            }
            set
            {
                EnsureCollection();
                if (type == JsonType.Array)
                {
                    instArray[index] = value;
                }
                else
                {
                    KeyValuePair<string, JsonData> old = objectList[index];
                    objectList[index] = new KeyValuePair<string, JsonData>(old.Key, value);
                    instObject[old.Key] = value;
                }
                json = null;
            }
        }

        public int Append(object value)
        {
            JsonData data = ToJsonData(value);
            EnsureList();
            json = null;
            instArray.Add(data);
            return instArray.Count - 1;
        }

        public bool ContainsKey(string key)
        {
            EnsureDictionary();
            return instObject.ContainsKey(key);
        }

        public ICollection<string> Keys
        {
            get
            {
                EnsureDictionary();
                var keys = new List<string>(objectList.Count);
                foreach (KeyValuePair<string, JsonData> entry in objectList)
                {
                    keys.Add(entry.Key);
                }
                return keys;
            }
        }

        public ICollection<JsonData> Values
        {
            get
            {
                EnsureDictionary();
                var values = new List<JsonData>(objectList.Count);
                foreach (KeyValuePair<string, JsonData> entry in objectList)
                {
                    values.Add(entry.Value);
                }
                return values;
            }
        }

        public bool RemoveMember(string key)
        {
            EnsureDictionary();
            if (!instObject.Remove(key))
            {
                return false;
            }
            for (int i = 0; i < objectList.Count; i++)
            {
                if (objectList[i].Key == key)
                {
                    objectList.RemoveAt(i);
                    break;
                }
            }
            json = null;
            return true;
        }

        public void Clear()
        {
            if (type == JsonType.Object)
            {
                instObject.Clear();
                objectList.Clear();
                json = null;
            }
            else if (type == JsonType.Array)
            {
                instArray.Clear();
                json = null;
            }
        }

        public void RemoveAt(int index)
        {
            EnsureCollection();
            if (type == JsonType.Object)
            {
                instObject.Remove(objectList[index].Key);
                objectList.RemoveAt(index);
            }
            else
            {
                instArray.RemoveAt(index);
            }
            json = null;
        }

        public IDictionaryEnumerator GetMemberEnumerator()
        {
            EnsureDictionary();
            return new OrderedDictionaryEnumerator(objectList.GetEnumerator());
        }

        private ICollection EnsureCollection()
        {
            if (type == JsonType.Array)
            {
                return (ICollection)instArray;
            }
            if (type == JsonType.Object)
            {
                return (ICollection)instObject;
            }
            throw new InvalidOperationException("The JsonData instance has to be initialized first");
        }

        private void EnsureDictionary()
        {
            if (type == JsonType.Object)
            {
                return;
            }
            if (type != JsonType.None)
            {
                throw new InvalidOperationException("Instance of JsonData is not a dictionary");
            }
            SetKind(JsonType.Object);
        }

        private void EnsureList()
        {
            if (type == JsonType.Array)
            {
                return;
            }
            if (type != JsonType.None)
            {
                throw new InvalidOperationException("Instance of JsonData is not a list");
            }
            SetKind(JsonType.Array);
        }

        private static JsonData ToJsonData(object obj)
        {
            if (obj == null)
            {
                return null;
            }
            var data = obj as JsonData;
            return data ?? new JsonData(obj);
        }

        private static string ToKey(object key)
        {
            var s = key as string;
            if (s == null)
            {
                throw new ArgumentException("The key has to be a string");
            }
            return s;
        }

        // ICollection.

        int ICollection.Count
        {
            get { return Count; }
        }

        bool ICollection.IsSynchronized
        {
            get { return EnsureCollection().IsSynchronized; }
        }

        object ICollection.SyncRoot
        {
            get { return EnsureCollection().SyncRoot; }
        }

        void ICollection.CopyTo(Array array, int index)
        {
            if (type == JsonType.Object)
            {
                EnsureDictionary();
                foreach (KeyValuePair<string, JsonData> entry in objectList)
                {
                    array.SetValue(new DictionaryEntry(entry.Key, entry.Value), index++);
                }
                return;
            }
            EnsureList();
            foreach (JsonData element in instArray)
            {
                array.SetValue(element, index++);
            }
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            if (type == JsonType.Object)
            {
                return GetMemberEnumerator();
            }
            EnsureCollection();
            return instArray.GetEnumerator();
        }

        // IList: element operations.

        bool IList.IsFixedSize
        {
            get { return type == JsonType.Object ? false : ((IList)EnsureListStorage()).IsFixedSize; }
        }

        bool IList.IsReadOnly
        {
            get { return false; }
        }

        object IList.this[int index]
        {
            get { return this[index]; }
            set { this[index] = ToJsonData(value); }
        }

        int IList.Add(object value)
        {
            return Append(value);
        }

        void IList.Clear()
        {
            EnsureList();
            instArray.Clear();
            json = null;
        }

        bool IList.Contains(object value)
        {
            return EnsureListStorage().Contains(ToJsonData(value));
        }

        int IList.IndexOf(object value)
        {
            return EnsureListStorage().IndexOf(ToJsonData(value));
        }

        void IList.Insert(int index, object value)
        {
            JsonData data = ToJsonData(value);
            EnsureListStorage().Insert(index, data);
            json = null;
        }

        void IList.Remove(object value)
        {
            EnsureListStorage().Remove(ToJsonData(value));
            json = null;
        }

        void IList.RemoveAt(int index)
        {
            EnsureListStorage().RemoveAt(index);
            json = null;
        }

        private IList<JsonData> EnsureListStorage()
        {
            EnsureList();
            return instArray;
        }

        // IDictionary and IOrderedDictionary: member operations.

        bool IDictionary.IsFixedSize
        {
            get
            {
                EnsureDictionary();
                return false;
            }
        }

        bool IDictionary.IsReadOnly
        {
            get
            {
                EnsureDictionary();
                return false;
            }
        }

        ICollection IDictionary.Keys
        {
            get { return (ICollection)Keys; }
        }

        ICollection IDictionary.Values
        {
            get { return (ICollection)Values; }
        }

        object IDictionary.this[object key]
        {
            get { return this[ToKey(key)]; }
            set { this[ToKey(key)] = ToJsonData(value); }
        }

        void IDictionary.Add(object key, object value)
        {
            string k = ToKey(key);
            JsonData data = ToJsonData(value);
            EnsureDictionary();
            instObject.Add(k, data);
            objectList.Add(new KeyValuePair<string, JsonData>(k, data));
            json = null;
        }

        void IDictionary.Clear()
        {
            EnsureDictionary();
            Clear();
        }

        bool IDictionary.Contains(object key)
        {
            return ContainsKey(ToKey(key));
        }

        IDictionaryEnumerator IDictionary.GetEnumerator()
        {
            return GetMemberEnumerator();
        }

        void IDictionary.Remove(object key)
        {
            RemoveMember(ToKey(key));
        }

        object IOrderedDictionary.this[int index]
        {
            get
            {
                EnsureDictionary();
                return objectList[index].Value;
            }
            set
            {
                EnsureDictionary();
                this[index] = ToJsonData(value);
            }
        }

        IDictionaryEnumerator IOrderedDictionary.GetEnumerator()
        {
            return GetMemberEnumerator();
        }

        void IOrderedDictionary.Insert(int index, object key, object value)
        {
            string k = ToKey(key);
            JsonData data = ToJsonData(value);
            EnsureDictionary();
            RemoveMember(k);
            if (index > objectList.Count)
            {
                index = objectList.Count;
            }
            instObject[k] = data;
            objectList.Insert(index, new KeyValuePair<string, JsonData>(k, data));
            json = null;
        }

        void IOrderedDictionary.RemoveAt(int index)
        {
            EnsureDictionary();
            RemoveAt(index);
        }

        // Text forms.

        public string ToJsonText()
        {
            if (json != null)
            {
                return json;
            }
            var writer = new JsonWriter();
            writer.CheckStructure = false;
            WriteJson(this, writer);
            json = writer.ToString();
            return json;
        }

        public void WriteJsonTo(JsonWriter writer)
        {
            bool oldValidate = writer.CheckStructure;
            writer.CheckStructure = false;
            JsonWriter.Position start;
            bool marked = writer.Mark(out start);
            try
            {
                WriteJson(this, writer);
            }
            catch
            {
                // A tree the writer refuses part way (nested too deep) leaves nothing behind.
                if (marked)
                {
                    writer.Rollback(start);
                }
                throw;
            }
            finally
            {
                writer.CheckStructure = oldValidate;
            }
        }

        // A Float is written as the equal double, which reads back as the same float; a value that
        // was never given a kind is written as null so that the text stays well formed.
        private static void WriteJson(JsonData obj, JsonWriter writer)
        {
            if (obj == null)
            {
                writer.Write((string)null);
                return;
            }
            switch (obj.type)
            {
                case JsonType.String:
                    writer.Write(obj.instString);
                    return;
                case JsonType.Boolean:
                    writer.Write(obj.instBoolean);
                    return;
                case JsonType.Double:
                    writer.Write(obj.instDouble);
                    return;
                case JsonType.Int:
                    writer.Write(obj.instInt);
                    return;
                case JsonType.Long:
                    writer.Write(obj.instLong);
                    return;
                case JsonType.Float:
                    writer.Write((double)obj.instFloat);
                    return;
                case JsonType.Array:
                    writer.WriteArrayStart();
                    foreach (JsonData elem in obj.instArray)
                    {
                        WriteJson(elem, writer);
                    }
                    writer.WriteArrayEnd();
                    return;
                case JsonType.Object:
                    writer.WriteObjectStart();
                    foreach (KeyValuePair<string, JsonData> entry in obj.objectList)
                    {
                        writer.WriteMemberName(entry.Key);
                        WriteJson(entry.Value, writer);
                    }
                    writer.WriteObjectEnd();
                    return;
                default:
                    writer.Write((string)null);
                    return;
            }
        }

        public bool Equals(JsonData x)
        {
            if (x == null || x.type != type)
            {
                return false;
            }
            switch (type)
            {
                case JsonType.None:
                    return true;
                case JsonType.Object:
                    return instObject == x.instObject;
                case JsonType.Array:
                    return instArray == x.instArray;
                case JsonType.String:
                    return instString == x.instString;
                case JsonType.Int:
                    return instInt == x.instInt;
                case JsonType.Long:
                    return instLong == x.instLong;
                case JsonType.Double:
                    return instDouble.Equals(x.instDouble);
                case JsonType.Float:
                    return instFloat.Equals(x.instFloat);
                case JsonType.Boolean:
                    return instBoolean == x.instBoolean;
            }
            return false;
        }

        public override bool Equals(object obj)
        {
            return Equals(obj as JsonData);
        }

        public override int GetHashCode()
        {
            switch (type)
            {
                case JsonType.Object:
                    return instObject.GetHashCode();
                case JsonType.Array:
                    return instArray.GetHashCode();
                case JsonType.String:
                    return instString == null ? 0 : instString.GetHashCode();
                case JsonType.Int:
                    return instInt.GetHashCode();
                case JsonType.Long:
                    return instLong.GetHashCode();
                case JsonType.Double:
                    return instDouble.GetHashCode();
                case JsonType.Float:
                    return instFloat.GetHashCode();
                case JsonType.Boolean:
                    return instBoolean.GetHashCode();
                default:
                    return 0;
            }
        }

        public override string ToString()
        {
            switch (type)
            {
                case JsonType.Array:
                    return "JsonData array";
                case JsonType.Boolean:
                    return instBoolean.ToString();
                case JsonType.Double:
                    return instDouble.ToString(CultureInfo.InvariantCulture);
                case JsonType.Float:
                    return instFloat.ToString(CultureInfo.InvariantCulture);
                case JsonType.Int:
                    return instInt.ToString(CultureInfo.InvariantCulture);
                case JsonType.Long:
                    return instLong.ToString(CultureInfo.InvariantCulture);
                case JsonType.Object:
                    return "JsonData object";
                case JsonType.String:
                    return instString;
                default:
                    return "Uninitialized JsonData";
            }
        }
    }
}
