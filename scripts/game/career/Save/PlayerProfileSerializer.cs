using System;
using JsonTree;

// The career record as one JSON document and back (members in CareerDocumentTable). Text that is no JSON
// object, and a date-time or list member the document's getters cannot take, read as no record, so the
// caller sets the file aside and starts a new career.
public static class PlayerProfileSerializer
{
    public static string ToText(PlayerProfileData data)
    {
        var document = new JsonDict();
        WriteDocument(data, document);
        return document.ToString();
    }

    public static void WriteDocument(PlayerProfileData data, JsonDict document)
    {
        foreach (CareerMember member in CareerDocumentTable.Members)
            member.Write(data, document);
    }

    public static PlayerProfileData FromText(string text)
    {
        if (text == null)
            return null;
        var document = new JsonDict();
        if (!document.Parse(text))
            return null;
        var data = new PlayerProfileData();
        try
        {
            ReadDocument(document, data);
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is ArgumentException || e is InvalidCastException))
                throw;
            return null;
        }
        return data;
    }

    public static void ReadDocument(JsonDict document, PlayerProfileData data)
    {
        foreach (CareerMember member in CareerDocumentTable.Members)
            member.Read(document, data);
    }
}
