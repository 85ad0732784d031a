// A small parser for "--name value" options and plain arguments.
#pragma once

#include <map>
#include <string>
#include <vector>

class CliArgs {
 public:
  CliArgs(int argc, char** argv);

  // The option's value as a whole number, or `fallback` when it is absent.
  // Records an error when it is not a number.
  long long Number(const std::string& name, long long fallback);
  std::string Text(const std::string& name, const std::string& fallback);
  const std::vector<std::string>& Plain() const { return plain_; }

  // The first problem found (an option without value, an unknown option, a
  // bad number), or empty.
  std::string Error() const;

 private:
  std::map<std::string, std::string> options_;
  std::map<std::string, bool> asked_;
  std::vector<std::string> plain_;
  std::string error_;
};
