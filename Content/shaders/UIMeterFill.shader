// The level meter's fill: the texture times the vertex colour's red, green and blue and the material colour,
// drawn from the texture's left edge up to the vertex alpha (0 empty, 1 full). Without GLSL the whole bar is
// drawn, faded by the vertex alpha.
Shader "UI/Meter Fill" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _Color ("Main Color", Color) = (1, 1, 1, 1)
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
void main() {
  lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * vec4(xlv_COLOR.rgb, 1.0) * _Color;
  if (xlv_TEXCOORD0.x > xlv_COLOR.a)
    c.a = 0.0;
  gl_FragColor = c;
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
