/*
 * Selects at compile time how a field type is transferred. SerializeTraits<T>::Transfer calls back
 * into the transfer object with the operation that fits the type: TransferBasicData for scalars,
 * TransferSTLStyleArray or TransferSTLStyleMap for containers. Structures run their own Transfer,
 * and a pair transfers its two members, which leads to the traits of the nested types. Containers
 * and pairs derive MightContainPPtr from their element types, so a remap pass can skip a whole
 * nested type. The traits are static functions without state.
 */
#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How a field type is transferred. The primary template serves structures that declare
//   static const char* GetTypeString();              // the type tree's type name
//   template <class TransferFunction> void Transfer(TransferFunction& transfer);
// and optionally static constexpr bool MightContainPPtr() (true when absent); DECLARE_SERIALIZE
// below declares all three. Other types get a specialization of SerializeTraits.
template <class T> struct SerializeTraits;

namespace SerializeTraitsDetail
{
// The requires test turns a missing member into the fallback instead of a compile error. A false
// answer makes ReferenceRemapTransfer skip the whole structure, so true is the answer that cannot
// lose references.
template <class T> constexpr bool StructMightContainPPtr()
{
    if constexpr (requires { T::MightContainPPtr(); })
        return T::MightContainPPtr();
    else
        return true;
}
} // namespace SerializeTraitsDetail

// Defaults that specializations replace by declaring a function of the same name. Nothing is
// virtual: the replacement is found only when the call names SerializeTraits<T>, not this base.
template <class T> struct SerializeTraitsBase
{
    typedef T value_type;
    // A basic scalar: stored as its raw bytes.
    static constexpr bool IsBasicType() { return false; }
    // Arrays of the type may be copied as one block of bytes.
    static constexpr bool AllowBlockCopy() { return false; }
    // A specialization that does not declare its own answer is therefore still visited by the
    // remap pass.
    static constexpr bool MightContainPPtr() { return true; }
    // The least number of stream bytes one value takes.
    static constexpr size_t MinStreamSize() { return 1; }
};

template <class T> struct SerializeTraits : SerializeTraitsBase<T>
{
    // The pointer is not read, so null is fine.
    static const char* GetTypeString(const T* = nullptr) { return T::GetTypeString(); }
    static constexpr bool MightContainPPtr() { return SerializeTraitsDetail::StructMightContainPPtr<T>(); }
    // The structure's Transfer is a template, so its one list of fields serves whichever transfer
    // class is passed in.
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Scalars end the recursion: TransferBasicData receives the value itself and no further traits are
// involved.
template <class T> struct SerializeTraitsForBasicType : SerializeTraitsBase<T>
{
    static constexpr bool IsBasicType() { return true; }
    static constexpr bool AllowBlockCopy() { return true; }
    static constexpr bool MightContainPPtr() { return false; }
    // The stream size equals the size in memory, for example 2 for a short and 8 for a double.
    static constexpr size_t MinStreamSize() { return sizeof(T); }
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

// Scalars differ only in their type name. One without a specialization would land in the primary
// template, which fails to compile when used because a scalar has no member functions.
#define VANTLE_BASIC_SERIALIZE_TRAITS(T, typeName)                                                           \
    template <> struct SerializeTraits<T> : SerializeTraitsForBasicType<T>                                   \
    {                                                                                                        \
        static const char* GetTypeString(const T* = nullptr) { return typeName; }                            \
    };

// C++ treats char, signed char and unsigned char as three distinct types, so each needs its own
// entry.
VANTLE_BASIC_SERIALIZE_TRAITS(char, "char")
VANTLE_BASIC_SERIALIZE_TRAITS(signed char, "SInt8")
VANTLE_BASIC_SERIALIZE_TRAITS(unsigned char, "UInt8")
VANTLE_BASIC_SERIALIZE_TRAITS(short, "SInt16")
VANTLE_BASIC_SERIALIZE_TRAITS(unsigned short, "UInt16")
VANTLE_BASIC_SERIALIZE_TRAITS(int, "int")
VANTLE_BASIC_SERIALIZE_TRAITS(unsigned int, "unsigned int")
VANTLE_BASIC_SERIALIZE_TRAITS(float, "float")
VANTLE_BASIC_SERIALIZE_TRAITS(double, "double")
#undef VANTLE_BASIC_SERIALIZE_TRAITS

// One byte; a stored value other than 0 reads as true.
template <> struct SerializeTraits<bool> : SerializeTraitsForBasicType<bool>
{
    // A bool in memory must not hold an arbitrary byte, so stored bytes cannot be copied over an
    // array of them as a block; each value has to be converted.
    static constexpr bool AllowBlockCopy() { return false; }
    static const char* GetTypeString(const bool* = nullptr) { return "bool"; }
};

// Strings: node "string" holding "Array" ("size", "data" of "char"), then alignment.
template <class Traits, class Alloc>
struct SerializeTraits<std::basic_string<char, Traits, Alloc>>
    : SerializeTraitsBase<std::basic_string<char, Traits, Alloc>>
{
    typedef std::basic_string<char, Traits, Alloc> value_type;
    static const char* GetTypeString(const value_type* = nullptr) { return "string"; }
    // Characters hold no references, so a remap pass skips the string without looking at its
    // contents.
    static constexpr bool MightContainPPtr() { return false; }
    // An empty string still stores its size, which makes 4 the minimum.
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        // A string can end at any byte, so the position is aligned before the next field.
        transfer.Align();
    }
};

// Sequences: node "vector" holding "Array" ("size", one "data" element); byte arrays align afterwards.
template <class Container> struct SerializeTraitsForSequence : SerializeTraitsBase<Container>
{
    typedef typename Container::value_type element_type;
    static const char* GetTypeString(const Container* = nullptr) { return "vector"; }
    // The answer follows the nesting: a vector of vectors of int gives false because int does.
    static constexpr bool MightContainPPtr() { return SerializeTraits<element_type>::MightContainPPtr(); }
    // Independent of the element type, since an empty sequence stores no elements.
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(Container& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        // Covers char, SInt8, UInt8 and bool elements. Wider scalars get no alignment here, nor
        // does a structure of one byte, because its IsBasicType is false.
        if constexpr (SerializeTraits<element_type>::IsBasicType() && sizeof(element_type) == 1)
            transfer.Align();
    }
};

// The allocator is left open, so a vector with a custom allocator transfers in the same way.
template <class T, class Alloc>
struct SerializeTraits<std::vector<T, Alloc>> : SerializeTraitsForSequence<std::vector<T, Alloc>>
{
};
template <class T> struct SerializeTraits<dynamic_array<T>> : SerializeTraitsForSequence<dynamic_array<T>>
{
};
// A list has a resize member like a vector, so ReferenceRemapTransfer changes its elements in
// place.
template <class T, class Alloc>
struct SerializeTraits<std::list<T, Alloc>> : SerializeTraitsForSequence<std::list<T, Alloc>>
{
};

// Sets: node "set" holding "Array" of the elements in order.
template <class T, class Compare, class Alloc>
struct SerializeTraits<std::set<T, Compare, Alloc>> : SerializeTraitsBase<std::set<T, Compare, Alloc>>
{
    typedef std::set<T, Compare, Alloc> value_type;
    static const char* GetTypeString(const value_type* = nullptr) { return "set"; }
    static constexpr bool MightContainPPtr() { return SerializeTraits<T>::MightContainPPtr(); }
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // Sets share the callback of sequences, so a transfer that needs the difference must
        // detect it itself, as ReferenceRemapTransfer does by the missing resize member. Unlike
        // sequences, no alignment follows, even for one-byte elements.
        transfer.TransferSTLStyleArray(data);
    }
};

