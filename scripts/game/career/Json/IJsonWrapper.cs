using System.Collections;
using System.Collections.Specialized;

namespace JsonTree
{
    // What the mapper needs of a value it fills or writes without knowing its class.
    public interface IJsonWrapper : IList, IOrderedDictionary
    {
        bool IsArray { get; }
        bool IsBoolean { get; }
        bool IsDouble { get; }
        bool IsInt { get; }
        bool IsLong { get; }
        bool IsObject { get; }
        bool IsString { get; }

        bool ReadBoolean();
        double ReadDouble();
        int ReadInt();
        JsonType GetKind();
        long ReadLong();
        string ReadString();

        void StoreBoolean(bool value);
        void StoreDouble(double value);
        void StoreFloat(float value);
        void StoreInt(int value);
        void SetKind(JsonType kind);
        void StoreLong(long value);
        void StoreString(string value);

        string ToJsonText();
        void WriteJsonTo(JsonWriter writer);
    }
}
