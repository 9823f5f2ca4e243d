/*
 * Implements a graphics device that renders nothing: calls update a small in-memory state and are
 * logged as text lines through Record, which CountCalls and LastCall then search. Blend, depth,
 * stencil and raster states come from caches keyed by descriptor bytes, so equal descriptors share
 * one object. Vertex buffers and the dynamic buffer keep their data in ordinary memory, log
 * through the device that made them and add their draws to its frame statistics. A dynamic chunk
 * has to be obtained, released and then drawn, in that order.
 */
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// The explicit size matters: descriptor bytes can contain zeros, which would end a plain C string
// early.
std::string DescKey(const void* desc, size_t size)
{
    return std::string(static_cast<const char*>(desc), size);
}

// Joins values with commas, so {1, 0.5, 0, 1} gives "1,0.5,0,1". A null pointer prints as zeros,
// which lets callers log optional arrays without a check.
std::string Floats(const float* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        if (i)
            text += ",";
        text += FormatString("%g", values ? values[i] : 0.0f);
    }
    return text;
}
} // namespace

// Finds or creates the state object for a descriptor. The cache owns the result, so callers must
// not delete it and can compare states by pointer. Keys are compared byte by byte, so a depth bias
// of 0.0 and one of -0.0 give two objects.
template <class State, class Desc> State* RecordingGfxDevice::StateCache<State, Desc>::Get(const Desc& desc)
{
    Desc key;
    // The key covers the whole object, padding included, so its memory gets a known value before
    // the fields are assigned.
    memset(static_cast<void*>(&key), 0, sizeof(key));
    key = desc;
    std::unique_ptr<State>& slot = objects[DescKey(&key, sizeof(key))];
    if (!slot)
        slot.reset(new State(key));
    return slot.get();
}

// RecordingVBO -------------------------------------------------------------------------------------------

void RecordingVBO::UpdateVertexData(const VertexBufferData& buffer)
{
    m_ChannelMask = buffer.GetChannelMask();
    // The stride has to equal the summed sizes of the channels copied below, since it sizes the
    // array that the write pointer walks through.
    m_VertexStride = GetVertexChannelsStride(m_ChannelMask);
    m_VertexCount = buffer.vertexCount;
    // A negative vertex count is treated as zero, which leaves an empty array.
    m_Vertices.assign(size_t(m_VertexStride) * size_t(std::max(buffer.vertexCount, 0)), 0);
    uint8_t* out = m_Vertices.data();
    for (int v = 0; v < buffer.vertexCount; ++v)
    {
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if (!buffer.channels[channel])
                continue;
            const int size = GetVertexChannelSize(channel);
            // The source steps by its own stride while the output is tightly packed. With channels
            // of 12 and 8 bytes, vertex 1 is written from byte 20, wherever it lay in the input.
            const uint8_t* in = static_cast<const uint8_t*>(buffer.channels[channel]) +
                                size_t(v) * size_t(buffer.GetChannelStride(channel));
            memcpy(out, in, size_t(size));
            out += size;
        }
    }
    m_Device.Record(FormatString("VBO.UpdateVertexData %d %u", buffer.vertexCount, m_ChannelMask));
}

void RecordingVBO::UpdateIndexData(const IndexBufferData& buffer)
{
    const uint16_t* indices = static_cast<const uint16_t*>(buffer.indices);
    // Null indices or a negative count leave the list empty; otherwise the indices are copied, so
    // the caller may free its array.
    m_Indices.assign(indices, indices ? indices + std::max(buffer.count, 0) : indices);
    m_Device.Record(FormatString("VBO.UpdateIndexData %d", buffer.count));
}

void RecordingVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                           bool strip, uint32_t firstVertex, uint32_t vertexCount, uint32_t channelsToSkip)
{
    // Comes before the draw is logged, so the log shows the preparation first.
    m_Device.PrepareDrawCall();
    m_Device.Record(FormatString("VBO.DrawVBO %u %u %u %d %u %u %u", channels.GetTargetMap(), firstIndexByte,
                                 indexCount, strip ? 1 : 0, firstVertex, vertexCount, channelsToSkip));
    // Five indices make 3 triangles as a strip but 1 as a list. The cast to int comes before the
    // subtraction so that a strip of one index gives -1, clamped to 0 below, instead of wrapping
    // round.
    const int primitives = strip ? int(indexCount) - 2 : int(indexCount / 3);
    m_Device.GetFrameStats().AddDrawCall(std::max(primitives, 0), int(vertexCount), 0);
}

void RecordingVBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices,
                                     uint32_t indexCount, bool strip, uint32_t vertexRangeBegin,
                                     uint32_t vertexRangeEnd, uint32_t vertexCount, uint32_t channelsToSkip)
{
    // Keeps a copy of the caller's indices for this draw; the stored index list from
    // UpdateIndexData is left alone.
    m_LastCustomIndices.assign(indices, indices ? indices + indexCount : indices);
    m_Device.PrepareDrawCall();
    m_Device.Record(FormatString("VBO.DrawCustomIndexed %u %u %d %u %u %u %u", channels.GetTargetMap(),
                                 indexCount, strip ? 1 : 0, vertexRangeBegin, vertexRangeEnd, vertexCount,
                                 channelsToSkip));
    const int primitives = strip ? int(indexCount) - 2 : int(indexCount / 3);
    m_Device.GetFrameStats().AddDrawCall(std::max(primitives, 0), int(vertexCount), 0);
}

// Only logs, because the contents live in ordinary memory and need no rebuilding.
void RecordingVBO::Recreate()
{
    m_Device.Record("VBO.Recreate");
}

// Hands out pointers straight into m_Vertices, so what the caller writes is stored at once. They
// become invalid when UpdateVertexData refills the array.
bool RecordingVBO::MapVertexStream(VertexBufferData& outData)
{
    // A forced failure leaves outData untouched and logs nothing.
    if (m_MapFails)
        return false;
    outData = VertexBufferData();
    uint8_t* base = m_Vertices.data();
    int offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        // Channels are visited in the same ascending order as in UpdateVertexData, which makes the
        // offsets match the packing. If channels 0 and 2 are present with 12 and 8 bytes, their
        // offsets are 0 and 12.
        if (!(m_ChannelMask & (1u << channel)))
            continue;
        outData.channels[channel] = base + offset;
        offset += GetVertexChannelSize(channel);
    }
    // The data is interleaved, so one stride serves all the channels.
    outData.stride = m_VertexStride;
    outData.vertexCount = m_VertexCount;
    m_IsMapped = true;
    m_Device.Record("VBO.MapVertexStream");
    return true;
}

void RecordingVBO::UnmapVertexStream()
{
    // Nothing is copied back, since the mapped pointers already wrote into m_Vertices.
    m_IsMapped = false;
    m_Device.Record("VBO.UnmapVertexStream");
}

// RecordingDynamicVBO ------------------------------------------------------------------------------------

bool RecordingDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices,
                                   int renderMode, void** outVertices, void** outIndices)
{
    // Logged before the failure test, so a refused request is counted too.
    m_Device.Record(
        FormatString("DynamicVBO.GetChunk %u %u %u %d", channelMask, maxVertices, maxIndices, renderMode));
    // On failure the output pointers and the data of the previous chunk stay as they were.
    if (m_ChunkFails)
        return false;
    m_LendsChunk = true;
    m_LastChunkChannels = channelMask;
    m_LastChunkStride = uint32_t(GetVertexChannelsStride(channelMask));
    m_LastRenderMode = renderMode;
    // A request for zero vertices still gets room for 8. Refilling the arrays can move them, so
    // pointers from an earlier chunk must no longer be used.
    m_Vertices.assign(size_t(maxVertices ? maxVertices : 8) * m_LastChunkStride, 0);
    m_Indices.assign(maxIndices, 0);
    *outVertices = m_Vertices.data();
    // The index pointer is optional. It is set to null unless the mode is indexed and some indices
    // were requested, so a caller cannot write indices for an unindexed draw.
    if (outIndices)
        *outIndices =
            (maxIndices && (renderMode == kDrawIndexedTriangles || renderMode == kDrawIndexedTriangleStrip))
                ? m_Indices.data()
                : nullptr;
    return true;
}

void RecordingDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_LendsChunk = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
    // Trims the list to what was used; the minimum keeps it from growing when more is reported
    // than was lent.
    m_Indices.resize(std::min<size_t>(m_Indices.size(), actualIndices));
    // An empty chunk is marked by a channel mask of 0, which makes DrawChunk do nothing. Zero
    // indices count as empty only in the indexed modes: 6 vertices with 0 indices are still drawn
    // as plain triangles.
    if (actualVertices == 0 ||
        ((m_LastRenderMode == kDrawIndexedTriangles || m_LastRenderMode == kDrawIndexedTriangleStrip) &&
         actualIndices == 0))
        m_LastChunkChannels = 0;
    m_Device.Record(FormatString("DynamicVBO.ReleaseChunk %u %u", actualVertices, actualIndices));
}

