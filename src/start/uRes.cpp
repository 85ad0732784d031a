/*
 * Defines the asset handles of the catalogue and fills them in stages, by expanding the one list
 * VANTREL_ASSETS as definitions, as loads and as resets. LoadingScreen comes first: it sets
 * textureFlags and loads the font and the picture that its waiting screen is drawn with.
 * LoadAssets then loads the remaining fonts and textures, the sounds and the map points, and ends
 * with the last player. soundReady carries over between loads and decides whether the sounds are
 * loaded again.
 */
#include "start/uRes.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/os.h"
#include "records/player_INFO.h"
#include "start/settings.h"

#define VANTREL_DEFINE_ASSET(kind, name, ...) VANTREL_ASSET_TYPE(kind, __VA_ARGS__) name;
VANTREL_ASSETS(VANTREL_DEFINE_ASSET)
#undef VANTREL_DEFINE_ASSET
OE_Texture background;
int32_t textureFlags = 0;
bool soundReady = false;
std::array<MapPoint, 100> mapPoints;

namespace {

using namespace assets;

constexpr int32_t kMaskedFlags = kFlags | OE_TexUseMask;
constexpr const char* kMapFile = "Data\\LEVELS\\Radivezad.map";

// Adds no separator, so a folder must end in its own backslash.
std::string Join(std::string_view folder, std::string_view file) {
  return std::string(folder).append(file);
}

OE_Texture LoadTexture(std::string_view folder, std::string_view file, int32_t transparency,
                       int32_t flags) {
  // The joined path is a temporary that lives until the end of this call, so its c_str() pointer
  // must not be kept.
  return oe.Tex_LoadFromFile(Join(folder, file).c_str(), transparency, flags);
}

// A texture whose alpha comes from its mask file.
OE_Texture LoadMasked(std::string_view folder, std::string_view file, int32_t transparency) {
  // The engine holds one current mask. It must be loaded before the texture that takes its alpha
  // from it, and freed only after that load.
  oe.Tex_LoadMaskFromFile(Join(folder, MaskName(file)).c_str());
  const OE_Texture texture = LoadTexture(folder, file, transparency, kMaskedFlags);
  oe.Tex_FreeMask();
  return texture;
}

// The texture cut into frameSize x frameSize frames; 0 leaves it whole.
OE_Texture CutFrames(OE_Texture texture, int32_t frameSize) {
  // With frameSize 48 a strip of 960 x 48 pixels becomes 20 frames.
  if (frameSize > 0) oe.Tex_SetFramesSize(texture, frameSize, frameSize);
  return texture;
}

OE_Font LoadFont(std::string_view image, std::string_view description, int32_t transparency,
                 int32_t flags) {
  return oe.Text_LoadFontFromFile(Join(kGui, image).c_str(), Join(kGui, description).c_str(),
                                  transparency, flags);
}

// The count is deduced from the array, so the member numbers 0 to count - 1 cannot run past its
// end.
template <std::size_t count>
void LoadSet(std::array<OE_Texture, count>& set, std::string_view folder, std::string_view stem,
             int digits, std::string_view extension, int32_t transparency, int32_t flags) {
  for (std::size_t i = 0; i < count; ++i)
    set[i] =
        LoadTexture(folder, MemberName(stem, i, digits).append(extension), transparency, flags);
}

template <std::size_t count>
void LoadMaskedSet(std::array<OE_Texture, count>& set, std::string_view folder,
                   std::string_view stem, int digits, std::string_view extension,
                   int32_t transparency, int32_t frameSize) {
  for (std::size_t i = 0; i < count; ++i)
    set[i] = LoadMasked(folder, MemberName(stem, i, digits).append(extension), transparency);
  // The result is dropped because CutFrames hands back the handle it was given; the cut itself is
  // recorded in the engine.
  for (const OE_Texture member : set) CutFrames(member, frameSize);
}

OE_Sound LoadSound(std::string_view file, int32_t copies) {
  return oe.Snd_LoadFromFile(Join(kSounds, file).c_str(), copies);
}

// Who loads an entry of the catalogue: LoadingScreen, LoadAssets, or
// LoadAssets while the sound is not ready.
enum class Stage { LoadingScreen, Init, Sounds };
// LoadStage finds these constants by pasting the entry's kind onto kStageOf, so a new kind in the
// catalogue needs a constant here and a LOAD_ macro below, or the file does not compile.
constexpr Stage kStageOfScreenFont = Stage::LoadingScreen;
constexpr Stage kStageOfScreenTexture = Stage::LoadingScreen;
constexpr Stage kStageOfFont = Stage::Init;
constexpr Stage kStageOfTexture = Stage::Init;
constexpr Stage kStageOfTextureSet = Stage::Init;
constexpr Stage kStageOfMaskedTexture = Stage::Init;
constexpr Stage kStageOfMaskedSet = Stage::Init;
constexpr Stage kStageOfSound = Stage::Sounds;

// Loads the entries of one stage, in catalogue order.
void LoadStage(Stage stage) {
// Each catalogue entry becomes one if statement: an entry of kind Font turns into "if (stage ==
// kStageOfFont) LOAD_Font(...)", so entries of other stages are passed over.
#define LOAD_ASSET(kind, name, ...) \
  if (stage == kStageOf##kind) LOAD_##kind(name, __VA_ARGS__);
#define LOAD_Font(name, image, description, transparency, flags) \
  name = LoadFont(image, description, transparency, flags)
// The same load as a Font; only the stage constant of the kind differs.
#define LOAD_ScreenFont LOAD_Font
#define LOAD_Texture(name, folder, file, transparency, flags, frameSize) \
  name = CutFrames(LoadTexture(folder, file, transparency, flags), frameSize)
#define LOAD_ScreenTexture LOAD_Texture
// The count is not passed on, since LoadSet takes it from the array's type.
#define LOAD_TextureSet(name, count, folder, stem, digits, extension, transparency, flags) \
  LoadSet(name, folder, stem, digits, extension, transparency, flags)
#define LOAD_MaskedTexture(name, folder, file, transparency, frameSize) \
  name = CutFrames(LoadMasked(folder, file, transparency), frameSize)
#define LOAD_MaskedSet(name, count, folder, stem, digits, extension, transparency, frameSize) \
  LoadMaskedSet(name, folder, stem, digits, extension, transparency, frameSize)
#define LOAD_Sound(name, file, copies) name = LoadSound(file, copies)
  VANTREL_ASSETS(LOAD_ASSET)
#undef LOAD_ASSET
#undef LOAD_Font
#undef LOAD_ScreenFont
#undef LOAD_Texture
#undef LOAD_ScreenTexture
#undef LOAD_TextureSet
#undef LOAD_MaskedTexture
#undef LOAD_MaskedSet
#undef LOAD_Sound
}

// Works in 1024 x 768 virtual coordinates. A text 120 wide starts at (1024 - 120) / 2 = 452, and
// the 215 x 63 picture at (809, 705) ends exactly in the bottom right corner. Both font_menu and
// zentrapo_a must be loaded by now.
void DrawLoadingScreen() {
  constexpr const char* kText = "Loading...";
  oe.Pr2D_Rect(0, 0, 1024, 768, 0x000000u, 255, 1);
  const int32_t width = oe.Text_GetWidth(font_menu, kText, 1.0f, 0);
  oe.Text_Draw(font_menu, (1024 - width) / 2, 376, kText, 1.0f, 0, 255, 0xffffffu);
  oe.SSprite_Draw(zentrapo_a, 809, 705, 215, 63, 255, 0, OE_FxDraw);
}

// Only while the sound is not ready: a failed Snd_Init is tried again at the
// next load, and the sounds are loaded whatever it answered.
void PrepareSounds() {
  if (soundReady) return;
  soundReady = oe.Snd_Init();
  // Runs only while the sound is not ready, so a later change of settings.soundOn does not reach
  // the engine through here.
  oe.Snd_Active(settings.soundOn);
  LoadStage(Stage::Sounds);
}

// ---- The map file ----

constexpr std::string_view kWhiteSpace = " \t\r\n";

// from_chars accepts a minus but no plus, so one leading plus is removed: "+12" gives 12. In "+-5"
// and a lone "+" it stays, so that they fail as invalid numbers.
int32_t ParseInteger(std::string_view word) {
  if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12a" stops at the letter and "3000000000" does not fit 32
  // bits, and both end in the error.
  if (error != std::errc{} || end != word.data() + word.size())
    os::RuntimeError(os::kInvalidNumber);
  return value;
}

// The next word as an integer, skipping blanks and line ends before it; 0 at
// the end of the text.
int32_t ReadInteger(std::string_view& text) {
  const auto start = text.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) {
    text = {};
    return 0;
  }
  text.remove_prefix(start);
  // The last word may have no white space after it; find_first_of then answers npos, and the
  // minimum takes the rest of the text.
  const auto length = std::min(text.find_first_of(kWhiteSpace), text.size());
  const int32_t value = ParseInteger(text.substr(0, length));
  text.remove_prefix(length);
  return value;
}

void SkipLine(std::string_view& text) {
  const auto end = text.find('\n');
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
}

// What follows the first word of the line is ignored: "400 left" and "300" on two lines give 400,
// then 300. Blank lines before a value are skipped.
int32_t ReadLineValue(std::string_view& text) {
  const int32_t value = ReadInteger(text);
  SkipLine(text);
  return value;
}

}  // namespace

