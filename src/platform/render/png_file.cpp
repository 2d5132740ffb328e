#include "platform/render/png_file.h"

#include <stb_image_write.h>

#include "platform/loop/log.h"

namespace deepreef {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("png: " + file.string() + ": the picture's size does not match its pixels");
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("png: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace deepreef
