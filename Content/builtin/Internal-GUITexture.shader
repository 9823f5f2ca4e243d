// Screen-space GUI textures: the texture times the vertex colour, doubled (a grey of 0.5 draws the texture
// as it is), blended over the frame without depth.
Shader "Hidden/Internal-GUITexture" {
  Properties {
    _MainTex ("Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
    Lighting Off
    Cull Off
    ZTest Always
    ZWrite Off
    Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
      SetTexture [_MainTex] { Combine primary * texture DOUBLE, primary * texture DOUBLE }
    }
  }
  Fallback Off
}
