/*
 * Pushes a texture's current coordinate scale or mip bias to each linked TexEnv, reading it once
 * before walking the user list.
 */
#include "External/hueframe/Library/ShaderTexture.h"
#include "External/hueframe/Library/TexEnv.h"

void ShaderTexture::NotifyTexelScaleChanged()
{
    const Vector2f scale = GetUVScale();
    for (ListNode<TexEnv>& node : m_TexEnvUsers)
        node.GetData()->SetTexelScale(scale.x, scale.y);
}

void ShaderTexture::NotifyMipBiasChanged()
{
    const float bias = GetMipBias();
    for (ListNode<TexEnv>& node : m_TexEnvUsers)
        node.GetData()->SetMipBias(bias);
}
