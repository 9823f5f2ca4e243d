// Particles that brighten by their colour and darken by their alpha.
Shader "Particles/~Additive-Multiply" {
  Properties {
    _TintColor ("Tint Color", Color) = (0.5, 0.5, 0.5, 0.5)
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
      SetTexture [_MainTex] { constantColor [_TintColor] Combine constant * primary }
      SetTexture [_MainTex] { Combine texture * previous DOUBLE }
    }
  }
  Fallback Off
}
