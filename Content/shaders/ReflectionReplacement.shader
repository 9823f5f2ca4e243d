// What the mirror camera of a planar reflection draws in place of each opaque material: its main texture
// times its colour, unlit. Objects of other render types do not show in the mirror.
Shader "Hidden/Reflection Replacement" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Lighting Off
    Pass {
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
