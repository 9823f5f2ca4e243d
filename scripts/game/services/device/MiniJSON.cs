using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// A small JSON codec for the native plug-ins' texts: objects become hash tables, arrays array lists,
// numbers doubles. It keeps where the last decode stopped. Main thread only (the last-decode state is
// static).
public static class MiniJSON
{
    private const int TokenNone = 0;
    private const int TokenCurlyOpen = 1;
    private const int TokenCurlyClose = 2;
    private const int TokenSquaredOpen = 3;
    private const int TokenSquaredClose = 4;
    private const int TokenColon = 5;
    private const int TokenComma = 6;
    private const int TokenString = 7;
    private const int TokenNumber = 8;
    private const int TokenTrue = 9;
    private const int TokenFalse = 10;
    private const int TokenNull = 11;
    private const int BuilderCapacity = 2000;
    // Objects and arrays nested deeper than this fail the decode.
    public const int MaxDepth = 100;
    // An undecoded \u escape keeps its four characters between these.
    public const string EscapePrefix = "[u+";
    public const string EscapeSuffix = "]";

    private static readonly object BoxedTrue = true;
    private static readonly object BoxedFalse = false;
    private static int lastErrorIndex = -1;
    // One string is read at a time: its characters gather here.
    private static readonly StringBuilder stringChars = new StringBuilder(BuilderCapacity);
    private static string lastDecode = "";
    // Member names repeat from object to object: within one decode, a name already made is taken again.
    private const int NameSlots = 256;
    private static readonly string[] names = new string[NameSlots];

    public static object Decode(string json)
    {
        lastDecode = json;
        if (json == null)
            return null;
        int index = 0;
        bool success = true;
        object value = ParseValue(json, ref index, ref success, 0);
        Array.Clear(names, 0, NameSlots);
        lastErrorIndex = success ? -1 : index;
        return success ? value : null;
    }

    public static string Encode(object json)
    {
        var builder = new StringBuilder(BuilderCapacity);
        return SerializeValue(json, builder) ? builder.ToString() : null;
    }

    public static bool LastDecodeSucceeded()
    {
        return lastErrorIndex == -1;
    }

    public static int LastErrorIndex()
    {
        return lastErrorIndex;
    }

    public static string LastErrorSnippet()
    {
        if (lastErrorIndex == -1 || lastDecode == null)
            return "";
        int start = Math.Max(0, lastErrorIndex - 5);
        int end = Math.Min(lastDecode.Length, lastErrorIndex + 15);
        return start < end ? lastDecode.Substring(start, end - start) : "";
    }

    private static object ParseValue(string json, ref int index, ref bool success, int depth)
    {
        SkipWhitespace(json, ref index);
        switch (LookAhead(json, index))
        {
            case TokenString:
                return ParseString(json, ref index, ref success, false);
            case TokenNumber:
                return ParseNumber(json, ref index, ref success);
            case TokenCurlyOpen:
                return ParseObject(json, ref index, ref success, depth + 1);
            case TokenSquaredOpen:
                return ParseArray(json, ref index, ref success, depth + 1);
            case TokenTrue:
                NextToken(json, ref index);
                return BoxedTrue;
            case TokenFalse:
                NextToken(json, ref index);
                return BoxedFalse;
            case TokenNull:
                NextToken(json, ref index);
                return null;
        }
        success = false;
        return null;
    }

    private static Hashtable ParseObject(string json, ref int index, ref bool success, int depth)
    {
        var table = new Hashtable();
        SkipWhitespace(json, ref index);
        if (depth > MaxDepth)
        {
            success = false;
            return null;
        }
        NextToken(json, ref index);
        while (true)
        {
            SkipWhitespace(json, ref index);
            int token = LookAhead(json, index);
            if (token == TokenNone)
            {
                success = false;
                return null;
            }
            if (token == TokenComma)
            {
                NextToken(json, ref index);
                continue;
            }
            if (token == TokenCurlyClose)
            {
                NextToken(json, ref index);
                return table;
            }
            if (token != TokenString)
            {
                success = false;
                return null;
            }
            string name = ParseString(json, ref index, ref success, true);
            if (!success)
                return null;
            SkipWhitespace(json, ref index);
            if (LookAhead(json, index) != TokenColon)
            {
                success = false;
                return null;
            }
            NextToken(json, ref index);
            object value = ParseValue(json, ref index, ref success, depth);
            if (!success)
                return null;
            table[name] = value;
        }
    }