void RecordingDynamicVBO::DrawChunk(const ChannelAssigns& channels, int statisticsCount)
{
    // Skips the log and the statistics as well. The mask is not cleared after a draw, so one
    // released chunk can be drawn several times.
    if (m_LastChunkChannels == 0)
        return;
    m_Device.PrepareDrawCall();
    m_Device.Record(FormatString("DynamicVBO.DrawChunk %u %d", channels.GetTargetMap(), statisticsCount));
    // The primitive count is taken from the caller as given, while the vertex count is the one
    // passed to ReleaseChunk.
    m_Device.GetFrameStats().AddDrawCall(statisticsCount, int(m_LastChunkVertices), 0);
}

void RecordingDynamicVBO::Recreate()
{
    m_Device.Record("DynamicVBO.Recreate");
}

// RecordingGfxDevice -------------------------------------------------------------------------------------

RecordingGpuProgram::RecordingGpuProgram(const std::string& text, bool failed)
{
    m_ProgramKind = kGpuProgramKindGLSL;
    m_SourceCode = text;
    // A failed program is still a complete object; IsSupported is how the failure shows.
    m_NotSupported = failed;
}

namespace
{
GpuProgram* CreateRecordingProgram(GfxDevice& device, const std::string& text, ProgramVariant&)
{
    // The cast holds because the constructor of RecordingGfxDevice registers this function on its
    // own instance.
    RecordingGfxDevice& recording = static_cast<RecordingGfxDevice&>(device);
    const std::string& marker = recording.GetFailingProgramMarker();
    // The emptiness test is needed because searching for an empty string succeeds in any text,
    // which would fail every program. With the marker "BAD", just the texts containing "BAD" fail.
    const bool failed = !marker.empty() && text.find(marker) != std::string::npos;
    recording.CountCreatedProgram();
    recording.Record(FormatString("CreateGpuProgram %d", failed ? 0 : 1));
    return new RecordingGpuProgram(text, failed);
}
} // namespace

RecordingGfxDevice::RecordingGfxDevice(int renderer)
{
    // Without a registered factory, CreateGpuProgram would return null for GLES text. It also
    // needs one of the two OpenGL ES 2.0 renderer values, which the renderer argument decides.
    SetGlslProgramFactory(&CreateRecordingProgram);
    InvalidateState();
    m_Renderer = renderer;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    // InvalidateState above logs itself, so clearing last lets a new device start with an empty
    // log.
    m_Calls.clear();
}

RecordingGfxDevice::~RecordingGfxDevice() = default;

// Matches the whole call name, which must be followed by a space or the end of the line.
// "SetTexture" therefore counts "SetTexture 0 5 2" but not "SetTextureBias 0 1".
int RecordingGfxDevice::CountCalls(const char* name) const
{
    const size_t length = strlen(name);
    int count = 0;
    for (const std::string& call : m_Calls)
        if (call.compare(0, length, name) == 0 && (call.size() == length || call[length] == ' '))
            ++count;
    return count;
}

// Searches from the newest entry backwards by the same rule as CountCalls and returns the full
// line with its arguments, or an empty string if there is none.
std::string RecordingGfxDevice::LastCall(const char* name) const
{
    const size_t length = strlen(name);
    for (std::vector<std::string>::const_reverse_iterator it = m_Calls.rbegin(); it != m_Calls.rend(); ++it)
        if (it->compare(0, length, name) == 0 && (it->size() == length || (*it)[length] == ' '))
            return *it;
    return std::string();
}

TextureID RecordingGfxDevice::GetBoundTexture(int unit) const
{
    return (unit >= 0 && unit < kMaxSupportedTextureUnits) ? m_Units[unit].texture : 0;
}

int RecordingGfxDevice::GetBoundTextureDimension(int unit) const
{
    return (unit >= 0 && unit < kMaxSupportedTextureUnits) ? m_Units[unit].dimension : kTexDimNone;
}

// Null for a unit out of range; otherwise the pointer refers to the live matrix of that unit and
// shows later changes.
const float* RecordingGfxDevice::GetTextureMatrix(int unit) const
{
    return (unit >= 0 && unit < kMaxSupportedTextureUnits) ? m_Units[unit].matrix.GetPtr() : nullptr;
}

