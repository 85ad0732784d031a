// A stand-in engine library for the start-up tests. Every operation adds its
// name to a list of lines and answers a neutral value: false, 0, the empty
// text, a desktop of 1920 x 1080. OE_FixedSeed gives the seed 1234, and
// OE_Test answers what Stub_SetTestAnswer set (true at first).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "omega_api.h"

namespace {

std::string calls;
bool testAnswer = true;
const OE_Options options{
    .fullScreen = 0, .reserved = {}, .desktopWidth = 1920, .desktopHeight = 1080};

template <typename Result, typename... Args>
Result Respond(std::string_view name, Args... args) {
  calls.append(name).append("\n");
  if constexpr (std::is_same_v<std::tuple<Args...>, std::tuple<uint32_t*>>) {
    *std::get<0>(std::tie(args...)) = 1234;
    return true;
  } else if constexpr (std::is_same_v<Result, bool>) {
    return name == "OE_Test" && testAnswer;
  } else if constexpr (std::is_same_v<Result, const char*>) {
    return "";
  } else if constexpr (std::is_same_v<Result, const OE_Options*>) {
    return &options;
  } else if constexpr (!std::is_void_v<Result>) {
    return Result{};
  }
}

}  // namespace

#define STUB_COMMA_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define STUB_DEFINE(result, name, params, args) \
  result name params { return Respond<result>(#name STUB_COMMA_ARGS args); }
OMEGA_OPERATIONS(STUB_DEFINE)
#undef STUB_DEFINE

extern "C" {
const char* Stub_Calls() { return calls.c_str(); }
void Stub_SetTestAnswer(bool answer) { testAnswer = answer; }
}
