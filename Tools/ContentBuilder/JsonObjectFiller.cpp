/*
 * Sets an object's fields from JSON by rewriting its serialized form. FillObjectFromJson
 * serializes the object as it stands, StreamFiller walks the type tree over those bytes while
 * writing a second stream, and the object is then read back from that stream. Input and output
 * advance separately, because strings and lists may change length. Every node must therefore
 * consume its default bytes, whether or not the source replaces them, or all later fields would be
 * read from the wrong place.
 */
#include "Tools/ContentBuilder/JsonObjectFiller.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Selects how Scalar checks and encodes a JSON value; the width comes from the type tree, not from
// here.
enum class ScalarKind
{
    kBool,
    kSigned,
    kUnsigned,
    kFloat,
    kUnknown
};

ScalarKind KindOfScalar(const std::string& type)
{
    if (type == "bool")
        return ScalarKind::kBool;
    if (type == "SInt8" || type == "SInt16" || type == "int" || type == "SInt32" || type == "SInt64" ||
        type == "long long" || type == "short" || type == "char")
        return ScalarKind::kSigned;
    if (type == "UInt8" || type == "UInt16" || type == "unsigned int" || type == "UInt32" ||
        type == "UInt64" || type == "unsigned long long" || type == "unsigned short")
        return ScalarKind::kUnsigned;
    if (type == "float" || type == "double")
        return ScalarKind::kFloat;
    // An unknown type matters only when the source gives a value for it: Scalar copies default
    // bytes before it asks for the kind.
    return ScalarKind::kUnknown;
}

const char* JsonKindName(const ContentJson& value)
{
    switch (value.type())
    {
    case ContentJson::value_t::null:
        return "null";
    case ContentJson::value_t::boolean:
        return "true or false";
    case ContentJson::value_t::string:
        return "text";
    case ContentJson::value_t::array:
        return "a list";
    case ContentJson::value_t::object:
        return "an object";
    // Signed, unsigned and floating-point numbers are separate types in the JSON library, and all
    // of them land here.
    default:
        return "a number";
    }
}

bool IsReferenceNode(const TypeTree& node)
{
    // The prefix test comes first, so back() is never called on an empty type name. The two
    // children are the two 32-bit halves of the reference, which WriteReference writes as 8 bytes.
    return node.m_Type.compare(0, 5, "PPtr<") == 0 && node.m_Type.back() == '>' &&
           node.m_Children.size() == 2;
}

// Walks a type tree over the object's current stream form (the defaults) and writes the new stream form:
// values from the source where it gives them, the defaults elsewhere. Each side aligns on its own.
class StreamFiller
{
public:
    StreamFiller(const dynamic_array<UInt8>& defaults, ContentReferenceResolver& resolver,
                 const FillSettings& settings)
        : m_In(defaults), m_Resolver(resolver), m_Settings(settings)
    {
    }

    bool FillRoot(const TypeTree& root, const ContentJson& fields)
    {
        if (!fields.is_object())
            return Fail(std::string("expected an object of fields, got ") + JsonKindName(fields));
        // Unknown names are refused before anything is written. The setting that lets them pass
        // applies to this top level only; Structure always refuses them.
        for (auto it = fields.begin(); it != fields.end(); ++it)
        {
            bool known = false;
            for (const TypeTree& child : root.m_Children)
                known = known || child.m_Name == it.key();
            if (!known && !m_Settings.ignoreUnknownFields)
            {
                m_Path = it.key();
                return Fail("unknown field of class " + root.m_Type);
            }
        }
        // The loop follows the type tree, not the source, because the stream has no field names
        // and its order must be the tree's. The order of fields in the JSON is therefore free.
        for (const TypeTree& child : root.m_Children)
        {
            const size_t mark = m_Path.size();
            m_Path = child.m_Name;
            bool ok;
            SInt32 preset = 0;
            // A preset wins over a value the source gives for the same field. Passing true makes
            // WriteReference step over the default reference, which nothing has read yet.
            if (m_Settings.presetReferences && IsReferenceNode(child) && FindPreset(child.m_Name, preset))
                ok = WriteReference(child, preset, true);
            else
            {
                auto found = fields.find(child.m_Name);
                // A null pointer means the source does not mention the field and the default
                // stays. That differs from a JSON null, which is a value and is accepted only for
                // references.
                ok = Node(child, found == fields.end() ? nullptr : &*found, true);
            }
            if (!ok)
                return false;
            m_Path.resize(mark);
            AlignAfter(child, true);
        }
        // Default bytes left over mean that the tree and the stream disagree, in which case the
        // output cannot be relied on either.
        if (m_InPos != m_In.size())
            return Internal();
        return true;
    }