void LoadingScreen() {
  if (settings.screenWidth != 1024) ScaleVirtualScreen();
  textureFlags = kFlags;
  LoadStage(Stage::LoadingScreen);
  DrawLoadingScreen();
}

// Clears the variables alone and makes no engine call. With soundReady false, the next
// PrepareSounds starts the sound and loads the sounds again.
void ResetAssets() {
#define RESET_ASSET(kind, name, ...) name = {};
  VANTREL_ASSETS(RESET_ASSET)
#undef RESET_ASSET
  background = OE_Texture::None;
  textureFlags = 0;
  soundReady = false;
  mapPoints = {};
}

void LoadAssets() {
  LoadCatalogueAndMap();
  LoadLastPlayer();
}

void LoadCatalogueAndMap() {
  LoadStage(Stage::Init);
  // Copies the handle, so it must follow the Init stage that fills back.
  background = back[0];
  PrepareSounds();
  ReadMapPoints();
}

void ReadMapPoints() {
  const auto bytes = os::ReadWholeFile(kMapFile);
  if (!bytes) os::RuntimeError(os::ReadErrorCode(kMapFile));
  // The view points into bytes, which therefore has to outlive the loop.
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (auto& point : mapPoints) {
    point.x = ReadLineValue(text);
    point.y = ReadLineValue(text);
  }
}
