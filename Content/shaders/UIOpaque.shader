// Menu covers at rest: the texture times the material colour, drawn without blending.
Shader "UI/Opaque" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Pass {
      Color [_Color]
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback Off
}
