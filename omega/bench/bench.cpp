// Ticks plus frames per second of the headless driver for a full-screen
// background and 500 sprites of 32 x 32 (half of them tinted, every third
// turned by 90 degrees, every seventh by an odd angle), and the same scene
// drawn by plain SDL2 calls into the same kind of window in the same run.
// A second scene, particles, has no background and turns every sprite by
// its own angle. Every sprite moves a step each frame, so that the engine,
// which draws again only what changed, draws every frame whole, as plain
// SDL2 does.
//
//   omega_bench [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine_state.h"
#include "tga_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSprites = 500;
constexpr int kSize = 32;

struct Sprite {
  int x, y, angle;
  bool tinted;
};

struct Scene {
  const char* name;
  bool background;
  std::vector<Sprite> sprites;
};

Scene MakeScene(bool particles) {
  Scene scene{particles ? "particles" : "sprites", !particles, {}};
  for (int i = 0; i < kSprites; ++i) {
    const int angle = particles    ? (i * 13) % 360
                      : i % 7 == 0 ? (i * 13) % 360
                      : i % 3 == 0 ? 90
                                   : 0;
    scene.sprites.push_back(
        {(i * 37) % (1024 - kSize), (i * 53) % (768 - kSize), angle, i % 2 == 0});
  }
  return scene;
}

// Where a sprite is in frame `frame`.
SDL_Rect Placed(const Sprite& s, int frame) {
  return {(s.x + 3 * frame) % (1024 - kSize), (s.y + 2 * frame) % (768 - kSize), kSize, kSize};
}

uint32_t BackgroundPixel(int x, int y) { return 0xff000000u | (x % 256) << 16 | (y % 256) << 8; }
uint32_t SpritePixel(int x, int y) {
  return (x + y) % 8 < 4 ? 0xffffc040u : static_cast<uint32_t>((x * 8) << 24) | 0x40a0ffu;
}

template <typename Pixel>
std::vector<uint32_t> Pixels(int w, int h, Pixel pixel) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(pixel(x, y));
  return pixels;
}

void WriteTga(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels) {
  std::ofstream(path, std::ios::binary) << omega::TgaBytes(w, h, pixels);
}

// ---- the engine ----

struct EngineRun {
  std::string dir;
  OE_Texture background{}, sprite{};
  Clock::time_point first, last;
  int ticks = 0;
};
EngineRun gRun;
Scene gScene;

void EngineInit() {
  gRun.background = Tex_LoadFromFile((gRun.dir + "/back.tga").c_str(), -1, 266);
  gRun.sprite = Tex_LoadFromFile((gRun.dir + "/sprite.tga").c_str(), -1, 266);
}

void EngineTick() {
  if (gRun.ticks++ == 0) gRun.first = Clock::now();
  gRun.last = Clock::now();
}

void EngineDraw() {
  if (gScene.background) SSprite_Draw(gRun.background, 0, 0, 1024, 768, 255, 0, OE_FxDraw);
  FX_SetColorMix(0x80ff80);
  for (const auto& s : gScene.sprites) {
    const SDL_Rect at = Placed(s, gRun.ticks);
    SSprite_Draw(gRun.sprite, at.x, at.y, kSize, kSize, 255, s.angle,
                 s.tinted ? OE_FxDraw | OE_FxTint : OE_FxDraw);
  }
}

double RunEngine(const std::filesystem::path& dir, int frames) {
  gRun = EngineRun{};
  gRun.dir = dir.string();
  const auto script = (dir / "bench.script").string();
  std::ofstream(script) << "tick " << frames + 1 << "\n";
  setenv("OMEGA_SCRIPT", script.c_str(), 1);
  OE_RegProcedure(OE_ProcInit, EngineInit);
  OE_RegProcedure(OE_ProcDraw, EngineDraw);
  Timer_Create(EngineTick, 16, 3);
  OE_SetScreenOptions(1024, 768, 32, 0, false, false);
  OE_Init(16, 0);
  unsetenv("OMEGA_SCRIPT");
  // From the first tick to the last: `frames` whole ticks, each with its frame.
  return frames / std::chrono::duration<double>(gRun.last - gRun.first).count();
}

// ---- plain SDL2 ----

omega::TexturePtr TextureOf(SDL_Renderer* renderer, int w, int h, std::vector<uint32_t> pixels) {
  const omega::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
  omega::TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

void DrawPlain(SDL_Renderer* renderer, SDL_Texture* background, SDL_Texture* sprite, int frame) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (gScene.background) SDL_RenderCopy(renderer, background, nullptr, nullptr);
  for (const auto& s : gScene.sprites) {
    if (s.tinted)
      SDL_SetTextureColorMod(sprite, 0x80, 0xff, 0x80);
    else
      SDL_SetTextureColorMod(sprite, 0xff, 0xff, 0xff);
    const SDL_Rect target = Placed(s, frame);
    SDL_RenderCopyEx(renderer, sprite, nullptr, &target, s.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer);
}

double RunPlain(int frames) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  double rate = 0;
  {
    const omega::WindowPtr window(SDL_CreateWindow("bench", 0, 0, 1024, 768, 0));
    const omega::RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    const auto background =
        TextureOf(renderer.get(), 1024, 768, Pixels(1024, 768, BackgroundPixel));
    const auto sprite = TextureOf(renderer.get(), kSize, kSize, Pixels(kSize, kSize, SpritePixel));
    DrawPlain(renderer.get(), background.get(), sprite.get(), 0);
    const auto start = Clock::now();
    for (int i = 1; i <= frames; ++i) DrawPlain(renderer.get(), background.get(), sprite.get(), i);
    rate = frames / std::chrono::duration<double>(Clock::now() - start).count();
  }
  SDL_Quit();
  return rate;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 300;
  const auto dir = std::filesystem::temp_directory_path() / "omega_bench";
  std::filesystem::create_directories(dir);
  WriteTga((dir / "back.tga").string(), 1024, 768, Pixels(1024, 768, BackgroundPixel));
  WriteTga((dir / "sprite.tga").string(), kSize, kSize, Pixels(kSize, kSize, SpritePixel));

  std::printf("%d sprites of %d x %d, %d frames\n", kSprites, kSize, kSize, frames);
  for (const bool particles : {false, true}) {
    gScene = MakeScene(particles);
    const double engine = RunEngine(dir, frames);
    const double plain = RunPlain(frames);
    std::printf(
        "%-9s  script driver %7.1f ticks+frames/s (%.2f ms)  plain SDL2 %7.1f frames/s "
        "(%.2f ms)  ratio %.2f\n",
        gScene.name, engine, 1000 / engine, plain, 1000 / plain, engine / plain);
  }
  std::filesystem::remove_all(dir);
}
