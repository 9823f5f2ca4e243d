using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;

namespace JsonTree
{
    internal struct PropertyMetadata
    {
        public MemberInfo Info;
        public bool IsField;
        public Type Type;
        // Made once with the metadata: the member's read (export) or write (import).
        public Func<object, object> Get;
        public Action<object, object> Set;
        // The import facts of the member's type (import metadata only).
        public ImportTarget Target;
    }

    // What an import needs to know of its target type before it looks at the value.
    internal sealed class ImportTarget
    {
        public Type ValueType;
        public bool AcceptsNull;
        public bool IsWrapper;
    }

    internal struct ArrayMetadata
    {
        public Type ElementType;
        public bool IsArray;
        public bool IsList;
    }

    internal struct ObjectMetadata
    {
        public Type ElementType;
        public bool IsDictionary;
        public IDictionary<string, PropertyMetadata> Properties;
    }

    public delegate void ExporterFunc(object obj, JsonWriter writer);
    public delegate void ExporterFunc<T>(T obj, JsonWriter writer);
    public delegate object ImporterFunc(object input);
    public delegate TValue ImporterFunc<TJson, TValue>(TJson input);
    public delegate IJsonWrapper WrapperFactory();

    // Converts between objects and JSON by reflecting over their public instance properties and
    // fields. Reflection facts are cached per type; exporters and importers cover what the walk
    // cannot do. Mapping errors raise JsonException.
    public static class JsonMapper
    {
        public const int MaxNestingDepth = 100;

        private static readonly IFormatProvider datetimeFormat = DateTimeFormatInfo.InvariantInfo;

        private static readonly IDictionary<Type, ExporterFunc> baseExportersTable =
            new Dictionary<Type, ExporterFunc>();
        private static readonly IDictionary<Type, ExporterFunc> customExportersTable =
            new Dictionary<Type, ExporterFunc>();
        private static readonly IDictionary<Type, IDictionary<Type, ImporterFunc>> baseImportersTable =
            new Dictionary<Type, IDictionary<Type, ImporterFunc>>();
        private static readonly IDictionary<Type, IDictionary<Type, ImporterFunc>> customImportersTable =
            new Dictionary<Type, IDictionary<Type, ImporterFunc>>();
        private static readonly object tablesLock = new object();

        // Per-type facts, each cache filled under its own lock and read without one.
        private static readonly TypeCache<ArrayMetadata> arrayMetadata = new TypeCache<ArrayMetadata>();
        private static readonly IDictionary<Type, IDictionary<Type, MethodInfo>> convOps =
            new Dictionary<Type, IDictionary<Type, MethodInfo>>();
        private static readonly object convOpsLock = new object();
        private static readonly TypeCache<ObjectMetadata> objectMetadata = new TypeCache<ObjectMetadata>();
        private static readonly TypeCache<IList<PropertyMetadata>> typeProperties =
            new TypeCache<IList<PropertyMetadata>>();
        private static readonly TypeCache<ImportTarget> importTargets = new TypeCache<ImportTarget>();
        private static readonly TypeCache<Func<object>> constructors = new TypeCache<Func<object>>();
        // The exporter of each exact type (registered first, then built-in; null when none), emptied
        // whenever the registered table changes.
        private static readonly TypeCache<ExporterFunc> exporters = new TypeCache<ExporterFunc>();

        private static readonly JsonWriter staticWriter = new JsonWriter();
        private static readonly object staticWriterLock = new object();

        static JsonMapper()
        {
            RegisterBaseExporters();
            RegisterBaseImporters();
        }

        // Export.

        public static string ToJson(object obj)
        {
            lock (staticWriterLock)
            {
                staticWriter.Reset();
                WriteValue(obj, staticWriter, 0);
                return staticWriter.ToString();
            }
        }

        // A failed export takes back what it wrote when the writer's sink is a string buffer.
        public static void ToJson(object obj, JsonWriter writer)
        {
            JsonWriter.Position start;
            bool marked = writer.Mark(out start);
            try
            {
                WriteValue(obj, writer, 0);
            }
            catch
            {
                if (marked)
                {
                    writer.Rollback(start);
                }
                throw;
            }
        }

