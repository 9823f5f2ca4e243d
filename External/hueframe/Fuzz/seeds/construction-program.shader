Shader "Car/Paint" { Properties { _MainTex ("T", 2D) = "white" { } }
  SubShader { Pass { Tags { "LightMode" = "ForwardBase" }
    BindChannels { Bind "vertex", vertex Bind "texcoord", texcoord }
    Program "vp" {
      SubProgram "gles " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Vector 5 [_MainTex_ST] Matrix 0 [glstate_matrix_mvp] "!!GLES void main() {}" }
      SubProgram "gles " { Keywords { "SHADOWS_SCREEN" } "vs_2_0 x" }
    }
    Program "fp" { SubProgram "gles " { SetTexture 0 [_MainTex] 2D "!!GLES void main() {}" } }
  } }
}
