// Immediate-mode GUI textures: the texture times the vertex colour, blended over the frame without depth;
// the global clip texture masks out what lies outside the current clip rectangle.
Shader "Hidden/Internal-GUITextureClip" {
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
      SetTexture [_MainTex] { Combine primary * texture, primary * texture }
      SetTexture [_GUIClipTexture] { Combine previous, previous * texture alpha }
    }
  }
  Fallback Off
}
