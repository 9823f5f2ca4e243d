// Sprites and texts that slide behind a strip: the texture times the vertex colour, cut away beyond a
// horizontal line in clip space (_ClipHeight, -1 at the bottom of the screen, 1 at the top). _ClipSide 1
// cuts away what lies above the line, -1 what lies below it. Without GLSL the line is not drawn.
Shader "UI/Clipped" {
  Properties {
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _ClipHeight ("Clip Height", Float) = 1
    _ClipSide ("Clip Side", Float) = 1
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
varying highp float xlv_CLIPY;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_CLIPY = gl_Position.y / gl_Position.w;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _ClipHeight;
uniform highp float _ClipSide;
void main() {
  if ((xlv_CLIPY - _ClipHeight) * _ClipSide > 0.0)
    discard;
  gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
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
    }
  }
  Fallback Off
}
