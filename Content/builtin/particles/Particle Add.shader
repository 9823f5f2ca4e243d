// Particles added to the frame: the texture times the vertex colour and the tint, doubled.
Shader "Particles/Additive" {
  Properties {
    _TintColor ("Tint Color", Color) = (0.5, 0.5, 0.5, 0.5)
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    Fog { Color (0, 0, 0, 0) }
    Blend SrcAlpha One
    BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
    Pass {
      SetTexture [_MainTex] { constantColor [_TintColor] Combine constant * primary }
      SetTexture [_MainTex] { Combine texture * previous DOUBLE }
    }
  }
  Fallback Off
}
