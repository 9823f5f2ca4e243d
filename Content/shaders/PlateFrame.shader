// Number plates: the frame and markings texture times the tint, blended over the plate's background.
Shader "Plate/Frame" {
  Properties {
    _Tint ("Tint", Color) = (1, 1, 1, 1)
    _MainTex ("Frame (RGB) Coverage (A)", 2D) = "white" { }
  }
  SubShader {
    Pass {
      ZTest Always
      ZWrite Off
      Cull Off
      Lighting Off
      Fog { Mode Off }
      Blend SrcAlpha OneMinusSrcAlpha
      SetTexture [_MainTex] { constantColor [_Tint] Combine texture * constant }
    }
  }
  Fallback Off
}
