// The store's file: the first byte picks how the rest is used. Either the bytes are the file
// itself, or they are rows (key and value of any SQLite type) written into a file of the
// store's layout. The store opens whatever it finds (a file it cannot use is moved aside), reads
// only integers in the int range, and keeps a value written after opening across a reopen.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/prefs/prefs_store.h"

namespace {

using deepreef::fuzz::Require;

// Takes `count` bytes from the front of `in` (fewer when it runs out).
std::string Take(std::string_view& in, std::size_t count) {
    count = std::min(count, in.size());
    std::string out(in.substr(0, count));
    in.remove_prefix(count);
    return out;
}

void Bind(sqlite3_stmt* statement, int column, char type, const std::string& bytes) {
    switch (type % 5) {
        case 0:
            sqlite3_bind_text(statement, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case 1:
            sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case 2: {
            std::uint64_t bits = 0;
            for (unsigned char c : bytes) bits = (bits << 8) | c;
            sqlite3_int64 v = 0;
            std::memcpy(&v, &bits, sizeof v);
            sqlite3_bind_int64(statement, column, v);
            break;
        }
        case 3: {
            double v = 0;
            std::memcpy(&v, bytes.data(), std::min(bytes.size(), sizeof v));
            sqlite3_bind_double(statement, column, v);
            break;
        }
        default:
            sqlite3_bind_null(statement, column);
            break;
    }
}

// Rows of [key type][key length][key][value type][value length][value].
void WriteRows(const std::filesystem::path& file, std::string_view in) {
    sqlite3* db = nullptr;
    Require(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "a fresh file opens");
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?)", -1, &insert, nullptr);
    while (in.size() >= 4) {
        const char keyType = Take(in, 1)[0];
        const std::string key = Take(in, static_cast<unsigned char>(Take(in, 1)[0]) % 64);
        const char valueType = in.empty() ? 0 : Take(in, 1)[0];
        const std::string value = Take(in, in.empty() ? 0 : Take(in, 1)[0] % 16);
        Bind(insert, 1, keyType, key);
        Bind(insert, 2, valueType, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef;
    using namespace deepreef::fuzz;
    BeginInput();
    if (size == 0) return 0;
    const std::filesystem::path folder = FreshFolder("store");
    const std::filesystem::path file = folder / "prefs.sqlite";
    const std::string_view rest = AsText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::ofstream(file, std::ios::binary).write(rest.data(), static_cast<long>(rest.size()));
    } else {
        WriteRows(file, rest);
    }
    {
        PrefsStore store(file);
        for (const auto& [key, value] : store.Values()) {
            Require(store.HasKey(key) && store.GetInt(key) == value, "a loaded key reads back");
        }
        store.SetInt("Coins", 12345);
        store.Flush();
    }
    const PrefsStore reopened(file);
    if (!reopened.File().empty()) {
        Require(reopened.GetInt("Coins") == 12345, "a flushed write survives a reopen");
    }
    return 0;
}
