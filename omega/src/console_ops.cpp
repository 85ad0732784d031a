// The console's operations and its picture: the log above a command line,
// over a dark band across the top of the screen.
#include <string_view>
#include <utility>

#include "engine_state.h"

namespace omega {
namespace {

constexpr int kPadding = 4;
constexpr int kCaretWidth = 2;
constexpr std::string_view kPrompt = "> ";

void DrawLines(Font& font, const Console& console, float lineHeight) {
  const auto& style = console.style;
  float y = static_cast<float>(style.y + kPadding);
  const float x = static_cast<float>(style.x + kPadding);
  // The log runs down from its front entry and leaves y on the next free row, so the command line
  // moves down as the log fills.
  for (const auto& line : console.log()) {
    DrawText(font, x, y, line, 1, 0, style.textAlpha, style.color);
    y += lineHeight;
  }
  const std::string prompt = std::string(kPrompt) + console.line();
  DrawText(font, x, y, prompt, 1, 0, style.textAlpha, style.color);
  // The caret counts bytes of the typed line, so the prompt's two are added before measuring: with
  // the line help and the caret at 2, the bar stands after "> he".
  const auto beforeCaret = std::string_view(prompt).substr(0, kPrompt.size() + console.caret());
  FillRect({x + TextWidth(font.layout, beforeCaret, 1, 0), y, kCaretWidth, lineHeight}, style.color,
           style.textAlpha);
}

}  // namespace

void DrawConsole() {
  auto& state = engine();
  const auto& console = state.console;
  auto* font = FindFont(console.style.font);
  if (!console.open() || !state.renderer || !font) return;
  // The console keeps the normal blend mode whatever the game set last.
  const auto blendMode = std::exchange(state.fx.blendMode, OE_BlendNormal);
  // A font whose description could not be read has height 0; the floor of one pixel keeps the rows
  // apart.
  const float lineHeight = static_cast<float>(std::max<int>(font->record.charHeight, 1));
  // kLogLength rows and one for the command line: a 16-pixel font gives 16 * 13 + 8 = 216.
  const float height = lineHeight * static_cast<float>(Console::kLogLength + 1) + 2 * kPadding;
  FillRect(
      {0, static_cast<float>(console.style.y), static_cast<float>(state.virtualSize.x), height}, 0,
      console.style.backAlpha);
  DrawLines(*font, console, lineHeight);
  // Each draw took its blend mode when it was recorded, so putting the game's mode back here
  // leaves the console's picture as it is.
  state.fx.blendMode = blendMode;
}

}  // namespace omega

using omega::engine;

extern "C" void Console_Active(bool on) { engine().console.SetEnabled(on); }

extern "C" void Console_SetOptions(OE_Font font, int32_t x, int32_t y, int32_t backAlpha,
                                   uint32_t color, int32_t textAlpha) {
  // The font stays a handle that DrawConsole looks up on every draw, so once it is freed the
  // console draws nothing.
  engine().console.style = {font, x, y, backAlpha, color, textAlpha};
}

extern "C" void Console_RegCommand(const char* name, OE_Proc proc) {
  if (name) engine().console.Register(name, proc);
}

extern "C" void Console_RegProcedure(const char* name, OE_TextProc proc) {
  if (name) engine().console.Register(name, proc);
}

extern "C" void Console_Draw() {
  omega::TraceCall("Console_Draw");
  omega::DrawConsole();
}
