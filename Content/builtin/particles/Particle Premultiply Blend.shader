// Particles whose colour is already multiplied by their alpha.
Shader "Particles/Alpha Blended Premultiply" {
  Properties {
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    Fog { Color (0, 0, 0, 0) }
    Blend One OneMinusSrcAlpha
    BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
    Pass {
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback Off
}
