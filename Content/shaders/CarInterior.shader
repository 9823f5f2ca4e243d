// A car's interior seen through the glass: one flat colour.
Shader "Car/Car Interior" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Geometry" }
    LOD 100
    Lighting Off
    Pass {
      Color [_Color]
    }
  }
  Fallback Off
}
