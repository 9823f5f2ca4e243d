// Event tiles' and the event card's pictures: the texture times the vertex colour and the material colour,
// its colour lit by _Fade (0 a tile not chosen at 0.75, 1 full). Without GLSL it is drawn at full brightness.
Shader "UI/Event Picture" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _Fade ("Fade, 0 dimmed to 1 full", Float) = 1
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "color" Color
          Bind "texcoord" TexCoord0
          "!!GLES
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform mediump float _Fade;
void main() {
  lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR * _Color;
  gl_FragColor = vec4(c.rgb * (0.75 + 0.25 * clamp(_Fade, 0.0, 1.0)), c.a);
}
#endif
"
        }
      }
    }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      BindChannels { Bind "Vertex", vertex Bind "texcoord", texcoord Bind "Color", color }
      SetTexture [_MainTex] { Combine texture * primary }
      SetTexture [_MainTex] { constantColor [_Color] Combine previous * constant }
    }
  }
  Fallback Off
}
