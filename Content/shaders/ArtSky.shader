// Sky and studio backdrops: the vertex colours of their gradient, unlit.
Shader "Art/Sky" {
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      BindChannels { Bind "vertex", vertex Bind "color", color }
      Lighting Off
      Fog { Mode Off }
    }
  }
  Fallback Off
}
