// Number plates: fills the whole target with the material colour.
Shader "Plate/Fill" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Unused", 2D) = "white" { }
  }
  SubShader {
    Pass {
      ZTest Always
      ZWrite Off
      Cull Off
      Lighting Off
      Fog { Mode Off }
      SetTexture [_MainTex] { constantColor [_Color] Combine constant }
    }
  }
  Fallback Off
}
