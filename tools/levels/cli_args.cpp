/*
 * Splits the command line into option pairs and plain arguments. Number and Text mark each name
 * they are asked for, and Error reports an option nobody asked for as unknown, so call it after
 * all of them.
 */
#include "cli_args.h"

#include <charconv>

CliArgs::CliArgs(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      plain_.push_back(arg);
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like, so "-5" works as a value; a repeated
      // option keeps its last value.
      options_[arg.substr(2)] = argv[++i];
    } else if (error_.empty()) {
      error_ = "option " + arg + " needs a value";
    }
  }
}

long long CliArgs::Number(const std::string& name, long long fallback) {
  asked_[name] = true;
  const auto found = options_.find(name);
  if (found == options_.end()) return fallback;
  const std::string& text = found->second;
  long long value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if ((status != std::errc{} || end != text.data() + text.size()) && error_.empty())
    error_ = "--" + name + " wants a number, not '" + text + "'";
  return value;
}

std::string CliArgs::Text(const std::string& name, const std::string& fallback) {
  asked_[name] = true;
  const auto found = options_.find(name);
  return found == options_.end() ? fallback : found->second;
}

std::string CliArgs::Error() const {
  if (!error_.empty()) return error_;
  for (const auto& [name, value] : options_)
    if (!asked_.contains(name)) return "unknown option --" + name;
  return {};
}
