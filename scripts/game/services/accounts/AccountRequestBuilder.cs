#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Security.Cryptography;
using System.Text;
using VantleEngine;

// Builds the signed requests to the game's account service: the device headers, the session cookie the
// service handed out, form items and the signature header (HMAC-SHA1 of the signed text, in hexadecimal).
// The signing key is a setting of the build.
public class AccountRequestBuilder : MonoBehaviour
{
    internal const string AccountPath = "account";
    internal const string SigningKeySetting = "AccountSigningKey";
    private const string SecureScheme = "https://";
    private const string PlainScheme = "https://";
    private const string HostPrefix = "";
    private const string PathSeparator = "/";
    internal const string LanguageHeader = "X-Languages";
    internal const string DeviceHeader = "X-Device";
    private const string CookieHeader = "Cookie";
    private const string CookieJoiner = "=";
    private const string DevicePattern = "{0} {1}; {2}; {3} {4}; {5}; {6}";
    private const string ScreenSeparator = "x";

    // Form fields of the account request and their one-letter codes in the field list.
    internal const string PlayerIdField = "pid";
    internal const string DisplayNameField = "name";
    internal const string AccountIdField = "aid";
    internal const string TokenField = "token";
    internal const string SaveField = "save";
    internal const string RestoreField = "restore";
    internal const string RestoreValue = "1";
    internal const string TagField = "tag";
    internal const string FieldListField = "fields";
    internal const string EmptyFieldList = "-";

    private string deviceDescription;
    private string languages;
    private string sessionValue;
    private string sessionExtra;

    private static readonly byte[] EncodedHeaderName =
    {
        0x02, 0x3e, 0x94, 0x47, 0xf6, 0x6a, 0x0a, 0x9c, 0x48, 0xd0, 0x12, 0x32, 0x99, 0xe9, 0x5a,
    };
    private static readonly byte[] Mask =
    {
        0x5a, 0x13, 0xc7, 0x2e, 0x91, 0x04, 0x6b, 0xe8, 0x3d, 0xa2, 0x77, 0x1f, 0xd4, 0x88, 0x39, 0x65,
    };
    internal static readonly string SignatureHeader;
    private static string signingKey;
    private static byte[] signingKeyBytes;
    private static readonly char[] HexDigits = "0123456789abcdef".ToCharArray();
    private static readonly byte[] digest = new byte[20];

    static AccountRequestBuilder()
    {
        SignatureHeader = Decode(EncodedHeaderName);
        SigningKey = ZorBinding.GetBuildSetting(SigningKeySetting);
        if (!HasSigningKey)
            Debug.LogWarning("AccountRequestBuilder: the build has no " + SigningKeySetting + " setting; saves are read " +
                             "without their digest checked and nothing that needs a signature is written or sent " +
                             "(career saves, account requests)");
    }

    // The key of Sign; set from the build settings.
    internal static string SigningKey
    {
        get { return signingKey; }
        set
        {
            signingKey = value ?? "";
            signingKeyBytes = Encoding.UTF8.GetBytes(signingKey);
        }
    }

    // False in a build without the key: nothing signed may then be written or sent, since an empty key's
    // signature is one anybody can make.
    public static bool HasSigningKey
    {
        get { return !string.IsNullOrEmpty(signingKey); }
    }

    public void Initialise()
    {
        deviceDescription = string.Format(DevicePattern, iOS.GetApplicationName(), iOS.GetApplicationVersion(), iOS.GetDeviceType(),
                                          iOS.GetDeviceOS(), iOS.GetDeviceOSVersion(), Screen.width + ScreenSeparator + Screen.height,
                                          iOS.GetUUID());
        languages = iOS.Locale.GetLanguages(1);
    }

    public string DeviceDescription
    {
        get { return deviceDescription; }
    }

    public string Languages
    {
        get { return languages; }
    }

    public string SessionValue
    {
        get { return sessionValue; }
    }

    public string SessionExtra
    {
        get { return sessionExtra; }
    }

    public void SetSession(string value, string extra)
    {
        if (value == sessionValue)
            return;
        sessionValue = value;
        sessionExtra = extra;
    }

    public void ResetSession()
    {
        SetSession(null, null);
    }

    public static string Decode(byte[] bytes)
    {
        var text = new StringBuilder(bytes.Length);
        for (int i = 0; i < bytes.Length; ++i)
            text.Append((char)(bytes[i] ^ Mask[i % Mask.Length]));
        return text.ToString();
    }

