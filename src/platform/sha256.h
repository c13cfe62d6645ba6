#pragma once

#include <cstddef>
#include <string>

// The SHA-256 digest of the bytes, as 64 lowercase hexadecimal digits.
std::string sha256Hex(const void* data, std::size_t size);
std::string sha256Hex(const std::string& bytes);