    dynamic_array<UInt8>& Output() { return m_Out; }
    const std::string& ErrorPath() const { return m_ErrorPath; }
    const std::string& ErrorMessage() const { return m_Error; }

private:
    bool FindPreset(const std::string& name, SInt32& instanceID) const
    {
        auto it = m_Settings.presetReferences->find(name);
        if (it == m_Settings.presetReferences->end())
            return false;
        instanceID = it->second;
        return true;
    }

    bool Fail(const std::string& message)
    {
        // Only the first failure is kept, with the path as it is at that moment. Callers may thus
        // return at once without restoring m_Path.
        if (m_Error.empty())
        {
            m_Error = message;
            m_ErrorPath = m_Path;
        }
        return false;
    }
    bool Internal()
    {
        // No single field is to blame for a mismatch, so the path is emptied before it is
        // recorded.
        m_Path.clear();
        return Fail("the stream form of this class does not match its type tree");
    }
    bool WrongType(const char* expected, const ContentJson& value)
    {
        return Fail(std::string("expected ") + expected + ", got " + JsonKindName(value));
    }

    void AlignAfter(const TypeTree& node, bool hasDefault)
    {
        if ((node.m_MetaFlag & kAlignBytesFlag) == 0)
            return;
        // Rounds up to the next multiple of 4: 5 becomes 8, and 8 stays 8. The default side moves
        // only if this node was read from it.
        if (hasDefault)
            m_InPos = (m_InPos + 3) & ~size_t(3);
        // The output is padded by its own length, which may differ from the input's. Offsets count
        // from the start of each buffer.
        while (m_Out.size() % 4 != 0)
            m_Out.push_back(0);
    }

    bool ReadDefault(void* out, size_t size)
    {
        // The bounds check turns a tree that asks for more bytes than the stream holds into an
        // error instead of a read past its end.
        if (m_InPos + size > m_In.size())
            return Internal();
        memcpy(out, m_In.data() + m_InPos, size);
        m_InPos += size;
        return true;
    }
    void Put(const void* data, size_t size)
    {
        const UInt8* bytes = static_cast<const UInt8*>(data);
        m_Out.insert(m_Out.end(), bytes, bytes + size);
    }
    void PutSInt32(SInt32 value) { Put(&value, sizeof(value)); }

