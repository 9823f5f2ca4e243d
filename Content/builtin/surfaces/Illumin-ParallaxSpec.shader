// Surfaces lit per vertex that also glow where the illumination texture's alpha is high, with a specular highlight; the height and normal maps are not read on this device.
Shader "Self-Illumin/Parallax Specular" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _SpecColor ("Specular Color", Color) = (0.5, 0.5, 0.5, 1)
    _Shininess ("Shininess", Range (0.01, 1)) = 0.078125
    _Parallax ("Height", Range (0.005, 0.08)) = 0.02
    _ParallaxMap ("Heightmap (A)", 2D) = "black" { }
    _MainTex ("Base (RGB) Gloss (A)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
    _Illum ("Illumin (A)", 2D) = "white" { }
    _EmissionLM ("Emission (Lightmapper)", Float) = 0
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 600
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }
      SeparateSpecular On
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
