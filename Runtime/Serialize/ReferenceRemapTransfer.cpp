#include "Runtime/Serialize/ReferenceRemapTransfer.h"

ReferenceRemapTransfer::ReferenceRemapTransfer(GenerateIDFunctor* functor, bool writeBack,
                                               TransferInstructionFlags flags)
    : TransferBase(flags), m_Functor(functor), m_MetaFlags(kMemSerializationTemp), m_CurrentMetaFlags(0),
      m_WriteBack(writeBack)
{
    m_MetaFlags.reserve(4);
    m_MetaFlags.push_back(0);
}

void ReferenceRemapTransfer::PushMetaFlag(TransferMetaFlags metaFlags)
{
    m_CurrentMetaFlags |= metaFlags;
    m_MetaFlags.push_back(m_CurrentMetaFlags);
}

void ReferenceRemapTransfer::PopMetaFlag()
{
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
    m_CurrentMetaFlags = m_MetaFlags.back();
}
