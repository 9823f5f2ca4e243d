// The result screen's tinted car parts: the texture times the vertex colour and twice the part's colour, so
// a grey tint leaves the picture as it is and a bright one lifts it; unlit, blended over what is behind.
Shader "Result/Car Tint" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _Color ("Tint", Color) = (0.5, 0.5, 0.5, 1)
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
      SetTexture [_MainTex] { constantColor [_Color] Combine previous * constant DOUBLE }
    }
  }
  Fallback Off
}
