// The soft shadow under a car: its colour blended over the floor.
Shader "Car/Car Shadow" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Transparent" }
    LOD 100
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    Lighting Off
    Pass {
      Color [_Color]
    }
  }
  Fallback Off
}
