// The camera's depth texture, drawn in place of each object's own shader by its render type: only the depth
// of opaque and cutout surfaces is written (cutout texels below the cutoff leave no depth).
Shader "Hidden/Camera-DepthTexture" {
  Properties {
    _MainTex ("", 2D) = "white" { }
    _Cutoff ("", Float) = 0.5
    _Color ("", Color) = (1, 1, 1, 1)
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    Pass {
      Fog { Mode Off }
      ColorMask 0
      Color (1, 1, 1, 1)
    }
  }
  SubShader {
    Tags { "RenderType" = "TransparentCutout" }
    Pass {
      Fog { Mode Off }
      AlphaTest Greater [_Cutoff]
      ColorMask 0
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
