// Lit opaque surfaces with a height map, lit per vertex on this device (its normal and height maps are not read).
Shader "Parallax Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _Parallax ("Height", Range (0.005, 0.08)) = 0.02
    _ParallaxMap ("Heightmap (A)", 2D) = "black" { }
    _MainTex ("Base (RGB)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 500
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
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
