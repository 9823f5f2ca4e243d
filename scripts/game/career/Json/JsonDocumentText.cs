using System;
using System.Globalization;
using System.IO;
using System.Text;

namespace JsonTree
{
    // Text of the values held by JsonDict and JsonList, and the fixed date-time pattern they use.
    // No white space is written anywhere.
    internal static class JsonDocumentText
    {
        public const string DateTimePattern = "yyyy-MM-dd HH:mm:ss";

        private static readonly NumberFormatInfo numberFormat = NumberFormatInfo.InvariantInfo;

        // Reading and writing shared by JsonDict and JsonList.
        public static bool Parse(string text, Func<JsonReader, bool> readFrom)
        {
            var reader = new JsonReader(text ?? "");
            return reader.Read() && readFrom(reader);
        }

        public static string ToText(Action<StringBuilder> append)
        {
            var sb = new StringBuilder();
            append(sb);
            return sb.ToString();
        }

        public static void WriteTo(TextWriter writer, Action<StringBuilder> append)
        {
            var sw = writer as StringWriter;
            if (sw != null)
            {
                // A document the text refuses part way leaves nothing behind.
                StringBuilder sb = sw.GetStringBuilder();
                int start = sb.Length;
                try
                {
                    append(sb);
                }
                catch
                {
                    sb.Length = start;
                    throw;
                }
                return;
            }
            writer.Write(ToText(append));
        }

        // A stored value of exactly type T; otherwise a miss with the neutral value.
        public static bool Scalar<T>(bool present, object raw, out T value) where T : struct
        {
            if (present && raw is T)
            {
                value = (T)raw;
                return true;
            }
            value = default(T);
            return false;
        }

        // A stored text or null; otherwise a miss with the empty text.
        public static bool Text(bool present, object raw, out string value)
        {
            if (present && (raw == null || raw is string))
            {
                value = (string)raw;
                return true;
            }
            value = string.Empty;
            return false;
        }

        public static string FormatDateTime(DateTime value)
        {
            return value.ToString(DateTimePattern, CultureInfo.InvariantCulture);
        }

        public static DateTime ParseDateTime(string text)
        {
            if (text == null)
            {
                throw new ArgumentNullException("text", "A date-time member holds null");
            }
            return DateTime.ParseExact(text, DateTimePattern, CultureInfo.InvariantCulture,
                DateTimeStyles.None);
        }

        // No reader takes a text nested deeper than it allows (and a document holding itself would
        // never end), so such a document is refused rather than written.
        public static void CheckDepth(int depth)
        {
            if (depth > JsonReader.MaxDepth)
            {
                throw new JsonException(string.Format(CultureInfo.InvariantCulture,
                    "Can't nest more than {0} containers", JsonReader.MaxDepth));
            }
        }

        // depth: the containers open around the value.
        public static void AppendValue(StringBuilder sb, object value, int depth)
        {
            if (value == null)
            {
                sb.Append("null");
                return;
            }
            var s = value as string;
            if (s != null)
            {
                JsonStringWriter.Append(sb, s);
                return;
            }
            if (value is int)
            {
                AppendInt(sb, (int)value);
                return;
            }
            if (value is float)
            {
                AppendFloat(sb, (float)value);
                return;
            }
            if (value is bool)
            {
                sb.Append((bool)value ? "true" : "false");
                return;
            }
            var dict = value as JsonDict;
            if (dict != null)
            {
                dict.AppendTo(sb, depth + 1);
                return;
            }
            var list = value as JsonList;
            if (list != null)
            {
                list.AppendTo(sb, depth + 1);
                return;
            }
            if (value is long)
            {
                sb.Append(((long)value).ToString(numberFormat));
                return;
            }
            if (value is double)
            {
                double d = (double)value;
                sb.Append(double.IsNaN(d) || double.IsInfinity(d) ? "null" : JsonWriter.DoubleDigits(d));
                return;
            }
            // Other numbers in their plain form; anything else as a string, so the text stays JSON.
            if (value is byte || value is sbyte || value is short || value is ushort || value is uint ||
                value is ulong || value is decimal)
            {
                sb.Append(((IFormattable)value).ToString(null, numberFormat));
                return;
            }
            JsonStringWriter.Append(sb, Convert.ToString(value, CultureInfo.InvariantCulture));
        }

        public static void AppendInt(StringBuilder sb, int value)
        {
            if (value >= 0 && value < 10)
            {
                sb.Append((char)('0' + value));
                return;
            }
            if (value == int.MinValue)
            {
                sb.Append("-2147483648");
                return;
            }
            if (value < 0)
            {
                sb.Append('-');
                value = -value;
            }
            int start = sb.Length;
            while (value > 0)
            {
                sb.Append((char)('0' + value % 10));
                value /= 10;
            }
            for (int i = start, j = sb.Length - 1; i < j; i++, j--)
            {
                char t = sb[i];
                sb[i] = sb[j];
                sb[j] = t;
            }
        }

        // Fixed-point form with a point and at least one fractional digit, exact enough to read back
        // as the same float. JSON has no NaN or infinity: those are written as null.
        public static void AppendFloat(StringBuilder sb, float value)
        {
            if (float.IsNaN(value) || float.IsInfinity(value))
            {
                sb.Append("null");
                return;
            }
            if (value == (int)value && Math.Abs(value) < 16777216f)
            {
                if (value == 0 && float.IsNegativeInfinity(1 / value))
                {
                    sb.Append('-');
                }
                AppendInt(sb, (int)value);
                sb.Append(".0");
                return;
            }
            string r = value.ToString("R", numberFormat);
            int e = r.IndexOf('E');
            if (e < 0)
            {
                sb.Append(r);
                if (r.IndexOf('.') < 0)
                {
                    sb.Append(".0");
                }
                return;
            }
            AppendFixedPoint(sb, r.Substring(0, e), int.Parse(r.Substring(e + 1), NumberStyles.AllowLeadingSign,
                numberFormat));
        }

        // mantissa ("-1.401298") times ten to the exponent, written without an exponent.
        private static void AppendFixedPoint(StringBuilder sb, string mantissa, int exponent)
        {
            bool negative = mantissa.StartsWith("-", StringComparison.Ordinal);
            string m = negative ? mantissa.Substring(1) : mantissa;
            int point = m.IndexOf('.');
            string digits = point < 0 ? m : m.Substring(0, point) + m.Substring(point + 1);
            int intDigits = (point < 0 ? m.Length : point) + exponent;
            if (negative)
            {
                sb.Append('-');
            }
            if (intDigits <= 0)
            {
                sb.Append("0.");
                sb.Append('0', -intDigits);
                sb.Append(digits);
            }
            else if (intDigits >= digits.Length)
            {
                sb.Append(digits);
                sb.Append('0', intDigits - digits.Length);
                sb.Append(".0");
            }
            else
            {
                sb.Append(digits, 0, intDigits);
                sb.Append('.');
                sb.Append(digits, intDigits, digits.Length - intDigits);
            }
        }
    }
}
