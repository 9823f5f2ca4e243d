// Our own lit surface: fixed-function vertex lighting with the material colour, no texture, so that both
// devices draw it (the ES 2.0 device through its generated program).
Shader "Vantle/Lit" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
    }
  }
  Fallback Off
}
