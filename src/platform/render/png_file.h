// Pictures as PNG files (stb_image_write, stb_image).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace deepreef {

// `rgba`: width x height pixels, rows from the top. False, with an error line, when the file
// cannot be written.
[[nodiscard]] bool WritePng(const std::filesystem::path& file, int width, int height,
                            const std::vector<std::uint8_t>& rgba);
// Reads a PNG as RGBA, rows from the top. False, with an error line, when it cannot be read.
[[nodiscard]] bool ReadPng(const std::filesystem::path& file, int& width, int& height,
                           std::vector<std::uint8_t>& rgba);

}  // namespace deepreef
