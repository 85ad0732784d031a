// Which library variant suits the machine.
#include <gtest/gtest.h>

#include <string>

#include "engine_state.h"

namespace {

// The AMD name contains LLVM as llvmpipe's does, so that word alone must not mark a renderer as
// software. Software and SOFTWARE both have to be recognised, whatever the case of the letters.
TEST(Variant, GlRenderersOnTheProcessorAreToldFromGpus) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Microsoft Basic Render Driver (SOFTWARE)", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(omega::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