// Forgets the tracked fog, render states and transforms. Texture units, active shaders, viewport
// and scissor are kept, and the state objects stay alive in their caches.
void RecordingGfxDevice::InvalidateState()
{
    m_FogParams = GfxFogParams();
    m_FogParams.mode = kFogUnknown;
    // Negative values mark the fog as unknown, distinct from the disabled mode that DisableFog
    // sets.
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    m_BlendState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_RasterState = nullptr;
    m_World.SetIdentity();
    m_View.SetIdentity();
    m_Projection.SetIdentity();
    m_MirrorTransform = false;
    m_UserBackface = false;
    Record("InvalidateState");
}

void RecordingGfxDevice::InvalidateCombinerCache()
{
    Record("InvalidateCombinerCache");
}

void RecordingGfxDevice::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // Clearing depth drops the tracked depth state, so it is null until SetDepthState is called
    // again.
    if (clearFlags & kGfxClearDepth)
        m_DepthState = nullptr;
    Record(FormatString("Clear %u %s %g %d", clearFlags, Floats(color, 4).c_str(), depth, stencil));
}

void RecordingGfxDevice::SetRenderTargetFlipped(bool flipped)
{
    Record(FormatString("SetRenderTargetFlipped %d", flipped ? 1 : 0));
}

DeviceBlendState* RecordingGfxDevice::CreateBlendState(const BlendStateDesc& desc)
{
    // Creation is not logged; only setting a state is.
    return m_BlendStates.Get(desc);
}

DeviceDepthState* RecordingGfxDevice::CreateDepthState(const DepthStateDesc& desc)
{
    return m_DepthStates.Get(desc);
}

DeviceStencilState* RecordingGfxDevice::CreateStencilState(const StencilStateDesc& desc)
{
    return m_StencilStates.Get(desc);
}

DeviceRasterState* RecordingGfxDevice::CreateRasterState(const RasterStateDesc& desc)
{
    return m_RasterStates.Get(desc);
}

void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    m_BlendState = state;
    // The alpha reference is stored even when the state is null, though the log line then omits
    // it.
    m_AlphaRef = alphaRef;
    if (!state)
    {
        Record("SetBlendState none");
        return;
    }
    const BlendStateDesc& d = state->sourceState;
    Record(FormatString("SetBlendState %d %d %d %d %d %d %u %d %d %g", d.srcBlend, d.dstBlend,
                        d.srcBlendAlpha, d.dstBlendAlpha, d.blendOp, d.blendOpAlpha, d.renderTargetWriteMask,
                        d.alphaTest, d.alphaToMask, alphaRef));
}

void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    m_RasterState = state;
    if (!state)
    {
        Record("SetRasterState none");
        return;
    }
    Record(FormatString("SetRasterState %d %g %g", state->sourceState.cullMode, state->sourceState.depthBias,
                        state->sourceState.slopeScaledDepthBias));
}

void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    m_DepthState = state;
    if (!state)
    {
        Record("SetDepthState none");
        return;
    }
    Record(FormatString("SetDepthState %d %d", state->sourceState.depthWrite, state->sourceState.depthFunc));
}

void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    m_StencilState = state;
    // "none" means no state object, while "off" means an object whose stencil test is disabled.
    Record(FormatString("SetStencilState %s %d",
                        state ? (state->sourceState.stencilEnable ? "on" : "off") : "none", stencilRef));
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    Record(FormatString("SetSRGBWrite %d", enable ? 1 : 0));
}

void RecordingGfxDevice::SetUserBackfaceMode(bool enable)
{
    m_UserBackface = enable;
    Record(FormatString("SetUserBackfaceMode %d", enable ? 1 : 0));
}

void RecordingGfxDevice::SetWorldMatrix(const float matrix[16])
{
    m_World = Matrix4x4f(matrix);
    Record("SetWorldMatrix " + Floats(matrix, 16));
}

void RecordingGfxDevice::SetViewMatrix(const float matrix[16])
{
    m_View = Matrix4x4f(matrix);
    Record("SetViewMatrix " + Floats(matrix, 16));
    // A new view resets the world matrix, so the world matrix has to be set after the view. In the
    // other order its value is lost and GetWorldViewMatrix returns the view alone.
    m_World.SetIdentity();
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    Record("SetProjectionMatrix " + Floats(matrix.GetPtr(), 16));
}

