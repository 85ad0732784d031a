// The two built libraries, loaded as the program loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "omega_api.h"

namespace {

// A unique_ptr does not call its deleter for null, so a failed dlopen never reaches dlclose.
struct CloseLibrary {
  void operator()(void* library) const { dlclose(library); }
};
using Library = std::unique_ptr<void, CloseLibrary>;

Library Open(const char* file) {
  // RTLD_NOW makes an unresolved symbol fail here instead of at its first call.
  return Library(dlopen((std::string(GAME_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL));
}

TEST(Library, BothVariantsExportEveryOperationByName) {
  for (const char* file : {"libOMEGA_GL.so", "libOMEGA_DX.so"}) {
    const auto library = Open(file);
    ASSERT_NE(library, nullptr) << dlerror();
// Expands to one check for each entry of the operation list, so a new operation is covered without
// a change here.
#define OMEGA_EXPECT_EXPORTED(result, name, params, args) \
  EXPECT_NE(dlsym(library.get(), #name), nullptr) << file << ": " #name;
    OMEGA_OPERATIONS(OMEGA_EXPECT_EXPORTED)
#undef OMEGA_EXPECT_EXPORTED
  }
}

TEST(Library, TheSoftwareVariantCanAlwaysRun) {
  const auto library = Open("libOMEGA_DX.so");
  ASSERT_NE(library, nullptr) << dlerror();
  // The header supplies the type alone; the call goes to the loaded library.
  const auto test = reinterpret_cast<decltype(&OE_Test)>(dlsym(library.get(), "OE_Test"));
  ASSERT_NE(test, nullptr);
  EXPECT_TRUE(test(16, 0));
}

}  // namespace
