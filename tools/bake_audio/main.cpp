// Bakes the game's sounds and music into the folder given as the argument
// (the game's Data/SND): the six effects as .wav, menu.mid and music.xm.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects.h"
#include "menu_music.h"
#include "space_music.h"
#include "wav.h"
#include "xm_writer.h"

namespace {

void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();  // what is still buffered reaches the disk only here
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bake_audio <output folder>\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, signal] : effects::All())
      Save(folder / (name + ".wav"), wav::Encode(synth::ToPcm16(signal)));
    Save(folder / "menu.mid", menu_music::Midi());
    Save(folder / "music.xm", xm::Write(space_music::Compose()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bake_audio: %s\n", e.what());
    return 1;
  }
  return 0;
}