void RecordingGfxDevice::GetWorldViewMatrix(Matrix4x4f& outMatrix) const
{
    // Combined on request from the two tracked matrices, with the view on the left, so nothing has
    // to be refreshed when either changes.
    MultiplyMatrices4x4(&m_View, &m_World, &outMatrix);
}

void RecordingGfxDevice::SetNormalizationBackface(int mode, bool backface)
{
    m_NormalizationMode = mode;
    m_MirrorTransform = backface;
    Record(FormatString("SetNormalizationBackface %d %d", mode, backface ? 1 : 0));
}

void RecordingGfxDevice::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    Record(FormatString("SetFFLighting %d %d %d", on ? 1 : 0, separateSpecular ? 1 : 0, colorMaterial));
}

void RecordingGfxDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                     const float emission[4], float shininess)
{
    Record(FormatString("SetMaterial %s %s %s %s %g", Floats(ambient, 4).c_str(), Floats(diffuse, 4).c_str(),
                        Floats(specular, 4).c_str(), Floats(emission, 4).c_str(), shininess));
}

void RecordingGfxDevice::SetColor(const float color[4])
{
    // The colour must not be null here, although Floats would accept that.
    memcpy(m_Color, color, sizeof(m_Color));
    Record("SetColor " + Floats(color, 4));
}

void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    Record(FormatString("SetViewport %d %d %d %d", x, y, width, height));
}

void RecordingGfxDevice::GetViewport(int outValues[4]) const
{
    memcpy(outValues, m_Viewport, sizeof(m_Viewport));
}

void RecordingGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorEnabled = true;
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    Record(FormatString("SetScissorRect %d %d %d %d", x, y, width, height));
}

void RecordingGfxDevice::DisableScissor()
{
    // The rectangle is kept, so GetScissorRect still returns the last one set while the scissor is
    // off.
    m_ScissorEnabled = false;
    Record("DisableScissor");
}

void RecordingGfxDevice::GetScissorRect(int outValues[4]) const
{
    memcpy(outValues, m_Scissor, sizeof(m_Scissor));
}

// Keeps only the stage count; the stages and properties are ignored. The object is released
// through DeleteTextureCombiners.
TextureCombinersHandle RecordingGfxDevice::CreateTextureCombiners(int count, const PassTextureStage*,
                                                                  const PropertySheet*, bool separateSpecular)
{
    Record(FormatString("CreateTextureCombiners %d %d", count, separateSpecular ? 1 : 0));
    TextureCombinersBase* combiners = new TextureCombinersBase();
    combiners->count = count;
    return combiners;
}

void RecordingGfxDevice::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    Record("DeleteTextureCombiners");
    delete combiners;
    // The handle is passed by reference and cleared, so the caller is not left with a pointer to
    // freed memory. A null handle is accepted and still logged.
    combiners = nullptr;
}

void RecordingGfxDevice::SetTextureCombiners(TextureCombinersHandle combiners, const PropertySheet*)
{
    // Null combiners are logged as -1, which sets them apart from a set with 0 stages.
    Record(FormatString("SetTextureCombiners %d", combiners ? combiners->count : -1));
}

void RecordingGfxDevice::SetTexture(int unit, TextureID texture, int dimension)
{
    // A unit out of range changes no state, but the call is logged all the same.
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
    {
        m_Units[unit].texture = texture;
        m_Units[unit].dimension = dimension;
    }
    Record(FormatString("SetTexture %d %u %d", unit, texture, dimension));
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, int dimension, int filter, int wrap,
                                          int anisoLevel, bool hasMipMap)
{
    Record(FormatString("SetTextureParams %u %d %d %d %d %d", texture, dimension, filter, wrap, anisoLevel,
                        hasMipMap ? 1 : 0));
}

void RecordingGfxDevice::SetTextureBias(int unit, float bias)
{
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
        m_Units[unit].bias = bias;
    Record(FormatString("SetTextureBias %d %g", unit, bias));
}

void RecordingGfxDevice::SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                             const float matrix[16])
{
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
    {
        m_Units[unit].texGen = texGen;
        // A null matrix counts as identity. The log line carries only the identity flag, so the
        // values themselves have to be read through GetTextureMatrix.
        m_Units[unit].matrix = identity || !matrix ? Matrix4x4f::identity : Matrix4x4f(matrix);
    }
    Record(FormatString("SetTextureTransform %d %d %d %d", unit, dimension, texGen, identity ? 1 : 0));
}

