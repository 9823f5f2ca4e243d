// The camera's depth-and-normals texture, drawn in place of each object's own shader by its render type.
// Without programmable shading no view normal or depth is encoded: every opaque or cutout texel gets the
// encoding of a normal facing the camera at the far plane, the texture's clear value.
Shader "Hidden/Camera-DepthNormalTexture" {
  Properties {
    _MainTex ("", 2D) = "white" { }
    _Cutoff ("", Float) = 0.5
    _Color ("", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Fog { Mode Off }
      Color (0.5, 0.5, 1, 1)
    }
  }
  SubShader {
    Tags { "RenderType" = "TransparentCutout" }
    Pass {
      Fog { Mode Off }
      AlphaTest Greater [_Cutoff]
      SetTexture [_MainTex] { constantColor [_Color] Combine constant * texture }
      SetTexture [_MainTex] { constantColor (0.5, 0.5, 1, 1) Combine constant, previous }
    }
  }
  Fallback Off
}
