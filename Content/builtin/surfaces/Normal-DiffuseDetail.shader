// Lit opaque surfaces with a detail texture multiplied in (a grey of 0.5 leaves the base as it is).
Shader "Diffuse Detail" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _MainTex ("Base (RGB)", 2D) = "white" { }
    _Detail ("Detail (RGB)", 2D) = "gray" { }
  }
  SubShader {
    Tags { "RenderType" = "Opaque" }
    LOD 250
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * constant }
      SetTexture [_Detail] { Combine previous * texture DOUBLE, previous }
    }
    Pass {
      Tags { "LightMode" = "VertexLM" }
      BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord1", texcoord0 Bind "texcoord", texcoord1 }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * constant }
    }
  }
  Fallback Off
}
