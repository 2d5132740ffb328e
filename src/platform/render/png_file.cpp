/*
 * Writes and reads 8-bit RGBA pictures through stb. Failures are logged and returned as false, and
 * pixels are tightly packed, four bytes each.
 */
#include "platform/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/log/log.h"

namespace deepreef {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // The signs are tested first, because a negative size cast to size_t would become huge.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("png: " + file.string() + ": the picture's size does not match its pixels");
        return false;
    }
    if (file.has_parent_path()) {
        // The error code keeps this from throwing; if the folder is missing afterwards, the write
        // below fails and reports it.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("png: cannot write " + file.string());
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, int& width, int& height,
             std::vector<std::uint8_t>& rgba) {
    int channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds, which the size below
    // relies on.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("png: cannot read " + file.string() + ": " + stbi_failure_reason());
        return false;
    }
    rgba.assign(data,
                data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace deepreef
