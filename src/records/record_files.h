// The checked file operations of the record files, and the characters that a
// name must not bring into a path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A separator, a drive colon or a control character.
bool ChangesPath(unsigned char c);

// The whole file; fatal, with the reason's error number, when it cannot be read.
std::vector<uint8_t> ReadOrDie(const std::string& path);
// Replaces the file atomically; fatal when it cannot be written.
void WriteOrDie(const std::string& path, const std::vector<uint8_t>& bytes);
