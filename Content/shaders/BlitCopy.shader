// Copies a texture over the whole target: the image filters' copy and Graphics.Blit without a material.
Shader "Hidden/BlitCopy" {
  Properties {
    _MainTex ("Texture", 2D) = "white" { }
  }
  SubShader {
    Pass {
      ZTest Always
      Cull Off
      ZWrite Off
      Fog { Mode Off }
      BindChannels { Bind "Vertex", vertex Bind "texcoord", texcoord0 }
      SetTexture [_MainTex] { Combine texture }
    }
  }
  Fallback Off
}
