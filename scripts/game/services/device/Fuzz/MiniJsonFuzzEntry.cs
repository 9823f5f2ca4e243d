using System;
using System.Text;

// The plug-ins' JSON codec for the engine host's fuzz target: whatever decodes encodes again to a text
// that decodes, and a failed decode answers its snippet.
public static class MiniJsonFuzzEntry
{
    public static void Read(byte[] data)
    {
        string text = Encoding.UTF8.GetString(data);
        object value = MiniJSON.Decode(text);
        if (value == null)
        {
            if (!MiniJSON.LastDecodeSucceeded() && MiniJSON.LastErrorSnippet().Length > 20)
                throw new InvalidOperationException("the error snippet is longer than 20 characters");
            return;
        }
        string again = MiniJSON.Encode(value);
        if (again == null || MiniJSON.Decode(again) == null)
            throw new InvalidOperationException("a decoded value does not encode and decode again");
    }
}
