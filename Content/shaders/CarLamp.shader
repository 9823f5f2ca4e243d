// A car's lamp lenses, lit by the car's lights only.
// Lit by the car's own two lights, which its appearance writes into the material: the key light's direction
// (_LightDir, towards the light) and colour (_KeyColor), and the fill colour (_FillColor) as the ambient part.
Shader "Car/Car Lamp" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _Gloss ("Gloss", Float) = 0.5
    _LightDir ("Light Direction", Vector) = (0, 1, 0, 0)
    _KeyColor ("Key Color", Color) = (0.6, 0.6, 0.6, 1)
    _FillColor ("Fill Color", Color) = (0.4, 0.4, 0.4, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Geometry" }
    LOD 100
    Pass {
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          Bind "normal" Normal
          Bind "texcoord" TexCoord0
          "!!GLES
varying lowp vec3 xlv_LIGHT;
varying mediump vec2 xlv_TEXCOORD0;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _LightDir;
uniform lowp vec4 _KeyColor;
uniform lowp vec4 _FillColor;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  highp float lambert = max(dot(n, normalize(_LightDir.xyz)), 0.0);
  xlv_LIGHT = _FillColor.rgb + _KeyColor.rgb * lambert;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() {
  lowp vec4 c = _Color;
  gl_FragColor = vec4(c.rgb * xlv_LIGHT, c.a);
}
#endif
"
        }
      }
    }
  }
  // Without GLSL (OpenGL ES 1.1): the colour lit by the scene's lights.
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 100
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
    }
  }
  Fallback Off
}
