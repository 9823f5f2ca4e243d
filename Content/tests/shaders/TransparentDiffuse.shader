// Glass and decals: blended over what is behind, drawn after the opaque queue.
Shader "Transparent/Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 0.5)
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      Lighting Off
      Color [_Color]
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback "Diffuse"
}
