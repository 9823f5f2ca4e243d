// Merges the camera's depth texture and its normals texture into one depth-and-normals texture over the
// whole target. Without programmable shading the depth is not encoded: the normals texture is copied.
Shader "Hidden/Internal-CombineDepthNormals" {
  Properties {
    _CameraDepthTexture ("", 2D) = "white" { }
    _CameraNormalsTexture ("", 2D) = "bump" { }
  }
  SubShader {
    Pass {
      ZTest Always
      Cull Off
      ZWrite Off
      Fog { Mode Off }
      BindChannels { Bind "Vertex", vertex Bind "texcoord", texcoord0 }
      SetTexture [_CameraNormalsTexture] { Combine texture }
    }
  }
  Fallback Off
}
