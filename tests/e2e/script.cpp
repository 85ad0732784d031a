/*
 * Builds the test driver's script as text, one command per line. Commands go through Line, which
 * returns the script so that calls chain, and Tick also counts the ticks, so a test can tell how
 * far a script has run at a given point.
 */
#include "script.h"

namespace e2e {

// A screen handles its first tick once ten have passed since it was entered.
constexpr int kSettleTicks = 10;

Script& Script::Line(const std::string& line) {
  text_ += line + '\n';
  return *this;
}

Script& Script::Tick(int count) {
  ticks_ += count;
  return Line("tick " + std::to_string(count));
}

Script& Script::Settle() { return Tick(kSettleTicks); }

Script& Script::Click(const Rect& button) {
  // Aims at the button's middle, rounded down: x 10 and width 5 give 12.
  Line("mouse move " + std::to_string(button.x + button.w / 2) + " " +
       std::to_string(button.y + button.h / 2));
  return Line("mouse click left").Tick();
}

Script& Script::Press(int vk) { return Line("key press " + std::to_string(vk)).Tick(); }

Script& Script::Tap(int vk) {
  // Down and up are written with no tick between them, unlike in Hold.
  KeyDown(vk);
  return Line("key up " + std::to_string(vk)).Tick();
}

Script& Script::Hold(int vk, int ticks) {
  KeyDown(vk).Tick(ticks);
  // No tick follows the release, so the caller adds one, as PlayPath does.
  return Line("key up " + std::to_string(vk));
}

Script& Script::KeyDown(int vk) { return Line("key down " + std::to_string(vk)); }

Script& Script::Type(std::string_view text) { return Line("text \"" + std::string(text) + "\""); }

Script& Script::Console(std::string_view line) {
  return Line("console \"" + std::string(line) + "\"");
}

Script& Script::Shot(const std::filesystem::path& file) { return Line("shot " + file.string()); }

Script& Script::Trace(std::string_view file) { return Line("trace " + std::string(file)); }

Script& Script::Close() { return Line("close"); }

Script& Script::Append(const Script& more) {
  text_ += more.text_;
  ticks_ += more.ticks_;
  return *this;
}

}  // namespace e2e
