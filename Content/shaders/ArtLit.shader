// Lit scenery of one flat colour: the vertex-lit material colour, with no texture to fetch. Drawn after the
// cars, which stand in front of most of it, so the depth test rejects what they hide.
Shader "Art/Lit" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Geometry+1" }
    Pass {
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
    }
  }
  Fallback Off
}