    private static ArrayList ParseArray(string json, ref int index, ref bool success, int depth)
    {
        var array = new ArrayList();
        SkipWhitespace(json, ref index);
        if (depth > MaxDepth)
        {
            success = false;
            return null;
        }
        NextToken(json, ref index);
        while (true)
        {
            SkipWhitespace(json, ref index);
            int token = LookAhead(json, index);
            if (token == TokenNone)
            {
                success = false;
                return null;
            }
            if (token == TokenComma)
            {
                NextToken(json, ref index);
                continue;
            }
            if (token == TokenSquaredClose)
            {
                NextToken(json, ref index);
                return array;
            }
            object value = ParseValue(json, ref index, ref success, depth);
            if (!success)
                return null;
            array.Add(value);
        }
    }

    private static string ParseString(string json, ref int index, ref bool success, bool isName)
    {
        SkipWhitespace(json, ref index);
        index++;
        // Most strings have no escapes: taken whole.
        for (int end = index; end < json.Length; end++)
        {
            if (json[end] == '\\')
                break;
            if (json[end] == '"')
            {
                string whole = isName ? SharedName(json, index, end - index) : json.Substring(index, end - index);
                index = end + 1;
                return whole;
            }
        }
        StringBuilder builder = stringChars;
        builder.Length = 0;
        while (true)
        {
            if (index == json.Length)
            {
                success = false;
                return null;
            }
            char c = json[index++];
            if (c == '"')
                return builder.ToString();
            if (c != '\\')
            {
                builder.Append(c);
                continue;
            }
            if (index == json.Length)
            {
                success = false;
                return null;
            }
            c = json[index++];
            switch (c)
            {
                case '"':
                case '\\':
                case '/':
                    builder.Append(c);
                    break;
                case 'b':
                    builder.Append('\b');
                    break;
                case 'f':
                    builder.Append('\f');
                    break;
                case 'n':
                    builder.Append('\n');
                    break;
                case 'r':
                    builder.Append('\r');
                    break;
                case 't':
                    builder.Append('\t');
                    break;
                case 'u':
                    if (json.Length - index < 4)
                    {
                        success = false;
                        return null;
                    }
                    builder.Append(EscapePrefix).Append(json, index, 4).Append(EscapeSuffix);
                    index += 4;
                    break;
            }
        }
    }

    private static string SharedName(string json, int start, int length)
    {
        int hash = length;
        for (int i = start; i < start + length; i++)
            hash = hash * 31 + json[i];
        int slot = hash & (NameSlots - 1);
        string name = names[slot];
        if (name == null || name.Length != length || string.CompareOrdinal(name, 0, json, start, length) != 0)
        {
            name = json.Substring(start, length);
            names[slot] = name;
        }
        return name;
    }

    private static object ParseNumber(string json, ref int index, ref bool success)
    {
        SkipWhitespace(json, ref index);
        int start = index;
        int end = LastIndexOfNumber(json, index);
        // A whole number of up to 15 digits is exact as a double: read without the general parser.
        int digits = json[start] == '-' ? start + 1 : start;
        if (end - digits < 15)
        {
            long whole = 0;
            int i = digits;
            while (i <= end && json[i] >= '0' && json[i] <= '9')
                whole = whole * 10 + (json[i++] - '0');
            if (i > end && i > digits && (whole != 0 || digits == start))
            {
                index = end + 1;
                double value = whole;
                return digits == start ? value : -value;
            }
        }
        double number;
        if (!double.TryParse(json.Substring(start, end - start + 1), NumberStyles.Float, CultureInfo.InvariantCulture,
                             out number))
        {
            success = false;
            return null;
        }
        index = end + 1;
        return number;
    }

    private static int LastIndexOfNumber(string json, int index)
    {
        int last = index;
        while (last < json.Length && IsNumberChar(json[last]))
            last++;
        return last - 1;
    }

    private static void SkipWhitespace(string json, ref int index)
    {
        while (index < json.Length)
        {
            char c = json[index];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            index++;
        }
    }

    private static bool IsNumberChar(char c)
    {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    }

    private static int LookAhead(string json, int index)
    {
        int saved = index;
        return NextToken(json, ref saved);
    }

