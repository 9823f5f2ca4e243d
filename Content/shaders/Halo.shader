// Light halos: a fan per halo, its colour weighted by its alpha and the halo falloff texture, added over
// the frame.
Shader "Hidden/Internal-Halo" {
  SubShader {
    Tags { "RenderType" = "Overlay" }
    ZWrite Off
    Cull Off
    Fog { Mode Off }
    Blend SrcAlpha One
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "texcoord", texcoord0 }
      SetTexture [_HaloFalloff] { Combine primary, primary * texture }
    }
  }
  Fallback Off
}
