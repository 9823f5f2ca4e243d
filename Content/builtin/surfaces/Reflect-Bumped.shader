// Surfaces lit per vertex that reflect the cube map where the base texture's alpha is high; the normal map is not read on this device.
Shader "Reflective/Bumped Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _ReflectColor ("Reflection Color", Color) = (1, 1, 1, 0.5)
    _Cube ("Reflection Cubemap", Cube) = "_Skybox" { TexGen CubeReflect }
    _MainTex ("Base (RGB) RefStrength (A)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 300
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * constant }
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
    Pass {
      Tags { "LightMode" = "VertexLM" }
      BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord1", texcoord0 Bind "texcoord", texcoord1 }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
