// The garage's mirror floor: the lit floor texture as on the plain garage floor, then the mirror image
// (_ReflectionTex, rendered by the camera's planar reflection) laid over it by _Reflectivity, looked up at the
// fragment's place on the screen. Before a reflection is handed over the texture is the transparent black
// default, which leaves the floor as it is.
Shader "Art/Garage Mirror Floor" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _FloorTex ("Floor (RGB)", 2D) = "white" { }
    _ReflectionTex ("Reflection", 2D) = "black" { }
    _Reflectivity ("Reflectivity", Float) = 0.3
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 200
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_FloorTex] { Combine texture * primary DOUBLE }
    }
    Pass {
      ZWrite Off
      Offset -1, -1
      Blend SrcAlpha OneMinusSrcAlpha
      Program "vp" {
        SubProgram "gles " {
          Bind "vertex" Vertex
          "!!GLES
varying highp vec4 xlv_SCREEN;
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SCREEN = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform lowp float _Reflectivity;
void main() {
  highp vec2 screen = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  lowp vec4 mirror = texture2D(_ReflectionTex, screen);
  gl_FragColor = vec4(mirror.rgb, mirror.a * _Reflectivity);
}
#endif
"
        }
      }
    }
  }
  // Without GLSL (OpenGL ES 1.1): the plain lit floor.
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 200
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_FloorTex] { Combine texture * primary DOUBLE }
    }
  }
  Fallback Off
}
