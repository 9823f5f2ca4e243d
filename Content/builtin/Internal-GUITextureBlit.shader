// Immediate-mode GUI textures without blending: the texture times the vertex colour replaces the frame;
// the global clip texture's alpha drops the pixels outside the current clip rectangle.
Shader "Hidden/Internal-GUITextureBlit" {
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
    AlphaTest Greater 0.5
    Pass {
      BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
      SetTexture [_MainTex] { Combine primary * texture, primary * texture }
      SetTexture [_GUIClipTexture] { Combine previous, texture }
    }
  }
  Fallback Off
}
