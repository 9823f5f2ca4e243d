// A decal on a car with a one-channel base, laid only where the base covers.
// Drawn through a body part's mesh into the car's paint texture: each vertex goes to its place on the
// texture (its first texture coordinate), and the decal matrix (the projector's projection, view and the
// part's local-to-world matrix) gives where it lies in the projector's box. Inside the box the decal,
// flipped by _Flip's signs and tinted by _DecalColor, is laid over what was painted so far (_PaintTex).
Shader "Hidden/Car Decal Base Alpha8" {
  Properties {
    _PaintTex ("Painted So Far", 2D) = "white" { }
    _BaseTex ("Base", 2D) = "white" { }
    _DecalTex ("Decal", 2D) = "white" { }
    _DecalColor ("Decal Color", Color) = (1, 1, 1, 1)
    _Flip ("Flip", Vector) = (1, 1, 0, 0)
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
varying highp vec2 xlv_TEXCOORD0;
varying highp vec4 xlv_PROJECTED;
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 _DecalMatrix;
void main() {
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_PROJECTED = _DecalMatrix * _glesVertex;
  gl_Position = vec4(_glesMultiTexCoord0.xy * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _PaintTex;
uniform sampler2D _BaseTex;
uniform sampler2D _DecalTex;
uniform lowp vec4 _DecalColor;
uniform highp vec4 _Flip;
void main() {
  lowp vec4 painted = texture2D(_PaintTex, xlv_TEXCOORD0);
  highp vec3 p = xlv_PROJECTED.xyz / xlv_PROJECTED.w;
  if (abs(p.x) > 1.0 || abs(p.y) > 1.0 || p.z < -1.0 || p.z > 1.0) {
    gl_FragColor = painted;
    return;
  }
  highp vec2 uv = p.xy * _Flip.xy * 0.5 + 0.5;
  lowp vec4 d = texture2D(_DecalTex, uv);
  lowp float cover = d.a * _DecalColor.a * texture2D(_BaseTex, xlv_TEXCOORD0).a;
  gl_FragColor = vec4(mix(painted.rgb, d.rgb * _DecalColor.rgb, cover), painted.a);
}
#endif
"
        }
      }
    }
  }
  Fallback Off
}
