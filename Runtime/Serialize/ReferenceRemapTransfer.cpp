/*
 * Keeps the stack of meta flags that applies to references during a remap pass. Entry 0 stays 0,
 * and a pushed entry holds its own flags joined with those below it.
 */
#include "Runtime/Serialize/ReferenceRemapTransfer.h"

ReferenceRemapTransfer::ReferenceRemapTransfer(GenerateIDFunctor* functor, bool writeBack,
                                               TransferInstructionFlags flags)
    : TransferBase(flags), m_Functor(functor), m_DeepMetaFlags(kMemSerializationTemp), m_MetaFlagDepth(1),
      m_CurrentMetaFlags(0), m_WriteBack(writeBack)
{
    m_InlineMetaFlags[0] = 0;
}

void ReferenceRemapTransfer::PushMetaFlag(TransferMetaFlags metaFlags)
{
    m_CurrentMetaFlags |= metaFlags;
    if (m_MetaFlagDepth < kInlineMetaFlags)
        m_InlineMetaFlags[m_MetaFlagDepth] = m_CurrentMetaFlags;
    else
        m_DeepMetaFlags.push_back(m_CurrentMetaFlags);
    ++m_MetaFlagDepth;
}

void ReferenceRemapTransfer::PopMetaFlag()
{
    if (m_MetaFlagDepth > 1)
    {
        --m_MetaFlagDepth;
        if (m_MetaFlagDepth >= kInlineMetaFlags)
            m_DeepMetaFlags.pop_back();
    }
    // The entry below is already a union: after pushes of 1 and 4, the pop goes from 5 back to 1.
    m_CurrentMetaFlags = MetaFlagAt(m_MetaFlagDepth - 1);
}