        // Import.

        public static JsonData ToObject(string json)
        {
            return (JsonData)ReadIntoWrapper(() => new JsonData(), json);
        }

        public static JsonData ToObject(TextReader reader)
        {
            return (JsonData)ReadIntoWrapper(() => new JsonData(), new JsonReader(reader));
        }

        public static JsonData ToObject(JsonReader reader)
        {
            return (JsonData)ReadIntoWrapper(() => new JsonData(), reader);
        }

        public static T ToObject<T>(string json)
        {
            return (T)ReadValue(typeof(T), new JsonReader(json));
        }

        public static T ToObject<T>(TextReader reader)
        {
            return (T)ReadValue(typeof(T), new JsonReader(reader));
        }

        public static T ToObject<T>(JsonReader reader)
        {
            return (T)ReadValue(typeof(T), reader);
        }

        public static object ToObject(string json, Type targetType)
        {
            return ReadValue(targetType, new JsonReader(json));
        }

        public static IJsonWrapper ReadIntoWrapper(WrapperFactory factory, string json)
        {
            return ReadValue(factory, new JsonReader(json));
        }

        public static IJsonWrapper ReadIntoWrapper(WrapperFactory factory, JsonReader reader)
        {
            return ReadValue(factory, reader);
        }

        // The document a text holds: a JsonDict for an object, a JsonList for an array. Text that is
        // neither raises JsonException.
        public static object ReadValue(string json)
        {
            var reader = new JsonReader(json ?? "");
            if (reader.Read())
            {
                if (reader.Token == JsonToken.ObjectStart)
                {
                    var dict = new JsonDict();
                    if (dict.ReadFrom(reader))
                    {
                        return dict;
                    }
                }
                else if (reader.Token == JsonToken.ArrayStart)
                {
                    var list = new JsonList();
                    if (list.ReadFrom(reader))
                    {
                        return list;
                    }
                }
            }
            throw new JsonException("The text is not a complete JSON object or array");
        }

        // Tables.

        public static void AddExporter(Type type, ExporterFunc exporter)
        {
            lock (tablesLock)
            {
                customExportersTable[type] = exporter;
            }
            exporters.Clear();
        }

        public static void AddExporter<T>(ExporterFunc<T> exporter)
        {
            AddExporter(typeof(T), (obj, writer) => exporter((T)obj, writer));
        }

        public static void AddImporter(Type jsonType, Type valueType, ImporterFunc importer)
        {
            lock (tablesLock)
            {
                RegisterImporter(customImportersTable, jsonType, valueType, importer);
            }
        }

        public static void AddImporter<TJson, TValue>(ImporterFunc<TJson, TValue> importer)
        {
            AddImporter(typeof(TJson), typeof(TValue), input => importer((TJson)input));
        }

        public static void ClearCustomExporters()
        {
            lock (tablesLock)
            {
                customExportersTable.Clear();
            }
            exporters.Clear();
        }

        public static void ClearCustomImporters()
        {
            lock (tablesLock)
            {
                customImportersTable.Clear();
            }
        }

        // Reflection caches.

        private static ArrayMetadata GetArrayMetadata(Type type)
        {
            return arrayMetadata.Get(type, t =>
            {
                ArrayMetadata data;
                data.IsArray = t.IsArray;
                data.IsList = t.GetInterface("System.Collections.IList") != null;
                data.ElementType = t.IsArray ? t.GetElementType() : typeof(JsonData);
                if (!t.IsArray)
                {
                    foreach (PropertyInfo p in t.GetProperties(BindingFlags.Public | BindingFlags.Instance))
                    {
                        ParameterInfo[] parameters = p.GetIndexParameters();
                        if (parameters.Length == 1 && parameters[0].ParameterType == typeof(int))
                        {
                            data.ElementType = p.PropertyType;
                        }
                    }
                }
                return data;
            });
        }

