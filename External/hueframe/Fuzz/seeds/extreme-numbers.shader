Shader "Extremes" {
  Properties { _Color ("C", Color) = (3.4e38,-3.4e38,1e39,-0) _R ("R", Range (-2147483648, 2147483647)) = 4294967296
    _F ("F", Float) = -1e-45 _V ("V", Vector) = (2147483648,-2147483649,nan,inf)
    _T ("T", 2D) = "black" { TexGen EyeLinear LightmapMode } _C ("Cube", Cube) = "" {} }
  SubShader { LOD 2147483648 Tags { "Queue" = "Geometry-2147483648" "Queue" = "Overlay+2147483647" }
    Pass { Offset -3.4e38, 3.4e38 AlphaTest Greater 1e39 ColorMask RGBA Fog { Range -1e30, 1e30 Density -2147483648 }
      Material { Shininess 1e39 Emission (2147483647, 0, 0, 0) }
      SetTexture [_T] { Matrix [_T] constantColor (-1e39, 0, 0, 1) Combine texture * previous QUAD } }
  }
  SubShader { LOD -2147483649 Pass { Offset 0, -1 } }
}
