Shader "VertexLit" {
  Properties { _Color ("Main Color", Color) = (1,1,1,1) _Shininess ("Shininess", Range (0.01, 1)) = 0.7
    _MainTex ("Base (RGB)", 2D) = "white" { TexGen SphereMap } }
  SubShader { LOD 100 Tags { "Queue" = "Transparent+1" "IgnoreProjector" = "True" }
    Pass { Name "BASE" Tags { "LightMode" = "Vertex" } Material { Diffuse [_Color] Shininess [_Shininess] }
      Lighting On SeparateSpecular On Blend SrcAlpha OneMinusSrcAlpha Fog { Mode Linear Color [_Color] }
      SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * constant } }
    Pass { Tags { "LightMode" = "ShadowCaster" } Offset 1, 1 }
    GrabPass { "_Grab" } GrabPass { }
  }
  SubShader { UsePass "Other/PASS" }
  Fallback "Diffuse"
  Dependency "BaseMap" = "Diffuse"
}
