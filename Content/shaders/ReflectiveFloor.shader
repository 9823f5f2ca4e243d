// The showroom's mirror floor: its tile texture with the mirror image (_ReflectionTex, rendered by the host
// camera's planar reflection) laid over it by _Reflectivity, looked up at the fragment's place on the screen.
Shader "Showroom/Reflective Floor" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Floor (RGB)", 2D) = "white" { }
    _ReflectionTex ("Reflection", 2D) = "black" { }
    _Reflectivity ("Reflectivity", Float) = 0.35
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 100
    Pass {
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "texcoord" TexCoord0
          "!!GLES
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_SCREEN;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SCREEN = gl_Position;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform lowp vec4 _Color;
uniform lowp float _Reflectivity;
void main() {
  highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  lowp vec4 floorColour = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
  lowp vec4 mirror = texture2D(_ReflectionTex, screen);
  gl_FragColor = vec4(mix(floorColour.rgb, mirror.rgb, _Reflectivity), 1.0);
}
#endif
"
        }
      }
    }
  }
  // Without GLSL (OpenGL ES 1.1): the floor texture alone.
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 100
    Pass {
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
