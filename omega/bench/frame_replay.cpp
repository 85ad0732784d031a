// One frame of the game's call trace (the headless driver's `trace`) drawn
// over and over by plain SDL2 calls in a real window made as the engine's
// software variant makes its own (software renderer, the window's surface),
// paced to 60 frames per second: what the same picture costs without the
// engine, for scripts/bench-window.sh.
//
//   frame_replay GAME_FOLDER TRACE_FILE SECONDS
//
// The trace names pictures by their base names; they are looked up under
// GAME_FOLDER/Data. Mask files, transparency colours, frame sizes and the
// fonts' descriptions follow the game's asset catalogue.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine_state.h"
#include "files.h"

namespace {
namespace fs = std::filesystem;
using omega::SurfacePtr;
using omega::TexturePtr;

// A picture that could not be loaded has a null texture and size 0, and is cached like the others.
struct Picture {
  TexturePtr texture;
  int w = 0, h = 0;
};

// The caches fill as the trace names pictures and fonts. The blend mode, colour mix and scale are
// set by trace calls and hold for the calls after them.
struct Replay {
  SDL_Renderer* renderer = nullptr;
  fs::path data;
  std::map<std::string, Picture> pictures;
  std::map<std::string, omega::FontDescription> fonts;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  uint32_t colorMix = 0xffffff;
  float scaleX = 1, scaleY = 1;
};

// The catalogue's frame sizes, and the description file each font picture uses.
const std::map<std::string, SDL_Point> kFrameSizes{
    {"UFO", {64, 64}},     {"ecircle", {128, 128}}, {"sm_gem0", {48, 48}},
    {"sm_gem1", {48, 48}}, {"sm_gem2", {48, 48}},   {"sm_gem3", {48, 48}},
    {"sm_gem4", {48, 48}}, {"sm_gem5", {48, 48}},   {"sm_gem6", {48, 48}}};
// A picture not listed here uses the description of its own name.
const std::map<std::string, std::string> kFontDescriptions{{"font_gmenu", "font_cmenu"},
                                                           {"font_ymenu", "font_cmenu"}};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Searches the subfolders too and returns the first match in whatever order they are listed, or an
// empty path when there is none. Only the file's extension is lowered, so `extension` must come in
// lower case with its dot.
fs::path FindFile(const fs::path& data, const std::string& stem, const char* extension = nullptr) {
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    const auto& path = entry.path();
    if (Lower(path.stem().string()) == Lower(stem) &&
        (!extension || Lower(path.extension().string()) == extension))
      return path;
  }
  return {};
}

// Loads a picture on first use. The reference stays valid while others are added, since std::map
// does not move its elements.
Picture& PictureNamed(Replay& replay, const std::string& name) {
  auto found = replay.pictures.find(name);
  if (found != replay.pictures.end()) return found->second;
  const fs::path file = FindFile(replay.data, name);
  const bool gem = name.starts_with("sm_gem");
  auto picture = omega::LoadPicture(file.string(), gem ? 0 : omega::kOwnAlpha);
  // The mask for "ecircle" is a file named "ecircle_". Without one the picture is used as loaded.
  const fs::path maskFile = FindFile(replay.data, name + "_");
  if (picture && !maskFile.empty())
    if (auto mask = omega::LoadPicture(maskFile.string(), omega::kOwnAlpha))
      omega::ApplyMask(*picture, *mask);
  Picture made;
  if (picture) {
    made = {TexturePtr(SDL_CreateTextureFromSurface(replay.renderer, picture.get())), picture->w,
            picture->h};
  }
  return replay.pictures[name] = std::move(made);
}

// A description that is missing or does not parse is cached as an empty one, so the folder is not
// searched again on every frame.
const omega::FontDescription& FontNamed(Replay& replay, const std::string& name) {
  auto found = replay.fonts.find(name);
  if (found != replay.fonts.end()) return found->second;
  const auto alias = kFontDescriptions.find(name);
  const auto file =
      FindFile(replay.data, alias == kFontDescriptions.end() ? name : alias->second, ".ofi");
  const auto text = omega::ReadFile(file.string());
  return replay.fonts[name] =
             (text ? omega::ParseOfi(*text) : std::nullopt).value_or(omega::FontDescription{});
}

