// Particles added softly: the frame is brightened by what it lacks of their colour.
Shader "Particles/Additive (Soft)" {
  Properties {
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    Fog { Color (0, 0, 0, 0) }
    Blend One OneMinusSrcColor
    BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
    Pass {
      SetTexture [_MainTex] { Combine texture * primary }
      SetTexture [_MainTex] { Combine previous * previous alpha, previous }
    }
  }
  Fallback Off
}
