/*
 * Gives each handle in the asset catalogue its fake value without loading a file. VANTREL_ASSETS
 * is expanded with BIND_ASSET, which picks a BIND_ macro by the entry's kind and so yields one
 * assignment or BindSet call per entry. The handles come from the fake's registry, which Install
 * empties, so binding has to follow it.
 */
#include "fake/fake_assets.h"

#include <string_view>

#include "fake/fake_engine.h"
#include "start/uRes.h"

namespace fake {
namespace {

// A name without a dot is returned whole, because rfind then gives npos and substr takes
// everything.
std::string_view Stem(std::string_view file) { return file.substr(0, file.rfind('.')); }

// The count is deduced from the array, so the loop fills exactly the elements the set has.
template <std::size_t count>
void BindSet(std::array<OE_Texture, count>& set, std::string_view stem, int digits) {
  for (std::size_t i = 0; i < count; ++i)
    set[i] = TextureNamed(assets::MemberName(stem, i, digits));
}

}  // namespace

void BindAssets() {
// Screen and masked kinds share the plain kind's macro, as they differ only in arguments that the
// binding drops.
#define BIND_ASSET(kind, name, ...) BIND_##kind(name, __VA_ARGS__);
#define BIND_Font(name, image, ...) name = FontNamed(Stem(image))
#define BIND_ScreenFont BIND_Font
#define BIND_Texture(name, folder, file, ...) name = TextureNamed(Stem(file))
#define BIND_ScreenTexture BIND_Texture
#define BIND_MaskedTexture BIND_Texture
#define BIND_TextureSet(name, count, folder, stem, digits, ...) BindSet(name, stem, digits)
#define BIND_MaskedSet BIND_TextureSet
#define BIND_Sound(name, file, ...) name = SoundNamed(Stem(file))
  VANTREL_ASSETS(BIND_ASSET)
#undef BIND_ASSET
#undef BIND_Font
#undef BIND_ScreenFont
#undef BIND_Texture
#undef BIND_ScreenTexture
#undef BIND_MaskedTexture
#undef BIND_TextureSet
#undef BIND_MaskedSet
#undef BIND_Sound
}

}  // namespace fake
