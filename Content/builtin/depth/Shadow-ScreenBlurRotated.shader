// Softens the screen-space shadow texture over the whole target, its taps turned per pixel. Without
// programmable shading no taps are taken by depth: the texture is copied unblurred.
Shader "Hidden/Shadow-ScreenBlurRotated" {
  Properties {
    _MainTex ("Base", 2D) = "white" { }
  }
  SubShader {
    Pass {
      ZTest Always
      Cull Off
      ZWrite Off
      Fog { Mode Off }
      BindChannels { Bind "Vertex", vertex Bind "texcoord", texcoord0 }
      SetTexture [_MainTex] { Combine texture }
    }
  }
  Fallback Off
}