        private static ObjectMetadata GetObjectMetadata(Type type)
        {
            return objectMetadata.Get(type, t =>
            {
                ObjectMetadata data;
                data.IsDictionary = t.GetInterface("System.Collections.IDictionary") != null;
                data.ElementType = typeof(JsonData);
                // Names are compared exactly: members whose names differ only in case stay apart.
                data.Properties = new Dictionary<string, PropertyMetadata>(StringComparer.Ordinal);
                foreach (PropertyInfo p in t.GetProperties(BindingFlags.Public | BindingFlags.Instance))
                {
                    ParameterInfo[] parameters = p.GetIndexParameters();
                    if (parameters.Length > 0)
                    {
                        if (parameters.Length == 1 && parameters[0].ParameterType == typeof(string))
                        {
                            data.ElementType = p.PropertyType;
                        }
                        continue;
                    }
                    if (!data.Properties.ContainsKey(p.Name))
                    {
                        data.Properties.Add(p.Name, new PropertyMetadata
                        {
                            Info = p, Type = p.PropertyType,
                            Set = p.CanWrite ? MemberAccessors.Setter(p) : null,
                            Target = GetImportTarget(p.PropertyType),
                        });
                    }
                }
                foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Instance))
                {
                    if (!data.Properties.ContainsKey(f.Name))
                    {
                        data.Properties.Add(f.Name, new PropertyMetadata
                        {
                            Info = f, IsField = true, Type = f.FieldType, Set = MemberAccessors.Setter(f),
                            Target = GetImportTarget(f.FieldType),
                        });
                    }
                }
                return data;
            });
        }

        private static ImportTarget GetImportTarget(Type type)
        {
            return importTargets.Get(type, t =>
            {
                Type underlying = Nullable.GetUnderlyingType(t);
                var target = new ImportTarget();
                target.ValueType = underlying ?? t;
                target.AcceptsNull = !t.IsValueType || underlying != null;
                target.IsWrapper = typeof(IJsonWrapper).IsAssignableFrom(target.ValueType) &&
                                   !target.ValueType.IsAbstract && !target.ValueType.IsInterface;
                return target;
            });
        }

        private static IList<PropertyMetadata> GetTypeProperties(Type type)
        {
            return typeProperties.Get(type, t =>
            {
                var props = new List<PropertyMetadata>();
                foreach (PropertyInfo p in t.GetProperties(BindingFlags.Public | BindingFlags.Instance))
                {
                    if (p.GetIndexParameters().Length > 0)
                    {
                        continue;
                    }
                    bool readable = p.CanRead && p.GetGetMethod() != null;
                    props.Add(new PropertyMetadata
                    {
                        Info = p, Type = p.PropertyType, Get = readable ? MemberAccessors.Getter(p) : null,
                    });
                }
                foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Instance))
                {
                    props.Add(new PropertyMetadata
                    {
                        Info = f, IsField = true, Type = f.FieldType, Get = MemberAccessors.Getter(f),
                    });
                }
                return (IList<PropertyMetadata>)props;
            });
        }

        private static object CreateInstance(Type type)
        {
            return constructors.Get(type, MemberAccessors.Constructor)();
        }

        private static MethodInfo GetConvOp(Type t1, Type t2)
        {
            lock (convOpsLock)
            {
                IDictionary<Type, MethodInfo> ops;
                if (!convOps.TryGetValue(t1, out ops))
                {
                    ops = new Dictionary<Type, MethodInfo>();
                    convOps[t1] = ops;
                }
                MethodInfo op;
                if (!ops.TryGetValue(t2, out op))
                {
                    op = t1.GetMethod("op_Implicit", BindingFlags.Public | BindingFlags.Static, null,
                        new[] {t2}, null);
                    if (op != null && op.ReturnType != t1)
                    {
                        op = null;
                    }
                    ops[t2] = op;
                }
                return op;
            }
        }

        // Import of one value for a target type.
        private static object ReadValue(Type instType, JsonReader reader)
        {
            return ReadValue(instType, null, reader);
        }

        // The same with the target type's import facts when the caller holds them (null: looked up).
        private static object ReadValue(Type instType, ImportTarget target, JsonReader reader)
        {
            if (!reader.Read())
            {
                throw new JsonException("The JSON text ended early or is malformed");
            }
            JsonToken token = reader.Token;
            if (token == JsonToken.ArrayEnd)
            {
                return null;
            }
            if (target == null)
            {
                target = GetImportTarget(instType);
            }
            if (token == JsonToken.Null)
            {
                if (!target.AcceptsNull)
                {
                    throw new JsonException(string.Format("Can't assign null to an instance of type {0}", instType));
                }
                return null;
            }
            Type valueType = target.ValueType;

            // A wrapper target (JsonData) takes the value as a tree, whatever its shape.
            if (target.IsWrapper)
            {
                return ReadWrapperBody(() => (IJsonWrapper)CreateInstance(valueType), reader);
            }

            if (token == JsonToken.Double || token == JsonToken.Int || token == JsonToken.Long ||
                token == JsonToken.Float || token == JsonToken.String || token == JsonToken.Boolean)
            {
                return ConvertScalar(reader, valueType);
            }

            if (token == JsonToken.ArrayStart)
            {
                ArrayMetadata tData = GetArrayMetadata(valueType);
                if (!tData.IsArray && !tData.IsList)
                {
                    throw new JsonException(string.Format("Type {0} can't act as an array", valueType));
                }
                IList list;
                Type elemType;
                if (!tData.IsArray)
                {
                    list = (IList)CreateInstance(valueType);
                    elemType = tData.ElementType;
                }
                else
                {
                    list = new ArrayList();
                    elemType = valueType.GetElementType();
                }
                ImportTarget elemTarget = GetImportTarget(elemType);
                while (true)
                {
                    object item = ReadValue(elemType, elemTarget, reader);
                    if (item == null && reader.Token == JsonToken.ArrayEnd)
                    {
                        break;
                    }
                    list.Add(item);
                }
                if (!tData.IsArray)
                {
                    return list;
                }
                return ToArray((ArrayList)list, elemType);
            }

            if (token == JsonToken.ObjectStart)
            {
                if (valueType.IsArray || valueType.IsPrimitive || valueType.IsEnum || valueType == typeof(string))
                {
                    throw new JsonException(string.Format("Type {0} can't act as an object", valueType));
                }
                ObjectMetadata tData = GetObjectMetadata(valueType);
                object instance = CreateInstance(valueType);
                while (true)
                {
                    if (!reader.Read())
                    {
                        throw new JsonException("The JSON text ended early or is malformed");
                    }
                    if (reader.Token == JsonToken.ObjectEnd)
                    {
                        break;
                    }
                    var property = (string)reader.Value;
                    PropertyMetadata propData;
                    if (tData.Properties.TryGetValue(property, out propData))
                    {
                        if (propData.Set != null)
                        {
                            propData.Set(instance, ReadValue(propData.Type, propData.Target, reader));
                        }
                        else
                        {
                            SkipValue(reader);
                        }
                    }
                    else
                    {
                        if (!tData.IsDictionary)
                        {
                            throw new JsonException(string.Format(
                                "The type {0} doesn't have the member '{1}'", instType, property));
                        }
                        ((IDictionary)instance)[property] = ReadValue(tData.ElementType, reader);
                    }
                }
                return instance;
            }

            throw new JsonException(string.Format("Unexpected {0} while reading {1}", token, instType));
        }

        // The same array as ArrayList.ToArray (element type): the common element types are copied in a
        // typed loop; any element that does not fit leaves the work to ToArray, exceptions included.
        private static Array ToArray(ArrayList items, Type elemType)
        {
            if (elemType == typeof(float))
            {
                return ToArrayOf<float>(items, elemType);
            }
            if (elemType == typeof(int))
            {
                return ToArrayOf<int>(items, elemType);
            }
            if (elemType == typeof(double))
            {
                return ToArrayOf<double>(items, elemType);
            }
            if (elemType.IsValueType || elemType.IsPointer)
            {
                return items.ToArray(elemType);
            }
            // An array of a reference type is an object[]: each store checks the element's type.
            var objects = (object[])Array.CreateInstance(elemType, items.Count);
            try
            {
                for (int i = 0; i < objects.Length; i++)
                {
                    objects[i] = items[i];
                }
            }
            catch (ArrayTypeMismatchException)
            {
                return items.ToArray(elemType);
            }
            return objects;
        }

        private static Array ToArrayOf<T>(ArrayList items, Type elemType) where T : struct
        {
            var values = new T[items.Count];
            for (int i = 0; i < values.Length; i++)
            {
                object item = items[i];
                if (!(item is T))
                {
                    return items.ToArray(elemType);
                }
                values[i] = (T)item;
            }
            return values;
        }

        private static object ConvertScalar(JsonReader reader, Type valueType)
        {
            object value = reader.Value;
            Type jsonType = value.GetType();
            if (jsonType == valueType || valueType.IsAssignableFrom(jsonType))
            {
                return value;
            }
            ImporterFunc importer = FindImporter(customImportersTable, jsonType, valueType) ??
                                    FindImporter(baseImportersTable, jsonType, valueType);
            if (importer != null)
            {
                return importer(value);
            }
            // A number read as a float keeps its full text for targets that hold more of it.
            if (reader.Token == JsonToken.Float || reader.Token == JsonToken.Double)
            {
                string text = reader.NumberText;
                if (valueType == typeof(double))
                {
                    return double.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
                }
                if (valueType == typeof(decimal))
                {
                    return decimal.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
                }
                ulong whole;
                if ((valueType == typeof(ulong) || valueType.IsEnum) &&
                    ulong.TryParse(text, NumberStyles.None, CultureInfo.InvariantCulture, out whole))
                {
                    return valueType.IsEnum ? Enum.ToObject(valueType, whole) : whole;
                }
            }
            if (valueType.IsEnum && (value is int || value is long))
            {
                return Enum.ToObject(valueType, value);
            }
            MethodInfo convOp = GetConvOp(valueType, jsonType);
            if (convOp != null)
            {
                return convOp.Invoke(null, new[] {value});
            }
            throw new JsonException(string.Format("Can't assign value '{0}' (type {1}) to type {2}",
                value, jsonType, valueType));
        }

        private static ImporterFunc FindImporter(IDictionary<Type, IDictionary<Type, ImporterFunc>> table,
            Type jsonType, Type valueType)
        {
            lock (tablesLock)
            {
                IDictionary<Type, ImporterFunc> byTarget;
                ImporterFunc importer;
                if (table.TryGetValue(jsonType, out byTarget) && byTarget.TryGetValue(valueType, out importer))
                {
                    return importer;
                }
                return null;
            }
        }

        // Consumes one value of any shape (a member that cannot be stored).
        private static void SkipValue(JsonReader reader)
        {
            int open = 0;
            do
            {
                if (!reader.Read())
                {
                    throw new JsonException("The JSON text ended early or is malformed");
                }
                switch (reader.Token)
                {
                    case JsonToken.ArrayStart:
                    case JsonToken.ObjectStart:
                        open++;
                        break;
                    case JsonToken.ArrayEnd:
                    case JsonToken.ObjectEnd:
                        open--;
                        break;
                }
            }
            while (open > 0);
        }

        // Import into wrapper values made by a factory.
        private static IJsonWrapper ReadValue(WrapperFactory factory, JsonReader reader)
        {
            if (!reader.Read())
            {
                throw new JsonException("The JSON text ended early or is malformed");
            }
            if (reader.Token == JsonToken.ArrayEnd || reader.Token == JsonToken.Null)
            {
                return null;
            }
            return ReadWrapperBody(factory, reader);
        }

        // The reader stands on the first token of the value.
        private static IJsonWrapper ReadWrapperBody(WrapperFactory factory, JsonReader reader)
        {
            IJsonWrapper instance = factory();
            switch (reader.Token)
            {
                case JsonToken.String:
                    instance.StoreString((string)reader.Value);
                    return instance;
                case JsonToken.Double:
                    instance.StoreDouble((double)reader.Value);
                    return instance;
                case JsonToken.Float:
                    instance.StoreFloat((float)reader.Value);
                    return instance;
                case JsonToken.Int:
                    instance.StoreInt((int)reader.Value);
                    return instance;
                case JsonToken.Long:
                    instance.StoreLong((long)reader.Value);
                    return instance;
                case JsonToken.Boolean:
                    instance.StoreBoolean((bool)reader.Value);
                    return instance;
                case JsonToken.ArrayStart:
                    instance.SetKind(JsonType.Array);
                    while (true)
                    {
                        IJsonWrapper item = ReadValue(factory, reader);
                        if (item == null && reader.Token == JsonToken.ArrayEnd)
                        {
                            break;
                        }
                        ((IList)instance).Add(item);
                    }
                    return instance;
                case JsonToken.ObjectStart:
                    instance.SetKind(JsonType.Object);
                    while (true)
                    {
                        if (!reader.Read())
                        {
                            throw new JsonException("The JSON text ended early or is malformed");
                        }
                        if (reader.Token == JsonToken.ObjectEnd)
                        {
                            break;
                        }
                        var property = (string)reader.Value;
                        ((IDictionary)instance)[property] = ReadValue(factory, reader);
                    }
                    return instance;
                default:
                    throw new JsonException(string.Format("Unexpected {0} in JSON text", reader.Token));
            }
        }

        // Export of one value.
        private static void WriteValue(object obj, JsonWriter writer, int depth)
        {
            if (depth > MaxNestingDepth)
            {
                throw new JsonException(string.Format(
                    "Max allowed object depth reached while trying to export from type {0}", obj.GetType()));
            }
            if (obj == null)
            {
                writer.Write((string)null);
                return;
            }
            var wrapper = obj as IJsonWrapper;
            if (wrapper != null)
            {
                wrapper.WriteJsonTo(writer);
                return;
            }
            if (obj is string)
            {
                writer.Write((string)obj);
                return;
            }
            if (obj is double)
            {
                writer.Write((double)obj);
                return;
            }
            if (obj is float)
            {
                writer.Write((double)(float)obj);
                return;
            }
            if (obj is int)
            {
                writer.Write((int)obj);
                return;
            }
            if (obj is bool)
            {
                writer.Write((bool)obj);
                return;
            }
            if (obj is long)
            {
                writer.Write((long)obj);
                return;
            }
            var list = obj as IList;
            if (list != null)
            {
                writer.WriteArrayStart();
                foreach (object elem in list)
                {
                    WriteValue(elem, writer, depth + 1);
                }
                writer.WriteArrayEnd();
                return;
            }
            var dictionary = obj as IDictionary;
            if (dictionary != null)
            {
                writer.WriteObjectStart();
                foreach (DictionaryEntry entry in dictionary)
                {
                    writer.WriteMemberName(Convert.ToString(entry.Key, CultureInfo.InvariantCulture));
                    WriteValue(entry.Value, writer, depth + 1);
                }
                writer.WriteObjectEnd();
                return;
            }

            Type objType = obj.GetType();
            ExporterFunc exporter = exporters.Get(objType,
                t => FindExporter(customExportersTable, t) ?? FindExporter(baseExportersTable, t));
            if (exporter != null)
            {
                exporter(obj, writer);
                return;
            }

            if (obj is Enum)
            {
                Type enumType = Enum.GetUnderlyingType(objType);
                if (enumType == typeof(ulong) || enumType == typeof(uint))
                {
                    writer.Write(Convert.ToUInt64(obj, CultureInfo.InvariantCulture));
                }
                else if (enumType == typeof(long))
                {
                    writer.Write(Convert.ToInt64(obj, CultureInfo.InvariantCulture));
                }
                else
                {
                    writer.Write(Convert.ToInt32(obj, CultureInfo.InvariantCulture));
                }
                return;
            }

            IList<PropertyMetadata> props = GetTypeProperties(objType);
            writer.WriteObjectStart();
            for (int i = 0; i < props.Count; i++)
            {
                PropertyMetadata pData = props[i];
                if (pData.Get != null)
                {
                    writer.WriteMemberName(pData.Info.Name);
                    WriteValue(pData.Get(obj), writer, depth + 1);
                }
            }
            writer.WriteObjectEnd();
        }

        private static ExporterFunc FindExporter(IDictionary<Type, ExporterFunc> table, Type type)
        {
            lock (tablesLock)
            {
                ExporterFunc exporter;
                return table.TryGetValue(type, out exporter) ? exporter : null;
            }
        }

        private static void RegisterBaseExporters()
        {
            var ic = CultureInfo.InvariantCulture;
            baseExportersTable[typeof(byte)] = (obj, writer) => writer.Write(Convert.ToInt32((byte)obj));
            baseExportersTable[typeof(sbyte)] = (obj, writer) => writer.Write(Convert.ToInt32((sbyte)obj));
            baseExportersTable[typeof(short)] = (obj, writer) => writer.Write(Convert.ToInt32((short)obj));
            baseExportersTable[typeof(ushort)] = (obj, writer) => writer.Write(Convert.ToInt32((ushort)obj));
            baseExportersTable[typeof(uint)] = (obj, writer) => writer.Write(Convert.ToUInt64((uint)obj));
            baseExportersTable[typeof(ulong)] = (obj, writer) => writer.Write((ulong)obj);
            baseExportersTable[typeof(char)] = (obj, writer) => writer.Write(Convert.ToString((char)obj, ic));
            baseExportersTable[typeof(decimal)] = (obj, writer) => writer.Write((decimal)obj);
            baseExportersTable[typeof(DateTime)] =
                (obj, writer) => writer.Write(((DateTime)obj).ToString(datetimeFormat));
        }

        private static void RegisterBaseImporters()
        {
            RegisterImporter(baseImportersTable, typeof(int), typeof(byte), input => Convert.ToByte((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(sbyte), input => Convert.ToSByte((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(short), input => Convert.ToInt16((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(ushort), input => Convert.ToUInt16((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(uint), input => Convert.ToUInt32((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(ulong), input => Convert.ToUInt64((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(float), input => Convert.ToSingle((int)input));
            RegisterImporter(baseImportersTable, typeof(int), typeof(double), input => Convert.ToDouble((int)input));
            RegisterImporter(baseImportersTable, typeof(double), typeof(decimal),
                input => Convert.ToDecimal((double)input));
            RegisterImporter(baseImportersTable, typeof(long), typeof(uint), input => Convert.ToUInt32((long)input));
            RegisterImporter(baseImportersTable, typeof(string), typeof(char), input =>
            {
                var s = (string)input;
                if (s.Length != 1)
                {
                    throw new FormatException("A character member needs a text of exactly one character");
                }
                return s[0];
            });
            RegisterImporter(baseImportersTable, typeof(string), typeof(DateTime),
                input => Convert.ToDateTime((string)input, datetimeFormat));
            // Widenings the walk needs to read back what it writes: small 64-bit and unsigned values.
            RegisterImporter(baseImportersTable, typeof(int), typeof(long), input => Convert.ToInt64((int)input));
            RegisterImporter(baseImportersTable, typeof(long), typeof(ulong), input => Convert.ToUInt64((long)input));
        }

        private static void RegisterImporter(IDictionary<Type, IDictionary<Type, ImporterFunc>> table,
            Type jsonType, Type valueType, ImporterFunc importer)
        {
            IDictionary<Type, ImporterFunc> byTarget;
            if (!table.TryGetValue(jsonType, out byTarget))
            {
                byTarget = new Dictionary<Type, ImporterFunc>();
                table[jsonType] = byTarget;
            }
            byTarget[valueType] = importer;
        }
    }
}
