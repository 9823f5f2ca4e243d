// Light halos: a fan per halo, the vertex colour weighted by the halo falloff texture, added over the frame.
Shader "Hidden/Internal-Halo" {
  SubShader {
    Tags { "RenderType" = "Overlay" }
    ZWrite Off
    Cull Off
    Fog { Mode Off }
    Blend One One
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "texcoord", texcoord0 }
      SetTexture [_HaloFalloff] { Combine primary * texture alpha, primary }
    }
  }
  Fallback Off
}
