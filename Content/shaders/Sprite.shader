// Sprites and their batches: the texture times the vertex colour, unlit, blended over what is behind and
// drawn in submission order.
Shader "Sprite/Vertex Colored" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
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
    }
  }
  Fallback Off
}
