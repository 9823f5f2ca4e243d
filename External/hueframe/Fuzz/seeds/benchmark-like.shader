// generated
Shader "Bench/Generated" {
  Properties {
    _Color ("Main Color", Color) = (1, 1, 1, 1)
    _SpecColor ("Specular Color", Color) = (0.5, 0.5, 0.5, 1)
    _Shininess ("Shininess", Range (0.01, 1)) = 0.078125
    _Cutoff ("Alpha cutoff", Range (0, 1)) = 0.5
    _MainTex ("Base (RGB)", 2D) = "white" { }
    _BumpMap ("Normalmap", 2D) = "bump" { }
  }
  SubShader {
    LOD 200 Tags { "Queue" = "Transparent" "RenderType" = "Opaque" }
    Pass {
      Name "BASE"
      Tags { "LightMode" = "Vertex" }
      Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }
      Lighting On SeparateSpecular On
      AlphaTest Greater [_Cutoff] ZWrite On Cull Back Blend SrcAlpha OneMinusSrcAlpha
      Fog { Mode Linear Color (0, 0, 0, 0) Range 1, 100 }
      SetTexture [_MainTex] { ConstantColor [_Color] Combine texture * primary double, texture * constant }
      SetTexture [_BumpMap] { Combine previous lerp (texture) constant }
    }
    Pass {
      Tags { "LightMode" = "ForwardBase" }
      Program "vp" {
        SubProgram "gles " {
          Keywords { "DIRECTIONAL" "LIGHTMAP_OFF" "DIRLIGHTMAP_OFF" }
          Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
          Vector 5 [_MainTex_ST] Matrix 0 [_Object2World]
          "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nvarying highp vec2 xlv_TEXCOORD0; uniform highp mat4 glstate_matrix_mvp;\n"
        }
        SubProgram "opengl " { "!!ARBvp1.0 skipped" }
      }
      Program "fp" { SubProgram "gles " { SetTexture 0 [_MainTex] 2D "!!GLES" } }
    }
    UsePass "VertexLit/SHADOWCASTER"
  }
  /* a block comment */
  Fallback "VertexLit"
}
