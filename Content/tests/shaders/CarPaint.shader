// Car bodies: the diffuse base pass with a glossy overlay, falling back to plain diffuse.
Shader "Car/Paint" {
  Properties {
    _Color ("Paint Color", Color) = (0.8, 0.1, 0.1, 1)
    _Gloss ("Gloss", Range (0, 1)) = 0.6
    _MainTex ("Base (RGB)", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Geometry+1" }
    UsePass "Diffuse/BASE"
    Pass {
      Name "GLOSS"
      Tags { "LightMode" = "Vertex" }
      Blend One One
      ZWrite Off
      Material { Specular (1, 1, 1, 1) Shininess [_Gloss] }
      Lighting On SeparateSpecular On
      SetTexture [_MainTex] { Combine primary }
    }
  }
  Fallback "Diffuse"
}
