// Scenery that shines by itself (lamps, lines, signs): the material colour, unlit.
Shader "Art/Unlit" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" "Queue" = "Geometry+1" }
    Pass {
      Lighting Off
      Fog { Mode Off }
      Color [_Color]
    }
  }
  Fallback Off
}
