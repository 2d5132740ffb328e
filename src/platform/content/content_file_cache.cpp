#include "platform/content/content_file_cache.h"

#include <list>
#include <mutex>
#include <string>

#include "platform/content/content_library.h"

namespace deepreef {
namespace {

struct CachedFile {
    std::string path;
    std::string text;
    std::shared_ptr<const ParsedJson> parsed;
};

// The most recently used first. Shipped content is a few dozen files; the bound keeps the
// many short-lived folders of a test run from piling up.
constexpr std::size_t kMaxCachedFiles = 64;

struct FileCache {
    std::mutex mutex;
    std::list<CachedFile> files;
};

FileCache& TheCache() {
    static FileCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const ParsedJson> ParseContentFile(const std::filesystem::path& file) {
    std::string text;
    if (!ReadTextFile(file, text)) return nullptr;
    std::string path = file.lexically_normal().string();
    FileCache& cache = TheCache();
    {
        const std::lock_guard lock(cache.mutex);
        for (auto it = cache.files.begin(); it != cache.files.end(); ++it) {
            if (it->path != path) continue;
            if (it->text != text) {
                cache.files.erase(it);
                break;
            }
            cache.files.splice(cache.files.begin(), cache.files, it);
            return it->parsed;
        }
    }
    // Parsed outside the lock: two threads parsing one file at once both get a sound tree.
    auto parsed = std::make_shared<const ParsedJson>(ParseJsonText(text));
    const std::lock_guard lock(cache.mutex);
    std::erase_if(cache.files, [&](const CachedFile& f) { return f.path == path; });
    cache.files.push_front({std::move(path), std::move(text), parsed});
    if (cache.files.size() > kMaxCachedFiles) cache.files.pop_back();
    return parsed;
}

}  // namespace deepreef