void RecordingGfxDevice::SetRendererProperties(const GfxRendererProperties&)
{
    Record("SetRendererProperties");
}

void RecordingGfxDevice::SetShaders(ProgramVariant* vertexProgram, ProgramVariant* fragmentProgram,
                                    const PropertySheet*)
{
    // The programs are remembered by pointer, and they decide whether texture coordinate
    // generation counts in the queries further down.
    m_VertexProgram = vertexProgram;
    m_FragmentProgram = fragmentProgram;
    Record(FormatString("SetShaders %d %d", vertexProgram ? 1 : 0, fragmentProgram ? 1 : 0));
}

bool RecordingGfxDevice::IsShaderActive(int shaderType) const
{
    if (shaderType == kShaderVertex)
        return m_VertexProgram != nullptr;
    if (shaderType == kShaderFragment)
        return m_FragmentProgram != nullptr;
    return false;
}

void RecordingGfxDevice::DestroySubProgram(ProgramVariant* program)
{
    // Both slots are cleared before the delete, so the device never keeps a pointer to the
    // destroyed program, even if it served as vertex and fragment program at once.
    if (m_VertexProgram == program)
        m_VertexProgram = nullptr;
    if (m_FragmentProgram == program)
        m_FragmentProgram = nullptr;
    Record("DestroySubProgram");
    delete program;
}

void RecordingGfxDevice::DisableLights(int startLight)
{
    Record(FormatString("DisableLights %d", startLight));
}

void RecordingGfxDevice::SetLight(int light, const GfxVertexLight& data)
{
    Record(FormatString("SetLight %d %d %s", light, data.type, Floats(data.color, 4).c_str()));
}

void RecordingGfxDevice::SetAmbient(const float ambient[4])
{
    Record("SetAmbient " + Floats(ambient, 4));
}

void RecordingGfxDevice::EnableFog(const GfxFogParams& fog)
{
    m_FogParams = fog;
    Record(FormatString("EnableFog %d %g %g %g %s", fog.mode, fog.start, fog.end, fog.density,
                        Floats(fog.color, 4).c_str()));
}

void RecordingGfxDevice::DisableFog()
{
    // Only the mode and density change; start, end and colour keep their last values. The call is
    // logged even when fog was already off.
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
    Record("DisableFog");
}

VBO* RecordingGfxDevice::CreateVBO()
{
    RecordingVBO* vbo = new RecordingVBO(*this);
    // The list holds a plain pointer, so DeleteVBO has to take the buffer out again. The buffer
    // also refers to this device and must not be used after it is gone.
    AddVBOToList(vbo);
    Record("CreateVBO");
    return vbo;
}

void RecordingGfxDevice::DeleteVBO(VBO* vbo)
{
    // Deleting null is allowed and leaves no log entry.
    if (!vbo)
        return;
    // Has to come before the delete, or the list would be left with a dangling pointer.
    RemoveVBOFromList(vbo);
    delete vbo;
    Record("DeleteVBO");
}

DynamicVBO& RecordingGfxDevice::GetDynamicVBO()
{
    return GetRecordingDynamicVBO();
}

RecordingDynamicVBO& RecordingGfxDevice::GetRecordingDynamicVBO()
{
    // Created on first use and then reused, so later callers share the same chunk and its recorded
    // data.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<RecordingDynamicVBO>(*this);
    return *m_DynamicVBO;
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                                 int format, uint32_t createFlags)
{
    // The surface is only a description, with no pixels behind it. It lives until it is passed to
    // DestroyRenderSurface.
    RenderSurfaceBase* surface = new RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = format;
    surface->flags = createFlags;
    surface->colorSurface = true;
    Record(
        FormatString("CreateRenderColorSurface %u %d %d %d %u", texture, width, height, format, createFlags));
    return surface;
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                                 int depthFormat, uint32_t createFlags)
{
    RenderSurfaceBase* surface = new RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = depthFormat;
    surface->flags = createFlags;
    // This flag is what tells a depth surface from a colour one, since both use the same type and
    // the format field holds either kind of format.
    surface->colorSurface = false;
    Record(FormatString("CreateRenderDepthSurface %u %d %d %d %u", texture, width, height, depthFormat,
                        createFlags));
    return surface;
}

