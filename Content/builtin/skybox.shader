// The six-sided sky: one pass per face in the order the sky is drawn (+z, -z, +x, -x, +y, -y), each face's
// texture shifted by the tint (a grey of 0.5 leaves it as it is), behind everything and unlit.
Shader "RenderFX/Skybox" {
  Properties {
    _Tint ("Tint Color", Color) = (0.5, 0.5, 0.5, 0.5)
    _FrontTex ("Front [+Z]", 2D) = "white" { }
    _BackTex ("Back [-Z]", 2D) = "white" { }
    _LeftTex ("Left [+X]", 2D) = "white" { }
    _RightTex ("Right [-X]", 2D) = "white" { }
    _UpTex ("Up [+Y]", 2D) = "white" { }
    _DownTex ("Down [-Y]", 2D) = "white" { }
  }
  SubShader {
    Tags { "Queue" = "Background" "RenderType" = "Background" }
    Cull Off
    ZWrite Off
    Fog { Mode Off }
    Lighting Off
    Color [_Tint]
    Pass {
      SetTexture [_FrontTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
    Pass {
      SetTexture [_BackTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
    Pass {
      SetTexture [_LeftTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
    Pass {
      SetTexture [_RightTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
    Pass {
      SetTexture [_UpTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
    Pass {
      SetTexture [_DownTex] { constantColor [_Tint] Combine texture +- constant, texture * constant }
    }
  }
  Fallback Off
}
