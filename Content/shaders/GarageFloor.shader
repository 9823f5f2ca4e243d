// The garage floor: its floor texture lit by the scene's lights, tinted by the material colour.
Shader "Art/Garage Floor" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _FloorTex ("Floor (RGB)", 2D) = "white" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 200
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_FloorTex] { Combine texture * primary DOUBLE }
    }
  }
  Fallback Off
}
