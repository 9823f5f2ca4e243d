// Particles lit by the scene's lights per vertex, their emission added, blended over the frame by their alpha.
Shader "Particles/VertexLit Blended" {
  Properties {
    _EmisColor ("Emissive Color", Color) = (0.2, 0.2, 0.2, 0)
    _MainTex ("Particle Texture", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    Cull Off
    ZWrite Off
    Fog { Color (0, 0, 0, 0) }
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      Lighting On
      Material { Emission [_EmisColor] }
      ColorMaterial AmbientAndDiffuse
      SetTexture [_MainTex] { Combine texture * primary }
    }
  }
  Fallback Off
}