    // HMAC-SHA1 of the text's UTF-8 bytes, in hexadecimal (main thread only: one digest buffer).
    public static string Sign(string text)
    {
        text = text ?? "";
        GCHandle chars = GCHandle.Alloc(text, GCHandleType.Pinned);
        try
        {
            if (!SignTextHMACSHA1(chars.AddrOfPinnedObject(), text.Length, signingKeyBytes, signingKeyBytes.Length, digest))
                throw new CryptographicException("AccountRequestBuilder: the signature cannot be computed");
        }
        finally
        {
            chars.Free();
        }
        var hex = new char[digest.Length * 2];
        for (int i = 0; i < digest.Length; ++i)
        {
            hex[2 * i] = HexDigits[digest[i] >> 4];
            hex[2 * i + 1] = HexDigits[digest[i] & 15];
        }
        return new string(hex);
    }

    // The digest of the text's UTF-8 bytes without a copy of them.
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.Bool)]
    private static extern bool SignTextHMACSHA1(IntPtr text, int length, byte[] key, int keyLength, [Out] byte[] digest);

    // Equal texts, compared in a time that does not depend on where they differ.
    public static bool SameSignature(string a, string b)
    {
        if (a == null || b == null)
            return false;
        int difference = a.Length ^ b.Length;
        int n = Math.Min(a.Length, b.Length);
        for (int i = 0; i < n; ++i)
            difference |= a[i] ^ b[i];
        return difference == 0;
    }

    public string URLOf(string path)
    {
        string scheme = Endpoint.StackFlag() ? SecureScheme : PlainScheme;
        return scheme + HostPrefix + Endpoint.ServiceURL() + PathSeparator + path + PathSeparator;
    }

    public WebRequest CreateRequest(string path, bool attachSession)
    {
        var request = new WebRequest(URLOf(path), attachSession ? this : null, null);
        request.AddHeader(LanguageHeader, languages ?? "");
        request.AddHeader(DeviceHeader, deviceDescription ?? "");
        if (!string.IsNullOrEmpty(sessionValue))
        {
            string cookie = WebRequest.SessionCookieName + CookieJoiner + WWW.EscapeURL(sessionValue);
            if (!string.IsNullOrEmpty(sessionExtra))
                cookie += "; " + WebRequest.SessionExtraCookie + CookieJoiner + WWW.EscapeURL(sessionExtra);
            request.AddHeader(CookieHeader, cookie);
        }
        return request;
    }

    public WebRequest CreateFormRequest(string path, Dictionary<string, string> fields, string textToSign)
    {
        WebRequest request = CreateRequest(path, false);
        if (fields != null)
            foreach (KeyValuePair<string, string> field in fields)
                request.PostItem(field.Key, field.Value);
        if (!string.IsNullOrEmpty(textToSign))
            request.AddHeader(SignatureHeader, Sign(textToSign));
        request.Start();
        return request;
    }

    // The account request's form items in order, and the signed text; what CreateAccountRequest sends.
    internal static List<KeyValuePair<string, string>> AccountFields(string playerId, string accountId, string token, string displayName,
                                                                     byte[] saveBytes, bool restore, string tag, out string signedText)
    {
        var items = new List<KeyValuePair<string, string>>();
        var signed = new StringBuilder();
        var codes = new StringBuilder();
        Action<string, string, char> add = (name, value, code) =>
        {
            if (string.IsNullOrEmpty(value))
                return;
            items.Add(new KeyValuePair<string, string>(name, value));
            signed.Append(value);
            codes.Append(code);
        };
        add(PlayerIdField, playerId, 'p');
        add(DisplayNameField, displayName, 'n');
        add(AccountIdField, accountId, 'a');
        add(TokenField, token, 't');
        add(SaveField, saveBytes != null && saveBytes.Length > 0 ? Convert.ToBase64String(saveBytes) : null, 's');
        if (restore)
            items.Add(new KeyValuePair<string, string>(RestoreField, RestoreValue));
        if (!string.IsNullOrEmpty(tag))
        {
            items.Add(new KeyValuePair<string, string>(TagField, tag));
            codes.Append('g');
        }
        items.Add(new KeyValuePair<string, string>(FieldListField, codes.Length == 0 ? EmptyFieldList : codes.ToString()));
        signedText = signed.ToString();
        return items;
    }

    public WebRequest CreateAccountRequest(string playerId, string accountId, string token, string displayName, byte[] saveBytes,
                                           bool restore, string tag)
    {
        WebRequest request = CreateRequest(AccountPath, true);
        string signedText;
        foreach (KeyValuePair<string, string> item in AccountFields(playerId, accountId, token, displayName, saveBytes, restore, tag, out signedText))
            request.PostItem(item.Key, item.Value);
        request.AddHeader(SignatureHeader, Sign(signedText));
        request.Start();
        return request;
    }
}
#endif
