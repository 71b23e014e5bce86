#pragma once
// File-level care of an SQLite database file: keeping damaged files for recovery under a stamped
// name instead of deleting them. Used by the key-value store and by the kit's databases.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::store_files {

// SQLite's companions of a database file: "<db>-wal" and "<db>-shm".
std::filesystem::path WalOf(const std::filesystem::path& db);
std::filesystem::path ShmOf(const std::filesystem::path& db);

// "<db>.<tag>-20250102T030405Z", with "-2", "-3"... added when that name is already taken.
std::filesystem::path AsideName(const std::filesystem::path& db, std::string_view tag);

// Renames `from` and whichever of its -wal and -shm exist to `to`, `to`-wal, `to`-shm, so the set
// still opens together in SQLite. False (with `error`) when the database or its WAL stayed put.
bool MoveAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

bool IsWritableFolder(const std::filesystem::path& folder);
// Makes a write past the file size limit fail with EFBIG, like a full disk, instead of the
// kernel's SIGXFSZ killing the game. Leaves a handler someone else installed alone.
void IgnoreFileSizeSignal();
bool IsReadableFile(const std::filesystem::path& file);

}  // namespace engine::store_files