    private static int NextToken(string json, ref int index)
    {
        SkipWhitespace(json, ref index);
        if (index == json.Length)
            return TokenNone;
        char c = json[index];
        index++;
        switch (c)
        {
            case '{':
                return TokenCurlyOpen;
            case '}':
                return TokenCurlyClose;
            case '[':
                return TokenSquaredOpen;
            case ']':
                return TokenSquaredClose;
            case ',':
                return TokenComma;
            case '"':
                return TokenString;
            case ':':
                return TokenColon;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return TokenNumber;
        }
        index--;
        int remaining = json.Length - index;
        if (remaining >= 5 && Matches(json, index, "false"))
        {
            index += 5;
            return TokenFalse;
        }
        if (remaining >= 4 && Matches(json, index, "true"))
        {
            index += 4;
            return TokenTrue;
        }
        if (remaining >= 4 && Matches(json, index, "null"))
        {
            index += 4;
            return TokenNull;
        }
        return TokenNone;
    }

    private static bool Matches(string json, int index, string word)
    {
        for (int i = 0; i < word.Length; i++)
            if (json[index + i] != word[i])
                return false;
        return true;
    }

    private static bool SerializeValue(object value, StringBuilder builder)
    {
        if (value == null)
        {
            builder.Append("null");
            return true;
        }
        string text = value as string;
        if (text != null)
        {
            SerializeString(text, builder);
            return true;
        }
        if (value is char)
        {
            SerializeString(new string((char)value, 1), builder);
            return true;
        }
        Array array = value as Array;
        if (array != null)
            return SerializeArray(new ArrayList(array), builder);
        Hashtable table = value as Hashtable;
        if (table != null)
            return SerializeObject(table, builder);
        IDictionary<string, string> map = value as IDictionary<string, string>;
        if (map != null)
            return SerializeStringMap(map, builder);
        ArrayList list = value as ArrayList;
        if (list != null)
            return SerializeArray(list, builder);
        if (value is bool)
        {
            builder.Append((bool)value ? "true" : "false");
            return true;
        }
        if (IsNumeric(value))
        {
            builder.Append(Convert.ToDouble(value, CultureInfo.InvariantCulture).ToString(CultureInfo.InvariantCulture));
            return true;
        }
        return false;
    }

    private static bool SerializeObject(Hashtable table, StringBuilder builder)
    {
        builder.Append('{');
        bool first = true;
        foreach (DictionaryEntry entry in table)
        {
            if (!first)
                builder.Append(',');
            SerializeString(entry.Key.ToString(), builder);
            builder.Append(':');
            if (!SerializeValue(entry.Value, builder))
                return false;
            first = false;
        }
        builder.Append('}');
        return true;
    }

    private static bool SerializeStringMap(IDictionary<string, string> map, StringBuilder builder)
    {
        builder.Append('{');
        bool first = true;
        foreach (KeyValuePair<string, string> entry in map)
        {
            if (!first)
                builder.Append(',');
            SerializeString(entry.Key, builder);
            builder.Append(':');
            SerializeString(entry.Value, builder);
            first = false;
        }
        builder.Append('}');
        return true;
    }

    private static bool SerializeArray(ArrayList list, StringBuilder builder)
    {
        builder.Append('[');
        for (int i = 0; i < list.Count; i++)
        {
            if (i > 0)
                builder.Append(',');
            if (!SerializeValue(list[i], builder))
                return false;
        }
        builder.Append(']');
        return true;
    }

    private static void SerializeString(string text, StringBuilder builder)
    {
        builder.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
                case '"':
                    builder.Append("\\\"");
                    break;
                case '\\':
                    builder.Append("\\\\");
                    break;
                case '\b':
                    builder.Append("\\b");
                    break;
                case '\f':
                    builder.Append("\\f");
                    break;
                case '\n':
                    builder.Append("\\n");
                    break;
                case '\r':
                    builder.Append("\\r");
                    break;
                case '\t':
                    builder.Append("\\t");
                    break;
                default:
                    if (c < 0x20 || c > 0x7e)
                        builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                    else
                        builder.Append(c);
                    break;
            }
        }
        builder.Append('"');
    }

    private static bool IsNumeric(object value)
    {
        return value is sbyte || value is byte || value is short || value is ushort || value is int || value is uint ||
               value is long || value is ulong || value is float || value is double || value is decimal;
    }
}

// Shorthands of the codec.
public static class MiniJsonExtensions
{
    public static string EncodeTable(this Hashtable table)
    {
        return MiniJSON.Encode(table);
    }

    public static string EncodeStringMap(this Dictionary<string, string> map)
    {
        return MiniJSON.Encode(map);
    }

    public static ArrayList DecodeArray(this string json)
    {
        return MiniJSON.Decode(json) as ArrayList;
    }

    public static Hashtable DecodeTable(this string json)
    {
        return MiniJSON.Decode(json) as Hashtable;
    }
}
