// Immediate-mode GUI text: the text colour with the font atlas's alpha, blended over the frame without depth;
// the global clip texture masks out what lies outside the current clip rectangle.
Shader "Hidden/Internal-GUITextureClipText" {
  Properties {
    _MainTex ("Font Texture", 2D) = "white" { }
    _Color ("Text Color", Color) = (1, 1, 1, 1)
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
      Color [_Color]
      SetTexture [_MainTex] { Combine primary, texture alpha * primary }
      SetTexture [_GUIClipTexture] { Combine previous, previous * texture alpha }
    }
  }
  Fallback Off
}
