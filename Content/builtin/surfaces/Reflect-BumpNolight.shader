// Unlit surfaces that reflect the cube map where the base texture's alpha is high; the normal map is not read on this device.
Shader "Reflective/Bumped Unlit" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _ReflectColor ("Reflection Color", Color) = (1, 1, 1, 0.5)
    _Cube ("Reflection Cubemap", Cube) = "_Skybox" { TexGen CubeReflect }
    _MainTex ("Base (RGB) RefStrength (A)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 250
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Always" }
      Lighting Off
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
    Pass {
      Name "REFLECT"
      Tags { "LightMode" = "Always" }
      ZWrite Off
      Blend One One
      Lighting Off
      SetTexture [_Cube] { constantColor [_ReflectColor] Combine texture * constant }
      SetTexture [_MainTex] { Combine previous * texture alpha, previous }
    }
  }
  Fallback Off
}
