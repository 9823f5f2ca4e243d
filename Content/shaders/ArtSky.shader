// Sky and studio backdrops: the vertex colours of their gradient, unlit. Drawn after the opaque scene, so the
// depth test leaves only the pixels nothing else covers.
Shader "Art/Sky" {
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Geometry+2" }
    Pass {
      BindChannels { Bind "vertex", vertex Bind "color", color }
      Lighting Off
      Fog { Mode Off }
    }
  }
  Fallback Off
}
