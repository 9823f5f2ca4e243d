// Surfaces lit per vertex and blended over the frame by the texture's alpha times the colour's; the height and normal maps are not read on this device.
Shader "Transparent/Parallax Diffuse" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _Parallax ("Height", Range (0.005, 0.08)) = 0.02
    _ParallaxMap ("Heightmap (A)", 2D) = "black" { }
    _MainTex ("Base (RGB) Trans (A)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
  }
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
    LOD 500
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] }
      Lighting On
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * constant }
    }
  }
  Fallback Off
}
