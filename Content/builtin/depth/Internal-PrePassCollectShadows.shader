// Gathers the directional light's shadow map into a screen-space shadow texture over the whole target.
// Without programmable shading no depth is compared with the map: every texel is written unshadowed.
Shader "Hidden/Internal-PrePassCollectShadows" {
  Properties {
    _ShadowMapTexture ("", Any) = "" { }
  }
  SubShader {
    Pass {
      ZTest Always
      Cull Off
      ZWrite Off
      Fog { Mode Off }
      Color (1, 1, 1, 1)
    }
  }
  Fallback Off
}
