using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using System.Text;

namespace VantleEngine
{
    // One download: the request starts when the object is made; scripts poll it or yield it.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WWW : IDisposable
    {
        internal IntPtr m_Ptr;

        private const string StatusKey = "STATUS";

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, byte[] postData, string[] headers)
        {
            InitWWW(url, postData, headers);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern WWW(string url, int version, string sha1);

        // A cached download: its body is reachable only as an asset bundle.
        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return new WWW(url, version, null);
        }

        // As above; a downloaded body whose SHA-1 (hexadecimal) is not sha1 fails with an error and is not
        // cached. Null or empty checks nothing.
        public static WWW LoadFromCacheOrDownload(string url, int version, string sha1)
        {
            return new WWW(url, version, sha1);
        }

        ~WWW()
        {
            DestroyWWW(false);
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string error
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string responseHeadersString
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new VantleException("WWW is not finished downloading yet");
                return ParseResponseHeaders(responseHeadersString);
            }
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new VantleException("WWW is not ready downloading yet");
                byte[] body = bytes;
                return GetTextEncoding().GetString(body, 0, body.Length);
            }
        }

        internal static Dictionary<string, string> ParseResponseHeaders(string block)
        {
            if (block == null)
                throw new ArgumentException("The response header text is null");
            Dictionary<string, string> headers = new Dictionary<string, string>();
            StringReader reader = new StringReader(block);
            bool first = true;
            string line;
            while ((line = reader.ReadLine()) != null)
            {
                if (first)
                {
                    first = false;
                    if (line.StartsWith("HTTP"))
                    {
                        headers[StatusKey] = line;
                        continue;
                    }
                }
                int separator = line.IndexOf(": ");
                if (separator == -1)
                    continue;
                headers[line.Substring(0, separator).ToUpper()] = line.Substring(separator + 2);
            }
            return headers;
        }

        private Encoding GetTextEncoding()
        {
            string contentType;
            if (ParseResponseHeaders(responseHeadersString).TryGetValue("CONTENT-TYPE", out contentType))
            {
                int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
                if (charset > -1)
                {
                    int equals = contentType.IndexOf('=', charset);
                    if (equals > -1)
                    {
                        string name = contentType.Substring(equals + 1).Trim().Trim(new char[] { '\'', '"' }).Trim();
                        try
                        {
                            return Encoding.GetEncoding(name);
                        }
                        catch (Exception)
                        {
                            Debug.Log("Unsupported encoding: '" + name + "'");
                        }
                    }
                }
            }
            return Encoding.UTF8;
        }

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            return WWWUrlCodec.UrlEncode(s, e);
        }

        public static string UnEscapeURL(string s)
        {
            return UnEscapeURL(s, Encoding.UTF8);
        }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WWWUrlCodec.UrlDecode(s, e);
        }
    }

    // URL escaping over bytes.
    internal static class WWWUrlCodec
    {
        private static readonly byte[] lcHexChars = Encoding.ASCII.GetBytes("0123456789abcdef");
        private static readonly byte[] ucHexChars = Encoding.ASCII.GetBytes("0123456789ABCDEF");
        private const byte urlEscapeChar = 37; // '%'
        private const byte urlSpace = 43; // '+'
        private static readonly byte[] urlForbidden = Encoding.ASCII.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");

        public static string UrlEncode(string toEncode, Encoding e)
        {
            byte[] encoded = Encode(e.GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false);
            return Encoding.ASCII.GetString(encoded, 0, encoded.Length);
        }

        public static string UrlDecode(string toDecode, Encoding e)
        {
            byte[] decoded = Decode(Encoding.ASCII.GetBytes(toDecode), urlEscapeChar, urlSpace);
            return e.GetString(decoded, 0, decoded.Length);
        }

        public static byte[] ByteToHexPair(byte b, byte[] hexChars)
        {
            return new byte[] { hexChars[b >> 4], hexChars[b & 15] };
        }

        public static byte HexPairToByte(byte[] input, int offset)
        {
            byte result = 0;
            for (int i = 0; i < 2; i++)
            {
                int c = input[offset + i];
                int digit;
                if (c >= '0' && c <= '9')
                    digit = c - 48;
                else if (c >= 'A' && c <= 'F')
                    digit = c - 55;
                else if (c >= 'a' && c <= 'f')
                    digit = c - 87;
                else
                    digit = c;
                if (digit > 15)
                    return 63;
                result = (byte)(result * 16 + digit);
            }
            return result;
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool firstTable)
        {
            MemoryStream output = new MemoryStream(input.Length * 2);
            byte[] table = firstTable ? lcHexChars : ucHexChars;
            for (int i = 0; i < input.Length; i++)
            {
                byte b = input[i];
                if (b == 32)
                    output.WriteByte(space);
                else if (b < 32 || b > 126 || Array.IndexOf(forbidden, b) >= 0)
                {
                    output.WriteByte(escapeChar);
                    output.Write(ByteToHexPair(b, table), 0, 2);
                }
                else
                    output.WriteByte(b);
            }
            return output.ToArray();
        }

        public static byte[] Decode(byte[] input, byte escapeChar, byte space)
        {
            MemoryStream output = new MemoryStream(input.Length);
            for (int i = 0; i < input.Length; i++)
            {
                if (input[i] == space)
                    output.WriteByte(32);
                else if (input[i] == escapeChar && i + 2 < input.Length)
                {
                    output.WriteByte(HexPairToByte(input, i + 1));
                    i += 2;
                }
                else
                    output.WriteByte(input[i]);
            }
            return output.ToArray();
        }
    }
}
