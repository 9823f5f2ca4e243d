// Lens flare elements: screen-aligned quads of the flare texture, added over the frame.
Shader "Hidden/Internal-Flare" {
  SubShader {
    Tags { "RenderType" = "Overlay" }
    ZWrite Off
    ZTest Always
    Cull Off
    Fog { Mode Off }
    Blend One One
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "texcoord", texcoord0 }
      SetTexture [_FlareTexture] { Combine texture * primary, texture * primary }
    }
  }
  Fallback Off
}