// Maps: node "map" holding "Array" of "pair" ("first", "second").
template <class K, class V, class Compare, class Alloc>
struct SerializeTraits<std::map<K, V, Compare, Alloc>> : SerializeTraitsBase<std::map<K, V, Compare, Alloc>>
{
    typedef std::map<K, V, Compare, Alloc> value_type;
    static const char* GetTypeString(const value_type* = nullptr) { return "map"; }
    static constexpr bool MightContainPPtr()
    {
        // One side is enough: a map from int to a structure with references must be visited for
        // its values. TransferSTLStyleMap then tests key and value separately.
        return SerializeTraits<K>::MightContainPPtr() || SerializeTraits<V>::MightContainPPtr();
    }
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // Maps have a callback of their own because keys and values need different treatment: a
        // key determines its element's position, while a value can be changed freely.
        transfer.TransferSTLStyleMap(data);
    }
};

// Multimaps transfer like maps; equal keys keep the order in which they were read.
template <class K, class V, class Compare, class Alloc>
struct SerializeTraits<std::multimap<K, V, Compare, Alloc>>
    : SerializeTraitsBase<std::multimap<K, V, Compare, Alloc>>
{
    typedef std::multimap<K, V, Compare, Alloc> value_type;
    // Same name as for std::map, so the type string does not tell whether keys may repeat.
    static const char* GetTypeString(const value_type* = nullptr) { return "map"; }
    static constexpr bool MightContainPPtr()
    {
        return SerializeTraits<K>::MightContainPPtr() || SerializeTraits<V>::MightContainPPtr();
    }
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>> : SerializeTraitsBase<std::pair<First, Second>>
{
    typedef std::pair<First, Second> value_type;
    static const char* GetTypeString(const value_type* = nullptr) { return "pair"; }
    static constexpr bool MightContainPPtr()
    {
        // The elements of a map are pairs with a const first member. The const is removed to reach
        // the traits of the plain type, since const int, for example, has no specialization.
        return SerializeTraits<std::remove_const_t<First>>::MightContainPPtr() ||
               SerializeTraits<Second>::MightContainPPtr();
    }
    static constexpr size_t MinStreamSize()
    {
        // A pair has no size entry of its own, so the minima add up: a pair of int and string
        // needs at least 4 + 4 = 8 bytes.
        return SerializeTraits<std::remove_const_t<First>>::MinStreamSize() +
               SerializeTraits<Second>::MinStreamSize();
    }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // The cast lets a const first member be transferred like the second. Changing a key inside
        // a live map would break its order; ReferenceRemapTransfer avoids this by passing pairs
        // copied out of the map, whose first member is not const.
        transfer.Transfer(const_cast<std::remove_const_t<First>&>(data.first), "first");
        transfer.Transfer(data.second, "second");
    }
};

// Declares a structure's transfer routine and its type name.
#define DECLARE_SERIALIZE(TypeName)                                                                          \
    static const char* GetTypeString()                                                                       \
    {                                                                                                        \
        return #TypeName;                                                                                    \
    }                                                                                                        \
    static constexpr bool MightContainPPtr()                                                                 \
    {                                                                                                        \
        return true;                                                                                         \
    }                                                                                                        \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

// The same for a structure that holds no object references (the remap pass skips it).
#define DECLARE_SERIALIZE_NO_PPTR(TypeName)                                                                  \
    static const char* GetTypeString()                                                                       \
    {                                                                                                        \
        return #TypeName;                                                                                    \
    }                                                                                                        \
    static constexpr bool MightContainPPtr()                                                                 \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

// Transfers a member under its own name: TRANSFER(m_Name) is transfer.Transfer(m_Name, "m_Name").
#define TRANSFER(x) transfer.Transfer(x, #x)
