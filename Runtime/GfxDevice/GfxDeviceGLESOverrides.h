// The device operations both OpenGL ES devices implement, declared once: included inside the public part
// of each device's class (so it has no include guard), indented as the class body.
// clang-format off
    void InvalidateState() override;
    // Clear and SetRenderTargets forget the current blend state, so an implementation that asks
    // TakeBlendState first gets to apply the same object again.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    // ApplyDepth expects a cache key beside the translated function, and a depth clear leaves
    // writes on with no state current.
    void SetDepthState(const DeviceDepthState* state) override;
    // GetWorldMatrix hands out a pointer into m_World, so the matrix has to be stored there.
    // SetFrontFace reads m_TransformMirrors, which must therefore be updated before it is called.
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) const override;
    void SetNormalizationBackface(int mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emission[4], float shininess) override;
    void SetColor(const float color[4]) override;
    // SetScissorRect enables the test only when m_ScissorEnabled is not 1, so turning it off in GL
    // must go with changing that member.
    void DisableScissor() override;
    TextureCombinersHandle CreateTextureCombiners(int count, const PassTextureStage* stages,
                                                  const PropertySheet* properties,
                                                  bool separateSpecular) override;
    // The handle is passed by reference, which allows the caller's copy to be cleared as in
    // DestroyRenderSurface.
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const PropertySheet* properties) override;
    // Units should be selected through SetActiveTextureUnit; a direct glActiveTexture would leave
    // m_ActiveUnit stale and later selections could be skipped.
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMap) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                    const PropertySheet* properties) override;
    void DestroySubProgram(ProgramVariant* program) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    // The object behind the handle has to be the traits' Surface, since SetRenderTargets and
    // DestroyRenderSurface cast to it unchecked.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                 uint32_t createFlags) override;
    int GetDefaultRenderTextureFormat() const override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags,
                         int skipMipLevels) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount) override;
    // DestroyRenderSurface calls this before it switches targets, so the texture may still belong
    // to the active surface at that point.
    void DeleteTexture(TextureID texture) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitive) override;
    // DrawImmediatePrimitives both draws and counts the call, so statistics need no second update
    // when it is used here.
    void ImmediateEnd() override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void PrepareDrawCall() override;
    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    // GetDynamicVBO and GetRenderFramebuffer create their objects only while the member is null or
    // zero. Freeing either one therefore requires resetting its member, or the stale object would
    // be used again and released twice by the destructor.
    void ReleaseAllGpuResources() override;
// clang-format on
