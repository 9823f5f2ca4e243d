#if VANTLE_ENGINE_API
using VantleEngine;

namespace JsonTree
{
    // Colours are stored as a list of exactly four floats: red, green, blue, alpha.
    public sealed partial class JsonDict
    {
        public bool GetColor(string key, out Color value)
        {
            object raw;
            return JsonList.ReadColor(members.TryGet(key, out raw) ? raw as JsonList : null, out value);
        }

        public Color GetColor(string key)
        {
            Color value;
            GetColor(key, out value);
            return value;
        }

        public void SetColor(string key, Color value)
        {
            members.Set(key, JsonList.FromColor(value));
        }
    }

    public sealed partial class JsonList
    {
        public bool GetColor(int index, out Color value)
        {
            return ReadColor(items[index] as JsonList, out value);
        }

        public Color GetColor(int index)
        {
            Color value;
            GetColor(index, out value);
            return value;
        }

        public void AddColor(Color value)
        {
            items.Add(FromColor(value));
        }

        internal static bool ReadColor(JsonList list, out Color value)
        {
            if (list == null || list.Count != 4)
            {
                value = new Color();
                return false;
            }
            value = new Color {r = list.GetFloat(0), g = list.GetFloat(1), b = list.GetFloat(2), a = list.GetFloat(3)};
            return true;
        }

        internal static JsonList FromColor(Color value)
        {
            var list = new JsonList();
            list.AddFloat(value.r);
            list.AddFloat(value.g);
            list.AddFloat(value.b);
            list.AddFloat(value.a);
            return list;
        }
    }
}
#endif
