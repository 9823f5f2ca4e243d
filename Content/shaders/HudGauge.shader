// The HUD's boost gauge (a Hueframe shader): the texture times the material colour, lit by the scene's
// directional light colour, drawn from the left edge up to the fill (_Fill 0.5 empty, 1 full). Without
// programs the whole bar is drawn.
Shader "HUD/Hueframe Gauge" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _Fill ("Fill, 0.5 empty to 1 full", Float) = 0.5
    _LightColor ("Light colour", Color) = (1, 1, 1, 1)
    _LightDirection ("Direction toward the light", Vector) = (0, 0, -1, 0)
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
varying lowp vec4 colour;
varying mediump vec2 uv;
varying mediump float along;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    colour = _glesColor;
    uv = _glesMultiTexCoord0.xy;
    along = _glesVertex.x;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor;
uniform mediump float _Fill;
varying lowp vec4 colour;
varying mediump vec2 uv;
varying mediump float along;
void main()
{
    lowp vec4 c = texture2D(_MainTex, uv) * colour * _Color;
    c.rgb *= 0.8 + 0.2 * clamp(_LightColor.rgb, 0.0, 1.0);
    // Local x runs from 0 at the left edge to the bar's width; 0.7 units here.
    if (along > (_Fill - 0.5) * 2.0 * 0.7)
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
      Color [_Color]
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback Off
}
