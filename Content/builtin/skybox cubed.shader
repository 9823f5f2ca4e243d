// The sky from one cube map, looked up along each direction, shifted by the tint (a grey of 0.5 leaves it as
// it is), behind everything and unlit.
Shader "RenderFX/Skybox Cubed" {
  Properties {
    _Tint ("Tint Color", Color) = (0.5, 0.5, 0.5, 0.5)
    _Tex ("Cubemap", Cube) = "white" { TexGen CubeNormal }
  }
  SubShader {
    Tags { "Queue" = "Background" "RenderType" = "Background" }
    Cull Off
    ZWrite Off
    Fog { Mode Off }
    Lighting Off
    Color [_Tint]
    Pass {
      SetTexture [_Tex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
  }
  Fallback Off
}
