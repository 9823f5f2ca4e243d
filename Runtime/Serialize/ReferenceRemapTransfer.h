/*
 * Walks an object's fields and hands the instance IDs of its references to a functor. Control
 * alternates between this class and the traits: Transfer calls SerializeTraits<T>::Transfer, which
 * calls back into the array or map function or a structure's own Transfer. Types whose traits rule
 * out references are dropped at compile time. Meta flags pushed on the way down are shared state,
 * and TransferPPtr passes them along with the ID.
 */
#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferBase.h"
#include <vector>

// Visits every object reference and lets a functor replace or collect its instance ID; other fields
// cost nothing.
class ReferenceRemapTransfer : public TransferBase
{
public:
    ReferenceRemapTransfer(GenerateIDFunctor* functor, bool writeBack, TransferInstructionFlags flags);

    static constexpr bool IsRemapPPtrTransfer() { return true; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        if constexpr (SerializeTraits<T>::MightContainPPtr())
        {
            // Zero flags push nothing, so the pop below has to test the same condition to keep the
            // stack balanced.
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*,
                                TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        Transfer(data, name, metaFlags);
    }
    template <class T> void TransferRoot(T& data, const char*) { data.Transfer(*this); }

    template <class T> void TransferBasicData(T&) {}

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::value_type Element;
        if constexpr (SerializeTraits<Element>::MightContainPPtr())
        {
            // A resize member marks a sequence whose elements can be changed in place. A std::set
            // has none, and its elements are const because its order depends on them.
            if constexpr (requires { data.resize(size_t(0)); })
            {
                for (auto& element : data)
                    Transfer(element, "data");
            }
            else
                RemapByRebuilding<Element>(data);
        }
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::key_type Key;
        typedef typename T::mapped_type Value;
        // A remapped key may belong at another position, so whole pairs are rebuilt. If only
        // values can hold references, the order is unaffected and they are edited in place.
        if constexpr (SerializeTraits<Key>::MightContainPPtr())
            RemapByRebuilding<std::pair<Key, Value>>(data);
        else if constexpr (SerializeTraits<Value>::MightContainPPtr())
        {
            for (auto& element : data)
                Transfer(element.second, "second");
        }
    }

    void TransferPPtr(SInt32& instanceID)
    {
        // The functor is called without write-back too, which lets it collect IDs while the data
        // stays unchanged.
        const SInt32 remapped = m_Functor->RemapID(instanceID, m_CurrentMetaFlags);
        if (m_WriteBack)
            instanceID = remapped;
    }

    void TransferTypeless(unsigned*, const char*, TransferMetaFlags = kNoTransferFlags) {}
    void TransferTypelessData(unsigned, const void*, TransferMetaFlags = kNoTransferFlags) {}

    void PushMetaFlag(TransferMetaFlags metaFlags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_CurrentMetaFlags; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    bool IsWriteBack() const { return m_WriteBack; }

private:
    // Ordered containers whose keys hold references: take the elements out, remap, insert again.
    template <class Element, class T> void RemapByRebuilding(T& data)
    {
        std::vector<Element> elements(data.begin(), data.end());
        for (Element& element : elements)
            Transfer(element, "data");
        if (m_WriteBack)
        {
            // If two remapped keys become equal, a set or map keeps the one inserted first; a
            // multimap keeps both.
            data.clear();
            for (Element& element : elements)
                data.insert(std::move(element));
        }
    }

    // The stack of meta flags: its first entries in place, deeper ones on the heap, so that the transfer of
    // one object allocates nothing.
    static constexpr size_t kInlineMetaFlags = 16;
    // Depth 15 is the last inline entry; depth 16 is m_DeepMetaFlags[0].
    TransferMetaFlags& MetaFlagAt(size_t depth)
    {
        return depth < kInlineMetaFlags ? m_InlineMetaFlags[depth]
                                        : m_DeepMetaFlags[depth - kInlineMetaFlags];
    }

    GenerateIDFunctor* m_Functor;
    TransferMetaFlags m_InlineMetaFlags[kInlineMetaFlags];
    dynamic_array<TransferMetaFlags> m_DeepMetaFlags;
    size_t m_MetaFlagDepth;
    TransferMetaFlags m_CurrentMetaFlags;
    bool m_WriteBack;
};
