// Surfaces lit per vertex that also glow where the illumination texture's alpha is high; the normal map is not read on this device.
Shader "Self-Illumin/Bumped Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
    _Illum ("Illumin (A)", 2D) = "white" { }
    _EmissionLM ("Emission (Lightmapper)", Float) = 0
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 300
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_Illum] { constantColor [_Color] Combine constant lerp (texture) previous }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * previous, texture * constant }
    }
    Pass {
      Tags { "LightMode" = "VertexLM" }
      BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord1", texcoord0 Bind "texcoord", texcoord1 }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
