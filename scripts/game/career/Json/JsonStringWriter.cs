using System;
using System.IO;
using System.Text;

namespace JsonTree
{
    // Writes JSON string literals: the five short escapes, an escaped quote and backslash, printable
    // ASCII as it is, and every other UTF-16 unit as \u with four uppercase hex digits.
    public static class JsonStringWriter
    {
        [ThreadStatic] private static char[] sharedHex;
        [ThreadStatic] private static StringBuilder scratch;

        public static void WriteString(TextWriter writer, string str)
        {
            if (writer == null)
            {
                throw new ArgumentNullException("writer");
            }
            Write(writer, str ?? "", SharedHex());
        }

        internal static void Write(TextWriter writer, string str, char[] hex)
        {
            var sw = writer as StringWriter;
            if (sw != null)
            {
                Append(sw.GetStringBuilder(), str, hex);
                return;
            }
            StringBuilder sb = scratch ?? (scratch = new StringBuilder());
            sb.Length = 0;
            Append(sb, str, hex);
            writer.Write(sb.ToString());
        }

        internal static void Append(StringBuilder sb, string str)
        {
            Append(sb, str, SharedHex());
        }

        internal static void Append(StringBuilder sb, string str, char[] hex)
        {
            sb.Append('"');
            int n = str.Length;
            int run = 0;
            for (int i = 0; i < n; i++)
            {
                char c = str[i];
                if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\')
                {
                    continue;
                }
                if (i > run)
                {
                    sb.Append(str, run, i - run);
                }
                run = i + 1;
                switch (c)
                {
                    case '\b': sb.Append("\\b"); break;
                    case '\t': sb.Append("\\t"); break;
                    case '\n': sb.Append("\\n"); break;
                    case '\f': sb.Append("\\f"); break;
                    case '\r': sb.Append("\\r"); break;
                    case '"': sb.Append("\\\""); break;
                    case '\\': sb.Append("\\\\"); break;
                    default:
                        IntToHex(c, hex);
                        sb.Append("\\u").Append(hex, 0, 4);
                        break;
                }
            }
            if (n > run)
            {
                sb.Append(str, run, n - run);
            }
            sb.Append('"');
        }

        private static char[] SharedHex()
        {
            return sharedHex ?? (sharedHex = new char[4]);
        }

        private static void IntToHex(int n, char[] hex)
        {
            for (int i = 0; i < 4; i++)
            {
                int num = n % 16;
                hex[3 - i] = (char)(num < 10 ? '0' + num : 'A' + (num - 10));
                n >>= 4;
            }
        }
    }
}
