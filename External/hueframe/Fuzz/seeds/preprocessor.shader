Shader "Pre" {
#warning something to say
#line 40
  SubShader { Pass { ZTest LEqual ColorMask A Offset 0, 1 } }
#error stop here
}
