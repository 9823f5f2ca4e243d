// The result screen's car parts: the texture times the vertex colour and the part's colour, unlit, blended
// over what is behind.
Shader "Result/Car Plain" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _Color ("Colour", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "texcoord", texcoord Bind "Color", color }
      SetTexture [_MainTex] { Combine texture * primary }
      SetTexture [_MainTex] { constantColor [_Color] Combine previous * constant }
    }
  }
  Fallback Off
}
