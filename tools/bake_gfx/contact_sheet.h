// The review sheet: every baked picture on one PNG, labelled.
#pragma once

#include <filesystem>

#include "output.h"

namespace bake {

// Labels are set in DejaVu Sans from fontDir.
void WriteContactSheet(const Output& out, const std::filesystem::path& fontDir,
                       const std::filesystem::path& png);

}  // namespace bake
