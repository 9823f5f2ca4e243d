// Particles that darken or brighten the frame: a grey of 0.5 leaves it as it is.
Shader "Particles/Multiply (Double)" {
  Properties {
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    Fog { Color (0.5, 0.5, 0.5, 0.5) }
    Blend DstColor SrcColor
    BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
    Pass {
      SetTexture [_MainTex] { Combine texture * primary }
      SetTexture [_MainTex] { constantColor (0.5, 0.5, 0.5, 0.5) Combine previous lerp (previous) constant }
    }
  }
  Fallback Off
}
