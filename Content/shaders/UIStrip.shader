// The patterned strips and bars of the UI frames: the strip texture times its pattern, the pattern repeated
// _RepeatFactor times along the strip, times the vertex colour, blended over what is behind. Without
// programs the pattern is laid once over the strip.
Shader "UI/Strip" {
  Properties {
    _MainTex ("Strip (RGB) Trans (A)", 2D) = "white" { }
    _PatternTex ("Pattern (RGB) Trans (A)", 2D) = "white" { }
    _RepeatFactor ("Pattern repeats along the strip", Float) = 1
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
      Program "vp" {
        SubProgram "gles " {
          "!!GLES
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute lowp vec4 _glesColor;
attribute mediump vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform mediump float _RepeatFactor;
varying lowp vec4 colour;
varying mediump vec2 stripUV;
varying mediump vec2 patternUV;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    colour = _glesColor;
    stripUV = _glesMultiTexCoord0.xy;
    patternUV = vec2(_glesMultiTexCoord0.x * _RepeatFactor, _glesMultiTexCoord0.y);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _PatternTex;
varying lowp vec4 colour;
varying mediump vec2 stripUV;
varying mediump vec2 patternUV;
void main()
{
    gl_FragColor = texture2D(_MainTex, stripUV) * texture2D(_PatternTex, patternUV) * colour;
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
      SetTexture [_PatternTex] { Combine texture * previous }
    }
  }
  Fallback Off
}
