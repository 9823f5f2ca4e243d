// The path drawing's lines: vertex colours only, drawn over everything the camera shows.
Shader "Hidden/Path Lines" {
  SubShader {
    Pass {
      BindChannels { Bind "vertex", vertex Bind "color", color }
      Lighting Off
      ZTest Always
      ZWrite Off
      Cull Off
      Fog { Mode Off }
    }
  }
  Fallback Off
}