// A trace line's words; a quoted text loses its quotes and escapes.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
          word += line[i];
          continue;
        }
        const char next = line[++i];
        if (next == 'r') {
          word += '\r';
        } else if (next == 'x' && i + 2 < line.size()) {
          // For the digits "41" this adds the byte 0x41, 'A'. The index then rests on the '1', and
          // the loop's own step moves past it.
          word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          word += next;
        }
      }
      // Steps over the closing quote. If the line ended without one, the index is already at the
      // end and the outer loop stops.
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ') word += line[i++];
    }
    // An empty quoted text still counts as a word, so the arguments after it keep their positions.
    words.push_back(word);
  }
  return words;
}

// Throws when the word is missing or does not start with a number.
int Int(const std::vector<std::string>& w, std::size_t i) { return std::stoi(w.at(i)); }
uint32_t Color(const std::string& word) {
  return static_cast<uint32_t>(std::stoul(word, nullptr, 16));
}

// These settings stay on the texture, and cached textures are shared between calls, so all three
// are set before each use. The casts keep the low byte: 0xff8040 gives ff, 80 and 40.
void Modulate(SDL_Texture* texture, uint32_t rgb, int alpha, SDL_BlendMode blend) {
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb));
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(alpha, 0, 255)));
  SDL_SetTextureBlendMode(texture, blend);
}

