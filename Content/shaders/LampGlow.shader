// A lamp's glow sprite: its texture times the material colour, added to what lies behind it.
Shader "Effects/Lamp Glow" {
  Properties {
    _Color ("Tint", Color) = (1, 1, 1, 1)
    _MainTex ("Glow (RGBA)", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
    ZWrite Off
    Cull Off
    Lighting Off
    Fog { Mode Off }
    Blend SrcAlpha One
    Pass {
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
