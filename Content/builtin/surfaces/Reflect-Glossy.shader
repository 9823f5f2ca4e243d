// Surfaces lit per vertex that reflect the cube map where the base texture's alpha is high, with a specular highlight.
Shader "Reflective/Specular" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _SpecColor ("Specular Color", Color) = (0.5, 0.5, 0.5, 1)
    _Shininess ("Shininess", Range (0.01, 1)) = 0.078125
    _ReflectColor ("Reflection Color", Color) = (1, 1, 1, 0.5)
    _Cube ("Reflection Cubemap", Cube) = "_Skybox" { TexGen CubeReflect }
    _MainTex ("Base (RGB) RefStrength (A)", 2D) = "white" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 300
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }
      SeparateSpecular On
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