void Sprite(Replay& replay, Picture& picture, const SDL_Rect* part, SDL_Rect target, int alpha,
            int angle, int fx) {
  if (!picture.texture) return;
  SDL_FRect to{static_cast<float>(target.x), static_cast<float>(target.y),
               static_cast<float>(target.w), static_cast<float>(target.h)};
  if (fx & OE_FxScale) {
    // Scales about the centre: a width of 64 at x 100 with scaleX 0.5 becomes 32 at x 116.
    const float w = to.w * replay.scaleX, h = to.h * replay.scaleY;
    to = {to.x + (to.w - w) / 2, to.y + (to.h - h) / 2, w, h};
  }
  // White leaves the picture's colours as they are, so the colour mix shows only with the tint
  // flag.
  Modulate(picture.texture.get(), (fx & OE_FxTint) ? replay.colorMix : 0xffffff, alpha,
           replay.blend);
  const int flip = ((fx & OE_FxMirrorX) ? SDL_FLIP_HORIZONTAL : 0) |
                   ((fx & OE_FxMirrorY) ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(replay.renderer, picture.texture.get(), part, &to, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// The first word names the call and the rest are its arguments in order. A call with no branch
// here is passed over.
void Draw(Replay& replay, const std::vector<std::string>& w) {
  const std::string& op = w[0];
  if (op == "SSprite_Draw") {
    Sprite(replay, PictureNamed(replay, w[1]), nullptr,
           {Int(w, 2), Int(w, 3), Int(w, 4), Int(w, 5)}, Int(w, 6), Int(w, 7), Int(w, 8));
  } else if (op == "ASprite_Draw") {
    auto& picture = PictureNamed(replay, w[1]);
    const auto size =
        kFrameSizes.count(w[1]) ? kFrameSizes.at(w[1]) : SDL_Point{picture.w, picture.h};
    // Frames count from 1, row by row. In a picture 256 wide with frames of 64, `across` is 4 and
    // frame 6 has index 5, so its part starts at 64, 64. The inner max avoids dividing by zero for
    // a picture that did not load.
    const int across = std::max(picture.w / std::max(size.x, 1), 1), index = Int(w, 6) - 1;
    const SDL_Rect part{index % across * size.x, index / across * size.y, size.x, size.y};
    Sprite(replay, picture, &part, {Int(w, 2), Int(w, 3), Int(w, 4), Int(w, 5)}, Int(w, 7),
           Int(w, 8), Int(w, 9));
  } else if (op == "CSprite_Draw") {
    const SDL_Rect part{Int(w, 6), Int(w, 7), Int(w, 8), Int(w, 9)};
    Sprite(replay, PictureNamed(replay, w[1]), &part, {Int(w, 2), Int(w, 3), Int(w, 4), Int(w, 5)},
           Int(w, 10), Int(w, 11), Int(w, 12));
  } else if (op == "Text_Draw") {
    auto& picture = PictureNamed(replay, w[1]);
    if (!picture.texture) return;
    // Text takes its colour from its own call, not from the colour mix.
    Modulate(picture.texture.get(), Color(w[8]), Int(w, 7), replay.blend);
    omega::LayOutText(FontNamed(replay, w[1]), static_cast<float>(Int(w, 2)),
                      static_cast<float>(Int(w, 3)), w[4], std::stof(w[5]), Int(w, 6),
                      [&](const omega::Glyph& g, const omega::GlyphBox& box) {
                        const SDL_Rect part{g.x, g.y, g.w, g.h};
                        const SDL_FRect to{box.x, box.y, box.w, box.h};
                        SDL_RenderCopyF(replay.renderer, picture.texture.get(), &part, &to);
                      });
  } else if (op == "Pr2D_Rect" || op == "Pr2D_Pixel") {
    // A pixel has no width and height, so its colour and alpha stand two words earlier than a
    // rectangle's.
    const bool pixel = op == "Pr2D_Pixel";
    const uint32_t rgb = Color(w[pixel ? 3 : 5]);
    SDL_SetRenderDrawBlendMode(replay.renderer, replay.blend);
    SDL_SetRenderDrawColor(replay.renderer, static_cast<Uint8>(rgb >> 16),
                           static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                           static_cast<Uint8>(Int(w, pixel ? 4 : 6)));
    if (pixel) {
      SDL_RenderDrawPoint(replay.renderer, Int(w, 1), Int(w, 2));
      return;
    }
    const SDL_Rect rect{Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4)};
    // A nonzero seventh argument fills the rectangle; zero draws its outline.
    if (Int(w, 7))
      SDL_RenderFillRect(replay.renderer, &rect);
    else
      SDL_RenderDrawRect(replay.renderer, &rect);
  } else if (op == "FX_SetBlendMode") {
    // Every mode other than OE_BlendGlow is drawn with ordinary alpha blending.
    replay.blend = Int(w, 1) == OE_BlendGlow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  } else if (op == "FX_SetColorMix") {
    replay.colorMix = Color(w[1]);
  } else if (op == "FX_SetScale") {
    replay.scaleX = std::stof(w[1]);
    replay.scaleY = std::stof(w[2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: frame_replay GAME_FOLDER TRACE_FILE SECONDS\n");
    return 2;
  }
  const auto trace = omega::ReadFile(argv[2]);
  if (!trace) return 1;
  // The trace is split into words once, before the clock starts, so a frame does not pay for
  // parsing.
  std::vector<std::vector<std::string>> calls;
  for (std::size_t start = 0; start < trace->size();) {
    // A last line without a newline ends at the end of the text. Empty lines are left out because
    // Draw reads the first word of each call.
    const auto end = std::min(trace->find('\n', start), trace->size());
    if (end > start) calls.push_back(Words(trace->substr(start, end - start)));
    start = end + 1;
  }
  // Set before the window exists, so that SDL does not put the window's surface on screen through
  // an accelerated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const omega::WindowPtr window(SDL_CreateWindow("frame_replay", SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, 1024, 768, 0));
  const omega::RendererPtr renderer(
      window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
  if (!renderer) return 1;
  {
    // The inner block destroys the cached textures before SDL_Quit runs.
    Replay replay;
    replay.renderer = renderer.get();
    replay.data = fs::path(argv[1]) / "Data";
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    const auto end = Clock::now() + std::chrono::duration<double>(std::atof(argv[3]));
    // `next` moves by a fixed period and not from the time a frame ended, so delays do not add up.
    // After a slow frame, such as the first with its loading, the sleeps return at once until the
    // schedule is caught up.
    for (auto next = Clock::now(); Clock::now() < end; next += period) {
      SDL_Event event;
      // Events are thrown away but must be fetched, or the desktop may take the window for hung.
      // Closing the window therefore does not end the run; only the time does.
      while (SDL_PollEvent(&event)) {
      }
      SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer.get());
      // Only the blend mode starts afresh; the colour mix and scale carry over from the previous
      // pass through the trace.
      replay.blend = SDL_BLENDMODE_BLEND;
      for (const auto& call : calls) Draw(replay, call);
      SDL_RenderPresent(renderer.get());
      std::this_thread::sleep_until(next + period);
    }
  }
  SDL_Quit();
  return 0;
}
