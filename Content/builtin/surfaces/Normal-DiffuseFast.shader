// Lit opaque surfaces, the cheapest kind: one vertex-lit pass and the lightmapped pass.
Shader "Legacy Shaders/Diffuse Fast" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 150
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
