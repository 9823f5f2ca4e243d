// Flares that scripts draw: the flare texture times the vertex colour, added over the frame without depth.
Shader "FX/Flare" {
  Properties {
    _MainTex ("Particle Texture", 2D) = "black" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    ZTest Always
    Fog { Mode Off }
    Blend One One
    BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
    Pass {
      SetTexture [_MainTex] { Combine texture * primary, texture }
    }
  }
  Fallback Off
}