void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (!surface)
        return;
    // If the surface is active in either slot, both are cleared: destroying the active depth
    // surface also drops the colour surface from the tracked targets.
    if (m_ActiveColor == surface || m_ActiveDepth == surface)
    {
        m_ActiveColor = nullptr;
        m_ActiveDepth = nullptr;
    }
    // Logged before the delete because it reads the texture of the surface.
    Record(FormatString("DestroyRenderSurface %u", surface->textureID));
    delete surface;
    surface = nullptr;
}

bool RecordingGfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces,
                                          RenderSurfaceHandle depthSurface, int cubeFace)
{
    // Only the first colour surface is tracked. A count of 0 or a null array means no colour
    // target.
    RenderSurfaceHandle color = (count > 0 && colorSurfaces) ? colorSurfaces[0] : nullptr;
    // The comparison must come before the two assignments, or it would never see a difference.
    const bool changed = color != m_ActiveColor || depthSurface != m_ActiveDepth;
    m_ActiveColor = color;
    m_ActiveDepth = depthSurface;
    // A change of target drops the tracked blend state, so it has to be set again.
    if (changed)
        m_BlendState = nullptr;
    Record(FormatString("SetRenderTargets %d %u %u %d", count, color ? color->textureID : 0u,
                        depthSurface ? depthSurface->textureID : 0u, cubeFace));
    // Tells whether the targets changed, not whether the call succeeded. The cube face is only
    // logged, so switching to another face of the same surface returns false.
    return changed;
}

RenderSurfaceHandle RecordingGfxDevice::GetActiveRenderColorSurface(int index) const
{
    return index == 0 ? m_ActiveColor : nullptr;
}

void RecordingGfxDevice::UploadTexture2D(TextureID texture, int dimension, const uint8_t*, int dataSize,
                                         int width, int height, int format, int mipCount,
                                         uint32_t uploadFlags, int skipMipLevels)
{
    // The pixel data is neither read nor stored; the log keeps its size and layout, as in the
    // other upload methods.
    Record(FormatString("UploadTexture2D %u %d %d %d %d %d %d %u %d", texture, dimension, dataSize, width,
                        height, format, mipCount, uploadFlags, skipMipLevels));
}

void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, const uint8_t*, int dataSize, int mipLevel,
                                                int x, int y, int width, int height, int format)
{
    Record(FormatString("UploadTextureSubData2D %u %d %d %d %d %d %d %d", texture, dataSize, mipLevel, x, y,
                        width, height, format));
}

void RecordingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t*, int dataSize, int faceDataSize,
                                           int size, int format, int mipCount)
{
    Record(FormatString("UploadTextureCube %u %d %d %d %d %d", texture, dataSize, faceDataSize, size, format,
                        mipCount));
}

void RecordingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t*, int dataSize, int width,
                                         int height, int depth, int format, int mipCount)
{
    Record(FormatString("UploadTexture3D %u %d %d %d %d %d %d", texture, dataSize, width, height, depth,
                        format, mipCount));
}

void RecordingGfxDevice::DeleteTexture(TextureID texture)
{
    // Removes the texture from each unit it is bound to, so GetBoundTexture does not report a
    // deleted one. The dimension of the unit is left as it was.
    for (TextureUnit& unit : m_Units)
        if (unit.texture == texture)
            unit.texture = 0;
    Record(FormatString("DeleteTexture %u", texture));
}

void RecordingGfxDevice::BeginFrame()
{
    Record("BeginFrame");
}

void RecordingGfxDevice::EndFrame()
{
    Record("EndFrame");
}

void RecordingGfxDevice::PresentFrame()
{
    Record("PresentFrame");
}

void RecordingGfxDevice::FinishRendering()
{
    Record("FinishRendering");
}

void RecordingGfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Counted for ImmediateEnd, which derives the number of primitives from it. ImmediateBegin
    // starts the count at zero.
    ++m_ImmediateVertexCount;
    Record(FormatString("ImmediateVertex %g %g %g", x, y, z));
}

void RecordingGfxDevice::ImmediateNormal(float x, float y, float z)
{
    Record(FormatString("ImmediateNormal %g %g %g", x, y, z));
}

void RecordingGfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    Record(FormatString("ImmediateColor %g %g %g %g", r, g, b, a));
}

void RecordingGfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    Record(FormatString("ImmediateTexCoordAll %g %g %g", x, y, z));
}

void RecordingGfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // A bad unit raises an error and is not logged, unlike the texture setters, which log any
    // unit.
    if (unit >= kMaxSupportedTextureCoords || unit < 0)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    Record(FormatString("ImmediateTexCoord %d %g %g %g", unit, x, y, z));
}

