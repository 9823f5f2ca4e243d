// Surfaces lit per vertex, drawn only where the texture's alpha times the colour's passes the cutoff, with a specular highlight; the normal map is not read on this device.
Shader "Transparent/Cutout/Bumped Specular" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _SpecColor ("Specular Color", Color) = (0.5, 0.5, 0.5, 1)
    _Shininess ("Shininess", Range (0.01, 1)) = 0.078125
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
    _Cutoff ("Alpha cutoff", Range (0, 1)) = 0.5
  }
  SubShader {
    Tags { "Queue" = "AlphaTest" "IgnoreProjector" = "True" "RenderType" = "TransparentCutout" }
    LOD 400
    AlphaTest Greater [_Cutoff]
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }
      SeparateSpecular On
      Lighting On
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * constant }
    }
    Pass {
      Tags { "LightMode" = "VertexLM" }
      BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord1", texcoord0 Bind "texcoord", texcoord1 }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