    bool Node(const TypeTree& node, const ContentJson* value, bool hasDefault)
    {
        // The order of these tests matters: a reference has two children and would otherwise be
        // taken for a structure. Value is null when the source is silent, and hasDefault is false
        // for list elements beyond the default's length, which have no bytes to read.
        if (node.m_IsArray)
            return Array(node, value, hasDefault);
        if (IsReferenceNode(node))
            return Reference(node, value, hasDefault);
        if (node.m_Children.empty())
            return Scalar(node, value, hasDefault);
        // A container or a string: the value belongs to its one array child.
        if (node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
        {
            const TypeTree& array = node.m_Children.front();
            ContentJson pairs;
            if (value && value->is_object() && node.m_Type == "map")
            {
                // A map may be written as an object: {"a": 1} becomes [["a", 1]], which Structure
                // then reads as pairs by position. Keys arrive as text, so this form suits maps
                // whose key type accepts text.
                pairs = ContentJson::array();
                for (auto it = value->begin(); it != value->end(); ++it)
                    pairs.push_back(ContentJson::array({it.key(), it.value()}));
                // Pairs is declared outside this block so that it is still alive when Array reads
                // through the pointer.
                value = &pairs;
            }
            if (!Array(array, value, hasDefault))
                return false;
            // The array node is passed over by its parents' loops, so its own alignment flag is
            // handled here; the caller aligns after the container itself.
            AlignAfter(array, hasDefault);
            return true;
        }
        return Structure(node, value, hasDefault);
    }

    bool Structure(const TypeTree& node, const ContentJson* value, bool hasDefault)
    {
        const bool byPosition = value && value->is_array();
        if (value && !value->is_object() && !byPosition)
            return WrongType("an object", *value);
        if (byPosition)
        {
            // Pairs, and records of plain numbers ([x, y, z]), may be given as lists.
            for (const TypeTree& child : node.m_Children)
                if (node.m_Type != "pair" && !child.m_Children.empty() && !IsReferenceNode(child))
                    return WrongType("an object", *value);
            // An exact count is required, which also keeps the index used for each child within
            // the list.
            if (value->size() != node.m_Children.size())
                return Fail(FormatCount(node.m_Children.size(), value->size()));
        }
        else if (value)
        {
            for (auto it = value->begin(); it != value->end(); ++it)
            {
                bool known = false;
                for (const TypeTree& child : node.m_Children)
                    known = known || child.m_Name == it.key();
                if (!known)
                {
                    m_Path += "." + it.key();
                    return Fail("unknown field of " + node.m_Type);
                }
            }
        }
        // Runs over all children even if the source names just one: {"y": 2} for a record of x, y
        // and z replaces y and copies x and z from the defaults.
        size_t index = 0;
        for (const TypeTree& child : node.m_Children)
        {
            const ContentJson* childValue = nullptr;
            if (byPosition)
                childValue = &(*value)[index];
            else if (value)
            {
                auto found = value->find(child.m_Name);
                if (found != value->end())
                    childValue = &*found;
            }
            const size_t mark = m_Path.size();
            m_Path += "." + child.m_Name;
            if (!Node(child, childValue, hasDefault))
                return false;
            m_Path.resize(mark);
            AlignAfter(child, hasDefault);
            ++index;
        }
        return true;
    }

    static std::string FormatCount(size_t wanted, size_t given)
    {
        return "expected a list of " + std::to_string(wanted) + " values, got " + std::to_string(given);
    }

    bool Array(const TypeTree& node, const ContentJson* value, bool hasDefault)
    {
        // An array node has exactly two children, its count and its element; the last one
        // describes every element.
        if (node.m_Children.size() != 2)
            return Internal();
        const TypeTree& element = node.m_Children.back();
        SInt32 defaultCount = 0;
        if (hasDefault && !ReadDefault(&defaultCount, sizeof(defaultCount)))
            return false;
        if (defaultCount < 0)
            return Internal();

        // Text fills any array of one-byte scalars. If "abc" is the default and the source says
        // "hello", the output gets 5 and five bytes while the input passes 4 + 3 bytes; where the
        // array is flagged for alignment, the input then stands at 8 and the output at 12. The
        // count is in bytes, with no terminator.
        if (value && value->is_string() && element.m_Children.empty() && element.m_ByteSize == 1)
        {
            const std::string& text = value->get_ref<const std::string&>();
            PutSInt32(SInt32(text.size()));
            Put(text.data(), text.size());
            return SkipElements(element, 0, defaultCount, hasDefault);
        }
        if (value && !value->is_array())
            return WrongType(element.m_Type == "char" ? "text" : "a list", *value);

        // The source's list replaces the default one in length as well; an empty list gives a
        // count of 0 and drops all the defaults.
        const SInt32 count = value ? SInt32(value->size()) : defaultCount;
        PutSInt32(count);
        // Plain numbers the source leaves as they are (a texture's pixels) are copied in one block.
        if (!value && hasDefault && element.m_Children.empty() && !element.m_IsArray &&
            !IsReferenceNode(element) && (element.m_MetaFlag & kAlignBytesFlag) == 0 &&
            element.m_ByteSize > 0 && element.m_ByteSize <= 8)
        {
            // The block copy is right only if each element takes exactly m_ByteSize bytes with no
            // padding between, hence the conditions on children and alignment above.
            const size_t bytes = size_t(count) * size_t(element.m_ByteSize);
            if (m_InPos + bytes > m_In.size())
                return Internal();
            Put(m_In.data() + m_InPos, bytes);
            m_InPos += bytes;
            return true;
        }
        for (SInt32 i = 0; i < count; ++i)
        {
            const size_t mark = m_Path.size();
            m_Path += "[" + std::to_string(i) + "]";
            // Elements are matched by index. With 2 defaults and 3 given, the first two can take
            // missing fields from the defaults, and the third gets zeros and empty lists for them.
            const bool elementDefault = hasDefault && i < defaultCount;
            if (!Node(element, value ? &(*value)[size_t(i)] : nullptr, elementDefault))
                return false;
            AlignAfter(element, elementDefault);
            m_Path.resize(mark);
        }
        // With 4 defaults and 1 given, elements 1 to 3 are still unread on the input and must be
        // stepped over.
        return SkipElements(element, count, defaultCount, hasDefault);
    }

    // Steps the default side over elements the source dropped.
    bool SkipElements(const TypeTree& element, SInt32 from, SInt32 defaultCount, bool hasDefault)
    {
        if (!hasDefault || from >= defaultCount)
            return true;
        // Elements may vary in length, so they are skipped by walking them as if they were being
        // copied. That writes to the output too, and the resize afterwards cuts those bytes off
        // again.
        const size_t keep = m_Out.size();
        for (SInt32 i = from; i < defaultCount; ++i)
        {
            if (!Node(element, nullptr, true))
                return false;
            AlignAfter(element, true);
        }
        m_Out.resize(keep);
        return true;
    }

    bool Reference(const TypeTree& node, const ContentJson* value, bool hasDefault)
    {
        SInt32 instanceID = 0;
        // Without a value the default reference is read and written back, or instance ID 0 if
        // there is no default. False is passed on, because both halves have been consumed by then.
        if (value == nullptr)
        {
            if (hasDefault)
            {
                if (!ReadDefault(&instanceID, sizeof(instanceID)))
                    return false;
                SInt32 ignored;
                if (!ReadDefault(&ignored, sizeof(ignored)))
                    return false;
            }
            return WriteReference(node, instanceID, false);
        }
        // A JSON null skips the lookup and clears the reference, leaving instance ID 0.
        if (!value->is_null())
        {
            if (!value->is_string())
                return WrongType("a reference (text) or null", *value);
            // Takes the class name out of the brackets: "PPtr<Texture2D>" has 15 characters, so 9
            // are taken from position 5, giving "Texture2D".
            const std::string wanted = node.m_Type.substr(5, node.m_Type.size() - 6);
            std::string error;
            if (!m_Resolver.Resolve(value->get_ref<const std::string&>(), wanted, instanceID, error))
                return Fail(error);
        }
        return WriteReference(node, instanceID, hasDefault);
    }

    bool WriteReference(const TypeTree& node, SInt32 instanceID, bool skipDefault)
    {
        if (skipDefault)
        {
            // 8 is the size of the two 32-bit halves written below; both sides of the walk have to
            // use the same size.
            if (m_InPos + 8 > m_In.size())
                return Internal();
            m_InPos += 8;
        }
        // Without file IDs a reference is the instance ID, then 0.
        PutSInt32(instanceID);
        PutSInt32(0);
        (void)node;
        return true;
    }

    bool Scalar(const TypeTree& node, const ContentJson* value, bool hasDefault)
    {
        const SInt32 size = node.m_ByteSize;
        if (size <= 0 || size > 8)
            return Internal();
        // Starts as zeros, which is the result for a new list element whose source leaves this
        // value out.
        UInt8 bytes[8] = {};
        // Read even if the source gives a value, since the input has to move past these bytes
        // either way.
        if (hasDefault && !ReadDefault(bytes, size_t(size)))
            return false;
        if (value == nullptr)
        {
            Put(bytes, size_t(size));
            return true;
        }
        const ScalarKind kind = KindOfScalar(node.m_Type);
        switch (kind)
        {
        case ScalarKind::kBool:
            if (!value->is_boolean())
                return WrongType("true or false", *value);
            // The JSON value must be a real true or false; 0 and 1 are refused for this type.
            bytes[0] = value->get<bool>() ? 1 : 0;
            break;
        case ScalarKind::kSigned:
        case ScalarKind::kUnsigned:
            if (!EncodeInteger(node, *value, kind == ScalarKind::kSigned, bytes))
                return false;
            break;
        case ScalarKind::kFloat:
            if (!value->is_number())
                return WrongType("a number", *value);
            if (size == 4)
            {
                // The number is narrowed to the field's width before copying, as the first 4 bytes
                // of a double would not be a float.
                const float number = value->get<float>();
                memcpy(bytes, &number, 4);
            }
            else
            {
                const double number = value->get<double>();
                memcpy(bytes, &number, 8);
            }
            break;
        case ScalarKind::kUnknown:
            return Fail("values of type " + node.m_Type + " cannot be given in a source");
        }
        Put(bytes, size_t(size));
        return true;
    }

    bool EncodeInteger(const TypeTree& node, const ContentJson& value, bool isSigned, UInt8* bytes)
    {
        const int size = node.m_ByteSize;
        // One-byte values of scripts are their booleans.
        if (value.is_boolean() && size == 1)
        {
            bytes[0] = value.get<bool>() ? 1 : 0;
            return true;
        }
        // Whole numbers written with a point or exponent count as well: 3.0 and 1e3 pass, 3.5 does
        // not.
        const bool integral =
            value.is_number_integer() ||
            (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
        if (!integral)
            return WrongType("a whole number", value);
        const int bits = size * 8;
        if (isSigned)
        {
            const long double number = value.get<long double>();
            // An 8-bit signed field takes -128 to 127: low is -2^7 and high is 2^7 - 1. The 64-bit
            // limits are written out. A number outside the range is an error and is never wrapped
            // or clamped.
            const long double low = bits == 64 ? -9223372036854775808.0L : -std::ldexp(1.0L, bits - 1);
            const long double high = bits == 64 ? 9223372036854775807.0L : std::ldexp(1.0L, bits - 1) - 1;
            if (number < low || number > high)
                return Fail("value " + value.dump() + " is out of range for " + node.m_Type);
            const int64_t v = value.is_number_float() ? int64_t(value.get<double>()) : value.get<int64_t>();
            // Only the first size bytes are copied. On a little-endian machine these are the low
            // ones, which hold the whole value once the range check has passed.
            memcpy(bytes, &v, size_t(size));
        }
        else
        {
            const long double number = value.get<long double>();
            // For 8 bits the limit is 2^8 - 1 = 255, so 256 fails, as does -1 by the test against
            // 0.
            const long double high = bits == 64 ? 18446744073709551615.0L : std::ldexp(1.0L, bits) - 1;
            if (number < 0 || number > high)
                return Fail("value " + value.dump() + " is out of range for " + node.m_Type);
            const uint64_t v =
                value.is_number_float() ? uint64_t(value.get<double>()) : value.get<uint64_t>();
            memcpy(bytes, &v, size_t(size));
        }
        return true;
    }

    // The defaults, resolver and settings are held by reference and must outlive the filler.
    const dynamic_array<UInt8>& m_In;
    size_t m_InPos = 0;
    dynamic_array<UInt8> m_Out;
    ContentReferenceResolver& m_Resolver;
    const FillSettings& m_Settings;
    std::string m_Path;
    std::string m_ErrorPath;
    std::string m_Error;
};
} // namespace

bool FillObjectFromJson(Object& object, const ContentJson& fields, ContentReferenceResolver& resolver,
                        const FillSettings& settings, std::string& errorField, std::string& errorMessage)
{
    dynamic_array<UInt8> defaults;
    // Serializing, building the tree and reading back all use the same flags, because these decide
    // which fields the stream holds. A tree supplied in the settings has to describe that same
    // form.
    SerializeObjectToBuffer(object, defaults, settings.flags);
    TypeTree built;
    const TypeTree* tree = settings.typeTree;
    if (tree == nullptr)
    {
        BuildTypeTree(object, built, settings.flags);
        tree = &built;
    }
    StreamFiller filler(defaults, resolver, settings);
    // On failure the function returns before the object is read back, so a bad source does not
    // leave it half filled. An empty errorField means that no particular field is at fault.
    if (!filler.FillRoot(*tree, fields))
    {
        errorField = filler.ErrorPath();
        errorMessage = filler.ErrorMessage();
        return false;
    }
    DeserializeObjectFromBuffer(object, filler.Output(), settings.flags);
    return true;
}
