// One light of the deferred lighting pass, added over the light buffer inside the light's volume. Without
// programmable shading the normals and depth are not read: the light adds its colour through its cookie
// and falloff textures, unshadowed.
Shader "Hidden/Internal-PrePassLighting" {
  Properties {
    _LightTexture0 ("", Any) = "" { }
    _LightTextureB0 ("", 2D) = "" { }
    _ShadowMapTexture ("", Any) = "" { }
  }
  SubShader {
    Pass {
      Tags { "LightMode" = "PrePassFinal" }
      ZWrite Off
      ZTest LEqual
      Cull Back
      Fog { Mode Off }
      Blend One One
      SetTexture [_LightTexture0] { constantColor [_LightColor] Combine texture * constant }
      SetTexture [_LightTextureB0] { Combine previous * texture }
    }
  }
  Fallback Off
}