void RecordingGfxDevice::ImmediateBegin(int primitive)
{
    m_ImmediatePrimitive = primitive;
    m_ImmediateVertexCount = 0;
    Record(FormatString("ImmediateBegin %d", primitive));
}

void RecordingGfxDevice::ImmediateEnd()
{
    const int n = m_ImmediateVertexCount;
    // Reset before the early returns below, so a batch that is skipped leaves no vertices for the
    // next one.
    m_ImmediateVertexCount = 0;
    // An empty batch prepares no draw and logs nothing.
    if (n == 0)
        return;
    int primitives = 0;
    switch (m_ImmediatePrimitive)
    {
    case kPrimitiveTriangles:
        primitives = n / 3;
        break;
    case kPrimitiveTriangleStrip:
        // A strip of 5 vertices has 3 triangles; one with fewer than 3 vertices has none.
        primitives = std::max(n - 2, 0);
        break;
    case kPrimitiveQuads:
    // One formula fits both cases: 4 vertices are one quad, counted as 2 triangles, or 2 separate
    // lines.
    case kPrimitiveLines:
        primitives = n / 2;
        break;
    // Other primitive types end here, without a draw, a log line or statistics.
    default:
        return;
    }
    PrepareDrawCall();
    Record(FormatString("ImmediateEnd %d %d", m_ImmediatePrimitive, n));
    m_Stats.AddDrawCall(primitives, n, 0);
}

bool RecordingGfxDevice::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    // Fills the image with zeros at 4 bytes per pixel, so 2 by 3 pixels clear 24 bytes. The
    // factors are widened first so that a large size does not overflow int. A null buffer or an
    // empty size is only logged.
    if (rgba32 && width > 0 && height > 0)
        memset(rgba32, 0, size_t(width) * size_t(height) * 4);
    Record(FormatString("CaptureScreenshot %d %d %d %d", left, bottom, width, height));
    return true;
}

bool RecordingGfxDevice::ReadbackImage(ImageView&, int left, int bottom, int width, int height, int destX,
                                       int destY)
{
    Record(FormatString("ReadbackImage %d %d %d %d %d %d", left, bottom, width, height, destX, destY));
    // Reports that nothing was read; the image is left untouched.
    return false;
}

void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y,
                                               int width, int height)
{
    Record(FormatString("GrabIntoRenderTexture %u %d %d %d %d", color ? color->textureID : 0u, x, y, width,
                        height));
}

void RecordingGfxDevice::PrepareDrawCall()
{
    // Changes no state. The draw methods call it just before logging themselves, so its count
    // matches the number of draws issued through them.
    Record("PrepareDrawCall");
}

bool RecordingGfxDevice::IsPositionRequiredForTexGen(int unit) const
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return false;
    const int mode = m_Units[unit].texGen;
    // These modes derive texture coordinates from the vertex position, so the geometry has to
    // supply it.
    return mode == kTexGenObject || mode == kTexGenEyeLinear;
}

bool RecordingGfxDevice::IsNormalRequiredForTexGen(int unit) const
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return false;
    const int mode = m_Units[unit].texGen;
    // These modes derive texture coordinates from the normal.
    return mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal;
}

bool RecordingGfxDevice::IsPositionRequiredForAnyTexGen() const
{
    // An active vertex program computes its own coordinates, so the modes set on the units are
    // then ignored.
    return !m_VertexProgram && AnyUnit(&RecordingGfxDevice::IsPositionRequiredForTexGen);
}

bool RecordingGfxDevice::IsNormalRequiredForAnyTexGen() const
{
    return !m_VertexProgram && AnyUnit(&RecordingGfxDevice::IsNormalRequiredForTexGen);
}

// Takes the per-unit test as a member pointer, which lets the position and normal queries share
// one loop that stops at the first match.
bool RecordingGfxDevice::AnyUnit(bool (RecordingGfxDevice::*test)(int) const) const
{
    for (int unit = 0; unit < kMaxSupportedTextureUnits; ++unit)
        if ((this->*test)(unit))
            return true;
    return false;
}

void RecordingGfxDevice::ReleaseAllGpuResources()
{
    Record("ReleaseAllGpuResources");
    ReleaseAllGpuResourcesBase();
    // Runs after the release, so the tracked state is reset once the resources are gone. It adds
    // its own log line after the one above.
    InvalidateState();
}
