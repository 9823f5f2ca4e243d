// Paints a car's base texture: the base times the paint colour.
Shader "Hidden/Car Tint" {
  Properties {
    _MainTex ("Base", 2D) = "white" { }
    _Color ("Paint", Color) = (1, 1, 1, 1)
  }
  SubShader {
    ZTest Always
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Pass {
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "texcoord" TexCoord0
          "!!GLES
varying mediump vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() {
  gl_FragColor = _Color * texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
"
        }
      }
    }
  }
  // Without GLSL (OpenGL ES 1.1): the same product in a texture stage.
  SubShader {
    ZTest Always
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Pass {
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
