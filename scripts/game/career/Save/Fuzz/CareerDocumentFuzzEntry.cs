using System;
using System.Text;

// The career document's reader for the engine host's fuzz target: any text gives a record or none, never
// another failure, and a record it gives writes a text that reads back to the same text.
public static class CareerDocumentFuzzEntry
{
    public static void Read(byte[] data)
    {
        string text = Encoding.UTF8.GetString(data);
        PlayerProfileData record = PlayerProfileSerializer.FromText(text);
        if (record == null)
            return;
        string written = PlayerProfileSerializer.ToText(record);
        PlayerProfileData again = PlayerProfileSerializer.FromText(written);
        if (again == null)
            throw new InvalidOperationException("a written career does not read back");
        if (PlayerProfileSerializer.ToText(again) != written)
            throw new InvalidOperationException("a written career reads back different");
    }
}
