// Menu covers and veils while they fade: the texture times the material colour, blended over what is behind.
Shader "UI/Fade" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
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
