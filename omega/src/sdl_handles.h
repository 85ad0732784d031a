// Owning handles for the SDL objects the engine keeps.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

namespace omega {

template <auto Free>
struct SdlDeleter {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>;
// A texture that the frame being drawn may still hold after its owner let it go.
using SharedTexture = std::shared_ptr<SDL_Texture>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_FreeChunk>>;
using MusicPtr = std::unique_ptr<Mix_Music, SdlDeleter<Mix_FreeMusic>>;
using GlContextPtr = std::unique_ptr<void, SdlDeleter<SDL_GL_DeleteContext>>;

}  // namespace omega
