// Particles that darken the frame by their colour, fading to no change where their alpha is 0.
Shader "Particles/Multiply" {
  Properties {
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    Lighting Off
    ZWrite Off
    Fog { Color (1, 1, 1, 1) }
    Blend Zero SrcColor
    BindChannels { Bind "Color", color Bind "Vertex", vertex Bind "TexCoord", texcoord }
    Pass {
      SetTexture [_MainTex] { Combine texture * primary }
      SetTexture [_MainTex] { constantColor (1, 1, 1, 1) Combine previous lerp (previous) constant }
    }
  }
  Fallback Off
}
