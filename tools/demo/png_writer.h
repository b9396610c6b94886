// Writes a picture as a PNG file: 8-bit RGB, the image data in stored
// (uncompressed) deflate blocks, which every PNG reader takes.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// pixels: width x height values 0x00RRGGBB, rows top to bottom. False when the
// file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
