// A script for the engine's headless driver, written command by command.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace e2e {

// A button's rectangle in the virtual screen.
struct Rect {
  int x, y, w, h;
};

class Script {
 public:
  Script& Tick(int count = 1);
  // The nine ticks a newly entered screen ignores, then its first handled tick.
  Script& Settle();
  // A left click in the middle of `button`, handled by the tick that follows.
  Script& Click(const Rect& button);
  // A key held for one tick.
  Script& Press(int vk);
  // A key down and up again before the next tick, as a quick tap can be.
  Script& Tap(int vk);
  // A key held for `ticks` ticks, then released.
  Script& Hold(int vk, int ticks);
  // A key held until the end of the script.
  Script& KeyDown(int vk);
  Script& Type(std::string_view text);
  Script& Console(std::string_view line);
  Script& Shot(const std::filesystem::path& file);
  Script& Trace(std::string_view file);
  Script& Close();
  Script& Append(const Script& more);

  const std::string& Text() const { return text_; }
  // The ticks, and so the frames, the script asks for.
  int Ticks() const { return ticks_; }

 private:
  Script& Line(const std::string& line);
  std::string text_;
  int ticks_ = 0;
};

}  // namespace e2e
